// The first dimension of a line in an assembly: a size, or a formula over the dimensions D1 and D2 of the
// take-off line that places the assembly. D1 is that size itself, and D2+2 is two standard sizes above D2.
#pragma once

#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "takeoff/pipe_size.h"

namespace kv::recordtools {

// What a formula is evaluated against.
struct AsmSizing {
  PipeSize D1 = 0;
  PipeSize D2 = 0;
  bool dwv = false;     // steps go through the sizes of drain, waste and vent piping
  bool metric = false;  // a plain size is in millimetres
};

struct AsmSizeError {
  enum class Kind : char { PlainSize = 1, Size = 'Y', Dimension = 'Z', Formula = '[' };

  Kind kind;
  std::string message;
  std::string formula;
};

// A blank field is no size: 0. With a reporter, millimetres that are not a number are shown in the error box.
Outcome<PipeSize, AsmSizeError> EvalAsmSize(std::string_view field, const AsmSizing& sizing,
                                            ErrorReporter* errors = nullptr);

}  // namespace kv::recordtools

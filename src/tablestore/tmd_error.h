// How the table store tells of a failure: the step that fails reports it, and each caller on the way up adds
// a report of its own. Only a program decides to stop.
#pragma once

#include "common/error_reporter.h"
#include "kit/strings.h"

namespace kv {

// The pieces are joined as by Concat. Always gives false, for the step that failed to return.
template <class... Pieces>
bool TmdError(ErrorReporter& errors, const Pieces&... pieces) {
  errors.ErrorBox(Concat("TMD: ", pieces...), Severity::Warning);
  return false;
}

}  // namespace kv

#include "tablestore/col_decl.h"

#include <algorithm>

#include "tablestore/tmd_error.h"

namespace kv {

int IntWidth(int number) {
  constexpr int kWidest = 5;
  return std::min(Length(IntToStr(number)), kWidest);
}

int GetWidth(const ColDecl& col, ErrorReporter& errors) {
  if (col.IsInactive()) TmdError(errors, "Tm_Declar: GetWidth: called with inactive data_type.");
  return std::visit([](const auto& type) { return type.Width(); }, col.data_type);
}

}  // namespace kv

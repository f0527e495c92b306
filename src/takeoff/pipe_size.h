// Pipe sizes, and the texts that they are typed and printed as.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace kv {

// In eighths of an inch; 0 is no size.
using PipeSize = int;

inline constexpr int kEighthsPerInch = 8;

// Reads "12", "3/4" or "1-1/2", with blanks around it. A blank text is size 0.
Result<PipeSize> StrToSize(std::string_view text);

// Six characters, with the units digit second; five blanks for size 0. The inches stop at 99.
std::string SizeToStr(PipeSize size);

}  // namespace kv

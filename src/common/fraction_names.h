// The fractions of an inch in pipe sizes.
#pragma once

#include <array>
#include <string_view>

namespace kv {

// By the number of eighths.
inline constexpr auto kFractionNames =
    std::to_array<std::string_view>({"", "1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8"});

}  // namespace kv

// The names of a bid's take-off files and of the assembly libraries, without their directories.
#pragma once

#include <string>
#include <string_view>

#include "kit/strings.h"

namespace kv {

inline constexpr std::string_view kMasterLibraryName = "MASTER.LIB";

struct BidFileNames {
  // The bid is given as four digits.
  explicit BidFileNames(std::string_view bid)
      : ItmName(Concat("TO", bid, ".ITM")),
        SysName(Concat("TO", bid, ".SYS")),
        MscName(Concat("TO", bid, ".MSC")),
        MulName(Concat("TO", bid, ".MUL")),
        LibName(Concat("TO", bid, ".LIB")) {}

  std::string ItmName;
  std::string SysName;
  std::string MscName;
  std::string MulName;
  std::string LibName;
};

}  // namespace kv

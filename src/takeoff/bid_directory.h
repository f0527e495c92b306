// BIDDIR.DAT, the estimating system's directory of bids.
#pragma once

#include <string_view>

#include "common/record.h"

namespace kv {

inline constexpr std::string_view kBidDirFileName = "BIDDIR.DAT";

// The status tells which group of fields holds. Full records form one chain and empty ones another.
struct BidDirRec : Record<245> {
  static constexpr int kMostBids = 500;

  enum Status { kHeader, kEmpty, kFull };
  static constexpr Byte status{0};

  // Record 0.
  static constexpr Int16 FirstEmpty{1};
  static constexpr Int16 FirstEntry{3};
  static constexpr Array<Int16, 1, 3> LastAccess{5};
  static constexpr Int16 LastBidNo{11};
  static constexpr Int16 BidRecVers{13};

  // A free record.
  static constexpr Int16 NextEmpty{1};
  static constexpr Int16 PrevEmpty{3};

  // A bid.
  static constexpr Int16 BidNo{1};
  static constexpr String<28> ProjectName{3};
  static constexpr String<80> CurrentPath{41};
  static constexpr Int16 AccessMonth{122};
  static constexpr Int16 AccessDay{124};
  static constexpr Int16 AccessYear{126};
  static constexpr String<80> ArchiveVolume{128};
  static constexpr Bool IsCurrent{210};
  static constexpr Int16 PrevLoc{211};
  static constexpr Int16 NextLoc{213};
  static constexpr String<4> TableSource{228};
};

}  // namespace kv

// What the take-off record tools need beside the take-off itself.
#pragma once

#include "sample/installation.h"

namespace kv::sample {

inline const std::string kBidDirectoryFile = kDataDir + "BIDDIR.DAT";

// The header, bids 41, 42 and 43, and two empty records.
void WriteBidDirectory(const Installation& installation);

// A script in the place of the program that ITEMEDIT hands over to.
void WriteMelkarStandIn(const Installation& installation);

}  // namespace kv::sample

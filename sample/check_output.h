// What the estimating system's RECAP and CHECK steps leave in the bid's directory.
#pragma once

#include <string>
#include <vector>

#include "sample/installation.h"

namespace kv::sample {

inline const std::string kRcFile = kBidDir + "RC0042.DAT";
inline const std::string kFeFile = kBidDir + "FE0042.DAT";

// A record for each discount group given. The first also says that CHECK has run.
void WriteCheckOutput(const Installation& installation, const std::vector<int>& groups);

// The sample's CHECK output and scope file.
void WriteCheckedBid(const Installation& installation);

}  // namespace kv::sample

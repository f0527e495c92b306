/*
 * Builds the CHECK records and the scope file that the discount listing reads, from a plain list
 * of group numbers.
 */
#include "sample/check_output.h"

#include <array>

#include "programs/disclist/fe_file.h"
#include "programs/disclist/rc_record.h"

namespace kv::sample {

void WriteCheckOutput(const Installation& installation, const std::vector<int>& groups) {
  std::vector<RcRecord> records;
  for (const int group : groups) records.emplace_back().Set(RcRecord::DiscGroup, group);
  // Needs at least one group: at throws on an empty list.
  records.at(0).Set(RcRecord::CheckStatus, RcRecord::kChecked);
  installation.Write(kRcFile, BytesOf(records));
}

void WriteCheckedBid(const Installation& installation) {
  constexpr int kLinesPerGroup = 18;
  // The leading 0 is the record that carries the CHECK status; with nine groups of 18 that makes
  // 163 records.
  std::vector groups{0};
  for (const int group : {7, 8, 9, 4, 5, 1, 3, 10, 11}) groups.insert(groups.end(), kLinesPerGroup, group);
  WriteCheckOutput(installation, groups);

  std::array<FeRecord, 2> scope;
  scope[0].Set(FeRecord::Version, FeRecord::kVersion);
  scope[FeRecord::kScopeRecord].Set(FeRecord::Scope, "BASE BID");
  installation.Write(kFeFile, BytesOf(scope));
}

}  // namespace kv::sample

/*
 * Builds the bid directory from a small table of bids, and writes the script that takes the place
 * of MELKAR. The directory is a header followed by records whose index is their place, first the
 * full ones and then the empty ones. Both kinds link to their neighbours by place, with 0 for no
 * neighbour. The constants derived from the table's size keep links, header and record count in
 * agreement when a bid is added.
 */
#include "sample/record_tools.h"

#include <array>

#include "kit/strings.h"
#include "takeoff/bid_directory.h"

namespace kv::sample {
namespace {

struct Bid {
  int number;
  std::string_view project;
  int month, day;
  std::string_view archive;
};

constexpr int kYear = 94;
constexpr int kCurrentBid = 42;
constexpr auto kBids = std::to_array<Bid>({
    {41, "Fire Station No. 3", 1, 18, R"(A:\)"},
    {kCurrentBid, "Lakeside Middle School", 3, 2, ""},
    {43, "Northgate Clinic", 2, 25, ""},
});
// With three bids, places 1 to 3 are full, 4 and 5 are empty, and index 0 is the header.
constexpr int kLastFull = kBids.size();
constexpr int kFirstEmpty = kLastFull + 1;
constexpr int kLastEmpty = kLastFull + 2;

BidDirRec Header() {
  BidDirRec record;
  record.Set(BidDirRec::FirstEmpty, kFirstEmpty);
  record.Set(BidDirRec::FirstEntry, 1);
  record.Set(BidDirRec::LastAccess[1], 3);
  record.Set(BidDirRec::LastAccess[2], 2);
  record.Set(BidDirRec::LastAccess[3], kYear);
  // Taken from the last row, so the highest bid number has to stay at the end of kBids.
  record.Set(BidDirRec::LastBidNo, kBids.back().number);
  record.Set(BidDirRec::BidRecVers, 1);
  return record;
}

BidDirRec Full(int place) {
  const Bid& bid = kBids.at(place - 1);
  BidDirRec record;
  record.Set(BidDirRec::status, BidDirRec::kFull);
  record.Set(BidDirRec::BidNo, bid.number);
  record.Set(BidDirRec::ProjectName, bid.project);
  record.Set(BidDirRec::CurrentPath, Concat(kBidsDir, bid.number, '\\'));
  record.Set(BidDirRec::AccessMonth, bid.month);
  record.Set(BidDirRec::AccessDay, bid.day);
  record.Set(BidDirRec::AccessYear, kYear);
  record.Set(BidDirRec::ArchiveVolume, bid.archive);
  record.Set(BidDirRec::IsCurrent, bid.number == kCurrentBid);
  // Places count from 1: place 1 gets the links 0 and 2, place 3 gets 2 and 0.
  record.Set(BidDirRec::PrevLoc, place - 1);
  record.Set(BidDirRec::NextLoc, place < kLastFull ? place + 1 : 0);
  record.Set(BidDirRec::TableSource, "9999");
  return record;
}

BidDirRec Empty(int place) {
  BidDirRec record;
  record.Set(BidDirRec::status, BidDirRec::kEmpty);
  record.Set(BidDirRec::NextEmpty, place < kLastEmpty ? place + 1 : 0);
  record.Set(BidDirRec::PrevEmpty, place > kFirstEmpty ? place - 1 : 0);
  return record;
}

}  // namespace

void WriteBidDirectory(const Installation& installation) {
  std::vector records{Header()};
  for (int place = 1; place <= kLastEmpty; ++place)
    records.push_back(place <= kLastFull ? Full(place) : Empty(place));
  installation.Write(kBidDirectoryFile, BytesOf(records));
}

void WriteMelkarStandIn(const Installation& installation) {
  namespace fs = std::filesystem;
  const std::string path = kToolsDir + "MELKAR";
  installation.Write(path,
                     "#!/bin/sh\n"
                     "echo 'MELKAR, the take-off scanning program, is not part of this suite.'\n");
  // The file must exist by now, or permissions() throws. The add option keeps the read and write
  // bits; without it, the three bits given here would replace them.
  fs::permissions(installation.HostPath(path),
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add);
}

}  // namespace kv::sample

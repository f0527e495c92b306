/*
 * Walks an assembly's chain of library records and spreads them over the files of a new temporary
 * bid. CopyLine takes a line and the records attached to it in chain order, and replaces the
 * line's links with record numbers of the new files. CloseBid must come last, since it writes the
 * final counts into the headers.
 */
#include "takeoff/extract_asm.h"

#include <vector>

#include "takeoff/bid_file_set.h"

namespace kv {
namespace {

// A size record without a negative length runs into the range check.
std::vector<MulRec> ReadMultipliers(LibChain& contents) {
  std::vector<MulRec> list;
  for (int end = SizeRec::kContinued; end == SizeRec::kContinued;) {
    const auto sizes = contents.Next().As<SizeRec>();
    int slot = SizeRec::Length.kFirst;
    for (; sizes.Get(SizeRec::Length[slot]) >= 0; ++slot) {
      MulRec& entry = list.emplace_back();
      entry.Set(MulRec::Length, sizes.Get(SizeRec::Length[slot]));
      entry.Set(MulRec::Dir, sizes.Get(SizeRec::Dir[slot]));
      entry.Set(MulRec::connected, sizes.Get(SizeRec::connected[slot]));
    }
    end = sizes.Get(SizeRec::Length[slot]);
  }
  // In the library a negative length ends the list, but in the bid this mark does.
  if (!list.empty()) list.back().Set(MulRec::last_rec, true);
  return list;
}

void CopyLine(LibChain& contents, BidFileSet& bid) {
  ItemRec line = contents.Next().Get(LibRec::Line);
  if (IsMiscKind(line)) {
    MiscRec misc = contents.Next().Get(LibRec::Misc);
    // The line is appended last, but items.count is already its number.
    misc.Set(MiscRec::Iptr, bid.items.count);
    line.Set(ItemRec::mrec, bid.miscs.Append(misc));
  }
  if (line.Get(ItemRec::Syspt) != 0) bid.systems.Append(contents.Next().Get(LibRec::System));
  // Lines without system data of their own share the record appended last.
  line.Set(ItemRec::Syspt, bid.systems.count - 1);
  if (line.Get(ItemRec::muL) != 0) {
    const std::vector<MulRec> list = ReadMultipliers(contents);
    // Taken before the entries are appended, while count is still the first one's number.
    line.Set(ItemRec::muL, list.empty() ? 0 : bid.multipliers.count);
    for (const MulRec& entry : list) bid.multipliers.Append(entry);
  }
  bid.items.Append(line);
}

}  // namespace

Result<> ExtractAsm(Services& s, AsmCore& library, std::string_view id) {
  const Result<AsmHeader> assembly = library.FindAsm(id);
  if (!assembly) return assembly.Error();
  BidFileSet bid = CreateBid(s, BidFileNames(kTemporaryBid), assembly->Get(AsmHeader::Metric));
  for (LibChain contents = library.Contents(*assembly); !contents.AtEnd();) CopyLine(contents, bid);
  CloseBid(std::move(bid));
  return {};
}

}  // namespace kv

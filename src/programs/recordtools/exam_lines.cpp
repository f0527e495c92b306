/*
 * Formats records as lines of text, with a heading and a line function for each kind of record.
 * The line functions share one signature, so a Revision can hold any of them as its lines pointer
 * and call it after a change. Columns come from padding each value to a width, and these widths
 * have to agree with the spacing typed into the heading strings. Nothing here changes a record.
 */
#include "programs/recordtools/exam_lines.h"

#include "takeoff/bid_records.h"

namespace kv::recordtools {
namespace {

constexpr char kDoubleLine = '\xCD';

// Right-aligned in a width, and never cut.
template <class Value>
std::string In(const Value& value, int width) {
  // A value longer than its width pushes the rest of the line to the right: 12345 in a width of 4
  // still takes five columns.
  return PadLeft(Concat(value), width);
}

std::string WriteTF(bool flag, int width) { return In(flag ? 'T' : 'F', width); }

// Takes one column more than the width, for the bracket: 12 becomes two blanks and "12)".
std::string Numbered(int number, int width = 4) { return In(number, width) + ')'; }

std::string ItemFields(const ItemRec& item) {
  // An item of a misc kind shows only the first character of its Id; ItmLine gives its mrec on a
  // second line.
  return Concat(In(Cut(item.Get(ItemRec::Id), IsMiscKind(item) ? 1 : ItemRec::Id.size), 4),
                In(item.Get(ItemRec::dim1), 7), In(item.Get(ItemRec::dim2), 7),
                In(item.Get(ItemRec::dim3), 7), In(item.Get(ItemRec::Qlf), 6),
                In(item.Get(ItemRec::Syspt), 6), WriteTF(item.Get(ItemRec::autoJ), 7),
                WriteTF(item.Get(ItemRec::autoH), 7), In(item.Get(ItemRec::muL), 5),
                item.Get(ItemRec::ML) ? "    M" : "    L", In(item.Get(ItemRec::jlEn), 4),
                In(item.Get(ItemRec::hsPc), 4));
}

Lines HeaderLines(int number, const ExamRecord& record) {
  const auto access = [&](int part) { return In(record.Get(BidDirRec::LastAccess[part]), 3); };
  // Gives three lines, the last one blank, which sets the header off from the records below it.
  return {Concat(Numbered(number, 3), "  1st Emp=", In(record.Get(BidDirRec::FirstEmpty), 4),
                 "   1st Ent= ", In(record.Get(BidDirRec::FirstEntry), 4), "   Last  Acc=", access(1),
                 access(2), access(3), "   Last!Bid No= ", record.Get(BidDirRec::LastBidNo)),
          Concat("   BidRecVers= ", record.Get(BidDirRec::BidRecVers)), ""};
}

std::string EmptyLine(int number, const ExamRecord& record) {
  return Concat(Numbered(number, 3), "  Next empty= ", record.Get(BidDirRec::NextEmpty),
                "  prev empty= ", record.Get(BidDirRec::PrevEmpty));
}

std::string FullLine(int number, const ExamRecord& record) {
  // Cuts and then pads, so the result has exactly 8 columns and the fields after it stay in place.
  // A path of "C:\BIDS\WEST" is shown as "C:\BIDS\", and a path of "C:" is followed by six blanks.
  const auto start_of = [&](StringField path) { return PadRight(Cut(record.Get(path), 8), 8); };
  // Always 9 columns for parts of up to two digits, filled with blanks and not zeros: month 3, day
  // 7 and year 95 give "  3/ 7/95".
  const std::string date = Concat(In(record.Get(BidDirRec::AccessMonth), 3), '/',  //
                                  In(record.Get(BidDirRec::AccessDay), 2), '/',    //
                                  In(record.Get(BidDirRec::AccessYear), 2));
  return Concat(Numbered(number, 3), In(record.Get(BidDirRec::BidNo), 4), ' ',
                In(Cut(record.Get(BidDirRec::ProjectName), 10), 10), ' ',
                In(record.Get(BidDirRec::TableSource), 5), ' ', start_of(BidDirRec::CurrentPath), ' ', date,
                ' ', start_of(BidDirRec::ArchiveVolume), ' ', WriteTF(record.Get(BidDirRec::IsCurrent), 2),
                In(record.Get(BidDirRec::NextLoc), 5), ' ', In(record.Get(BidDirRec::PrevLoc), 5));
}

}  // namespace

Lines ItmHeading(const Wip& wip) {
  // Tests the same flag as ItmLine, so the heading and the lines below it change over together.
  if (wip.mode) return {"       wip_qty  wip_date"};
  return {"     Id     dim1  dim2  dim3   Q/lf   Syspt   autoJ  autoH muL M/L jlEn hsPc"};
}

Lines SysHeading(const Wip& /*wip*/) {
  return {"      BPNum   zone    sysID  (aDd) AltNo  CorrF    diGscale  pipesys ICF"};
}

Lines MscHeading(const Wip& /*wip*/) {
  return {"      Description          Tab_name   Spec_id Which_spec Iptr"};
}

Lines MulHeading(const Wip& /*wip*/) { return {"          Length Dir connected last_rec"}; }

Lines BidDirHeading(const Wip& /*wip*/) {
  // The two rows of words are read downwards as one heading, so a column that moves in FullLine
  // has to move in both.
  return {"    bid  Project     table Current    accesS  Archiv       next   prev",
          "     No. name         sRc   path       date   volume   ^    Loc   lOc", Repeat(kDoubleLine, 70)};
}

Lines ItmLine(int number, const ExamRecord& record, const Wip& wip) {
  const ItemRec item = record.Get(Embedded<ItemRec>{0});
  // With wip.mode set, the line has only the number and the two Wip values, and the item's own
  // fields are left out.
  Lines lines{Numbered(number) + (wip.mode ? In(wip.wip_qty, 8) + In(wip.wip_date, 10) : ItemFields(item))};
  if (IsMiscKind(item)) lines.push_back(Concat("mrec= ", item.Get(ItemRec::mrec)));
  return lines;
}

Lines SysLine(int number, const ExamRecord& record, const Wip& /*wip*/) {
  using Rec = SysDataRec;
  // The quotes around pipesys make its trailing blanks visible, which matters because the editor
  // pads that field to 5 characters.
  return {Concat(Numbered(number), In(record.Get(Rec::BPNum), 7), In(record.Get(Rec::zone), 9),
                 In(record.Get(Rec::sysID), 9), WriteTF(record.Get(Rec::aDd), 2),
                 In(record.Get(Rec::AltNo), 7), In(record.Get(Rec::CorrF), 7),
                 In(record.Get(Rec::diGscale), 7), "        '", record.Get(Rec::pipesys), '\'',
                 record.Get(Rec::ICF))};
}

Lines MscLine(int number, const ExamRecord& record, const Wip& /*wip*/) {
  using Rec = MiscRec;
  // Record 0 is the header and is laid out by MiscHeader, the same rule as in EditMsc. It is shown
  // without a number in front.
  if (number == 0) return {In(record.Get(MiscHeader::m_Vers), 10) + In(record.Get(MiscHeader::m_nel), 10)};
  return {Concat(Numbered(number), record.Get(Rec::Description), In(record.Get(Rec::Tab_name), 10),
                 In(record.Get(Rec::Spec_id), 10), In(record.Get(Rec::Which_spec), 5),
                 In(record.Get(Rec::Iptr), 5))};
}

Lines MulLine(int number, const ExamRecord& record, const Wip& /*wip*/) {
  // Dir comes before connected, as in MulHeading.
  return {Concat(Numbered(number), "   ", In(record.Get(MulRec::Length), 6), ' ',
                 WriteTF(record.Get(MulRec::Dir), 5), WriteTF(record.Get(MulRec::connected), 5),
                 WriteTF(record.Get(MulRec::last_rec), 9))};
}

Lines BidDirLine(int number, const ExamRecord& record, const Wip& /*wip*/) {
  // The status decides which fields have a meaning, so it is read before the others. An unknown
  // status gives one blank line, not an empty list.
  switch (record.Get(BidDirRec::status)) {
    case BidDirRec::kHeader: return HeaderLines(number, record);
    case BidDirRec::kEmpty: return {EmptyLine(number, record)};
    case BidDirRec::kFull: return {FullLine(number, record)};
    default: return {""};
  }
}

}  // namespace kv::recordtools

/*
 * Turns short descriptions of take-off lines into records, and item descriptions into text. Bids
 * and libraries both start from TakeOffLine::ToRecord, which leaves out the references to other
 * records; WriteTakeOff and ChainLine then fill these in differently. WriteTakeOff spreads a bid
 * over four files whose records refer to each other by number, counted from 1 behind the header.
 * LibraryOf keeps everything in one vector, where records are joined by their index. ItemDataText
 * stands apart and builds lines of fixed columns.
 */
#include "sample/takeoff_builders.h"

#include "takeoff/item_data_file.h"

namespace kv::sample {
namespace {

constexpr int kEndOfSizes = -2;

// The number is that of the item's record in a bid, and 0 in a library, where links join the two.
MiscRec MiscRecordOf(const TakeOffLine& line, int number) {
  MiscRec misc;
  misc.Set(MiscRec::Description, line.description);
  misc.Set(MiscRec::Tab_name, "MISC");
  misc.Set(MiscRec::Iptr, number);
  return misc;
}

// No value means that the system data of an earlier line stays in force. The first line has none
// before it, so it gets the defaults.
std::optional<SysDataRec> SystemRecordOf(const TakeOffLine& line, bool first) {
  if (!line.system && !first) return std::nullopt;
  return line.system.value_or(SystemData()).ToRecord();
}

// Gives the record's number in a file that has a header in front of these.
template <class Layout>
int Append(std::vector<Layout>& records, const Layout& record) {
  records.push_back(record);
  return static_cast<int>(records.size());
}

template <class Header, class Layout>
std::string FileOf(Header header, Int16 count, const std::vector<Layout>& records) {
  // The header counts itself: two records give 3, none gives 1.
  header.Set(count, std::ssize(records) + 1);
  return Concat(header.View(), BytesOf(records));
}

// Appends a record, which the one before it then links to.
void Chain(std::vector<LibRec>& records, const LibRec& record) {
  // Before the push the size is the index that the new record will get, and back() is still its
  // predecessor. The vector must not be empty.
  records.back().Set(LibRec::Link, std::ssize(records));
  records.push_back(record);
}

template <class Layout>
void Chain(std::vector<LibRec>& records, Embedded<Layout> field, const Layout& payload) {
  LibRec record;
  record.Set(field, payload);
  Chain(records, record);
}

// A record takes up to kLast - 1 lengths, as one slot is needed for the mark behind them. The test
// comes before a length is stored, so a list that just fills a record still ends there with
// kEndOfSizes; only a further length starts another record.
void ChainSizes(std::vector<LibRec>& records, const std::vector<int>& lengths) {
  SizeRec sizes;
  int slot = 1;
  for (const int length : lengths) {
    if (slot == SizeRec::Length.kLast) {
      sizes.Set(SizeRec::Length[slot], SizeRec::kContinued);
      // The exchange leaves a blank record, so no length of the full one is carried over.
      Chain(records, std::exchange(sizes, {}).As<LibRec>());
      slot = 1;
    }
    sizes.Set(SizeRec::Length[slot++], length);
  }
  sizes.Set(SizeRec::Length[slot], kEndOfSizes);
  Chain(records, sizes.As<LibRec>());
}

// Syspt and muL are only 0 or 1 here, since Link leads to the records behind the line; in a bid
// they are record numbers.
void ChainLine(std::vector<LibRec>& records, const TakeOffLine& line, bool first) {
  const std::optional<SysDataRec> system = SystemRecordOf(line, first);
  ItemRec item = line.ToRecord();
  item.Set(ItemRec::Syspt, system ? 1 : 0);
  item.Set(ItemRec::muL, line.multipliers.empty() ? 0 : 1);
  Chain(records, LibRec::Line, item);
  if (IsMiscKind(item)) Chain(records, LibRec::Misc, MiscRecordOf(line, 0));
  if (system) Chain(records, LibRec::System, *system);
  if (!line.multipliers.empty()) ChainSizes(records, line.multipliers);
}

}  // namespace

// aDd and ICF have no counterpart in SystemData and are the same in each record.
SysDataRec SystemData::ToRecord() const {
  SysDataRec record;
  record.Set(SysDataRec::BPNum, blueprint);
  record.Set(SysDataRec::zone, zone);
  record.Set(SysDataRec::sysID, symbol);
  record.Set(SysDataRec::estimator, estimator);
  record.Set(SysDataRec::pipesys, piping);
  record.Set(SysDataRec::aDd, true);
  record.Set(SysDataRec::AltNo, alternate);
  record.Set(SysDataRec::CorrF, correction);
  record.Set(SysDataRec::diGscale, scale);
  record.Set(SysDataRec::ICF, 100);
  return record;
}

ItemRec TakeOffLine::ToRecord() const {
  ItemRec record;
  record.Set(ItemRec::Id, code);
  record.Set(ItemRec::dim1, dim1);
  record.Set(ItemRec::dim2, dim2);
  record.Set(ItemRec::dim3, dim3);
  record.Set(ItemRec::Qlf, quantity);
  record.Set(ItemRec::hsPc, hanger);
  record.Set(ItemRec::jlEn, joint);
  record.Set(ItemRec::autoJ, auto_joint);
  record.Set(ItemRec::autoH, auto_hanger);
  record.Set(ItemRec::ML, master);
  return record;
}

void WriteTakeOff(const Installation& installation, const std::vector<TakeOffLine>& lines, bool metric) {
  std::vector<ItemRec> items;
  std::vector<SysDataRec> systems;
  std::vector<MiscRec> miscs;
  std::vector<MulRec> multipliers;
  for (const TakeOffLine& line : lines) {
    const int number = Append(items, line.ToRecord());
    // This reference holds for the whole pass, as items grows only at the top of the loop.
    ItemRec& item = items.back();
    if (const std::optional<SysDataRec> system = SystemRecordOf(line, number == 1))
      systems.push_back(*system);
    item.Set(ItemRec::Syspt, std::ssize(systems));
    if (IsMiscKind(item)) item.Set(ItemRec::mrec, Append(miscs, MiscRecordOf(line, number)));
    // Taken before the lengths are added, this is the number of the first one. After a line with
    // three lengths the next list starts at 4.
    if (!line.multipliers.empty()) item.Set(ItemRec::muL, std::ssize(multipliers) + 1);
    for (const int& length : line.multipliers) {
      MulRec& entry = multipliers.emplace_back();
      entry.Set(MulRec::Length, length);
      // Addresses are compared, not values, so of the lengths 10 and 10 only the second is marked.
      // The loop variable has to be a reference for this.
      entry.Set(MulRec::last_rec, &length == &line.multipliers.back());
    }
  }
  installation.Write(kItemFile, FileOf(ItmHeader::New(metric), ItmHeader::Count, items));
  installation.Write(kSystemDataFile, FileOf(SysHeader::New(), SysHeader::Count, systems));
  installation.Write(kMiscFile, FileOf(MiscHeader::New(), MiscHeader::m_nel, miscs));
  installation.Write(kMultiplierFile, FileOf(MulHeader::New(), MulHeader::Count, multipliers));
}

std::vector<LibRec> LibraryOf(const std::vector<Assembly>& assemblies) {
  std::vector<LibRec> records(1);
  records[0].Set(LibHeader::Version, LibHeader::kVersion);
  std::size_t previous = 0;
  for (const Assembly& assembly : assemblies) {
    records[previous].Set(previous == 0 ? LibHeader::FirstHeader : AsmHeader::NextHeader,
                          std::ssize(records));
    previous = records.size();
    // Not to be used once ChainLine has run, as that grows the vector and may move the records.
    LibRec& header = records.emplace_back();
    header.Set(AsmHeader::ID, PadRight(assembly.id, AsmHeader::ID.Capacity()));
    header.Set(AsmHeader::Name, assembly.name);
    header.Set(AsmHeader::Metric, assembly.metric);
    for (const TakeOffLine& line : assembly.lines) ChainLine(records, line, &line == assembly.lines.data());
  }
  return records;
}

std::string ItemDataText(const std::vector<ItemData>& items) {
  std::vector<std::string> lines{
      "ITEM DATA",
      "",
      "One line for each item code of TakeOff, in ascending order of the codes.",
      "Keep every field in its columns.",
      "",
      "",
      "ID  Label                   Flag Unit Joints      Class",
      "--- --------------------    ---- ---- ------      -----",
  };
  for (const ItemData& item : items) {
    std::string& line = lines.emplace_back();
    // Pads the line up to the column and appends, so the fields must be put from left to right.
    const auto put = [&](ItemColumn column, const auto& text) {
      line = Concat(PadRight(line, column.offset), text);
    };
    put(ItemColumns::Code, item.code);
    put(ItemColumns::Text, item.text);
    put(ItemColumns::Flag, 't');
    put(ItemColumns::Measure, item.measure);
    put(ItemColumns::JointCount, item.joints);
    put(ItemColumns::Class, item.item_class);
  }
  lines.emplace_back(1, kItemDataEndMark);
  return MarkedTextOf(lines);
}

}  // namespace kv::sample

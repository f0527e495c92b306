/*
 * Steps through the item records of an open take-off and turns each into printable text.
 * ReadNextItem leaves cur_item_ on the record it returns, and FormatLine uses that number in a
 * message, so a record should be formatted before the next is read. Bad values go through Refuse,
 * which shows the box and then hands back an empty text. Only system data that cannot be loaded
 * makes FormatLine give up a line.
 */
#include "takeoff/line_formatter.h"

namespace kv {
namespace {

// Factors, lengths and metric scales have three digits.
constexpr int kDigits = 3;
constexpr int kLargestValue = 999;

constexpr int kSmallestInchScale = 101;
constexpr int kLargestInchScale = 9999;

}  // namespace

std::optional<ItemRec> LineFormatter::ReadNextItem() {
  // The increment comes first, so reading starts at record 1, behind the header. The last record
  // is count - 1.
  for (++cur_item_; !ItemsDone(); ++cur_item_) {
    const Io<ItemRec> record = bid_.items.file.TryRead(cur_item_);
    if (record) return *record;
    Refuse(Concat("Trouble reading your item file record.", cur_item_), record.Error());
  }
  return std::nullopt;
}

std::optional<TOLine> LineFormatter::FormatLine(const ItemRec& record, int number) {
  TOLine line;
  line.line_no = number;
  DescribeItem(record, line);
  line.dim1 = record.Get(ItemRec::dim1);
  line.dim2 = record.Get(ItemRec::dim2);
  // An assembly line keeps its ID in dim3, and AssemblyLine has already put that into the text.
  if (!IsAssemblyLine(record)) line.dim3 = record.Get(ItemRec::dim3);
  line.quantity = record.Get(ItemRec::Qlf);
  line.auto_hanger = record.Get(ItemRec::autoH);
  line.auto_joint = record.Get(ItemRec::autoJ);

  std::optional<SysArea> sys_area = LoadSysData(record.Get(ItemRec::Syspt));
  if (!sys_area) return std::nullopt;
  line.sys_area = *std::move(sys_area);
  // The two lengths belong to the item record, not the system data. They are set after the
  // assignment above, which would otherwise wipe them out.
  line.sys_area.joint_length = LengthText(record.Get(ItemRec::jlEn), "Joint length Error", number);
  line.sys_area.hanger_length = LengthText(record.Get(ItemRec::hsPc), "Hanger length Error", number);
  return line;
}

// The text and the units.
void LineFormatter::DescribeItem(const ItemRec& record, TOLine& line) {
  // Stays 0 for miscellaneous and assembly lines and for unknown codes, so entry 0's measure
  // decides whether those show units.
  int entry = 0;
  // Kind is the first character of Id, and mrec lies over the other two, so such a line must be
  // sorted out before Id is looked up.
  if (IsMiscKind(record)) {
    line.text = MiscLine(record.Get(ItemRec::mrec));
  } else if (IsAssemblyLine(record)) {
    line.text = AssemblyLine(record);
  } else {
    entry = FindItemCode(items_, record.Get(ItemRec::Id));
    if (entry == 0) Refuse(Concat("Your item file (item code field) is corrupted. (rec=", cur_item_, ')'));
    line.text = items_[entry].text;
  }
  if (items_[entry].measure == Measure::Linear) line.units = bid_.Metric ? "m" : "ft";
}

std::string LineFormatter::MiscLine(int number) {
  // Rejects 0, which is the header, and numbers from count on, before anything is read. The box
  // shows the bad pointer as its code.
  if (!bid_.miscs.Holds(number)) return Refuse("Your item file misc. pointer is corrupted.", number);
  const Io<MiscRec> misc = bid_.miscs.file.TryRead(number);
  return misc ? misc->Get(MiscRec::Description) : Refuse("Error reading your misc file.", misc.Error());
}

std::string LineFormatter::AssemblyLine(const ItemRec& record) {
  const std::string id = record.Get(ItemRec::dim3);
  const bool master = record.Get(ItemRec::ML);
  const std::string name = GetAsmDesc(id, master);
  // The name is padded to its full width, so the mark and the ID start in the same column on each
  // assembly line. A point marks the master library, a hyphen the bid's own.
  return Concat(PadRight(name.empty() ? "Assembly" : name, AsmHeader::Name.Capacity()), master ? '.' : '-',
                id);
}

// The assembly's name. One of the library that is not open is not found, and has none.
std::string LineFormatter::GetAsmDesc(std::string_view id, bool master) {
  if (master != library_.IsMaster()) return "";
  const Result<AsmHeader> assembly = library_.FindAsm(id);
  return assembly ? assembly->Get(AsmHeader::Name) : "";
}

std::optional<SysArea> LineFormatter::LoadSysData(int number) {
  if (number == 0) return SysArea();
  const Io<SysDataRec> record = bid_.systems.file.TryRead(number);
  // Both tests are needed, as a record may be readable and yet lie outside the count.
  if (!record || !bid_.systems.Holds(number)) {
    Refuse("Error seeking on your system data file.", IOCheck(record));
    return std::nullopt;
  }
  SysArea area;
  area.blueprint = TrimRight(record->Get(SysDataRec::BPNum));
  area.zone = TrimRight(record->Get(SysDataRec::zone));
  area.symbol = TrimRight(record->Get(SysDataRec::sysID));
  area.estimator = TrimRight(record->Get(SysDataRec::estimator));
  area.alternate = TrimRight(record->Get(SysDataRec::AltNo));
  area.piping_system = TrimRight(record->Get(SysDataRec::pipesys));
  area.correction = FactorText(record->Get(SysDataRec::CorrF), "cf");
  if (const int scale = record->Get(SysDataRec::diGscale); scale != 0)
    area.scale = bid_.Metric ? MetricScaleText(scale) : InchScaleText(scale);
  FactorText(record->Get(SysDataRec::ICF), "i.cf");  // is checked, though never printed
  return area;
}

// As "1.25" or " .05".
std::string LineFormatter::FactorText(int hundredths, std::string_view name) {
  if (hundredths < 0 || hundredths > kLargestValue)
    return Refuse(Concat("Your item data file (", name, ") is corrupted.."));
  // 5 becomes "05", then " 05", and the point goes in behind the first character. Without the zero
  // it would read as " . 5".
  return PadLeft(PadLeft(IntToStr(hundredths), 2, '0'), kDigits).insert(1, ".");
}

std::string LineFormatter::MetricScaleText(int scale) {
  if (scale < 1 || scale > kLargestValue) return Refuse("The dig. scale in system file is corrupted");
  return Concat("1:", scale);
}

// The first digit is the numerator, and the others are the denominator: 108 is 1/8, and 1128 is 1/128.
std::string LineFormatter::InchScaleText(int scale) {
  // These limits ensure three or four digits, which the indexing below depends on.
  if (scale < kSmallestInchScale || scale > kLargestInchScale)
    return Refuse("The dig. scale in your system file is corrupted.");
  const std::string digits = IntToStr(scale);
  // 108 gives "8 ", and TrimRight then takes the blank off "1/8 ". 1128 gives "12", to which the
  // last Mid adds the 8.
  const std::string two_digits = digits[1] == '0' ? Concat(digits[2], ' ') : Mid(digits, 1, 2);
  return TrimRight(Concat(digits[0], '/', two_digits, Mid(digits, 3)));
}

std::string LineFormatter::LengthText(int length, std::string_view refusal, int number) {
  // The code in the box is the line's number, not an I/O result.
  if (length < 0 || length > kLargestValue) return Refuse(refusal, number);
  return PadLeft(IntToStr(length), kDigits);
}

// Gives the blank text to go on with.
std::string LineFormatter::Refuse(std::string_view message, ErrorCode code) {
  // The box can return even though it is fatal, so callers must be able to carry on with the empty
  // text.
  errors_.ErrorBox(message, Severity::Fatal, code);
  return "";
}

}  // namespace kv

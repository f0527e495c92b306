/*
 * Loads the table of item codes from its text file and looks codes up in it. ParseItemLine cuts a
 * line into columns and collects its faults, which LoadItemData shows one by one before it stores
 * the entry. An entry's index is its identity: FindItemCode returns it, and 0 means no usable
 * item.
 */
#include "takeoff/item_data.h"

#include <algorithm>
#include <array>

#include "common/text_reader.h"
#include "takeoff/bid_file_set.h"
#include "takeoff/item_data_file.h"

namespace kv {
namespace {

constexpr std::size_t kMostItems = 110;
constexpr std::size_t kLongestLine = 80;
// These are indexes into the table, not codes, so a line added or removed further up in the file
// changes which items they exclude.
constexpr std::array kExcludedEntries{35, 57, 61};
// In the order of Measure, as the index found here is cast to it.
constexpr auto kMeasureNames = std::to_array<std::string_view>({"qty", "lin", "are"});

// The fatal box shows these numbers as its code.
enum class LineFault { TooShort = 1, BadMeasure, BadClass };

struct ParsedLine {
  ItemDataEntry entry;
  std::vector<LineFault> faults;
};

// A line that ends before the class has a blank one.
ParsedLine ParseItemLine(std::string_view line) {
  ItemDataEntry entry{.code = ItemColumns::Code.Of(line),
                      .text = ItemColumns::Text.Of(line),
                      .flag = ItemColumns::Flag.Of(line) == "t"};
  std::vector<LineFault> faults;
  // The measure ends at 33 + 3 = 36 characters. A shorter line gets BadMeasure as well, since a
  // name padded with blanks matches none.
  if (Length(line) < ItemColumns::Measure.offset + ItemColumns::Measure.width)
    faults.push_back(LineFault::TooShort);

  const auto* measure = std::ranges::find(kMeasureNames, ItemColumns::Measure.Of(line));
  if (measure != kMeasureNames.end())
    entry.measure = static_cast<Measure>(measure - kMeasureNames.begin());
  else
    faults.push_back(LineFault::BadMeasure);

  const char item_class = ItemColumns::Class.Of(line).front();
  // A blank class counts as 1, while a bad one leaves item_class at 0.
  if (item_class == ' ' || (item_class >= '1' && item_class <= '3'))
    entry.item_class = item_class == ' ' ? 1 : item_class - '0';
  else
    faults.push_back(LineFault::BadClass);
  return {entry, faults};
}

void ReportCorrupted(Services& s, const std::string& path, std::string_view line, LineFault fault) {
  s.console.WriteLn();
  s.console.WriteLn('\'', line, '\'');
  s.screen.FollowConsole();
  s.errors.ErrorBox(path + " is corrupted. ", Severity::Fatal, static_cast<int>(fault));
}

}  // namespace

ItemDataTable LoadItemData(Services& s) {
  const std::string path = Concat(s.sysdata.GetPath("IDATA"), kItemDataFileName);
  Io<TextReader> opened = TextReader::OpenText(s.files, path, kLargestText);
  // Past the box, a file too large to take has no items.
  if (!opened && opened.Error() == IoError::NoMemory) {
    s.errors.ErrorBox(path + " is corrupted. ", Severity::Fatal);
    ItemDataEntry none;
    none.code = Blanks(ItemColumns::Code.width);
    return {none};
  }
  TextReader text = MustHaveOpened(std::move(opened), "Unable to find " + path + '.', s.errors);
  // Must come before the first read, as a Ctrl-Z marks the end of a DOS text.
  text.F_SkipCtrlZ();
  for (int skipped = 0; skipped < kItemDataHeadingLines; ++skipped) Checked(text.ReadLine());

  ItemDataTable table;
  while (true) {
    const std::string line = Checked(text.ReadLine(kLongestLine));
    if (text.Eof() || line.starts_with(kItemDataEndMark)) break;
    // Entry 0 comes on top of the 110 items, so 111 entries fit and one more line throws.
    if (table.size() > kMostItems) throw RunError{RunError::kRangeCheck};
    const ParsedLine parsed = ParseItemLine(line);
    for (const LineFault fault : parsed.faults) ReportCorrupted(s, path, line, fault);
    // A faulty line still takes its place, or the indexes of all later items would shift.
    table.push_back(parsed.entry);
  }
  if (table.empty()) table.emplace_back();
  // The file's first line after the heading becomes entry 0. It loses its code but keeps its text
  // and measure.
  table.front().code = Blanks(ItemColumns::Code.width);
  return table;
}

// Not std::lower_bound: a file that has been edited need not be in order.
int FindItemCode(const ItemDataTable& table, std::string_view code) {
  for (int low = 0, high = static_cast<int>(table.size()) - 1; low <= high;) {
    const int middle = (low + high) / 2;
    // An excluded item gives 0, just like a code that is not found.
    if (table[middle].code == code) return std::ranges::count(kExcludedEntries, middle) == 0 ? middle : 0;
    if (table[middle].code < code)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return 0;
}

}  // namespace kv

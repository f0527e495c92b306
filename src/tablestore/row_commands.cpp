/*
 * Runs the three commands that turn a template into filled rows, and they depend on each other in
 * this order. Rows makes the lines with their labels, Associate gives lines a section, and
 * GetTable lays one line of the body over each. GetTable refuses to read until there are rows,
 * each section has columns and each row has a section. A command that fails has reported it and
 * returns false.
 */
#include "tablestore/row_commands.h"

#include <algorithm>

namespace kv::tplate {
namespace {

constexpr std::string_view kCategoryLabel = "+ic ";
constexpr int kLongestExpandedList = 248;

// A leading dot gives a blank label. "+ic 5" gives the name of category 5, and anything there that
// is no number is looked up as -1. The bare prefix is an ordinary label.
std::string RowLabel(const std::string& line, const Categories& categories) {
  if (line.starts_with('.')) return {};
  if (!line.starts_with(kCategoryLabel) || line == kCategoryLabel) return line;
  return categories.Cat_Name(Arguments(line.substr(kCategoryLabel.size())).Number().value_or(-1));
}

Result<> ExpandDash(std::vector<int>& list, std::optional<int> last) {
  if (!last) return Failure{"Illegal string after dash"};
  if (*last <= list.back()) return Failure{"Number after dash too small"};
  // Tested before the list grows. For 3 with "- 6" the sum is 1 + 6 - 3 = 4, the length of 3 4 5
  // 6. The caller makes sure that the list is not empty.
  if (std::ssize(list) + *last - list.back() > kLongestExpandedList)
    return Failure{"dash expands to too many"};
  while (list.back() < *last) list.push_back(list.back() + 1);
  return {};
}

Result<std::vector<int>> ReadRowList(Arguments& args) {
  std::vector<int> list;
  while (!args.AtEnd()) {
    const std::string word = args.Word();
    // The dash has to be a word of its own with a number before it, as the range starts from the
    // last number in the list.
    if (word == "-" && !list.empty()) {
      if (const Result<> expanded = ExpandDash(list, args.Number()); !expanded) return expanded.Error();
    } else if (const std::optional<int> row = ParseInt16(word)) {
      list.push_back(*row);
    } else {
      return Failure{Concat("illegal row '", word, '\'')};
    }
  }
  if (std::ssize(list) > LoadedTable::kMostRows) return Failure{"too many rows"};
  return list;
}

// ReadTable takes the first column of each row's section, which this makes sure exists. A table
// without sections passes, and its rows are then stopped by AssocDone.
bool CheckTableWidth(const LoadedTable& table) {
  return std::ranges::none_of(table.sections, [](const TabSection& section) { return section.cols.empty(); });
}

bool AssocDone(Context& c) {
  for (int n = 1; n <= c.table.RowCount(); ++n)
    if (!c.table.FindNode(n)->section) return c.Fail("Parser: row # ", n, " was not associated");
  return true;
}

bool ReadTable(Context& c) {
  if (!AssocDone(c)) return false;
  if (!c.body.Seek(c.table.record.mtab.Get(mtab_info::file_pos)))
    return c.Fail("Parser: Error positioning file for ReadTable.");
  for (TabLine& row : c.table.rows) {
    if (c.body.Eof()) return c.Fail("Tabfile: eotcmdf Error in ReadTable.");
    // The body's text begins at the section's first column, so a label to the left of it is kept.
    row.Place(c.table.ColumnsOf(row).front().start, ReadTextLine(c.body, c.errors));
  }
  return true;
}

}  // namespace

bool Rows(Context& c) {
  const std::optional<int> count = c.args.Number();
  if (!count) return c.Fail("Parser: GetIntToken Error in Function Rows(arg1)");
  // A count of 0 or less passes and makes no rows; GetTable then refuses the table.
  if (*count > LoadedTable::kMostRows) return c.Fail("Parser: table row limit exceeded in Function Rows.");
  const std::optional<int> label_width = c.args.Number();
  if (!label_width) return c.Fail("Parser: GetIntToken Error in Function Rows(lab_width)");

  c.table.label_width = *label_width;
  c.table.rows.clear();
  for (int n = 1; n <= *count; ++n) {
    std::string line = c.NextLine();
    // The star is removed before the label is worked out, so "*+ic 5" still yields a category
    // name. If several rows have one, the last sets scroll_row.
    if (line.starts_with('*')) {
      c.table.scroll_row = n;
      line.erase(0, 1);
    }
    c.table.rows.emplace_back().Place(0, Cut(RowLabel(line, c.categories), *label_width));
  }
  return true;
}

bool Associate(Context& c) {
  const std::optional<int> section = c.NamedSection("AT");
  if (!section) return false;
  const Result<std::vector<int>> list = ReadRowList(c.args);
  if (!list) return c.Fail("Parser: Reading AT row list: ", list.Message());

  int previous = 1;
  for (const int n : *list) {
    if (n < 1 || n > LoadedTable::kMostRows) return c.Fail("Parser: row in 'AT' is out of range");
    TabLine* row = c.table.FindNode(n);
    // Numbers may not fall within one list, though a repeated one gets past this test and is
    // caught as associated twice. For 3 5 4 the command fails at 4, with rows 3 and 5 already
    // given the section.
    if (row == nullptr || n < previous) return c.Fail("Parser: Invalid row (out of order?) '", n, "' in AT.");
    if (row->section) return c.Fail("Parser: row ", n, " Associated twice");
    row->section = section;
    previous = n;
  }
  return true;
}

bool GetTable(Context& c) {
  if (c.table.rows.empty()) return c.Fail("GetTable: Rows were not defined before a 'GT'");
  const std::optional<int> width = c.args.Number();
  if (!width) return c.Fail("GetIntToken Error in GetTable. (width argument)");
  c.table.gt_width = *width;
  if (!CheckTableWidth(c.table)) return c.Fail("Parser's GetTable: TabStops not set");
  return ReadTable(c) || c.Fail("Parser: ReadTable Error.");
}

}  // namespace kv::tplate

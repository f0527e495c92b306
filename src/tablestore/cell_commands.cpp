#include "tablestore/cell_commands.h"

#include <algorithm>

namespace kv::tplate {
namespace {

constexpr int kLongestText = 138;
constexpr int kCentringWidth = 79;

enum class TextKind { Protected, Centred, Unprotected };

struct ColBounds {
  int col;
  int first_row;
  int last_row;
};

Result<ColBounds> GetColBounds(Arguments& args, LoadedTable& table, int section) {
  const auto associated = [&](int n) {
    const TabLine* row = table.FindNode(n);
    return row != nullptr && row->section == section;
  };
  const std::optional<int> col = args.Number();
  if (!col) return Failure{"GetColBounds: Error reading column with GetIntToken."};
  if (*col < 1 || *col > table.sections[section].CountCols())
    return Failure{Concat("GetColBounds: Column value (", *col, ") is out of range.")};
  const std::optional<int> first = args.Number();
  if (!first) return Failure{"GetColBounds: Error reading starting row with GetIntToken."};
  if (!associated(*first)) return Failure{"GetColBounds: Start row is out of range."};
  const std::optional<int> last = args.Number();
  if (!last) return Failure{"GetColBounds: Error reading last row index with GetIntToken."};
  if (!associated(*last)) return Failure{"GetColBounds: stop  row is out of associated range."};
  return ColBounds{*col, *first, *last};
}

// Protects the cells of a row that touch the places from `first` to `last`. The place behind a cell counts
// as the cell's.
bool ProtectCovered(Context& c, int row_no, int first, int last) {
  int k = 0;
  for (const ColDecl& col : c.table.ColumnsOf(*c.table.FindNode(row_no))) {
    ++k;
    if (col.col_id == ColDecl::kNoId) return c.Fail("Parser: PutText: 'DC' must appear before 'PX' or 'PC'");
    const int end = col.start + GetWidth(col, c.errors);
    if (col.start <= last && end >= first) c.table.protected_cells.push_back({row_no, k});
  }
  return true;
}

bool PutText(Context& c, TextKind kind) {
  const bool centred = kind == TextKind::Centred;
  const std::string_view code = centred ? "PC" : "PX";
  const std::optional<int> row_no = c.args.Number();
  if (!row_no) return c.Fail("Unable to read row in ", code);
  const std::optional<int> given = centred ? 0 : c.args.Number();
  if (!given) return c.Fail("Unable to read second integer in 'PX'");
  std::string text = c.LabelText();
  if (text.empty() || Length(text) > kLongestText) return c.Fail("Error reading text field in ", code);

  const int position = centred ? (kCentringWidth - Length(text)) / 2 : *given;
  TabLine* row = c.table.FindNode(*row_no);
  if (row == nullptr) return c.Fail("Error in ", code, " No such row: ", *row_no);
  if (position < 0 || position + Length(text) > kLongestText) return c.Fail("Text too long in ", code);
  std::ranges::replace(text, '@', ' ');
  row->Place(position, text);
  return kind == TextKind::Unprotected || ProtectCovered(c, *row_no, position, position + Length(text) - 1);
}

// A double blank divides a title in two.
std::string TitlePart(const std::string& title, bool left) {
  const std::size_t gap = std::min(title.find("  "), title.size());
  return left ? title.substr(0, gap) : Trim(title.substr(gap));
}

// An odd blank goes in front.
std::string CentredIn(int width, const std::string& text) {
  return PadRight(Blanks((width - Length(text) + 1) / 2) + text, width);
}

}  // namespace

bool ColIds(Context& c) {
  const std::optional<int> section = c.NamedSection("CI");
  if (!section) return false;
  for (ColDecl& col : c.table.sections[*section].cols)
    col.col_id = Cut(c.GetTokenRead(), LoadedTable::kLongestId);
  return true;
}

bool RowIds(Context& c) {
  for (TabLine& row : c.table.rows) row.row_id = Cut(c.GetTokenRead(), LoadedTable::kLongestId);
  return true;
}

bool Protectrow(Context& c) {
  const std::optional<int> row_no = c.args.Number();
  if (!row_no) return c.Fail("Parser: GetIntToken Error in Protectrow.");
  const TabLine* row = c.table.FindNode(*row_no);
  if (row == nullptr || !row->section)
    return c.Fail("Parser: while protecting row: ", *row_no, ' ',
                  row == nullptr ? "row must be 'DC'ed first" : "row must be 'AT'ed first");
  for (int k = 1; k <= std::ssize(c.table.ColumnsOf(*row)); ++k)
    c.table.protected_cells.push_back({*row_no, k});
  return true;
}

bool ProtectSpot(Context& c) {
  const std::optional<int> row = c.args.Number();
  if (!row) return c.Fail("Parser: GetIntToken Error in ProtectSpot ( row ).");
  const std::optional<int> col = c.args.Number();
  if (!col) return c.Fail("Parser: GetIntToken Error in ProtectSpot ( col ).");
  c.table.protected_cells.push_back({*row, *col});
  return true;
}

bool ProtectColumn(Context& c) {
  const std::string name = c.args.Word();
  if (!IsSectionName(name)) return c.Fail("ProtectColumn: Section name length out of range \"", name, '"');
  const std::optional<int> section = c.table.FindSection(name);
  if (!section) return c.Fail("Proctect_Column: Section /", name, "/ is not defined (DC after ST).");
  const Result<ColBounds> bounds = GetColBounds(c.args, c.table, *section);
  if (!bounds) {
    c.Fail(bounds.Message());
    return c.Fail("ProtectColumn: Error getting bounds.");
  }
  for (int n = bounds->first_row; n <= bounds->last_row; ++n)
    c.table.protected_cells.push_back({n, bounds->col});
  return true;
}

bool PutProtectedText(Context& c) { return PutText(c, TextKind::Protected); }
bool PutCentredText(Context& c) { return PutText(c, TextKind::Centred); }
bool PutUnprotectedText(Context& c) { return PutText(c, TextKind::Unprotected); }

bool TwoPartText(Context& c) {
  const std::string side = c.args.Word();
  const std::optional<int> row_no = c.args.Number();
  const std::optional<int> start = c.args.Number();
  const std::optional<int> end = c.args.Number();
  if ((side != "L" && side != "R") || !row_no || !start || !end) return false;
  const std::string title = Trim(c.table.record.mtab.Get(mtab_info::title));
  if (!c.settings.titles_in_rows || title.empty()) return true;

  TabLine* row = c.table.FindNode(*row_no);
  if (row == nullptr) return c.Fail("Error in TT No such row: ", *row_no);
  const std::string text = CentredIn(*end - *start + 1, TitlePart(title, side == "L"));
  if (*start < 0 || *start + Length(text) > TabLine::kWidth) return c.Fail("Text too long in TT");
  row->Place(*start, text);
  return true;
}

bool TI(Context& c) {
  const std::string kind = c.args.Word();
  if (kind != "ROW" && kind != "COL") return c.Fail(R"(TI:  2nd token must be "ROW" or "COL")");
  std::vector<int> values;
  while (!c.args.AtEnd()) {
    const std::optional<int> value = c.args.Number();
    if (!value) return c.Fail("TI: Error reading integers");
    if (*value < 0 || *value >= kMostCategories) return c.Fail("TI: value ", *value, " is out of range");
    values.push_back(*value);
  }
  if (values.empty()) return c.Fail("TI: must have integers!");
  c.table.index_kind = kind == "ROW" ? LoadedTable::IndexKind::Row : LoadedTable::IndexKind::Col;
  c.table.index_values = std::move(values);
  return true;
}

}  // namespace kv::tplate

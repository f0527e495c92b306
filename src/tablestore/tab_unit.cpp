/*
 * Finds tables in the map and reads cells of loaded ones. FindTable follows a category's chain of
 * records, LoadDgTable has the loader fill a handle, and GetCell settles the row first, because
 * the row's section decides which columns the column key is matched against. The lookup helpers
 * return a number or a message; GetCell shows the message through TabError and returns nothing.
 * TabError waits for a key and may end the run by throwing Halt.
 */
#include "tablestore/tab_unit.h"

#include <algorithm>

#include "tablestore/tmd_error.h"

namespace kv {
namespace {

constexpr int kErrorRow = 21;
constexpr int kLongestCell = 80;
constexpr KeyCode kStopKey = Key::Ctrl('A');

std::string MSpec(std::string_view id, int ic, int rec_loc) {
  return Concat("MSpec: ", id, " i_cat= ", ic, " rec_loc= ", rec_loc);
}

std::string MSpec(const LoadedTable& table) {
  const auto& [mtab, rec_loc] = table.record;
  return MSpec(mtab.Get(mtab_info::id), mtab.Get(mtab_info::itm_c), rec_loc);
}

// Stands for a table whose record has not been read.
constexpr std::string_view kNoTable = "None";

// Each of these gives a number counted from 1, or the text for the error screen.

Result<int> RowIndex(const LoadedTable& table, const ByValue& key) {
  // Takes the first row whose ID is a number not below the key, passing over IDs that are not
  // numbers. With IDs 10, 20 and 30, a key of 15 gives row 2.
  const auto row = std::ranges::find_if(table.rows, [&](const TabLine& line) {
    const std::optional<int> id = ParseInt16(line.row_id);
    return id && *id >= key.value;
  });
  // A key above every ID falls back to the last row: 35 gives min(4, 3) = 3. On an empty table
  // this would be 0, which FindRow rules out beforehand.
  return std::min(static_cast<int>(row - table.rows.begin()) + 1, table.RowCount());
}

Result<int> RowIndex(const LoadedTable& table, const ById& key) {
  // Only the first eight characters of the key count, without the blanks around them.
  const std::string id = Trim(Cut(key.id, LoadedTable::kLongestId));
  const auto row = std::ranges::find(table.rows, id, &TabLine::row_id);
  if (row == table.rows.end()) return Failure{Concat("No row match ", MSpec(table), " for rowID: ", id)};
  return static_cast<int>(row - table.rows.begin()) + 1;
}

Result<int> RowIndex(const LoadedTable& table, const ByNumber& key) {
  if (key.number >= 1 && key.number <= table.RowCount()) return key.number;
  return Failure{Concat("row index of \"", key.number, "\" out of range ", MSpec(table))};
}

Result<int> FindRow(const LoadedTable& table, const RowKey& key) {
  if (table.rows.empty()) return Failure{Concat("A table-body for ", MSpec(table), " has not been defined.")};
  return std::visit([&](const auto& by) { return RowIndex(table, by); }, key);
}

Result<int> ColIndex(const LoadedTable& table, std::span<const ColDecl> cols, const ById& key) {
  const std::string id = Cut(key.id, LoadedTable::kLongestId);
  const auto col = std::ranges::find(cols, id, &ColDecl::col_id);
  if (col == cols.end()) return Failure{Concat("No col match ", MSpec(table), " for colID: ", id)};
  return static_cast<int>(col - cols.begin()) + 1;
}

Result<int> ColIndex(const LoadedTable& table, std::span<const ColDecl> cols, const ByNumber& key) {
  if (key.number >= 1 && key.number <= std::ssize(cols)) return key.number;
  return Failure{Concat("col index of \"", key.number, "\" out of range ", MSpec(table))};
}

// An inactive column reaches to the next one.
std::string CellText(const TabLine& row, std::span<const ColDecl> cols, int number, ErrorReporter& errors) {
  const ColDecl& col = cols[number - 1];
  // The last column has no successor, so it is bounded by the end of the line: an inactive one
  // that starts at 130 is 10 wide. With a next column at 42, one starting at 30 is 12 wide.
  const int next_start = number < std::ssize(cols) ? cols[number].start : TabLine::kWidth;
  const int width = col.IsInactive() ? next_start - col.start : GetWidth(col, errors);
  return Trim(Mid(row.text, col.start, std::min(width, kLongestCell)));
}

}  // namespace

std::optional<FoundTable> TabUnit::FindTable(int ic, std::string_view name) {
  // The name is brought to the form compared with the records: at most seven characters, trimmed
  // and in capitals.
  const std::string id = UpStr(Trim(Cut(name, mtab_info::id.Capacity())));
  if (!map_.M_OpenMap(ic)) {
    TabError("Error opening map file. " + MSpec(kNoTable, ic, 0));
    return std::nullopt;
  }
  // The index is in range because M_OpenMap has refused any category that does not exist.
  int rec = map_.reserved_recs().header.Get(MapHeader::cat_head[ic]);
  for (int pos = 1; rec != 0; ++pos) {
    const std::optional<mtab_info> mtab = map_.MapGet(rec);
    if (!mtab) {
      TabError("Error getting in map file." + MSpec(kNoTable, ic, 0));
      break;
    }
    // pos is the record's place on the chain from 1, and doubles as the step count that exposes a
    // circle.
    if (pos > map_.LongestChain()) {
      TmdError(keys_, "FindTable: the chain of category ", ic, " runs in a circle.");
      break;
    }
    if (mtab->Get(mtab_info::id) == id) return FoundTable{{*mtab, rec}, ic, pos};
    rec = mtab->Get(mtab_info::next_rec);
  }
  // A chain that ends without a match gets here with no message; a failed read or a circle has
  // been reported. Callers see the same empty result for both.
  return std::nullopt;
}

std::optional<std::string> TabUnit::GetCell(TabHandle& handle, const RowKey& row, const ColKey& col) {
  const Result<int> row_no = FindRow(handle.table, row);
  if (!row_no) {
    TabError(row_no.Message());
    return std::nullopt;
  }
  // Stored before the column is looked up, so it keeps the new row even when the column is not
  // found.
  handle.found.row = *row_no;
  const TabLine& line = *handle.table.FindNode(*row_no);
  // Empty for a row without a section, and then no column key can match.
  const std::span<const ColDecl> cols = handle.table.ColumnsOf(line);
  const Result<int> col_no =
      std::visit([&](const auto& by) { return ColIndex(handle.table, cols, by); }, col);
  if (!col_no) {
    TabError(col_no.Message());
    return std::nullopt;
  }
  handle.found.col = *col_no;
  return CellText(line, cols, *col_no, keys_);
}

FoundTable TabUnit::FindDiscGrp() {
  const std::optional<FoundTable> found = FindTable(categories_.LastIndex(), kDiscountTableName);
  if (!found)
    keys_.FatalStop(Concat("TabUnit: You must create a discount group table named ", kDiscountTableName));
  // Relies on FatalStop not returning, since `found` would be empty here.
  return *found;
}

std::optional<TabHandle> TabUnit::LoadDgTable(int ic, int rec) {
  TabHandle handle;
  auto& [mtab, rec_loc] = handle.table.record;
  // Placeholders for the error message: if loading fails before the record has been read, MSpec
  // still has a name, the category and the record number to show.
  mtab.Set(mtab_info::id, kNoTable);
  mtab.Set(mtab_info::itm_c, ic);
  rec_loc = rec;
  if (loader_.LoadTable(LoadMode::StopAfterGT, ic, rec, handle.table)) return handle;
  TabError("Error Loading " + MSpec(handle.table));
  return std::nullopt;
}

void TabUnit::TabError(std::string_view text) {
  screen_.S_ClrLine(kErrorRow);
  screen_.S_Write("TabUnit:", text);
  screen_.S_ClrLine(kErrorRow + 1);
  screen_.S_Write("Press space to continue");
  // Space returns to the caller, which goes on with its failure result; the stop key unwinds
  // through all callers as Halt.
  if (keys_.GetCommandKey({' ', kStopKey}, Option::Beep) == kStopKey) throw Halt{0};
}

}  // namespace kv

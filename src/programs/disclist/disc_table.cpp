/*
 * Loads the discount table into memory once and then answers questions about single groups from
 * there. LoadDiscTable finds and loads the stored table, checks its cells and keeps the rows in
 * rows_, and it must run before GetDiscInfo. One unreadable row makes the whole load fail, so a
 * partly read table is never kept.
 */
#include "programs/disclist/disc_table.h"

#include "common/conv_unit.h"
#include "programs/disclist/fe_file.h"

namespace kv {
namespace {

// Cell columns count from 1, so the label is column 2 and the amount column 3.
enum Column { kIdColumn = 1, kLabelColumn, kAmountColumn };

}  // namespace

void DiscTable::Discount() {
  // The record itself is not used; reading it is what tests the scope file.
  FeFile(s_.files, s_.sysdata, s_.errors).GetScope();
  if (trace_) s_.screen.SetCursorTrack(false);
}

void DiscTable::LoadDiscTable() {
  Result<Rows> rows = GatherDisc();
  // If the program goes on after the box, rows_ stays empty and the next GetDiscInfo stops it.
  if (!rows) return s_.errors.ErrorBox(rows.Message(), Severity::Fatal);
  rows_ = *std::move(rows);
}

std::optional<DiscGroupRow> DiscTable::GetDiscInfo(int group) {
  if (!rows_) s_.errors.FatalStop("GetDiscInfo: called before table read");
  Trace("GetDiscInfo: dg_row= ", group);
  // Groups count from 1 and the vector from 0. With two rows, group 2 gives element 1, while
  // groups 0 and 3 give nothing.
  if (group < 1 || group > std::ssize(*rows_)) return std::nullopt;
  const DiscGroupRow& row = (*rows_)[group - 1];
  Trace(" dg_label= '", row.dg_label, "',dg_id= '", row.dg_id, "'dgamt= ", PadLeft(RealStr(row.dgamt, 2), 5),
        kLineEnd);
  return row;
}

Result<DiscTable::Rows> DiscTable::GatherDisc() {
  Result<TabHandle> handle = ReadDgTab();
  if (!handle) return handle.Error();
  s_.screen.StatusMessage("Gathering information from Discount table.");
  Result<Rows> rows = SaveDgTab(*handle);
  // The result is held until the status line is blanked, so the message goes away after a failure
  // as well.
  s_.screen.StatusMessage(" ");
  return rows;
}

Result<TabHandle> DiscTable::ReadDgTab() {
  Trace("ReadDgTab: loading discount table #", s_.memory.MaxAvail());
  const FoundTable found = store_.tables.FindDiscGrp();
  std::optional<TabHandle> handle = store_.tables.LoadDgTable(found.ic, found.rec_loc);
  Trace(" loaded! #", s_.memory.MaxAvail(), kLineEnd);
  // The map is closed before the handle is tested, so that this happens on both ways out.
  store_.map.M_Close_Map();
  if (!handle) return Failure{"ReadDgTab: unable to get discount table"};
  return *std::move(handle);
}

Result<DiscTable::Rows> DiscTable::SaveDgTab(TabHandle& handle) {
  if (handle.table.RowCount() > LoadedTable::kMostRows)
    return Failure{"SaveDgTab: too many rows in the discount table."};
  Rows rows;
  for (int n = 1; n <= handle.table.RowCount(); ++n) {
    std::optional<DiscGroupRow> row = ReadRow(handle, n);
    if (!row) return Failure{"SaveDgTab: Trouble reading discount table."};
    // Rows are added in table order without gaps, which is what lets GetDiscInfo find a group by
    // its number.
    rows.push_back(*std::move(row));
  }
  return rows;
}

// A group without an ID has no amount, whatever its cell holds.
std::optional<DiscGroupRow> DiscTable::ReadRow(TabHandle& handle, int row) {
  const std::optional<std::string> id = store_.tables.GetDgCell(handle, row, kIdColumn);
  if (!id) return std::nullopt;
  const std::optional<std::string> label = store_.tables.GetDgCell(handle, row, kLabelColumn);
  if (!label) return std::nullopt;
  // The cut comes before the trimming, so blanks in front use up part of the five characters. A
  // blank cell ends as an empty ID.
  DiscGroupRow group{.dg_id = UpStr(Trim(Cut(*id, DiscGroupRow::kIdWidth))),
                     .dg_label = label->empty() ? "NONE" : Cut(*label, DiscGroupRow::kLabelWidth)};
  if (group.dg_id.empty()) return group;

  const std::optional<std::string> text = store_.tables.GetDgCell(handle, row, kAmountColumn);
  if (!text) return std::nullopt;
  const Converted<double> amount = Find(*text);
  // Relies on the order of the codes: NonDigit and those after it reject the row, while the lower
  // ones let the amount through.
  if (amount.code >= ConvCode::NonDigit) return std::nullopt;
  group.dgamt = amount.value;
  return group;
}

}  // namespace kv

// What the listings share: their questions, the bid's assembly lines, and the head and end of a printout.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/record_file.h"
#include "screen/services.h"
#include "takeoff/bid_records.h"

namespace kv::asmlist {

// Asks on the next row. Escape ends the program.
KeyCode Ask(Services& s, std::string_view question, std::string_view answers, FieldOptions options);

// Replaces the status line, and leaves the cursor behind the text.
void ShowProgress(ShadowScreen& screen, std::string_view text);

// The current bid's item file. The refusal, with the file's name behind it, is for the fatal box.
RecordFile<ItemRec> OpenItemFile(Services& s, std::string_view refusal);

// Visits each assembly line with its record number. `progress` is told of every hundredth record.
void ScanAssemblyLines(RecordFile<ItemRec>& items, const std::function<void(int)>& progress,
                       const std::function<void(const ItemRec&, int)>& visit);

inline std::string AssemblyId(const ItemRec& line) { return Trim(line.Get(ItemRec::dim3)); }

// A whole number, with blanks around it.
inline std::optional<int> QuantityOf(std::string_view text) { return ParseInt32(TrimRight(text)); }

// A text padded with blanks on the right to a width, and never cut.
struct Column {
  std::string_view text;
  int width = 0;
};

// The columns side by side. A listing prints one row for each of tens of thousands of lines, so the row is
// made in one piece rather than from a padded copy of each column.
std::string Row(std::initializer_list<Column> columns);

// The title is completed with the project's name.
void StartListing(Services& s, SafePrintObj& report, std::string_view title, std::string_view columns,
                  std::string_view rule);
void EndListing(SafePrintObj& report);

}  // namespace kv::asmlist

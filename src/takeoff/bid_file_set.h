// A set of take-off files in the TMP directory: making one, opening one and closing it.
#pragma once

#include <optional>
#include <string>

#include "common/record_file.h"
#include "screen/services.h"
#include "takeoff/bid_file_names.h"
#include "takeoff/bid_records.h"

namespace kv {

// An open file of the set, with the count that belongs in its header: the number of the next free record.
template <class Layout>
struct BidFile {
  // Gives the record's number.
  int Append(const Layout& record) {
    file.Write(count, record);
    return count++;
  }

  bool Holds(int number) const { return number >= 1 && number < count; }

  RecordFile<Layout> file;
  int count = 1;
};

struct BidFileSet {
  BidFile<ItemRec> items;
  BidFile<SysDataRec> systems;
  BidFile<MiscRec> miscs;
  BidFile<MulRec> multipliers;
  bool Metric = false;
};

// The file, or else the fatal box with the I/O result. Going on without the file is run-time error 103.
template <class OpenFile>
OpenFile MustHaveOpened(Io<OpenFile> file, std::string_view refusal, ErrorReporter& errors) {
  if (file) return *std::move(file);
  errors.ErrorBox(refusal, Severity::Fatal, file.Error());
  throw RunError{static_cast<int>(IoError::NotOpen)};
}

// Each fault of a header is shown in the fatal box.
BidFileSet OpenOldBid(Services& s, const BidFileNames& names);

// Asks only on a machine that allows metric bids. Escape ends the program.
bool AskMetric(Services& s);

// An empty set. When `metric` is not given, the user is asked.
BidFileSet CreateBid(Services& s, const BidFileNames& names, std::optional<bool> metric);

// Writes the counts into the headers. These are work files, so they are not synced.
void CloseBid(BidFileSet bid);

}  // namespace kv

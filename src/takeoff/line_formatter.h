// Reading the lines of an open take-off, and turning them into text.
#pragma once

#include <optional>
#include <string>

#include "common/error_reporter.h"
#include "takeoff/asm_core.h"
#include "takeoff/bid_file_set.h"
#include "takeoff/item_data.h"
#include "takeoff/to_line.h"

namespace kv {

// Every fault in the files is shown in the fatal box. After Ctrl-A the text in question stays blank, or
// for an unknown item code is that of entry 0.
class LineFormatter {
 public:
  // The library gives the names of the assemblies that lines refer to.
  LineFormatter(BidFileSet& bid, const ItemDataTable& items, AsmCore& library, ErrorReporter& errors)
      : bid_(bid), items_(items), library_(library), errors_(errors) {}

  // Nothing after the last one. A record that cannot be read is passed over.
  std::optional<ItemRec> ReadNextItem();

  // For the record read last. Gives nothing when its system data is not to be had, which is a case for
  // SysRepair. A Syspt of 0 stands for blank system data.
  std::optional<TOLine> FormatLine(const ItemRec& record, int number);

 private:
  bool ItemsDone() const { return cur_item_ >= bid_.items.count; }

  void DescribeItem(const ItemRec& record, TOLine& line);
  std::string MiscLine(int number);
  std::string AssemblyLine(const ItemRec& record);
  std::string GetAsmDesc(std::string_view id, bool master);
  std::optional<SysArea> LoadSysData(int number);
  std::string FactorText(int hundredths, std::string_view name);
  std::string MetricScaleText(int scale);
  std::string InchScaleText(int scale);
  std::string LengthText(int length, std::string_view refusal, int number);
  std::string Refuse(std::string_view message, ErrorCode code = {});

  BidFileSet& bid_;
  const ItemDataTable& items_;
  AsmCore& library_;
  ErrorReporter& errors_;
  int cur_item_ = 0;
};

}  // namespace kv

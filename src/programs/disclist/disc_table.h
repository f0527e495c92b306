// The discount groups, as the table DISCGRP describes them. Row n is group n.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tablestore/table_store.h"

namespace kv {

struct DiscGroupRow {
  static constexpr int kIdWidth = 5;
  static constexpr int kLabelWidth = 24;

  std::string dg_id;
  std::string dg_label{};
  double dgamt = 0;
};

// With the debug toggle on, it traces its work on the console.
class DiscTable {
 public:
  DiscTable(TableStore& store, Services& s)
      : store_(store), s_(s), trace_(s.sysdata.GetToggle(Toggle::DebugTrace)) {}

  // Reads the bid's scope, and so stops the program for a bid that lacks a sound scope file.
  void Discount();

  // A failure is shown in the fatal box.
  void LoadDiscTable();

  // Nothing for a group that has no row.
  std::optional<DiscGroupRow> GetDiscInfo(int group);

 private:
  using Rows = std::vector<DiscGroupRow>;

  Result<Rows> GatherDisc();
  Result<TabHandle> ReadDgTab();
  Result<Rows> SaveDgTab(TabHandle& handle);
  std::optional<DiscGroupRow> ReadRow(TabHandle& handle, int row);

  template <class... Pieces>
  void Trace(const Pieces&... pieces) {
    if (trace_) s_.console.Write(pieces...);
  }

  TableStore& store_;
  Services& s_;
  bool trace_;
  std::optional<Rows> rows_;
};

}  // namespace kv

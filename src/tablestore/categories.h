// The item categories, numbered from 0. Every table belongs to one, which decides where it is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_reporter.h"
#include "common/fatal_and_memory.h"
#include "common/sysdata.h"
#include "common/text_reader.h"
#include "platform/file_system.h"

namespace kv {

inline constexpr std::string_view kCategoryFileName = "TMCATNAM.TXT";

struct CategoryEntry {
  std::string name;
  bool bid = false;  // its tables are in the bid's files, not the master files
  bool bl = false;   // BL, not NOBL: kept, but nothing acts on it
};

class Categories {
 public:
  Categories(FileSystem& files, Sysdata& sysdata, FatalAndMemory& memory, ErrorReporter& errors)
      : files_(files), sysdata_(sysdata), memory_(memory), errors_(errors) {}

  // Loads the categories, unless they are loaded. Until it has succeeded there are none.
  [[nodiscard]] bool I_Category();

  int LastIndex() const { return static_cast<int>(entries_.size()) - 1; }
  bool Has(int ic) const { return ic >= 0 && ic <= LastIndex(); }

  std::string Cat_Name(int ic) const { return Has(ic) ? entries_[ic].name : "No Name."; }

  // A category that does not exist is reported, and counts as a system category.
  bool Bid_Specific(int ic) const;

 private:
  bool Load_Cats();
  bool Read_Cats(TextReader& text, int count);
  std::optional<bool> ReadFlag(std::string& line, std::string_view yes, std::string_view no);

  FileSystem& files_;
  Sysdata& sysdata_;
  FatalAndMemory& memory_;
  ErrorReporter& errors_;
  std::vector<CategoryEntry> entries_;
};

}  // namespace kv

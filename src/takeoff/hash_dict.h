// A set of texts in which case makes no difference, accented letters included.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fatal_and_memory.h"
#include "platform/result.h"

namespace kv {

std::weak_ordering CompareNoCase(std::string_view one, std::string_view other);

// Messages quote these numbers.
enum class DictStatus { Ok = 0, NoMemory = 8, BadSize = 8501, Full = 10008, Duplicate = 28000 };

// A hash table with linear probing, which doubles when it is three quarters full.
class HashDict {
 public:
  // The size is a power of two from 8 to 8192.
  static Outcome<HashDict, DictStatus> DictInit(const FatalAndMemory& memory, std::size_t size = 16);

  // Full means that the table could not grow, or holds more than 8000 texts. The text is stored all the
  // same, as long as there is any room.
  [[nodiscard]] DictStatus DictAdd(std::string_view text);

  bool DictHas(std::string_view text) const { return table_[Probe(text)].has_value(); }

 private:
  using Table = std::vector<std::optional<std::string>>;

  HashDict(const FatalAndMemory& memory, std::size_t size) : memory_(&memory), table_(size) {}

  // The text's bucket, or the empty one where it belongs.
  std::size_t Probe(std::string_view text) const;
  bool Grow();

  const FatalAndMemory* memory_;
  Table table_;
  std::size_t count_ = 0;
};

}  // namespace kv

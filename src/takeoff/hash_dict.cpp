/*
 * Keeps the texts in one open-addressed table. Probe finds the bucket for look-ups, additions and
 * the refilling in Grow alike. It relies on two rules: the size is a power of two, so that a mask
 * can wrap the index, and at least one bucket is empty, or a search for an absent text would never
 * end.
 */
#include "takeoff/hash_dict.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/code_page.h"

namespace kv {
namespace {

constexpr std::size_t kFewestBuckets = 8;
constexpr std::size_t kMostBuckets = 8192;
constexpr std::size_t kMostTexts = 8000;
constexpr std::int64_t kBucketSize = 4;

bool HasRoomFor(std::size_t buckets, const FatalAndMemory& memory) {
  // Counts 4 bytes a bucket, so 64 for a table of 16, whatever a bucket really takes up.
  return memory.TryGetMem(static_cast<std::int64_t>(buckets) * kBucketSize);
}

unsigned char Capital(char character) { return static_cast<unsigned char>(IntlUpcase(character)); }

// Folds case as the comparison does, or equal texts could start from different buckets.
std::size_t HashKey(std::string_view text) { return std::hash<std::string>()(IntlUpcase(text)); }

bool KeysEqual(std::string_view stored, std::string_view text) {
  return std::is_eq(CompareNoCase(stored, text));
}

}  // namespace

std::weak_ordering CompareNoCase(std::string_view one, std::string_view other) {
  return std::lexicographical_compare_three_way(one.begin(), one.end(), other.begin(), other.end(),
                                                [](char a, char b) { return Capital(a) <=> Capital(b); });
}

Outcome<HashDict, DictStatus> HashDict::DictInit(const FatalAndMemory& memory, std::size_t size) {
  if (size < kFewestBuckets || size > kMostBuckets || !std::has_single_bit(size)) return DictStatus::BadSize;
  if (!HasRoomFor(size, memory)) return DictStatus::NoMemory;
  return HashDict(memory, size);
}

DictStatus HashDict::DictAdd(std::string_view text) {
  std::optional<std::string>& bucket = table_[Probe(text)];
  if (bucket) return DictStatus::Duplicate;
  // One bucket always stays empty, to end the probing.
  if (count_ + 1 == table_.size() || !memory_->TryGetMem(std::ssize(text) + 1)) return DictStatus::Full;
  // Stored before Grow can run, because Grow replaces the table that this reference points into.
  bucket = text;
  ++count_;
  // With 16 buckets the 13th text gives 52 > 48 and doubles the table. With 8192 it cannot grow,
  // and texts past 8000 are stored but reported as Full.
  const bool has_room =
      table_.size() == kMostBuckets ? count_ <= kMostTexts : 4 * count_ <= 3 * table_.size() || Grow();
  return has_room ? DictStatus::Ok : DictStatus::Full;
}

std::size_t HashDict::Probe(std::string_view text) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t bucket = HashKey(text) & mask;
  while (table_[bucket] && !KeysEqual(*table_[bucket], text)) bucket = (bucket + 1) & mask;
  return bucket;
}

bool HashDict::Grow() {
  const std::size_t size = 2 * table_.size();
  if (!HasRoomFor(size, *memory_)) return false;
  // The larger table is in place before the loop starts, so Probe already searches that one while
  // the old texts are moved over.
  for (std::optional<std::string>& text : std::exchange(table_, Table(size)))
    if (text) table_[Probe(*text)].swap(text);
  return true;
}

}  // namespace kv

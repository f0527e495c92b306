// The last points and lines that were measured, kept for a program that draws them.
#pragma once

#include <array>

#include "common/error_reporter.h"

namespace kv {

// In digitizer counts, or scaled for the edges of an area.
struct RealPoint {
  double x = 0;
  double y = 0;

  bool operator==(const RealPoint&) const = default;
};

struct DgLogEntry {
  enum class Kind { None, Line, Point };

  bool operator==(const DgLogEntry&) const = default;

  Kind kind = Kind::None;
  RealPoint first{};
  RealPoint second{};  // zero for a point
};

class DigitizedLog {
 public:
  static constexpr int kCapacity = 500;

  // The extents of a display and of a tablet, for scaling a drawing.
  static constexpr int kScreenWidth = 719;
  static constexpr int kScreenHeight = 347;
  static constexpr int kTabletWidth = 4800;
  static constexpr int kTabletHeight = 3600;

  // Where whoever made an entry reports errors.
  struct Owner {
    ErrorReporter* errors = nullptr;
    ErrorCode code;
  };

  void LogDgPoint(Owner owner, RealPoint point) { Append(owner, {DgLogEntry::Kind::Point, point}); }
  void LogDgLine(Owner owner, RealPoint from, RealPoint to) {
    Append(owner, {DgLogEntry::Kind::Line, from, to});
  }

  // Entries are numbered from 1. In a full log the next takes the place of the oldest.
  int Count() const { return count_; }
  int Last() const { return last_; }
  const DgLogEntry& Entry(int number) const { return entries_.at(number - 1); }
  const Owner& LastOwner() const { return owner_; }

 private:
  void Append(Owner owner, const DgLogEntry& entry) {
    owner_ = owner;
    entries_[last_ % kCapacity] = entry;
    last_ = last_ % kCapacity + 1;
    if (count_ < kCapacity) ++count_;
  }

  std::array<DgLogEntry, kCapacity> entries_{};
  int last_ = 0;
  int count_ = 0;
  Owner owner_;
};

}  // namespace kv

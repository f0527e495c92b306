// The date and the time of day.
#pragma once

#include <chrono>

namespace kv {

struct DateTime {
  int year = 0;     // in full, as 1995
  int month = 0;    // 1 to 12
  int day = 0;      // 1 to 31
  int weekday = 0;  // 1 (Sunday) to 7
  int hour = 0;
  int minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// Local time.
class HostClock : public Clock {
 public:
  DateTime Now() const override;
};

// The steady clock to within a few milliseconds, at a fraction of the cost of reading it exactly: for pacing
// work that looks at the time very often, never for measuring it.
std::chrono::steady_clock::time_point CoarseNow();

}  // namespace kv

// The date and the time of day.
#pragma once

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

}  // namespace kv

// The pad's count function: between two presses of its count button, the pen's presses are counted.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "kit/console.h"
#include "kit/saved_window.h"
#include "platform/pad.h"

namespace kv {

class PadCount {
 public:
  PadCount(PadDriver& driver, Console& console) : driver_(driver), console_(console) {}
  ~PadCount() { End(); }
  PadCount(const PadCount&) = delete;
  PadCount& operator=(const PadCount&) = delete;

  bool Counting() const { return counting_; }

  // For the driver's handler, at a press of the count button.
  void Start();

  // Takes in the presses that have come, calling `beep` for each. Gives the count once the last has.
  std::optional<int> Poll(const std::function<void()>& beep);

  // The box stays until the count ends.
  void ShowBox();
  void End();

 private:
  void Stream();

  PadDriver& driver_;
  Console& console_;
  bool counting_ = false;
  std::array<PenRecord, 30> stream_{};
  int taken_ = 0;  // of the records in the buffer
  int count_ = 0;
  std::optional<SavedWindow> under_box_;
};

}  // namespace kv

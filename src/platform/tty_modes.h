// The settings of a terminal device that the suite drives for a while: a serial port, or a printer.
#pragma once

#include <termios.h>

#include <optional>

namespace kv {

// Takes the device's settings as they are found, and puts them back when it is let go.
class TtyModes {
 public:
  // Holds nothing for a descriptor that is not a terminal device. The descriptor must outlive this.
  explicit TtyModes(int device);
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;
  ~TtyModes() { PutBack(); }

  explicit operator bool() const { return found_.has_value(); }

  // Only for a terminal device.
  const termios& Found() const { return *found_; }

  // False when the device refuses them.
  bool Apply(const termios& modes) const;

  // Puts the settings that were found back now, where that must come before something else.
  void PutBack();

 private:
  int device_;
  std::optional<termios> found_;
};

}  // namespace kv

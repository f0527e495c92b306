// The settings of a terminal device that the suite drives for a while: a serial port, or a printer.
#pragma once

#include <termios.h>

#include <optional>

namespace kv {

// Takes the device's settings as they are found, and puts them back when it is let go.
class TtyModes {
 public:
  // When the settings that were found go back: at once, or once what was written has left the device,
  // so that the last bytes too leave as they were sent.
  enum class Restore { AtOnce, AfterOutput };

  // Holds nothing for a descriptor that is not a terminal device. The descriptor must outlive this.
  explicit TtyModes(int device, Restore restore = Restore::AtOnce);
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;
  ~TtyModes() { PutBack(); }

  explicit operator bool() const { return found_.has_value(); }

  // Only for a terminal device.
  const termios& Found() const { return *found_; }

  // False when the device refuses them.
  bool Apply(const termios& modes) const;

  // False unless the device now holds every one of them: a device that keeps some settings as they were
  // still says yes to the rest.
  bool ApplyAll(const termios& modes) const;

  // Puts the settings that were found back now, where that must come before something else.
  void PutBack();

 private:
  int device_;
  Restore restore_;
  std::optional<termios> found_;
};

}  // namespace kv

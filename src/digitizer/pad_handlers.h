// What the digitizer module needs of the pad when that takes the serial digitizer's place.
#pragma once

#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/result.h"

namespace kv {

struct PadStart {
  std::string file;
  bool report_errors = true;

  // How and where the recording status is shown and erased. The row and the column count from 1.
  TextAttr status_attribute = Attr::Plain | Attr::Bright;
  TextAttr clear_attribute = 0;
  int status_row = 1;
  int status_column = 1;

  // With either at 0 the pad is silent.
  int beep_count = 0;
  int beep_frequency = 0;
};

class PadHandlers {
 public:
  virtual ~PadHandlers() = default;

  virtual Result<> LoadPadMacros(std::string_view file) = 0;
  [[nodiscard]] virtual bool StartPadDriver(const PadStart& start) = 0;
  virtual void OrientPad() = 0;
};

}  // namespace kv

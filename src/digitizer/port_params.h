// The digitizer's serial port, as the configuration file describes it.
#pragma once

#include "common/config.h"

namespace kv {

// Nothing here has been checked: each driver has its own way with values that it cannot use.
struct PortParams {
  int port = 1;
  int baud = 1200;
  char parity = 'E';
  int data_bits = 7;
  int stop_bits = 1;

  bool operator==(const PortParams&) const = default;
};

// From DGPORT, DGBAUD, DGPARITY, DGWORD and DGSTOP.
PortParams ReadPortParams(Config& config);

}  // namespace kv

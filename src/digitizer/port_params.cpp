/*
 * Reads the serial settings one by one, each with its own default, so that a missing value does
 * not disturb the others.
 */
#include "digitizer/port_params.h"

#include "digitizer/setting.h"

namespace kv {

PortParams ReadPortParams(Config& config) {
  constexpr PortParams kDefault;
  // Only a single character is taken as the parity; an absent key or a word such as EVEN gives the
  // default 'E'.
  const std::string parity = TextSetting(config, "DGPARITY");
  return {
      .port = IntSetting(config, "DGPORT", kDefault.port),
      .baud = IntSetting(config, "DGBAUD", kDefault.baud),
      .parity = parity.size() == 1 ? parity.front() : kDefault.parity,
      .data_bits = IntSetting(config, "DGWORD", kDefault.data_bits),
      .stop_bits = IntSetting(config, "DGSTOP", kDefault.stop_bits),
  };
}

}  // namespace kv

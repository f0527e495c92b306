// PADPROBE's two parameters, as in "/1 4800E1G3648".
#pragma once

#include <optional>
#include <string_view>

#include "programs/padprobe/tablet.h"

namespace kv::padprobe {

// "1" or "2", which may follow a slash or a blank. A slash alone is port 2.
std::optional<int> ParsePort(std::string_view word);

struct TabletParams {
  Tablet tablet{TabletType::Vnx};
  bool valid = false;  // if not, only the tablet's type is known
};

// Baud rate (4 characters), parity, stop bits, "G" for a VNX, X and Y size in inches (2 each).
// Gives nothing for a word that does not even name the tablet.
std::optional<TabletParams> ParseTabletParams(std::string_view word);

// Gives only a rate that a port can take.
std::optional<int> ParseBaud(std::string_view text);
std::optional<int> ParseStopBits(std::string_view text);
std::optional<double> ParseSize(std::string_view text);

}  // namespace kv::padprobe

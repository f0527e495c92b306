// What a KRTZ tablet's controller can be asked. Each query gives nothing when the communication failed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "programs/padprobe/tablet_link.h"

namespace kv::padprobe {

std::optional<std::string> ReadTabletVersion(TabletLink& link);

// Whether the memory passed.
std::optional<bool> RamTest(TabletLink& link);

// Two hexadecimal digits.
std::optional<std::string> RomChecksum(TabletLink& link);

// The three banks. Switch 1 is bit 0.
using DipSwitches = std::array<unsigned, 3>;
std::optional<DipSwitches> ReadDipSwitches(TabletLink& link);

enum class Axis : char { X = 'X', Y = 'Y' };

struct Wires {
  bool AxisPasses() const { return list.empty() || list.back() == 0; }

  int good_count = 0;
  std::vector<int> list;  // the good wires' numbers in ascending order; the last entry is the status
};

// Thrown for a well-framed wire test reply that holds something other than hexadecimal numbers.
struct NotHexadecimal {
  std::string text;
};

std::optional<Wires> WireTest(TabletLink& link, Axis axis);

}  // namespace kv::padprobe

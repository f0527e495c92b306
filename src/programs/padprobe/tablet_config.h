// A KRTZ tablet's DIP switches, and what they mean.
#pragma once

#include <string_view>

#include "programs/padprobe/probe_screen.h"
#include "programs/padprobe/queries.h"

namespace kv::padprobe {

struct TabletConfig {
  int baud;
  std::string_view parity;
  int stop_bits;
  int data_bits;
  bool ascii_report;
  bool ascii_counts;
  bool decimal_point;
  bool line_feed;
  bool metric;
  int resolution;  // lines per inch, or per millimeter
  std::string_view emulation;
  std::string_view mode;
  bool echo;
  bool outside_proximity;
  bool outside_margin;
  std::string_view size;
};

TabletConfig DecodeConfig(const DipSwitches& banks);

void ShowTabletConfig(ProbeScreen& screen, TabletLink& link);

}  // namespace kv::padprobe

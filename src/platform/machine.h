// Everything that stands in for the PC under a program.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/pad.h"
#include "platform/printer.h"
#include "platform/serial_port.h"
#include "platform/terminal.h"

namespace kv {

struct Machine {
  const Environment& environment;
  const Clock& clock;
  EventLoop& events;
  Terminal& terminal;
  FileSystem& files;
  Printer& printer;
  Launcher& launcher;
  SerialPorts& serial;
  PadDriver& pad;

  // The largest free memory block, in bytes: a figure for buffers and sorts to plan with.
  std::int64_t largest_block = std::int64_t{16} << 20;
};

}  // namespace kv

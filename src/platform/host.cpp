#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/host_files.h"
#include "platform/host_pad.h"
#include "platform/host_terminal.h"

namespace kv {
namespace {

// A data file must never be given the number of a standard stream that the caller left closed.
void OccupyStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (fcntl(stream, F_GETFD) < 0) open("/dev/null", O_RDWR);
}

}  // namespace

int RunOnHost(int argc, char** argv, const std::function<int(Machine&)>& program) {
  OccupyStandardStreams();
  CatchSignals();
  const Environment environment = Environment::OfProcess(argc, argv);
  const HostClock clock;
  const Drives drives(environment);
  EventLoop events;
  HostTerminal terminal(events);
  HostFiles files(drives);
  HostPrinter printer(environment);
  HostLauncher launcher(environment, drives, terminal, events);
  HostSerialPorts serial(environment);
  HostPad pad(environment, events);
  Machine machine{environment, clock, events, terminal, files, printer, launcher, serial, pad};

  int exit_code = 0;
  try {
    exit_code = program(machine);
  } catch (...) {
    // Whatever no one catches aborts the program, but the terminal is given back first.
    terminal.Release();
    throw;
  }
  terminal.Release();
  return exit_code;
}

}  // namespace kv

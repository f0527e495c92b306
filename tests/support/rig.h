// Runs code on the suite's services inside the test, with real files and a fake everything else.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "platform/host_files.h"
#include "platform/host_pad.h"
#include "screen/services.h"
#include "tests/harness/temp_installation.h"
#include "tests/support/fakes.h"
#include "tests/support/faulty_files.h"

namespace kv::test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Keys for scripts.
inline const std::string kEnter = "\r", kEscape = "\033", kCtrlA = "\001";

struct Rig {
  explicit Rig(TempInstallation::Contents contents = sample::WriteBase) : disk(contents) {}

  // Runs a whole program with these keys, and gives its exit code: kExitNoInput when they were too few.
  // Keys that are left over fail the test. Each run starts with fresh services and an empty transcript.
  int Run(std::string_view keys, const ProgramMain& main);

  // Of the last display, without trailing blanks.
  std::string Row(int row) const { return TrimRight(terminal.display.Text(row)); }

  const std::string& Transcript() const { return terminal.transcript; }

  // The message of each error box of the last run.
  std::vector<std::string> Boxes() const;

  TempInstallation disk;
  Environment environment = EnvironmentOf(disk);
  Drives drives{environment};
  HostFiles real_files{drives};

  FakeClock clock;
  EventLoop events;
  FakeTerminal terminal;
  FaultyFiles files{real_files};
  FakePrinter printer;
  FakeLauncher launcher;
  HostSerialPorts serial{environment};  // none is there until KV_COM1 or KV_COM2 names a tablet
  HostPad pad{environment, events};     // likewise, with KV_PAD
  Machine machine{environment, clock, events, terminal, files, printer, launcher, serial, pad};

 private:
  static Environment EnvironmentOf(const sample::Installation& installation);
};

// A fixture that is a rig.
struct RigTest : testing::Test, Rig {
  using Rig::Rig;
  using Rig::Run;
};

}  // namespace kv::test

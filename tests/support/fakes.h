// Stand-ins for the parts of the machine that a test wants to steer or to look at.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace kv::test {

// An extended key, as it is written in a script.
inline std::string Extended(Scan scan) { return {'\0', static_cast<char>(scan)}; }

// Gives one key of its script each time that the program waits.
class FakeTerminal : public Terminal {
 public:
  bool HasColour() const override { return colour; }
  int VisibleRows() const override { return Display::kRows; }
  void Show(const Display& shown) override { display = shown; }
  void Bell() override { ++bells; }
  void Transcribe(std::string_view text) override { transcript += text; }
  void TranscribeLineEnd() override { transcript += '\n'; }
  void RedirectKeys() override {}
  void PassCtrlC() override {}
  std::optional<KeyWord> NextTypedKey() override;
  std::optional<KeyWord> NextScriptedKey() override;
  void AwaitKey() override;
  void Release() override {}

  bool colour = true;
  std::string script;
  std::deque<KeyWord> typed;

  // Called when the program waits and the script has run out. Unless it gives true, the program ends as
  // one without input does.
  std::function<bool()> when_idle;

  Display display;
  std::vector<Display> waits;  // the display at each wait for a key
  std::string transcript;
  int bells = 0;

 private:
  bool key_due_ = false;
};

class FakePrinter : public Printer {
 public:
  Io<std::unique_ptr<Output>> StartJob() override;

  std::string printed;
  int jobs = 0;
  int refusals = 0;  // this many attempts to start a job fail

  // Once this much has been printed, `jams` attempts to write fail.
  std::size_t jams_at = 0;
  int jams = 0;

  // The next attempt to write meets a fault in the code.
  bool breaks = false;
};

class FakeClock : public Clock {
 public:
  DateTime Now() const override { return now; }

  DateTime now{.year = 2024, .month = 3, .day = 5, .weekday = 3, .hour = 13, .minute = 7};
};

// Notes the hand-over and ends the program, unless it is told to fail.
class FakeLauncher : public Launcher {
 public:
  std::string OwnPath() const override { return R"(C:\BIN\PROGRAM.EXE)"; }
  IoError Replace(std::string_view program, const std::vector<std::string>& arguments) override;
  Io<std::unique_ptr<Child>> Start(const ChildCommand& /*command*/) override { return IoError::FileNotFound; }

  std::optional<IoError> failure;
  std::vector<std::string> command;
};

}  // namespace kv::test

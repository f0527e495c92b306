// A rig with a digitizer and a pad, and a user who takes one step each time that the program waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "digitizer/pen_input.h"
#include "sample/menus.h"
#include "tests/harness/process.h"
#include "tests/harness/scripted_pad.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/support/rig.h"

namespace kv::test {

struct Step {
  enum class Device { Keyboard, Tablet, Pad };

  Device device;
  std::string bytes;
};

inline Step Typed(const std::string& keys) { return {Step::Device::Keyboard, keys}; }
inline Step FromTablet(const std::string& bytes) { return {Step::Device::Tablet, bytes}; }
inline Step OnPad(const std::string& events) { return {Step::Device::Pad, events}; }

// A report of the digitizer.
inline Step At(int x, int y, char button = '1') {
  return FromTablet(Concat(button, PadLeft(IntToStr(x), 4, '0'), "  ", PadLeft(IntToStr(y), 4, '0'), " \r"));
}

// The menu's origin is at 600, 60. Its top row is "AB~", "Q" and the Enter box, and its bottom row starts
// with "low".
struct PenRig : Rig {
  using Action = std::function<void(Services&, PenInput&)>;

  PenRig();

  // Starts the digitizer, does the action, and then reads keys as a prompt does until the steps run out.
  // Gives those keys.
  std::string KeysAfter(const std::vector<Step>& steps, const Action& action = {});

  // Whether the row showed the text at some wait of the last run.
  bool Showed(std::string_view text, int row = 23) const;

  ScriptedTablet tablet;
  ScriptedPad korlet{disk.Root()};
  DgStart start{.origin = {600, 60}, .mode = DgMode::PipingImperial};
  int exit_code = 0;

 private:
  void Take(const Step& step);
};

}  // namespace kv::test

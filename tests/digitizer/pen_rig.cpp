/*
 * Plays a user against the program: whenever the terminal has nothing to read, the idle callback
 * hands over pending pad events or else the next step. Unread pad events go first, so a step never
 * overtakes the one before it.
 */
#include "tests/digitizer/pen_rig.h"

namespace kv::test {

PenRig::PenRig() {
  environment.variables["KV_COM1"] = tablet.Path();
  environment.variables["KV_PAD"] = korlet.Path();
  disk.Configure("DGRESET=NO");
  disk.Write(sample::kDataDir + "PMI.TXT",
             sample::TapChartFile({{"AB~", "", "", "", "", "low"}, {"Q"}, {"~"}}));
}

std::string PenRig::KeysAfter(const std::vector<Step>& steps, const Action& action) {
  auto next = steps.begin();
  // Giving false tells the terminal that no more input will come. That is what gets the run out of
  // the endless key loop below.
  terminal.when_idle = [&] {
    if (korlet.HasUnread())
      events.Poll();
    else if (next != steps.end())
      Take(*next++);
    else
      return false;
    return true;
  };
  std::string keys;
  exit_code = Run("", [&](Services& s) {
    PenInput pen(s);
    pen.dg.StartDg(s.keys.SourceReports(), start);
    if (action) action(s, pen);
    while (true) keys += s.keys.GetCommandKey(KeySet::Range(1, 127), Option::KeepStatus);
  });
  EXPECT_EQ(steps.end() - next, 0) << "steps were left over";
  return keys;
}

bool PenRig::Showed(std::string_view text, int row) const {
  // The row is trimmed before the comparison, so the text must be given without blanks at its
  // ends.
  return std::ranges::any_of(terminal.waits,
                             [&](const Display& display) { return Trim(display.Text(row)) == text; });
}

void PenRig::Take(const Step& step) {
  switch (step.device) {
    case Step::Device::Keyboard:
      for (const char key : step.bytes) terminal.typed.push_back(KeyWord::Of(key));
      break;
    case Step::Device::Tablet:
      tablet.Send(step.bytes);
      events.Wait(kPatience);
      break;
    case Step::Device::Pad: korlet.Send(step.bytes); break;
  }
}

}  // namespace kv::test

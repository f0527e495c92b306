/*
 * Runs a program against the rig's scripted terminal, then gathers what its error boxes said.
 */
#include "tests/support/rig.h"

namespace kv::test {

int Rig::Run(std::string_view keys, const ProgramMain& main) {
  terminal.script = keys;
  // The terminal outlives a run, so without this Boxes would also report the boxes of earlier
  // runs.
  terminal.waits.clear();
  terminal.transcript.clear();
  terminal.bells = 0;
  const int exit_code = RunProgram(machine, main);
  EXPECT_EQ(terminal.script, "") << "keys were left over after:\n" << Transcript();
  return exit_code;
}

// The message stands on the row above the prompt, which is why the search starts at row 1.
std::vector<std::string> Rig::Boxes() const {
  std::vector<std::string> messages;
  for (const Display& display : terminal.waits)
    for (int row = 1; row < Display::kRows; ++row)
      if (display.Text(row).starts_with("Type <space> to continue"))
        messages.push_back(TrimRight(display.Text(row - 1)));
  return messages;
}

Environment Rig::EnvironmentOf(const sample::Installation& installation) {
  const auto variables = installation.Variables();
  return {.parameters = {"program"}, .variables = {variables.begin(), variables.end()}};
}

}  // namespace kv::test

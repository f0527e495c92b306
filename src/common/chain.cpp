/*
 * Replaces the running program with another one. ChainTo takes the program's name off the command,
 * and ChainExec splits the rest into arguments for the launcher.
 */
#include "common/chain.h"

#include "common/text.h"

namespace kv {

void Chain::ChainTo(std::string_view command) {
  std::string parameters(command);
  const std::string program = GetToken(parameters);
  if (program.empty()) throw Halt{0};

  // Coming back at all counts as a failure, so each branch below shows a box.
  const IoError error = ChainExec(program, parameters);
  if (error == IoError::NoMemory)
    errors_.ErrorBox("Not enough memory to run " + program, Severity::Fatal);
  else if (error == IoError::FileNotFound)
    errors_.ErrorBox("Unable to find " + program, Severity::Fatal);
  else
    errors_.ErrorBox("Error chaining to " + program, Severity::Fatal, error);
}

IoError Chain::ChainExec(std::string_view program, std::string parameters) {
  std::vector<std::string> arguments;
  for (std::string word = GetToken(parameters); !word.empty(); word = GetToken(parameters))
    arguments.push_back(word);
  // Must come before Replace, after which this program draws nothing more.
  console_.Refresh();
  return launcher_.Replace(program, arguments);
}

}  // namespace kv

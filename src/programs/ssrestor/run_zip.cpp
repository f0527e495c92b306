#include "programs/ssrestor/run_zip.h"

#include "programs/ssrestor/child_window.h"

namespace kv {
namespace {

constexpr Rectangle kStatusWindow{1, 24, 80, 24};
// A run starts on drive C, in its root, and never changes its current directory.
constexpr std::string_view kCurrentDirectory = "C:\\";

bool IsNotFound(int error) {
  return error == static_cast<int>(IoError::FileNotFound) || error == static_cast<int>(IoError::PathNotFound);
}

bool MeansDiskFull(int exit_code) { return exit_code == 50 || exit_code == 14; }

}  // namespace

void RunZip(Services& s, ChildCommand command, std::string_view failure_message) {
  command.directory = s.sysdata.GetConfig("ZIP");
  if (command.directory.empty()) {
    command.directory = kCurrentDirectory;
  } else {
    if (command.directory.ends_with('\\')) command.directory.pop_back();
    const Io<int> attributes = s.files.Attributes(command.directory);
    if (!attributes || *attributes != Attribute::Directory)
      s.errors.FatalStop("Unable to change to zip path " + command.directory);
  }

  const auto [start_error, exit_code] = RunInWindow(s.machine.launcher, s.console, command, kStatusWindow);
  if (IsNotFound(start_error)) s.errors.FatalStop("Unable to find Zip on your hard disk");
  if (MeansDiskFull(exit_code)) s.errors.FatalStop("No room to run zip on disk");
  if (exit_code != 0) s.errors.FatalStop(Concat("Zip error #", exit_code));
  if (start_error != 0) s.errors.FatalStop(Concat(failure_message, " (", start_error, ' ', start_error, ' '));
  s.screen.StatusMessage("");
}

}  // namespace kv

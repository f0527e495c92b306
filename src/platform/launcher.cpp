#include "platform/launcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "platform/code_page.h"
#include "platform/descriptor.h"

namespace kv {
namespace {

constexpr std::string_view kProgramExtension = ".EXE";

// A DOS program that came along with the data may well be marked executable, but cannot run here.
Io<std::string> CheckExecutable(Io<std::string> path) {
  if (!path) return path;
  const Descriptor file(open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  std::array<char, 2> header{};
  const ssize_t count = file ? read(file.Get(), header.data(), header.size()) : -1;
  if (count < 0) return LastError();
  if (count < std::ssize(header)) return IoError::ReadFault;
  if (header == std::array{'M', 'Z'}) return IoError::BadFormat;
  if (access(path->c_str(), X_OK) != 0) return LastError();
  return path;
}

}  // namespace

std::string HostLauncher::OwnPath() const {
  const std::string started_as = environment_.Parameter(0);
  const std::size_t name_start = started_as.rfind('/') + 1;
  const std::string name = started_as.substr(name_start);
  const std::string directory = name_start == 0 ? "" : RealPath(started_as.substr(0, name_start));
  return drives_.DosPath(directory + '/' + name).value_or(IntlUpcase(FromUtf8(name)));
}

IoError HostLauncher::Replace(std::string_view program, const std::vector<std::string>& arguments) {
  const Io<std::string> path = FindProgram(program);
  if (!path) return path.Error();
  std::vector<std::string> command{*path};
  for (const std::string& argument : arguments) command.push_back(ToUtf8(argument));

  ThrowIfStopped();
  terminal_.Release();
  execv(path->c_str(), ArgumentVector(command).data());
  return LastError();
}

Io<std::unique_ptr<Child>> HostLauncher::Start(const ChildCommand& command) {
  const Io<std::string> program = FindProgram(command.program);
  if (!program) return program.Error();
  std::vector<std::string> arguments{*program};
  for (const std::string& option : command.options) arguments.push_back(ToUtf8(option));
  // The paths that the child is given lie on the drives, and are free of links.
  for (const std::string& path : command.paths) {
    const Io<Place> place = drives_.Reach(path);
    if (!place) return place.Error();
    arguments.push_back(place->host_path);
  }
  std::string directory = ".";
  if (!command.directory.empty()) {
    const Io<Place> place = drives_.Reach(command.directory);
    if (!place) return place.Error();
    directory = place->host_path;
  }
  return Child::Start(arguments, directory, events_);
}

Io<std::string> HostLauncher::FindProgram(std::string_view program) const {
  Io<std::string> named = CheckExecutable(drives_.HostPath(program));
  if (named || !IntlUpcase(program).ends_with(kProgramExtension)) return named;
  program.remove_suffix(kProgramExtension.size());
  Io<std::string> bare = CheckExecutable(drives_.HostPath(program));
  return bare || bare.Error() != IoError::FileNotFound ? bare : named;
}

}  // namespace kv

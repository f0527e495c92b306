#include "platform/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/code_page.h"
#include "platform/descriptor.h"
#include "platform/directory_entry.h"
#include "platform/spawn.h"

namespace kv {
namespace {

constexpr std::string_view kProgramExtension = ".EXE";

struct Program {
  Descriptor file;
  std::string path;  // the host path that it was found at
  bool script;       // which its interpreter reads through the descriptor, after the exec
};

// The program's directory is reached by the walk and held. Its own name there may be a link, which the
// installation made and which leads wherever it stands; it is opened once, and what is opened is what runs.
// A DOS program that came along with the data may well be marked executable, but cannot run here.
Io<Program> OpenExecutable(Io<Place> place) {
  if (!place) return place.Error();
  Descriptor file(openat(place->directory->Get(), place->name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file || fstat(file.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return IoError::AccessDenied;
  std::array<char, 2> header{};
  const ssize_t count = read(file.Get(), header.data(), header.size());
  if (count < 0) return LastError();
  if (count < std::ssize(header)) return IoError::ReadFault;
  if (header == std::array{'M', 'Z'}) return IoError::BadFormat;
  if (access(DescriptorPath(file.Get()).c_str(), X_OK) != 0) return LastError();
  const bool script = header == std::array{'#', '!'};
  return Program{std::move(file), std::move(place->host_path), script};
}

// What a place holds, opened for paths only. A link swapped in since the place was reached is refused.
Io<Descriptor> Hold(Io<Place> place, mode_t type) {
  if (!place) return place.Error();
  Descriptor held = HoldAt(*place->directory, place->name);
  struct stat status {};
  if (!held || fstat(held.Get(), &status) != 0) return LastError();
  if (S_ISLNK(status.st_mode)) return IoError::AccessDenied;
  if (type != 0 && (status.st_mode & S_IFMT) != type) return IoError::PathNotFound;
  return held;
}

Io<Program> FindProgram(const Drives& drives, std::string_view program) {
  Io<Program> named = OpenExecutable(drives.Reach(program, LastLink::Keep));
  if (named || !IntlUpcase(program).ends_with(kProgramExtension)) return named;
  program.remove_suffix(kProgramExtension.size());
  Io<Program> bare = OpenExecutable(drives.Reach(program, LastLink::Keep));
  if (bare || bare.Error() != IoError::FileNotFound) return bare;
  return named;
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
  const Io<Program> found = FindProgram(drives_, program);
  if (!found) return found.Error();
  std::vector<std::string> command{found->path};
  for (const std::string& argument : arguments) command.push_back(ToUtf8(argument));

  ThrowIfStopped();
  terminal_.Release();
  if (found->script) fcntl(found->file.Get(), F_SETFD, 0);
  fexecve(found->file.Get(), ArgumentVector(command).data(), environ);
  return LastError();
}

Io<std::unique_ptr<Child>> HostLauncher::Start(const ChildCommand& command) {
  const Io<Program> program = FindProgram(drives_, command.program);
  if (!program) return program.Error();
  std::vector<std::string> arguments{program->path};
  for (const std::string& option : command.options) arguments.push_back(ToUtf8(option));
  // Once the child has started, what it inherited is its own, and these can go.
  std::vector<Descriptor> places;
  SpawnSetup setup{.program = program->file.Get()};
  if (program->script) setup.kept.push_back(program->file.Get());
  for (const std::string& path : command.paths) {
    Io<Descriptor> place = Hold(drives_.Reach(path), 0);
    if (!place) return place.Error();
    arguments.push_back(DescriptorPath(place->Get()));
    setup.kept.push_back(place->Get());
    places.push_back(*std::move(place));
  }
  if (!command.directory.empty()) {
    Io<Descriptor> directory = Hold(drives_.Reach(command.directory), S_IFDIR);
    if (!directory) return directory.Error();
    setup.directory = directory->Get();
    places.push_back(*std::move(directory));
  }
  return Child::Start(std::move(arguments), std::move(setup), events_);
}

}  // namespace kv

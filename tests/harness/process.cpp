/*
 * Starts programs for the tests and collects how they ended. A Launch holds a command and its
 * variables, and its With methods return changed copies, some of which put a wrapper in front of
 * the command. Process spawns that command in a session of its own and reaps it once, killing it
 * if it outlasts kPatience. RunScripted joins these, with files in memory as the standard streams.
 */
#include "tests/harness/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "kit/strings.h"

namespace kv::test {
namespace {

// This is the child's whole environment; nothing else is inherited. Since emplace keeps an
// existing entry, a caller's own value wins over these defaults.
std::vector<std::string> Settings(std::map<std::string, std::string> variables) {
  const char* path = std::getenv("PATH");
  variables.emplace("PATH", path != nullptr ? path : "/usr/bin:/bin");
  variables.emplace("LANG", "C.UTF-8");
  variables.emplace("TERM", "xterm-256color");
  // So that what a sanitizer finds can never pass for one of the program's own exit codes.
  variables.emplace("ASAN_OPTIONS", "abort_on_error=1:verify_asan_link_order=0");
  variables.emplace("UBSAN_OPTIONS", "abort_on_error=1:print_stacktrace=1");
  std::vector<std::string> settings;
  settings.reserve(variables.size());
  for (const auto& [name, value] : variables) settings.push_back(Concat(name, '=', value));
  return settings;
}

std::string Contents(const Descriptor& file) {
  std::string bytes(lseek(file.Get(), 0, SEEK_END), '\0');
  if (pread(file.Get(), bytes.data(), bytes.size(), 0) < 0)
    throw std::runtime_error("cannot read the output");
  return bytes;
}

}  // namespace

std::string ProgramPath(std::string_view name) { return Concat(KV_PROGRAM_DIR, '/', name); }

Launch Launch::Of(const sample::Installation& installation, std::string_view program) {
  return {{ProgramPath(program)}, installation.Variables()};
}

Launch Launch::With(const std::string& variable, const std::string& value) const {
  Launch changed = *this;
  changed.variables[variable] = value;
  return changed;
}

// The limit would also cut the transcript, so that goes through a pipe.
Launch Launch::WithFileSizeLimit(int blocks) const {
  // In posix mode bash counts these blocks as 512 bytes, so 8 blocks allow 4096. With pipefail the
  // program's failure is not hidden by the success of cat. The word "limited" fills $0, which
  // leaves the whole original command in "$@".
  Launch changed = *this;
  const std::string script = Concat("(ulimit -f ", blocks, "; exec \"$@\") | cat");
  changed.command.insert(changed.command.begin(),
                         {"bash", "--posix", "-o", "pipefail", "-c", script, "limited"});
  return changed;
}

Launch Launch::WithAddressSpaceLimit(std::int64_t bytes) const {
  // This limit is in kilobytes and the division rounds down: 1000000 bytes become 976.
  Launch changed = *this;
  const std::string script = Concat("ulimit -v ", bytes / 1024, "; exec \"$@\"");
  changed.command.insert(changed.command.begin(), {"bash", "--posix", "-c", script, "limited"});
  return changed;
}

Launch Launch::WithPeakMemoryReport(const std::filesystem::path& report) const {
  Launch changed = *this;
  changed.command.insert(changed.command.begin(), {KV_PEAK_MEMORY, report});
  return changed;
}

Process::Process(const Launch& launch, const Streams& streams) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (int stream = 0; const int given : {streams.input, streams.output, streams.errors}) {
    if (given >= 0)
      posix_spawn_file_actions_adddup2(&files, given, stream++);
    else
      posix_spawn_file_actions_addopen(&files, stream++, streams.terminal.c_str(), O_RDWR, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A new session makes the child the leader of its own process group, which is what lets
  // kill(-pid_) reach its descendants in that group without touching the test.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<std::string> command = launch.command;
  std::vector<std::string> settings = Settings(launch.variables);
  const int error = posix_spawnp(&pid_, command.front().c_str(), &files, &attributes,
                                 ArgumentVector(command).data(), ArgumentVector(settings).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::runtime_error("cannot start " + command.front());
  // The descriptor becomes readable when the process ends, so Wait can poll it with a time limit,
  // which wait4 does not offer.
  ended_ = Descriptor(static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)));
  if (!ended_) throw std::runtime_error("cannot watch " + command.front());
}

Process::~Process() {
  if (!ending_) kill(-pid_, SIGKILL);
  Wait();
}

// This reaches the started process alone, not its group; under a wrapper that stays running, that
// is the wrapper.
void Process::Signal(int signal) const { kill(pid_, signal); }

Ending Process::Wait() {
  // A process can be reaped only once, so later calls, the destructor's included, get the stored
  // ending.
  if (ending_) return *ending_;
  pollfd ended{ended_.Get(), POLLIN, 0};
  if (poll(&ended, 1, std::chrono::milliseconds(kPatience).count()) == 0) kill(-pid_, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid_, &status, 0, &usage);
  // An exit code is given as it is and a signal as its negative, so a program killed for running
  // too long gives -9.
  ending_ = {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), usage.ru_maxrss};
  return *ending_;
}

Descriptor MemoryFile(std::string_view bytes) {
  // The child gets the file through dup2, whose copy does not carry the close-on-exec flag, so the
  // original descriptor does not leak into it. Writing with pwrite leaves the offset at 0, where
  // the child starts to read.
  Descriptor file(memfd_create("stream", MFD_CLOEXEC));
  if (!file || pwrite(file.Get(), bytes.data(), bytes.size(), 0) != std::ssize(bytes))
    throw std::runtime_error("cannot make a file in memory");
  return file;
}

ScriptedRun RunScripted(const Launch& launch, std::string_view keys) {
  const Descriptor input = MemoryFile(keys);
  const Descriptor output = MemoryFile();
  const Descriptor errors = MemoryFile();
  Process process(launch.With("REDIRECT", "1"),
                  {.input = input.Get(), .output = output.Get(), .errors = errors.Get()});
  // The outputs are complete only after this wait.
  const Ending ending = process.Wait();
  return {ending, Contents(output), Contents(errors)};
}

}  // namespace kv::test

#include "platform/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"

namespace kv {
namespace {

// Whatever this program inherited and did not mark close-on-exec would pass to the child too. It keeps only
// what it is handed, and the program, which must stay open until the exec has read it.
void CloseTheRest(posix_spawn_file_actions_t& files, const SpawnSetup& setup) {
  std::vector<int> handed = setup.kept;
  handed.push_back(setup.program);
  std::ranges::sort(handed);
  int next = STDERR_FILENO + 1;
  for (const int number : handed) {
    for (; next < number; ++next) posix_spawn_file_actions_addclose(&files, next);
    next = std::max(next, number + 1);
  }
  posix_spawn_file_actions_addclosefrom_np(&files, next);
}

}  // namespace

Io<int> Spawn(std::vector<std::string> arguments, const SpawnSetup& setup) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const auto connect = [&files](int stream, int given) {
    if (given >= 0)
      posix_spawn_file_actions_adddup2(&files, given, stream);
    else
      posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
  };
  connect(STDIN_FILENO, setup.input);
  connect(STDOUT_FILENO, setup.output);
  connect(STDERR_FILENO, setup.output);
  // A descriptor put on its own number loses its close-on-exec in the new process, and only there.
  for (const int kept : setup.kept) posix_spawn_file_actions_adddup2(&files, kept, kept);
  if (setup.directory >= 0) posix_spawn_file_actions_addfchdir_np(&files, setup.directory);
  CloseTheRest(files, setup);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  // The opened program is run as the process names its descriptor, which it has until the exec is done.
  const std::string program = setup.program >= 0 ? DescriptorPath(setup.program) : arguments.front();
  pid_t process = -1;
  const int error =
      posix_spawn(&process, program.c_str(), &files, &attributes, ArgumentVector(arguments).data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error == 0) return process;
  errno = error;
  return LastError();
}

std::optional<int> WaitForExit(int process) {
  int status = 0;
  if (waitpid(process, &status, 0) < 0 && errno == EINTR) return std::nullopt;
  return WIFSIGNALED(status) ? kExitSignalBase + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

}  // namespace kv

#include "platform/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"

namespace kv {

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
  if (setup.directory != ".") posix_spawn_file_actions_addchdir_np(&files, setup.directory.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  pid_t process = -1;
  const int error = posix_spawn(&process, arguments.front().c_str(), &files, &attributes,
                                ArgumentVector(arguments).data(), environ);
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

}  // namespace kv

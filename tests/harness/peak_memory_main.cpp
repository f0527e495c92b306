// peak_memory REPORT COMMAND...: runs the command, and writes to REPORT the most memory that it kept
// resident, in kilobytes. A program that a test starts itself reports at least the test's own peak, which
// it keeps from the address space that it shared with the test until it started; one forked from this
// small program starts from this program's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) return 2;
  std::ofstream(argv[1]) << usage.ru_maxrss << '\n';
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WEXITSTATUS(status);
}

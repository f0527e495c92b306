/*
 * Starts a program with its output on a pipe, and gathers that output, converted, each time
 * Service is called. End of file on the pipe marks the end: only then is the exit code fetched, so
 * once ExitCode has a value, all the output is in.
 */
#include "platform/child.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace kv {

Io<std::unique_ptr<Child>> Child::Start(std::vector<std::string> arguments, SpawnSetup setup,
                                        EventLoop& events) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return LastError();
  Descriptor reading(ends[0]);
  // Goes when Start returns: a writing end still open in this process would hold off the end of
  // file.
  const Descriptor writing(ends[1]);
  fcntl(reading.Get(), F_SETFL, O_NONBLOCK);
  setup.output = writing.Get();
  const Io<int> process = Spawn(std::move(arguments), setup);
  if (!process) return process.Error();
  return std::make_unique<Child>(*process, std::move(reading), events);
}

Child::~Child() {
  if (exit_code_) return;
  // The minus sends the signal to the whole process group; the wait then collects the dead child.
  kill(-process_, SIGKILL);
  WaitForExit(process_);
}

void Child::Service() {
  std::array<char, 4096> bytes{};
  const ssize_t count = read(pipe_.Get(), bytes.data(), bytes.size());
  if (count < 0) return;
  // A character may be split between two reads.
  const std::string text =
      count == 0 ? decoder_.Finish() : decoder_.Decode({bytes.data(), static_cast<std::size_t>(count)});
  for (const char character : text) {
    if (character == '\n') output_ += '\r';
    output_ += character;
  }
  if (count == 0) exit_code_ = WaitForExit(process_);
}

}  // namespace kv

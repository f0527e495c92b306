// Starting other programs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child.h"
#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/result.h"
#include "platform/terminal.h"

namespace kv {

// The child reaches its paths and its directory through what this program reached them by, so that no link
// swapped in meanwhile can move them. Each path names a file or directory that exists, and the child gets
// it, behind the options, as /proc/self/fd/N of a descriptor that it inherits.
struct ChildCommand {
  std::string program;
  std::vector<std::string> options{};
  std::vector<std::string> paths{};  // DOS paths
  std::string directory{};           // the DOS path of its current directory; empty for this program's
};

// A program is named by a DOS path. NAME.EXE is the executable file of that name, or else NAME beside it.
// Its directory is reached by the walk from the held drive, and its own name there is followed as the link
// that it may be stands; it is then opened once: what is checked is what runs.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // The running program's DOS path, or its bare name when it lies on none of the drives.
  virtual std::string OwnPath() const = 0;

  // Puts the program in this one's place, without running any destructor. Returns only a failure.
  virtual IoError Replace(std::string_view program, const std::vector<std::string>& arguments) = 0;

  // Starts the program beside this one, directly and never through a shell.
  virtual Io<std::unique_ptr<Child>> Start(const ChildCommand& command) = 0;
};

class HostLauncher : public Launcher {
 public:
  HostLauncher(const Environment& environment, const Drives& drives, Terminal& terminal, EventLoop& events)
      : environment_(environment), drives_(drives), terminal_(terminal), events_(events) {}

  std::string OwnPath() const override;
  IoError Replace(std::string_view program, const std::vector<std::string>& arguments) override;
  Io<std::unique_ptr<Child>> Start(const ChildCommand& command) override;

 private:
  const Environment& environment_;
  const Drives& drives_;
  Terminal& terminal_;
  EventLoop& events_;
};

}  // namespace kv

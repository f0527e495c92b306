#include "platform/printer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/spawn.h"
#include "platform/tty_modes.h"

namespace kv {
namespace {

constexpr std::string_view kDefaultTarget = "|lp -o raw";

// Bytes pass unchanged both ways: nothing is added to the output, and nothing that the printer sends is
// echoed back to it. The line's speed, framing and flow control stay as the host set them up: a printer
// depends on them, and the suite has no settings of its own for one.
termios Raw(const termios& found) {
  termios modes = found;
  cfmakeraw(&modes);
  modes.c_cflag = found.c_cflag;
  modes.c_iflag |= found.c_iflag & IXON;
  return modes;
}

// A printer that is a terminal device is raw from the job's start until its last byte has left, however
// the job ends.
class DirectJob : public Output {
 public:
  explicit DirectJob(Descriptor target) : target_(std::move(target)) {}

  // False for a terminal device that stays cooked in part: it would change the job's bytes on their way.
  bool MadeRaw() const { return !modes_ || modes_.ApplyAll(Raw(modes_.Found())); }

  Io<std::size_t> WriteSome(std::string_view bytes) override {
    const ssize_t count = write(target_.Get(), bytes.data(), bytes.size());
    if (count <= 0) return IoError::WriteFault;
    return static_cast<std::size_t>(count);
  }

 protected:
  int Target() const { return target_.Get(); }

 private:
  Descriptor target_;
  TtyModes modes_{target_.Get(), TtyModes::Restore::AfterOutput};
};

// The job is gathered first and is then the command's standard input, so that it can be sent again whole.
class CommandJob : public DirectJob {
 public:
  CommandJob(Descriptor spool, std::string command)
      : DirectJob(std::move(spool)), command_(std::move(command)) {}

  Io<> Finish() override {
    lseek(Target(), 0, SEEK_SET);
    const Io<int> child = Spawn({"/bin/sh", "-c", command_}, {.input = Target()});
    if (!child) return IoError::NotReady;
    // A signal ends the wait, but the command has the job and goes on with it.
    if (WaitForExit(*child).value_or(0) != 0) return IoError::WriteFault;
    return {};
  }

 private:
  std::string command_;
};

}  // namespace

HostPrinter::HostPrinter(const Environment& environment) : target_(environment.Variable("KV_PRN")) {
  if (target_.empty()) target_ = kDefaultTarget;
}

Io<std::unique_ptr<Output>> HostPrinter::StartJob() {
  if (target_.starts_with('|')) {
    Descriptor spool(memfd_create("print job", MFD_CLOEXEC));
    if (!spool) return IoError::NotReady;
    return {std::make_unique<CommandJob>(std::move(spool), target_.substr(1))};
  }
  // Opening must not wait for a printer that is off line, but writing waits for a slow one.
  Descriptor target(open(target_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!target || fcntl(target.Get(), F_SETFL, O_APPEND) != 0) return IoError::NotReady;
  auto job = std::make_unique<DirectJob>(std::move(target));
  if (!job->MadeRaw()) return IoError::NotReady;
  return {std::move(job)};
}

}  // namespace kv

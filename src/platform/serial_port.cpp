/*
 * Drives a host terminal device as a raw serial line. Open picks the path, refuses what is not a
 * terminal and hands the descriptor to a Tty, which notes the modem lines and modes it finds
 * before it goes raw. Configure builds on those found modes, and the destructor puts lines and
 * modes back. The descriptor is non-blocking, so Read returns at once and Write has to wait for
 * room itself.
 */
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "platform/descriptor.h"
#include "platform/tty_modes.h"

namespace kv {
namespace {

constexpr std::pair<int, speed_t> kSpeeds[] = {
    {50, B50},     {75, B75},       {110, B110},     {134, B134},     {150, B150},   {200, B200},
    {300, B300},   {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400}, {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600},
};

std::optional<speed_t> SpeedOf(int baud) {
  for (const auto& [rate, speed] : kSpeeds)
    if (rate == baud) return speed;
  return std::nullopt;
}

// Eight bits pass untouched in both directions, whatever the modem lines say.
termios Raw(termios modes) {
  cfmakeraw(&modes);
  // cfmakeraw gives eight bits without parity but leaves these flags as they were found, so they
  // are cleared by hand.
  modes.c_iflag &= ~(IXOFF | IXANY | INPCK);
  modes.c_cflag &= ~(CRTSCTS | CSTOPB | PARODD | CMSPAR);
  modes.c_cflag |= CLOCAL | CREAD;
  return modes;
}

class Tty : public SerialPort {
 public:
  // A tty without a device, like one whose device has vanished, fails every call and is silent.
  Tty() = default;

  explicit Tty(Descriptor device) : device_(std::move(device)) {
    if (modes_) modes_.Apply(Raw(modes_.Found()));
  }

  ~Tty() override {
    modes_.PutBack();
    if (found_lines_) ioctl(device_.Get(), TIOCMSET, &*found_lines_);
  }

  void Configure(const LineSettings& settings) override {
    if (!modes_) return;
    // Starting from the found modes drops whatever an earlier call set. A rate missing from
    // kSpeeds leaves the speed the port was opened with.
    termios modes = Raw(modes_.Found());
    if (const std::optional<speed_t> speed = SpeedOf(settings.baud)) cfsetspeed(&modes, *speed);
    if (settings.stop_bits == 2) modes.c_cflag |= CSTOPB;

    termios framed = modes;
    if (settings.data_bits == 7) framed.c_cflag = (framed.c_cflag & ~CSIZE) | CS7;
    if (settings.parity != Parity::None) framed.c_cflag |= PARENB;
    if (settings.parity == Parity::Odd) framed.c_cflag |= PARODD;
    // A pseudo-terminal refuses parity and short words, and must still get the rest.
    if (!modes_.Apply(framed)) modes_.Apply(modes);
  }

  void SetModemLines(bool raised) override {
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(device_.Get(), raised ? TIOCMBIS : TIOCMBIC, &lines);
  }

  // A change of a modem line is nothing that poll can wait for.
  bool AwaitClearToSend() override {
    constexpr Milliseconds kPause{10};
    // Lines that cannot be read count as clear. Otherwise the loop looks at 0, 10 and so on up to
    // 100 ms, with ten sleeps in between.
    for (Milliseconds waited{0}; (ModemLines().value_or(TIOCM_CTS) & TIOCM_CTS) == 0; waited += kPause) {
      if (waited >= kByteTimeOut) return false;
      std::this_thread::sleep_for(kPause);
    }
    return true;
  }

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // The device may take only part of the bytes, and the loop then offers the rest. EAGAIN
      // means that its queue is full.
      const ssize_t count = write(device_.Get(), bytes.data(), bytes.size());
      if (count > 0)
        bytes.remove_prefix(count);
      else if (errno != EAGAIN || !AwaitRoom())
        return false;
    }
    tcdrain(device_.Get());
    return true;
  }

  std::size_t Read(std::span<char> room) override {
    // A full ring passes no room. Reading zero bytes would give 0, which below means that the
    // device has vanished.
    if (!device_ || room.empty()) return 0;
    const ssize_t count = read(device_.Get(), room.data(), room.size());
    if (count > 0) return count;
    // A device that has vanished is readable for ever, so it must be let go.
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) device_ = Descriptor();
    return 0;
  }

  void DiscardInput() override { tcflush(device_.Get(), TCIFLUSH); }

  int Watched() const override { return device_.Get(); }

 private:
  std::optional<int> ModemLines() const {
    int lines = 0;
    if (ioctl(device_.Get(), TIOCMGET, &lines) != 0) return std::nullopt;
    return lines;
  }

  bool AwaitRoom() const {
    pollfd line{device_.Get(), POLLOUT, 0};
    // poll reports POLLERR and POLLHUP unasked, so room counts only when POLLOUT comes alone.
    return poll(&line, 1, kByteTimeOut.count()) > 0 && line.revents == POLLOUT;
  }

  // The order matters: the two members below are initialized from this descriptor.
  Descriptor device_;
  std::optional<int> found_lines_ = ModemLines();
  TtyModes modes_{device_.Get()};
};

}  // namespace

std::optional<Parity> ParityOfLetter(char letter) {
  switch (letter) {
    case 'N': return Parity::None;
    case 'O': return Parity::Odd;
    case 'E': return Parity::Even;
    default: return std::nullopt;
  }
}

bool IsBaudRate(int baud) { return SpeedOf(baud).has_value(); }

std::unique_ptr<SerialPort> SilentPort() { return std::make_unique<Tty>(); }

Io<std::unique_ptr<SerialPort>> HostSerialPorts::Open(int number) {
  if (number != 1 && number != 2) return IoError::NotReady;
  std::string path = environment_.Variable("KV_COM" + std::to_string(number));
  if (path.empty()) path = "/dev/ttyS" + std::to_string(number - 1);

  // O_NONBLOCK also keeps open from waiting for a carrier, and O_NOCTTY keeps the port from
  // becoming the controlling terminal.
  Descriptor device(open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!device || isatty(device.Get()) == 0)
    return LastError() == IoError::AccessDenied ? IoError::AccessDenied : IoError::NotReady;
  return {std::make_unique<Tty>(std::move(device))};
}

}  // namespace kv

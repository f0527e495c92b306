// The serial ports COM1 and COM2.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/result.h"

namespace kv {

// How long a tablet is given to send a byte, or to take one.
inline constexpr Milliseconds kByteTimeOut{100};

enum class Parity { None, Odd, Even };

// Reads "N", "O" or "E".
std::optional<Parity> ParityOfLetter(char letter);

struct LineSettings {
  int baud = 9600;
  Parity parity = Parity::None;
  int data_bits = 8;  // 7 or 8
  int stop_bits = 1;  // 1 or 2

  bool operator==(const LineSettings&) const = default;
};

// Whether a port can be set to this rate.
bool IsBaudRate(int baud);

// An open port, which is read through a ReceiveRing. Closing it puts its settings and modem lines back.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // A device keeps what it has where it cannot do as asked.
  virtual void Configure(const LineSettings& settings) = 0;

  // DTR and RTS.
  virtual void SetModemLines(bool raised) = 0;

  // False after the time-out. A device without modem lines is always clear.
  virtual bool AwaitClearToSend() = 0;

  // Returns when the bytes have left. False when the device would not take them.
  virtual bool Write(std::string_view bytes) = 0;

  // Takes what has arrived, without waiting, and tells how much.
  virtual std::size_t Read(std::span<char> room) = 0;
  virtual void DiscardInput() = 0;

  // The descriptor that is readable when bytes have arrived, or -1 when none ever will.
  virtual int Watched() const = 0;
};

// A port with no device behind it: it takes nothing and never speaks.
std::unique_ptr<SerialPort> SilentPort();

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;

  // Fails with NotReady when the machine has no port of that number, and with AccessDenied when it has one
  // that cannot be used.
  virtual Io<std::unique_ptr<SerialPort>> Open(int number) = 0;
};

// The ttys that KV_COM1 and KV_COM2 name.
class HostSerialPorts : public SerialPorts {
 public:
  explicit HostSerialPorts(const Environment& environment) : environment_(environment) {}
  Io<std::unique_ptr<SerialPort>> Open(int number) override;

 private:
  const Environment& environment_;
};

}  // namespace kv

// The serial line to the tablet.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "platform/machine.h"
#include "platform/receive_ring.h"
#include "programs/padprobe/tablet.h"

namespace kv::padprobe {

enum class ReportFault { TimedOut, Phasing };
using Report = Outcome<std::string, ReportFault>;

// Holds the port, with its modem lines off, for as long as it lives. A port that cannot be opened is a
// tablet that never answers. Only what arrives after a request counts as its answer.
class TabletLink {
 public:
  TabletLink(Machine& machine, Console& console, int port);

  void SetupUart(const Tablet& tablet);

  void SendString(std::string_view bytes) { port_->Write(bytes); }

  // Sends a command and gives the tablet time to carry it out.
  void SendAndWait(std::string_view command);

  // Whether the tablet is sending unasked.
  bool IsStreaming();

  Report RequestReport(std::string_view request, const ReportLayout& layout);

  // Sends ESC "U" and the digit. A good reply is "U", the digit, a blank, some text and CR LF, and is given
  // without its CR LF. `length` is that of the whole reply, where it has a fixed one.
  std::optional<std::string> QueryTablet(char digit, std::optional<std::size_t> length);

 private:
  void Request(std::string_view request);
  std::optional<char> ReceiveByte();
  std::optional<char> AwaitSync(unsigned sync_mask);
  Report ReadReport(const ReportLayout& layout);

  Console& console_;
  std::unique_ptr<SerialPort> port_;
  ReceiveRing received_;
};

}  // namespace kv::padprobe

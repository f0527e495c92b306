/*
 * Asks the tablet for a report or a text reply and checks what comes back. Request empties the
 * receive ring before it writes, and ReceiveByte then collects the answer, waiting up to
 * kByteTimeOut for each byte. A report is framed by its sync bit and fixed length, a text reply by
 * the silence after it or a cap on its size.
 */
#include "programs/padprobe/tablet_link.h"

#include <chrono>

namespace kv::padprobe {
namespace {

constexpr Milliseconds kCommandTime{200};
constexpr int kLongestReport = 20;
constexpr std::size_t kLongestFixedReply = 20;
constexpr std::size_t kLongestReply = 500;
constexpr std::size_t kShortestReply = 6;
constexpr std::string_view kReplyEnd = "\r\n";

// The one query that takes a letter, which its reply has in place of the blank.
constexpr char kSwitchesQuery = '3';

// A failed open is replaced here, so the other methods use port_ without checking it.
std::unique_ptr<SerialPort> OpenOrSilent(SerialPorts& ports, int number) {
  Io<std::unique_ptr<SerialPort>> opened = ports.Open(number);
  return opened ? *std::move(opened) : SilentPort();
}

}  // namespace

// received_ is built on *port_, so port_ has to be declared before it in the class.
TabletLink::TabletLink(Machine& machine, Console& console, int port)
    : console_(console),
      port_(OpenOrSilent(machine.serial, port)),
      received_(*port_, machine.events, kLongestReply) {
  port_->SetModemLines(false);
}

void TabletLink::SetupUart(const Tablet& tablet) {
  const TabletRec& record = tablet.record;
  port_->Configure({tablet.baud, record.parity.value_or(Parity::None), record.data_bits, record.stop_bits});
}

void TabletLink::SendAndWait(std::string_view command) {
  SendString(command);
  console_.Delay(kCommandTime);
}

// One stray byte is not a stream.
bool TabletLink::IsStreaming() {
  // Bytes that came earlier are dropped first, so the two counted here arrived after the call.
  received_.Discard();
  ReceiveByte();
  return ReceiveByte().has_value();
}

Report TabletLink::RequestReport(std::string_view request, const ReportLayout& layout) {
  Request(request);
  return ReadReport(layout);
}

std::optional<std::string> TabletLink::QueryTablet(char digit, std::optional<std::size_t> length) {
  const bool lettered = digit == kSwitchesQuery;
  Request(Concat("\033U", digit, lettered ? "A" : ""));

  std::string reply;
  // CR LF does not end the loop; a time-out or the cap does.
  while (reply.size() < (length ? kLongestFixedReply : kLongestReply)) {
    const std::optional<char> byte = ReceiveByte();
    if (!byte) break;
    reply += *byte;
  }
  // Cuts off extra bytes, or fills a short reply with NULs, which then fails the CR LF test below.
  if (length) reply.resize(*length);
  // The least that passes is six bytes: "U", the digit, the blank or letter, one character of
  // text, CR and LF.
  if (reply.size() < kShortestReply || !reply.starts_with(Concat('U', digit, lettered ? 'A' : ' ')) ||
      !reply.ends_with(kReplyEnd))
    return std::nullopt;
  return reply.substr(0, reply.size() - kReplyEnd.size());
}

void TabletLink::Request(std::string_view request) {
  received_.Discard();
  SendString(request);
}

std::optional<char> TabletLink::ReceiveByte() {
  console_.WaitUntil([this] { return received_.HasByte(); }, kByteTimeOut);
  return received_.Take();
}

// Gives up on a tablet that has had its time, and has sent more than a whole report without starting one.
std::optional<char> TabletLink::AwaitSync(unsigned sync_mask) {
  using Time = std::chrono::steady_clock;
  const Time::time_point deadline = Time::now() + kByteTimeOut;
  // Both limits must be used up before it gives up, so a fast stream of 20 wrong bytes does not
  // end the wait early.
  for (int skipped = 0; skipped < kLongestReport || Time::now() < deadline; ++skipped) {
    const std::optional<char> byte = ReceiveByte();
    if (!byte || (*byte & sync_mask) != 0) return byte;
  }
  return std::nullopt;
}

Report TabletLink::ReadReport(const ReportLayout& layout) {
  const std::optional<char> first = AwaitSync(layout.sync_mask);
  if (!first) return ReportFault::TimedOut;
  std::string report{*first};
  while (Length(report) < layout.length) {
    const std::optional<char> byte = ReceiveByte();
    if (!byte) return ReportFault::TimedOut;
    // A sync bit here means that another report began before this one was complete, so the bytes
    // so far are dropped.
    if ((*byte & layout.sync_mask) != 0) return ReportFault::Phasing;
    report += *byte;
  }
  return report;
}

}  // namespace kv::padprobe

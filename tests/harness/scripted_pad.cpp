/*
 * Builds the raw bytes of Linux input events for pen gestures and passes them through a FIFO to
 * whatever reads it as a pad. The Pen functions only make strings, so gestures can be joined and
 * sent in one call. ScriptedPad makes the FIFO, holds it open, and removes it on Unplug.
 */
#include "tests/harness/scripted_pad.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace kv::test {
namespace {

// The bytes are the struct as the kernel lays it out, with its time left at zero.
std::string Event(int type, int code, int value) {
  input_event event{};
  event.type = type;
  event.code = code;
  event.value = value;
  std::string bytes(sizeof event, '\0');
  std::memcpy(bytes.data(), &event, sizeof event);
  return bytes;
}

std::string Position(PadPoint place) { return Event(EV_ABS, ABS_X, place.x) + Event(EV_ABS, ABS_Y, place.y); }
std::string Report() { return Event(EV_SYN, SYN_REPORT, 0); }
// The SYN_REPORT closes the packet, so a position put in front of a button belongs to the same
// report: Down gives ABS_X, ABS_Y, BTN_TOUCH, SYN_REPORT.
std::string Button(int code, bool down) { return Event(EV_KEY, code, down ? 1 : 0) + Report(); }

}  // namespace

std::string Pen::Move(PadPoint place) { return Position(place) + Report(); }
std::string Pen::Down(PadPoint place) { return Position(place) + Button(BTN_TOUCH, true); }
std::string Pen::Up() { return Button(BTN_TOUCH, false); }
std::string Pen::Tap(PadPoint place) { return Down(place) + Up(); }
std::string Pen::CountButton() { return Button(BTN_STYLUS, true) + Button(BTN_STYLUS, false); }

std::string Pen::Tap(std::string_view box) {
  const int label = std::stoi(std::string(box.substr(1)));
  // Columns go right from A and rows go up to 13 at the top, 221 units apart. "A13" is tapped at
  // (165, 110), and "B12" at (165 + 221, 110 + 221) = (386, 331). The box needs a capital letter
  // and a number; stoi throws without one.
  return Tap(PadPoint{165 + (box.front() - 'A') * 221, 110 + (13 - label) * 221});
}

ScriptedPad::ScriptedPad(const std::filesystem::path& directory) : path_(directory / "pad") {
  // Linux opens a FIFO for reading and writing at once without waiting for a peer. As this end
  // also counts as a reader, a Send before the program has opened the pad does not raise SIGPIPE.
  // An existing "pad" makes mkfifo fail, and so the constructor throws.
  if (mkfifo(path_.c_str(), 0600) == 0) fifo_ = Descriptor(open(path_.c_str(), O_RDWR | O_CLOEXEC));
  if (!fifo_) throw std::runtime_error("cannot make " + path_);
}

void ScriptedPad::Send(std::string_view events) const {
  if (write(fifo_.Get(), events.data(), events.size()) != std::ssize(events))
    throw std::runtime_error("cannot write to " + path_);
}

bool ScriptedPad::HasUnread() const {
  int count = 0;
  // FIONREAD gives the bytes still in the FIFO, so zero means that the reader has taken
  // everything.
  return ioctl(fifo_.Get(), FIONREAD, &count) == 0 && count > 0;
}

void ScriptedPad::Unplug() {
  fifo_ = Descriptor();
  std::filesystem::remove(path_);
}

}  // namespace kv::test

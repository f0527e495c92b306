#include "platform/host_pad.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace kv {
namespace {

// So that a device that never runs dry cannot shut the keyboard out.
constexpr int kMostEventsAtOnce = 1024;

std::optional<AxisRange> RangeOf(const Descriptor& device, unsigned axis) {
  input_absinfo info{};
  if (ioctl(device.Get(), EVIOCGABS(axis), &info) != 0 || info.maximum <= info.minimum) return std::nullopt;
  return AxisRange{info.minimum, info.maximum};
}

}  // namespace

int ScaleAxis(int value, std::optional<AxisRange> range, int extent) {
  if (!range) return value;
  const double part =
      (static_cast<double>(value) - range->first) / (static_cast<double>(range->last) - range->first);
  return static_cast<int>(std::clamp(part, 0.0, 1.0) * (extent - 1));
}

PadIdentity HostPad::Identify() {
  const std::string path = environment_.Variable("KV_PAD");
  if (path.empty()) return {};
  PadIdentity identity = kWorkingPad;
  if (!found_) identity.fault = IOCheck(Open(path));
  found_ = identity.fault == 0;
  return identity;
}

bool HostPad::Reset() {
  clicked_ = false;
  return found_;
}

bool HostPad::RegisterHandler(Handler handler) {
  handler_ = std::move(handler);
  return found_;
}

void HostPad::StartStream(std::span<PenRecord> buffer) {
  stream_ = buffer;
  streamed_ = 0;
}

Io<> HostPad::Open(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return LastError();
  // Being one of a FIFO's writers keeps it open while the others come and go.
  const bool hold_open = S_ISFIFO(status.st_mode) && access(path.c_str(), W_OK) == 0;
  device_ =
      Descriptor(open(path.c_str(), (hold_open ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!device_) return LastError();

  x_range_ = RangeOf(device_, ABS_X);
  y_range_ = RangeOf(device_, ABS_Y);
  // A tablet counts from its top edge, the pad from its bottom one.
  if (y_range_) std::swap(y_range_->first, y_range_->last);
  return {};
}

int HostPad::Watched() const {
  const bool stream_full = !stream_.empty() && streamed_ == std::ssize(stream_);
  return stream_full ? -1 : device_.Get();
}

// Stops behind a press, so that the program can act on it before the next is taken in.
void HostPad::Service() {
  for (int taken = 0; taken < kMostEventsAtOnce && ReadEvent(); ++taken)
    if (TakeEvent()) return;
}

// True when a whole event has come.
bool HostPad::ReadEvent() {
  std::array<char, sizeof(input_event)> bytes{};
  const ssize_t count = read(device_.Get(), bytes.data(), bytes.size() - event_.size());
  if (count > 0)
    event_.append(bytes.data(), count);
  else if (count == 0 || (errno != EAGAIN && errno != EINTR))
    device_ = Descriptor();
  return event_.size() == bytes.size();
}

// True when the event delivered a press.
bool HostPad::TakeEvent() {
  input_event event{};
  std::memcpy(&event, event_.data(), sizeof event);
  event_.clear();

  const auto is = [&event](int type, int code) { return event.type == type && event.code == code; };
  if (is(EV_ABS, ABS_X)) pen_.place.x = ScaleAxis(event.value, x_range_, kWorkingPad.width);
  if (is(EV_ABS, ABS_Y)) pen_.place.y = ScaleAxis(event.value, y_range_, kWorkingPad.height);
  if (is(EV_KEY, BTN_TOUCH)) pen_.tip = event.value != 0;
  if (is(EV_KEY, BTN_STYLUS)) pen_.button = event.value != 0;
  return is(EV_SYN, SYN_REPORT) && Deliver();
}

bool HostPad::Deliver() {
  const Pen before = std::exchange(delivered_, pen_);
  const bool lands = pen_.tip && !before.tip;
  const bool button = pen_.button && !before.button;
  if (tracking_) {
    // Whether or not the device tells of it, a pen hovers before it lands.
    if (lands) Report({pen_.place, false}, false);
    count_button_ = button;
    Report({pen_.place, pen_.tip}, lands);
    count_button_ = false;
  }
  if (!lands && !button) return false;
  if (streamed_ < std::ssize(stream_)) stream_[streamed_++] = {pen_.place, !button};
  return true;
}

void HostPad::Report(const PenEvent& event, bool lands) {
  if (handler_on_ && handler_ && handler_(event)) return;
  if (lands) clicked_ = true;
  if (mouse_hook_) mouse_hook_(event.place);
}

}  // namespace kv

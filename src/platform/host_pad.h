// The pad on Linux input events.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/pad.h"

namespace kv {

// The values that a device gives along one axis.
struct AxisRange {
  int first = 0;
  int last = 0;
};

// A device's value as pad counts from 0 to below `extent`. Without a range it is in pad counts already.
int ScaleAxis(int value, std::optional<AxisRange> range, int extent);

// Reads the event device or FIFO that KV_PAD names. A device that vanishes falls silent.
class HostPad : public PadDriver, private EventSource {
 public:
  HostPad(const Environment& environment, EventLoop& events)
      : environment_(environment), subscription_(events, *this) {}

  PadIdentity Identify() override;
  bool Reset() override;
  bool SelectMode() override { return found_; }
  bool RegisterHandler(Handler handler) override;
  void EnableHandler(bool on) override { handler_on_ = on; }
  void Send(PadCommand command) override { tracking_ = command == PadCommand::Track; }
  bool CountButton() const override { return count_button_; }
  void StartStream(std::span<PenRecord> buffer) override;
  void StopStream() override { StartStream({}); }
  int Streamed() const override { return streamed_; }
  bool MousePresent() const override { return found_; }
  void SetMouseHook(MouseHook hook) override { mouse_hook_ = std::move(hook); }
  bool TakeClick() override { return std::exchange(clicked_, false); }

 private:
  struct Pen {
    PadPoint place;
    bool tip = false;
    bool button = false;
  };

  int Watched() const override;
  void Service() override;

  Io<> Open(const std::string& path);
  bool ReadEvent();
  bool TakeEvent();
  bool Deliver();
  void Report(const PenEvent& event, bool lands);

  const Environment& environment_;
  Descriptor device_;
  bool found_ = false;
  std::optional<AxisRange> x_range_;
  std::optional<AxisRange> y_range_;
  std::string event_;  // the bytes of the next event, as far as they have come
  Pen pen_;
  Pen delivered_;

  Handler handler_;
  bool handler_on_ = false;
  bool tracking_ = true;
  bool count_button_ = false;
  std::span<PenRecord> stream_;
  int streamed_ = 0;
  MouseHook mouse_hook_;
  bool clicked_ = false;
  EventLoop::Subscription subscription_;
};

}  // namespace kv

// The driver of the pad, a small pen tablet that doubles as the mouse.
#pragma once

#include <functional>
#include <span>

namespace kv {

// In pad counts, from the bottom left corner.
struct PadPoint {
  int x = 0;
  int y = 0;

  bool operator==(const PadPoint&) const = default;
};

struct PenEvent {
  PadPoint place;
  bool pen_down = false;
};

// A press, as it is streamed.
struct PenRecord {
  PadPoint place;
  bool counted = false;  // the tip; otherwise the count button
};

// All zeros when there is no driver.
struct PadIdentity {
  int fault = 0;  // why the driver cannot reach its pad
  int width = 0;
  int height = 0;

  bool operator==(const PadIdentity&) const = default;
};

inline constexpr PadIdentity kWorkingPad{.width = 4530, .height = 2873};

enum class PadCommand {
  Track = 0x40,   // report whatever the pen does
  Points = 0x42,  // report presses only, and only to the stream
};

// The routines are called from the event loop, so they must not wait.
class PadDriver {
 public:
  // Gives false to leave the event to the mouse.
  using Handler = std::function<bool(const PenEvent&)>;
  using MouseHook = std::function<void(PadPoint)>;

  virtual ~PadDriver() = default;

  // Also the first look for the pad. Before it the driver refuses everything.
  virtual PadIdentity Identify() = 0;

  // These give false when the driver refuses.
  virtual bool Reset() = 0;
  virtual bool SelectMode() = 0;
  virtual bool RegisterHandler(Handler handler) = 0;

  virtual void EnableHandler(bool on) = 0;
  virtual void Send(PadCommand command) = 0;

  // For the handler: whether its event is a press of the count button.
  virtual bool CountButton() const = 0;

  // Presses are recorded from the buffer's start, beginning with the one being handled, if any. While the
  // buffer is full they wait.
  virtual void StartStream(std::span<PenRecord> buffer) = 0;
  virtual void StopStream() = 0;
  virtual int Streamed() const = 0;

  // The mouse gets the events that no handler takes.
  virtual bool MousePresent() const = 0;
  virtual void SetMouseHook(MouseHook hook) = 0;

  // Whether the mouse has been clicked since the last call.
  virtual bool TakeClick() = 0;
};

}  // namespace kv

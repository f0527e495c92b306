/*
 * Counts pen presses from records that the driver streams into a small buffer, which is started
 * afresh each time it has been used up. Poll reports the count but leaves counting on, so End must
 * follow to stop the stream, return the pad to tracking and remove the box.
 */
#include "digitizer/pad_count.h"

#include <utility>

#include "screen/box_chars.h"

namespace kv {
namespace {

constexpr Rectangle kBox{.left = 20, .top = 10, .right = 53, .bottom = 12};
constexpr TextAttr kYellowOnBlue = 0x1E;

}  // namespace

void PadCount::Start() {
  counting_ = true;
  count_ = 0;
  Stream();
  // Has to come after Stream, which sets it to 0.
  taken_ = 1;  // the first record is the button's own
}

void PadCount::Stream() {
  driver_.Send(PadCommand::Points);
  driver_.StartStream(stream_);
  taken_ = 0;
}

std::optional<int> PadCount::Poll(const std::function<void()>& beep) {
  while (counting_ && taken_ < driver_.Streamed()) {
    beep();
    // The record that ends the count beeps too, but is not added.
    if (!stream_.at(taken_++).counted) return count_;
    ++count_;
    if (taken_ == std::ssize(stream_)) Stream();
  }
  return std::nullopt;
}

void PadCount::ShowBox() {
  // The saved window doubles as the sign that the box is showing, so repeated calls draw nothing.
  if (under_box_) return;
  under_box_.emplace(console_, kBox);
  const SavedCursor cursor(console_);
  console_.SetAttribute(kYellowOnBlue);
  int row = kBox.top;
  const auto draw = [&](char left, std::string_view inside, char right) {
    console_.GotoXY(kBox.left, row++);
    console_.Draw(Concat(BoxChar(left), inside, BoxChar(right)));
  };
  const int width = kBox.Width() - 2;
  draw('{', Repeat(BoxChar('-'), width), '}');
  draw('|', PadRight(Centre("Korlet Counting...", width), width), '|');
  draw('[', Repeat(BoxChar('-'), width), ']');
}

void PadCount::End() {
  // Makes a second call harmless, such as the destructor's after an explicit End.
  if (!std::exchange(counting_, false)) return;
  driver_.StopStream();
  driver_.Send(PadCommand::Track);
  under_box_.reset();
}

}  // namespace kv

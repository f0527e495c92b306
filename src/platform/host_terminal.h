// The user's end of a real process.
#pragma once

#include <memory>
#include <string>

#include "platform/curses_terminal.h"
#include "platform/key_script.h"
#include "platform/terminal.h"

namespace kv {

// When standard output is a terminal the display is drawn on it. Otherwise standard output gets the
// transcript, and the terminal is left alone unless a key has to be asked for.
class HostTerminal : public Terminal {
 public:
  explicit HostTerminal(EventLoop& events);

  bool HasColour() const override { return curses_ && curses_->HasColour(); }
  int VisibleRows() const override { return curses_ ? curses_->VisibleRows() : Display::kRows; }
  void Show(const Display& display) override;
  void Bell() override;
  void Transcribe(std::string_view text) override;
  void TranscribeLineEnd() override;
  void RedirectKeys() override;
  void PassCtrlC() override;
  std::optional<KeyWord> NextTypedKey() override { return curses_ ? curses_->NextKey() : std::nullopt; }
  std::optional<KeyWord> NextScriptedKey() override { return script_ ? script_->Next() : std::nullopt; }
  void AwaitKey() override;
  void Release() override;

 private:
  void TakeTerminal();
  void FlushTranscript();

  EventLoop& events_;
  std::unique_ptr<CursesTerminal> curses_;
  std::optional<KeyScript> script_;
  bool ctrl_c_stops_ = true;
  bool transcribing_;
  bool line_open_ = false;
  std::string transcript_;
  Display last_shown_;
};

}  // namespace kv

/*
 * Draws the display through curses or writes a transcript to standard output, and waits for keys
 * from a script before it turns to the terminal. Transcript text gathers in memory until Show or
 * Release finds curses out of the way.
 */
#include "platform/host_terminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/stop.h"

namespace kv {

HostTerminal::HostTerminal(EventLoop& events) : events_(events), transcribing_(isatty(STDOUT_FILENO) == 0) {
  if (!transcribing_) TakeTerminal();
  // Standard output that is a terminal curses cannot open gets the transcript too.
  transcribing_ = !curses_;
}

void HostTerminal::Show(const Display& display) {
  last_shown_ = display;
  // Takes the terminal back after a Release.
  if (!curses_ && !transcribing_) TakeTerminal();
  // While the terminal is in use the transcript waits, since a pipe may lead it to that same terminal.
  if (curses_)
    curses_->Show(display);
  else
    FlushTranscript();
}

void HostTerminal::Bell() {
  if (curses_) curses_->Bell();
}

void HostTerminal::Transcribe(std::string_view text) {
  // Empty text must not open a line, or Release would end one that was never begun.
  if (!transcribing_ || text.empty()) return;
  transcript_ += ToUtf8(text);
  line_open_ = true;
}

void HostTerminal::TranscribeLineEnd() {
  if (!transcribing_) return;
  transcript_ += '\n';
  line_open_ = false;
}

void HostTerminal::RedirectKeys() {
  if (isatty(STDIN_FILENO) == 0) script_.emplace(STDIN_FILENO);
}

void HostTerminal::PassCtrlC() {
  ctrl_c_stops_ = false;
  if (curses_) curses_->SetCtrlCStops(false);
}

void HostTerminal::AwaitKey() {
  if (script_ && !script_->Ended()) {
    // Watched for this wait only. Nothing is read here; the byte stays for NextScriptedKey.
    const EventLoop::Subscription watching(events_, *script_);
    events_.Wait();
    return;
  }
  if (!curses_) {
    ThrowIfStopped();
    TakeTerminal();
    if (!curses_) {
      // Puts the transcript out ahead of the message.
      Release();
      std::fputs("A key is needed, but there is no more input and no terminal.\n", stderr);
      throw Halt{kExitNoInput};
    }
    curses_->Show(last_shown_);
  }
  // Even where stopping is deferred, this key will never come.
  if (curses_->IsLost()) throw Halt{kExitSignalBase + SIGHUP};
  events_.Wait();
}

void HostTerminal::Release() {
  // Curses must be gone before the transcript is written, as both may use one terminal.
  curses_.reset();
  if (line_open_) TranscribeLineEnd();
  FlushTranscript();
}

void HostTerminal::TakeTerminal() {
  curses_ = CursesTerminal::Open(events_);
  // Applies a PassCtrlC that came before there was a terminal.
  if (curses_) curses_->SetCtrlCStops(ctrl_c_stops_);
}

void HostTerminal::FlushTranscript() {
  std::fwrite(transcript_.data(), 1, transcript_.size(), stdout);
  std::fflush(stdout);
  transcript_.clear();
}

}  // namespace kv

// PADPROBE's screen and keyboard: white on black in two intensities, columns and rows counted from 1.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "kit/keyboard.h"

namespace kv::padprobe {

class ProbeScreen {
 public:
  ProbeScreen(Console& console, Keyboard& keyboard) : console_(console), keyboard_(keyboard) {}

  void Clear() { console_.ClrScr(); }
  void High() { console_.SetAttribute(Attr::Plain | Attr::Bright); }
  void Low() { console_.SetAttribute(Attr::Plain); }

  // Every byte is drawn as its picture, so a text may come from the tablet.
  void Write(std::string_view text) { console_.Draw(text); }
  void WriteAt(int column, int row, std::string_view text);
  void WriteLines(int column, int first_row, std::initializer_list<std::string_view> lines);
  void EndLine() { console_.WriteLn(); }

  // Writes the question and clears the rest of its row.
  void Prompt(int column, int row, std::string_view question);

  // At these, Ctrl-C is a key like any other.
  char ReadChar() { return keyboard_.ReadChar(); }
  std::string AskLine(int column, int row, std::string_view question, int limit);

  // Asks, and echoes the key, until it is one of the choices in either case. Gives it in upper case.
  char AskKey(int column, int row, std::string_view question, std::string_view choices);

  // At these, Ctrl-C ends the program.
  std::optional<KeyWord> PollKey();
  void AwaitKey() { TakeKey(); }
  void Pause(int column, int row, std::string_view invitation);

  // Hides the cursor for as long as it lives.
  class HiddenCursor {
   public:
    explicit HiddenCursor(ProbeScreen& screen) : console_(screen.console_), shape_(console_.Cursor()) {
      console_.SetCursor(CursorShape::Hidden);
    }
    ~HiddenCursor() { console_.SetCursor(shape_); }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

   private:
    Console& console_;
    CursorShape shape_;
  };

 private:
  KeyWord TakeKey();

  Console& console_;
  Keyboard& keyboard_;
};

}  // namespace kv::padprobe

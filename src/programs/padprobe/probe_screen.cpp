/*
 * Places text, asks questions and reads keys for the rest of the program. Questions read through
 * ReadChar or ReadLine, while PollKey and AwaitKey go through TakeKey, the one place where Ctrl-C
 * is turned into a Halt.
 */
#include "programs/padprobe/probe_screen.h"

#include "kit/line_input.h"
#include "platform/stop.h"

namespace kv::padprobe {

void ProbeScreen::WriteAt(int column, int row, std::string_view text) {
  console_.GotoXY(column, row);
  Write(text);
}

void ProbeScreen::WriteLines(int column, int first_row, std::initializer_list<std::string_view> lines) {
  for (int row = first_row; const std::string_view line : lines) WriteAt(column, row++, line);
}

void ProbeScreen::Prompt(int column, int row, std::string_view question) {
  WriteAt(column, row, question);
  console_.ClrEol();
}

std::string ProbeScreen::AskLine(int column, int row, std::string_view question, int limit) {
  Prompt(column, row, question);
  return ReadLine(console_, keyboard_, limit);
}

char ProbeScreen::AskKey(int column, int row, std::string_view question, std::string_view choices) {
  for (;;) {
    Prompt(column, row, question);
    const char key = ReadChar();
    // Echoes even a wrong key, which the next round's prompt then clears.
    Write({&key, 1});
    if (choices.find(UpCase(key)) != std::string_view::npos) return UpCase(key);
  }
}

std::optional<KeyWord> ProbeScreen::PollKey() {
  // Takes a key only if one is waiting, so the live display goes on between keys.
  if (!keyboard_.KeyPressed()) return std::nullopt;
  return TakeKey();
}

void ProbeScreen::Pause(int column, int row, std::string_view invitation) {
  WriteAt(column, row, invitation);
  AwaitKey();
}

KeyWord ProbeScreen::TakeKey() {
  const KeyWord key = keyboard_.ReadKey();
  // The exception unwinds through the callers, so a HiddenCursor on the way puts the cursor back.
  if (key.Character() == Key::Ctrl('C')) throw Halt{0};
  return key;
}

}  // namespace kv::padprobe

/*
 * Takes one box at a time from recording to a saved macro. Start notes the box and sets the macro
 * engine recording, and ShowStatus can be called repeatedly meanwhile to keep the status visible.
 * Finish stops the engine, fetches the keys, asks the user and stores them in the engine and then
 * in the file. The state is Asking only while the question is open.
 */
#include "digitizer/pad_recorder.h"

#include <algorithm>

#include "digitizer/pad_question.h"
#include "kit/saved_window.h"
#include "screen/macro_file.h"

namespace kv {

void PadRecorder::Start(PadBox box) {
  box_ = box;
  state_ = State::Recording;
  macros_.StartRecording();
}

void PadRecorder::ShowStatus() {
  // Draws only where the first character is blank, so neither a message nor a status already
  // showing is overwritten.
  if (Recording() && TextAtStatus().starts_with(' ')) DrawAtStatus(StatusText(), settings_.status_attribute);
}

void PadRecorder::Finish(std::string_view file) {
  // Stopped before the question is asked, so that the answer does not end up in the macro.
  macros_.StopRecording();
  state_ = State::Idle;
  // Erases the status only if it is still there; a message that has taken its place stays.
  if (TextAtStatus().starts_with(StatusText()))
    DrawAtStatus(Blanks(Length(StatusText())), settings_.clear_attribute);

  const std::vector<KeyWord> keys = macros_.RecordBuffer();
  // A recording that exactly reaches the limit is refused too, and its keys are dropped without a
  // question.
  if (std::ssize(keys) >= MacroEngine::kMostRecorded)
    return s_.errors.ErrorBox(Concat("Sorry, you exceeded the maximum (", MacroEngine::kMostRecorded,
                                     ") number of keystrokes you can define"),
                              Severity::Warning);
  if (!AskToSave(keys.empty())) return;
  if (const Result<> saved = Save(keys, file); !saved)
    s_.errors.ErrorBox("KvMouse: " + saved.Message(), Severity::Warning);
}

bool PadRecorder::AskToSave(bool empty) {
  const std::string_view question = empty ? "You've defined an empty box. Do you want to save it as menu box "
                                          : "Do you want to save this new definition in menu box ";
  state_ = State::Asking;
  // Escape counts as the last choice, No, so nothing is saved.
  const KeyCode answer = AskChoice(s_, Concat(question, box_.Name(), "? "), {"Yes", "No"});
  state_ = State::Idle;
  return answer == 'Y';
}

Result<> PadRecorder::Save(const std::vector<KeyWord>& keys, std::string_view file) {
  // Saving an empty definition deletes the box's macro, and the file is then written without it.
  // The engine is changed first, so it keeps the new definition even if writing the file fails.
  switch (macros_.DefineMacro({box_.MacroKey(), keys})) {
    case Definition::Stored: break;
    case Definition::Empty: macros_.DeleteMacro(box_.MacroKey()); break;
    case Definition::NoFreeSlot: return Failure{"Key table full"};
    case Definition::NoMemory: return Failure{"Out of memory for new key"};
    default: return Failure{"Unexpected error saving key"};
  }
  if (WriteMacroFile(macros_, s_.files, file) != 0) return Failure{Concat("Error writing ", file)};
  return {};
}

std::string PadRecorder::TextAtStatus() const {
  // Settings count from 1 and the display's contents from 0, hence the subtractions. A row outside
  // the display is moved to its nearest edge.
  const int row = std::clamp(settings_.status_row, 1, Display::kRows);
  return Mid(s_.console.Contents().Text(row - 1), settings_.status_column - 1);
}

void PadRecorder::DrawAtStatus(std::string_view text, TextAttr attribute) {
  const SavedCursor cursor(s_.console);
  s_.console.SetAttribute(attribute);
  s_.console.GotoXY(settings_.status_column, settings_.status_row);
  s_.console.Draw(text);
}

}  // namespace kv

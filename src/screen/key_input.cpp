/*
 * Reads keys for every prompt and serves the keys that work at all of them: help, notepad and
 * print screen. GetCommandKey loops over ReadCommandKey, which takes a key from the hooks, the
 * type-ahead, the key source or the keyboard and normalises it, until one is in the caller's set.
 * Serving a key can open further prompts inside that wait, so prompt_depth_ and the in_help_,
 * in_notepad_ and refusing_notepad_ flags keep such nesting under control. Error boxes and yes/no
 * questions are built on the same loop.
 */
#include "screen/key_input.h"

#include <utility>

#include "screen/printer_fault.h"

namespace kv {
namespace {

// Lets the program go on after an error that would otherwise end it; the box's prompt does not
// mention it.
constexpr KeyCode kContinueKey = Key::Ctrl('A');
constexpr std::string_view kPrintQuestion = "Do you wish to print a copy of your screen? (Y or N) ";

// Counts a wait for as long as it lasts.
class Nested {
 public:
  // The destructor lowers the count even when Halt is thrown out of a nested prompt.
  explicit Nested(int& depth) : depth_(depth) { ++depth_; }
  ~Nested() { --depth_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  int& depth_;
};

std::optional<KeyCode> ClassToKey(KeyClass key_class) {
  switch (key_class) {
    case KeyClass::Up: return Key::Up;
    case KeyClass::Down: return Key::Down;
    case KeyClass::PgUp: return Key::PgUp;
    case KeyClass::PgDn: return Key::PgDn;
    case KeyClass::Left: return Key::Left;
    case KeyClass::Right: return Key::Right;
    default: return std::nullopt;
  }
}

// Extended keys are not echoed, because their code is a scan code: Delete would show up as an S.
bool IsEchoed(RawKey key, FieldOptions options) {
  const bool writable =
      WritableKeys.Has(key.code) || (key.code == Key::Skip && options.Has(Option::Backslash));
  return options.Has(Option::Echo) && !key.extended && writable;
}

}  // namespace

KeyCode KeyInput::GetCommandKey(const KeySet& allowed, const KeySet& extended_allowed, FieldOptions options) {
  const Nested prompt(prompt_depth_);
  // A question mark calls for help, so it cannot be an answer unless NoHelp is set, even if the
  // caller allows it.
  const KeySet accepted = options.Has(Option::NoHelp) ? allowed : allowed - '?';
  CommandKey command;
  while (true) {
    command = ReadCommandKey(options);
    const bool suite_key = ServeSuiteKey(command.key, options);
    const RawKey key = command.key;
    // An extended key must be in both sets. Delete arrives with the code of S, so a prompt that
    // allows S still refuses Delete unless extended_allowed has S too.
    if (accepted.Has(key.code) && (!key.extended || extended_allowed.Has(key.code))) break;
    if (!suite_key && options.Has(Option::Beep)) screen_.Beep();
  }
  if (IsEchoed(command.key, options)) screen_.S_WriteChar(command.key.code);
  // A message is recognised by its first cell, and the accepted key takes it away.
  if (screen_.CharAt({0, screen_.StatusLine()}) != ' ' && !options.Has(Option::KeepStatus))
    screen_.StatusMessage("");

  // Stored only after the loop, since help, the notepad or an error box may have run this method
  // in the meantime and left their own keys here.
  last_class_ = command.movement;
  copy_key_used_ = command.copied;
  extended_key_ = command.key.extended;
  return last_key_ = command.key.code;
}

bool KeyInput::GetYesNo(Point place, const KeySet& terminators, FieldOptions options) {
  // The word needs three columns: it still fits when it starts at kColumns - 3, while one column
  // further right only the letter is written.
  const bool room_for_word = place.x + 3 <= ShadowScreen::kColumns;
  // What the screen already shows is the default, so Enter on a Y means yes and on anything else
  // means no.
  bool answer = screen_.CharAt(place) == 'Y';
  while (true) {
    screen_.S_GotoXY(place);
    const KeyCode key =
        GetCommandKey({YesNoKeys, terminators, Key::Enter}, (options | Option::Upper) - Option::Echo);
    if (YesNoKeys.Has(key)) {
      answer = key == 'Y';
      // The blank after No wipes the last letter of an earlier Yes.
      if (options.Has(Option::Echo)) screen_.S_Write(Cut(answer ? "Yes" : "No ", room_for_word ? 3 : 1));
      if (options.Has(Option::QuickYesNo)) return answer;
    } else if (!options.Has(Option::Required) || YesNoKeys.Has(screen_.CharAt(place)) || key == Key::Skip) {
      // Unless QuickYesNo is set, Y or N only changes the answer, and it takes Enter or a
      // terminator to leave with it.
      return answer;
    } else {
      FieldError(kEntryRequired);
    }
  }
}

bool KeyInput::KeyReady() { return keyboard_.KeyPressed() || source_.KeySourceReady(SourceReports()); }

void KeyInput::FlushKeys() {
  keyboard_.DiscardTyped();
  while (source_.KeySourceReady(SourceReports()) && source_.KeySourceRead(SourceReports())) continue;
}

void KeyInput::FieldError(std::string_view message) {
  FlushKeys();
  screen_.StatusMessage(message);
}

// The error box.
void KeyInput::Report(std::string_view message, Severity severity, ErrorCode code) {
  std::string text =
      code.number == ErrorCode::kNone ? std::string(message) : Concat(message, " (", code.number, ')');
  if (Length(text) > ShadowScreen::kColumns) text.resize(ShadowScreen::kColumns - 1);

  const Point cursor = screen_.S_WhereXY();
  screen_.S_ClrLine(screen_.ErrorLine());
  screen_.S_Write(text);
  screen_.S_ClrLine(screen_.StatusLine());
  screen_.S_Write("Type <space> to continue ");
  // Drops what was typed before the box appeared, so that a space typed ahead at the keyboard does
  // not dismiss it unread.
  FlushKeys();
  const KeyCode key = GetCommandKey({' ', kContinueKey}, DefaultOptions | Option::Upper | Option::KeepStatus);
  screen_.S_ClrLine(screen_.ErrorLine());
  screen_.S_ClrLine(screen_.StatusLine());

  // A warning puts the cursor back and returns. After any other severity the space key ends the
  // program by throwing Halt.
  if (severity == Severity::Warning)
    screen_.S_GotoXY(cursor);
  else if (key != kContinueKey)
    throw Halt{0};
}

RawKey KeyInput::GetKey() {
  // Queued keys come first, then the key source; the keyboard is read only when neither has a key.
  if (!type_ahead_.empty()) {
    const KeyCode key = type_ahead_.front();
    type_ahead_.erase(0, 1);
    return {key};
  }
  if (const std::optional<KeyCode> key = source_.KeySourceRead(SourceReports())) return {*key};
  return crt_.ReadKeyXlat();
}

RawKey KeyInput::ReadKeyHooked() {
  // A key from the override hook skips the filter hook as well as the normal sources.
  if (hooks_.KeyOverrideHook)
    if (const std::optional<KeyCode> key = hooks_.KeyOverrideHook()) return {*key};
  RawKey key = GetKey();
  if (hooks_.KeyFilterHook) key.code = hooks_.KeyFilterHook(key.code);
  return key;
}

KeyInput::CommandKey KeyInput::ReadCommandKey(FieldOptions options) {
  CommandKey command{ReadKeyHooked()};
  RawKey& key = command.key;
  command.copied = key.code == Key::Copy && !key.extended;
  // The copy key stands for the character under the cursor, so from here on it is handled as if
  // that character had been typed.
  if (command.copied) key.code = screen_.CharAt(screen_.S_WhereXY());

  const KeyClass key_class = KeyClassOf(key);
  if (const std::optional<KeyCode> movement_key = ClassToKey(key_class)) {
    // Also drops the extended flag, so an arrow key is accepted without being in extended_allowed.
    key = {*movement_key};
    command.movement = key_class;
  } else if (key_class == KeyClass::Backspace) {
    // Backspace counts as a movement to the left but keeps its own code, so a field can still
    // erase with it.
    command.movement = KeyClass::Left;
  } else if (key_class == KeyClass::Other && key.extended) {
    // Scan codes overlap with letters and digits, so a key without a class loses its code. Delete
    // and Insert have classes and keep theirs, together with the extended flag.
    key.code = 0;
  }
  if (options.Has(Option::Upper)) key.code = UpCase(key.code);
  return command;
}

// True for a key that means something at every prompt.
bool KeyInput::ServeSuiteKey(RawKey key, FieldOptions options) {
  switch (key.code) {
    case PrintScreenKey:
      // Equal depths mean that the key came from the print question's own wait, so it is only
      // drawn again; at other depths a new question is opened.
      if (prompt_depth_ == print_question_depth_)
        ShowPrintQuestion();
      else
        PrintScreen();
      return true;
    case Key::F2: OpenNotePad(); return true;
    case '?':
    case Key::F1:
      if (!options.Has(Option::NoHelp)) ShowHelp();
      return true;
    default: return false;
  }
}

void KeyInput::ShowHelp() {
  // Both hooks are needed, as one is given the topic and the other shows the help.
  if (!hooks_.HelpTopicHook || !hooks_.HelpShowHook) return FieldError("There is no help available here.");
  if (in_help_) return;  // it is showing already
  in_help_ = true;
  hooks_.HelpTopicHook(help_topic_);
  hooks_.HelpShowHook();
  in_help_ = false;
}

void KeyInput::OpenNotePad() {
  if (!hooks_.NotePadHook) return FieldError("Sorry, the NotePad is not available here.");
  if (in_help_) {
    if (refusing_notepad_) return;  // the box is up already
    // The box is a prompt too, so the notepad key pressed there comes back into this method; the
    // flag stops it from opening box upon box.
    refusing_notepad_ = true;
    ErrorBox("You must exit help before using NotePad", Severity::Warning);
    refusing_notepad_ = false;
    return;
  }
  // The notepad's own error boxes are prompts too.
  if (in_notepad_) return screen_.Beep();
  // Saved because prompts inside the notepad may change the topic, and the interrupted prompt
  // needs its own again.
  const std::string topic = help_topic_;
  in_notepad_ = true;
  hooks_.NotePadHook();
  in_notepad_ = false;
  help_topic_ = topic;
}

// The print-screen key at the question's own wait asks it again in that same wait.
void KeyInput::PrintScreen() {
  const Point cursor = screen_.S_WhereXY();
  const int row = screen_.StatusLine();
  // Taken out of the shadow copy while the question is up, so that GetYesNo does not read its
  // default answer from the old status text.
  const ShadowScreen::Row status = std::exchange(screen_.Copy().at(row), {});
  // The question will wait one level deeper than the current prompt: called from depth 1, it waits
  // at depth 2. The outer value is kept because a prompt nested in that wait can ask a question of
  // its own.
  const int outer_question = std::exchange(print_question_depth_, prompt_depth_ + 1);
  ShowPrintQuestion();
  const bool print = GetYesNo({Length(kPrintQuestion), row}, NoKeys, DefaultOptions - Option::Echo);
  print_question_depth_ = outer_question;
  // Restored before printing or repainting, both of which need the original status line.
  screen_.Copy().at(row) = status;
  screen_.RepaintRow(row);
  screen_.S_GotoXY(cursor);

  if (!print) {
    // After a No, the whole display is rebuilt from the shadow copy.
    crt_.Crt_ClrScr();
    screen_.Repaint();
  } else if (const Io<> printed = outputs_.PrintDisplay(); !printed) {
    screen_.StatusMessage(PrinterFaultText(printed.Error()), true);
  }
}

// On the display only, so that the copy keeps the status line that is to be printed.
void KeyInput::ShowPrintQuestion() {
  crt_.Crt_ClrLine(screen_.StatusLine());
  crt_.Crt_WriteRun(kPrintQuestion);
}

// The message callback holds `this`, so the reports must not outlive this object. They are built
// anew for each call and carry the current status line.
KeySourceReports KeyInput::SourceReports() {
  const auto message = [this](std::string_view text, int row, bool beep) {
    screen_.LineMsg(text, row, beep);
  };
  return {.errors = this, .code = {}, .message = message, .row = screen_.StatusLine(), .idle = {}};
}

}  // namespace kv

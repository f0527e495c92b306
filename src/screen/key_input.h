// Reading the keys of menus and questions, and the error box, which is one of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "common/text_writer.h"
#include "kit/keyboard.h"
#include "screen/crt_layer.h"
#include "screen/key_source_hook.h"
#include "screen/keys.h"
#include "screen/shadow_screen.h"

namespace kv {

inline constexpr std::string_view kEntryRequired = "This field is required and must be filled in ";

// Each may be empty.
struct KeyHooks {
  std::function<std::optional<KeyCode>()> KeyOverrideHook;  // gives a key in place of reading one
  std::function<KeyCode(KeyCode)> KeyFilterHook;            // replaces each key that is read
  std::function<void(std::string_view topic)> HelpTopicHook;
  std::function<void()> HelpShowHook;
  std::function<void()> NotePadHook;
};

class KeyInput : public ErrorReporter {
 public:
  static constexpr KeyCode PrintScreenKey = Key::Ctrl('P');

  KeyInput(ShadowScreen& screen, CrtLayer& crt, Keyboard& keyboard, KeySourceHook& source, Outputs& outputs)
      : screen_(screen), crt_(crt), keyboard_(keyboard), source_(source), outputs_(outputs) {}

  // Waits for an allowed key, serving the help, NotePad, print-screen and copy keys on the way. Help and
  // the NotePad never open inside themselves, and the print-screen key at its own question asks it again,
  // so that no run of keys nests waits without end.
  KeyCode GetCommandKey(const KeySet& allowed, FieldOptions options) {
    return GetCommandKey(allowed, allowed, options);
  }

  // Delete and Insert arrive as S and R, and any other extended key as 0, each marked as extended. Such a
  // key is taken only when `extended_allowed` has it too: so a field can end on Delete where S ends it,
  // while no S that nobody typed ever enters its text.
  KeyCode GetCommandKey(const KeySet& allowed, const KeySet& extended_allowed, FieldOptions options);

  // A Yes/No field. Left without an answer, it is true if it shows a Y.
  bool GetYesNo(Point place, const KeySet& terminators, FieldOptions options);

  // What GetCommandKey gave last, which way that moves in a form, whether it came from the copy key, and
  // whether it was an extended key.
  KeyCode LastKey() const { return last_key_; }
  KeyClass LastClass() const { return last_class_; }
  bool CopyKeyUsed() const { return copy_key_used_; }
  bool ExtendedKey() const { return extended_key_; }

  // Whether a key has been typed ahead, or the other source has one. Scripted keys do not count.
  bool KeyReady();

  // Drops the keys that KeyReady would report.
  void FlushKeys();

  // Drops those keys and shows the message on the status line.
  void FieldError(std::string_view message);

  // Keys to be delivered before any others.
  void TypeAhead(std::string_view keys) { type_ahead_ += keys; }

  // How a key source reports: in the error box, and on the status line.
  KeySourceReports SourceReports();

  KeyHooks& Hooks() { return hooks_; }
  void SetNotePadHook(std::function<void()> hook) { hooks_.NotePadHook = std::move(hook); }
  void SetHelpTopic(std::string_view topic) { help_topic_ = topic; }

 private:
  // A key as prompts see it.
  struct CommandKey {
    RawKey key;
    KeyClass movement = KeyClass::Right;
    bool copied = false;
  };

  void Report(std::string_view message, Severity severity, ErrorCode code) override;

  RawKey GetKey();
  RawKey ReadKeyHooked();
  CommandKey ReadCommandKey(FieldOptions options);
  bool ServeSuiteKey(RawKey key, FieldOptions options);
  void ShowHelp();
  void OpenNotePad();
  void PrintScreen();
  void ShowPrintQuestion();

  ShadowScreen& screen_;
  CrtLayer& crt_;
  Keyboard& keyboard_;
  KeySourceHook& source_;
  Outputs& outputs_;
  KeyHooks hooks_;
  std::string type_ahead_;
  std::string help_topic_ = "HELPOFF";
  int prompt_depth_ = 0;          // of the waits in GetCommandKey, one inside another
  int print_question_depth_ = 0;  // that of the wait of the print-screen question, while it is asked
  bool in_help_ = false;
  bool in_notepad_ = false;
  bool refusing_notepad_ = false;  // the box that says why it cannot open is up
  KeyCode last_key_ = ' ';
  KeyClass last_class_ = KeyClass::Right;
  bool copy_key_used_ = false;
  bool extended_key_ = false;
};

}  // namespace kv

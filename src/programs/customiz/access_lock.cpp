/*
 * Asks for the installation's password and remembers a success, so that the user is asked no more
 * once it has been given. CheckAccess calls Authorize until one call returns true; Authorize
 * compares what ReadPassword collected with the stored password and then with the master password.
 */
#include "programs/customiz/access_lock.h"

#include "tablestore/tmd_error.h"

namespace kv::customiz {
namespace {

constexpr std::string_view kDefaultMasterPassword = "TAMBOUR";

std::string GetStoredPassword(Services& s) { return s.sysdata.MustGetSys().Get(SysInfoRec::Password); }

std::string MasterPassword(Services& s) {
  // MASTERPW in the configuration replaces the built-in value when it is not empty.
  const std::string configured = s.sysdata.GetConfig("MASTERPW");
  return configured.empty() ? std::string(kDefaultMasterPassword) : configured;
}

void RubOut(ShadowScreen& screen) {
  // Writing the blank moves the cursor on, so it is set back a second time.
  const Point place{screen.S_WhereX() - 1, screen.S_WhereY()};
  screen.S_GotoXY(place);
  screen.S_WriteChar(' ');
  screen.S_GotoXY(place);
}

// Empty after Escape.
std::string ReadPassword(Services& s) {
  constexpr KeySet kEditing{Key::Left, Key::Backspace, EnterOrEscape};
  constexpr FieldOptions kOptions = (DefaultOptions - Option::Echo) | Option::Upper;
  std::string password;
  while (true) {
    // Once the field's capacity is reached, no further characters are accepted, just the editing
    // keys.
    const bool full = Length(password) == SysInfoRec::Password.Capacity();
    // Delete and Insert, which come as S and R, never become a character of the password.
    const KeyCode key = s.keys.GetCommandKey({kEditing, full ? NoKeys : WritableKeys}, kEditing, kOptions);
    if (key == Key::Enter) return password;
    if (key == Key::Escape) return {};
    if (WritableKeys.Has(key)) {
      password += key;
      s.screen.S_WriteChar('X');
    } else if (!password.empty()) {
      password.pop_back();
      RubOut(s.screen);
    }
  }
}

std::string PasswordPrompt(Services& s, int row, std::string_view prompt) {
  s.screen.S_ClrLine(row);
  s.screen.S_WriteHi(prompt);
  return ReadPassword(s);
}

bool Authorize(Services& s, int row) {
  const std::string stored = GetStoredPassword(s);
  if (stored.empty() || stored == "NONE") return true;
  const std::string typed = PasswordPrompt(s, row, "Restricted access, please enter current password: ");
  // Enter on an empty line counts as Escape does: refused without a message.
  if (typed.empty()) return false;
  return typed == stored || typed == MasterPassword(s) ||
         TmdError(s.errors, "Authorization failure, access denied (bad password).");
}

}  // namespace

bool AccessLock::CheckAccess(int row) {
  // A refusal leaves unlocked_ false, so the next call asks again.
  unlocked_ = unlocked_ || Authorize(s_, row);
  s_.screen.S_ClrLine(row);
  return unlocked_;
}

}  // namespace kv::customiz

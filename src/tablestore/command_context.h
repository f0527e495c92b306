// What a template's command works with: its arguments, the files, and the table under construction.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/text_reader.h"
#include "screen/shadow_screen.h"
#include "tablestore/categories.h"
#include "tablestore/loaded_table.h"
#include "tablestore/tmd_error.h"

namespace kv::tplate {

// Where the line or the position at fault is shown, above the error box.
inline constexpr int kDetailRow = 21;

// The unread part of a template's line.
class Arguments {
 public:
  explicit Arguments(std::string line = {}) : rest_(std::move(line)) {}

  bool AtEnd() const { return rest_.find_first_not_of(' ') == std::string::npos; }

  // These take the next word. At the end of the line it is empty, which is no number.
  std::string Word() { return GetToken(rest_); }
  std::optional<int> Number() { return GetIntToken(rest_); }
  std::optional<int> NumberOr(int absent) { return AtEnd() ? absent : Number(); }

  // Whatever follows the blank behind the last word taken.
  std::string Text() const { return Mid(rest_, 1); }

 private:
  std::string rest_;
};

// The system toggles that change what templates draw.
struct Settings {
  std::string_view labour_mark;  // what LabourLabel replaces; empty for nothing
  bool titles_in_rows = false;
};

// Overwrites each mark in the text with " PHC ".
std::string LabourLabel(std::string text, std::string_view mark);

struct Context {
  template <class... Pieces>
  bool Fail(const Pieces&... pieces) const {
    return TmdError(errors, pieces...);
  }

  std::string NextLine() { return ReadTextLine(tpl, errors); }

  // The next word, taken from the template's next line when this one is used up.
  std::string GetTokenRead();

  // The rest of the arguments as a text to show.
  std::string LabelText() const { return LabourLabel(args.Text(), settings.labour_mark); }

  // Takes a section's name and finds the section. A failure is reported as one of the command with this
  // code, or in the words given when the name's length is wrong.
  std::optional<int> NamedSection(std::string_view code, std::string_view bad_length = {});

  LoadedTable& table;
  TextReader& tpl;
  TextReader& body;
  const Settings& settings;
  const Categories& categories;
  ShadowScreen& screen;
  ErrorReporter& errors;
  Arguments args{};
};

inline bool IsSectionName(std::string_view name) { return !name.empty() && name.size() <= 10; }

}  // namespace kv::tplate

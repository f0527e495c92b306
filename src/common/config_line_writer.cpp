/*
 * Loads a whole text file, changes the lines that begin with a key, and writes the whole text
 * back. SetKeyLine and SetKeyNumber both go through Load, ReplaceKeyLines and Save; they differ in
 * when a line may be replaced and in whether empty lines are dropped. The file is rewritten even
 * if no line was set, and the result tells the two cases apart.
 */
#include "common/config_line_writer.h"

#include <functional>

#include "kit/strings.h"

namespace kv {
namespace {

// Kept apart because a line that is found but not replaced must prevent an append and yet not
// count as a change.
struct Matches {
  bool found = false;
  bool replaced = false;
};

// Goes through all lines, so when a key occurs twice, both lines can be replaced.
Matches ReplaceKeyLines(TextLines& text, std::string_view key, std::string_view new_line,
                        const std::function<bool(std::string_view)>& should_replace) {
  Matches matches;
  for (std::string& line : text.lines) {
    if (!UpcaseLine(line).starts_with(UpcaseLine(key))) continue;
    matches.found = true;
    if (!should_replace(line)) continue;
    line = new_line;
    matches.replaced = true;
  }
  return matches;
}

}  // namespace

std::string UpcaseLine(std::string_view line) { return TrimLeft(UpStr(line)); }

// Text that is no 16-bit integer counts as 0, like a missing "=".
int KeyLineValue(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? 0 : ParseInt16(line.substr(equals + 1)).value_or(0);
}

Result<bool> ConfigLineWriter::SetKeyLine(std::string_view path, std::string_view key,
                                          std::string_view new_line, Existing existing) {
  Result<TextLines> text = Load(path);
  if (!text) return text.Error();
  const Matches matches =
      ReplaceKeyLines(*text, key, new_line, [&](std::string_view) { return existing == Existing::Replace; });
  // Has to follow the replacement, which turns the key's lines into empty ones when the new line
  // is empty.
  std::erase(text->lines, "");
  if (!matches.found) text->lines.emplace_back(new_line);
  return Save(path, *text, new_line, matches.replaced || !matches.found);
}

Result<bool> ConfigLineWriter::SetKeyNumber(std::string_view path, std::string_view key, int value,
                                            Existing existing) {
  Result<TextLines> text = Load(path);
  if (!text) return text.Error();
  const std::string new_line = Concat(key, '=', value);
  // With Keep and the value 7, a line holding 5 is replaced and one holding 9 stays.
  const Matches matches = ReplaceKeyLines(*text, key, new_line, [&](std::string_view line) {
    return existing == Existing::Replace || KeyLineValue(line) < value;
  });
  if (!matches.found) text->lines.push_back(new_line);
  return Save(path, *text, new_line, matches.replaced || !matches.found);
}

Result<TextLines> ConfigLineWriter::Load(std::string_view path) {
  const Io<std::unique_ptr<File>> file = files_.Open(path, OpenMode::Read);
  // A missing file counts as an empty text, which Save then creates.
  if (!file && file.Error() == IoError::FileNotFound) return TextLines();
  if (!file) return Failure{Concat("Unable to open file ", path)};
  Io<TextLines> text = ReadTextLines(**file, largest_block_);
  if (!text && text.Error() == IoError::NoMemory) return Failure{Concat("Unable to open file ", path)};
  return Checked(std::move(text));
}

Result<bool> ConfigLineWriter::Save(std::string_view path, const TextLines& text, std::string_view new_line,
                                    bool changed) {
  const auto fail = [&](const std::string& message) {
    errors_.ErrorBox(message, Severity::Warning);
    return Failure{message};
  };
  const Io<std::unique_ptr<File>> file = files_.Open(path, OpenMode::Replace);
  // Without attributes for the path the failure is only returned; otherwise it is shown in the box
  // as well.
  if (!file && !files_.Attributes(path)) return Failure{Concat("Unable to open file ", path)};
  if (!file) return fail(Concat("Error erasing ", path, " while adding ", new_line));
  Checked((*file)->WriteAt(0, text.Join()));
  if (!(*file)->Commit()) return fail(Concat("Error renaming to ", path, "while adding ", new_line));
  return changed;
}

}  // namespace kv

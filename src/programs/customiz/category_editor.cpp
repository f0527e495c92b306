#include "programs/customiz/category_editor.h"

#include "common/text.h"
#include "programs/customiz/dialogue.h"
#include "programs/customiz/marked_text.h"
#include "tablestore/categories.h"
#include "tablestore/map_records.h"

namespace kv::customiz {
namespace {

constexpr int kLongestRowLabel = 13;

// The lines that the first one counts. None when the count is bad.
std::span<std::string> CategoryLines(std::vector<std::string>& lines) {
  std::string first = lines.empty() ? "" : lines.front();
  const int count = GetIntToken(first).value_or(0);
  if (count < 1 || count > kMostCategories || count >= std::ssize(lines)) return {};
  return std::span(lines).subspan(1, count);
}

void EditRowLabel(Services& s, std::string& line) {
  s.screen.S_ClrScr();
  s.screen.S_Write("Present Row Label   : ");
  WritePlain(s, Mid(line, kRowLabelOffset));
  if (AskYesNo(s, "\nChange label? (Y/N, <esc> to skip the rest.) ", Option::Echo | Option::Upper) != 'Y')
    return;

  // Escape keeps what was typed, as Enter does; ChangeCatNa then copies the lines after this one unchanged.
  s.screen.S_ClrLine(s.screen.S_WhereY());
  const std::string label =
      AskField(s, "Enter the New Label : ", kLongestRowLabel, WritableKeys, Option::Echo | Option::Beep);
  if (!label.empty()) line = PadRight(Cut(line, kRowLabelOffset), kRowLabelOffset) + label;
}

// The work copy is copied as this run wrote it, from the file that it holds.
void SaveWorkCopy(Services& s, const std::string& dest, File& copy, const std::string& work) {
  s.screen.S_ClrScr();
  if (Ask(s, "Do you want to S(ave your changes or A(bort? ", "AS", EchoUpperBeep) != 'S')
    return WriteLines(s, "Changes not saved.");
  const Result<> copied = s.futil.FCopy(copy, work, dest);
  if (copied) return WriteLines(s, "Changes saved.");
  WriteLines(s, Concat(copied.Message(), "\n<cr> to continue"));
  WaitForEnter(s);
}

}  // namespace

void ChangeCatNa(Services& s) {
  const auto refuse = [&](const std::string& path) {
    s.errors.ErrorBox("ChangeCatNa: unable to open " + path, Severity::Fatal);
  };
  const std::string dest = Concat(s.sysdata.GetPath("DATA"), kCategoryFileName);
  const std::string work = Concat(s.sysdata.GetPath("TMP"), kCategoryFileName);
  Io<MarkedText> text = MarkedText::Read(s.files, dest, s.memory.MaxAvail());
  if (!text && text.Error() != IoError::NoMemory) return refuse(dest);
  // A file too large to hold is refused as one that counts no categories.
  const std::span<std::string> categories = text ? CategoryLines(text->Lines()) : std::span<std::string>();
  if (categories.empty())
    return s.errors.ErrorBox("ChangeCatNa: invalid number of categories in " + dest, Severity::Warning);
  const Io<std::unique_ptr<File>> copy = s.files.Open(work, OpenMode::Replace);
  if (!copy) return refuse(work);

  for (std::string& line : categories) {
    EditRowLabel(s, line);
    if (s.keys.LastKey() == Key::Escape) break;
  }
  Checked(WriteWhole(**copy, text->Bytes()));
  SaveWorkCopy(s, dest, **copy, work);
}

}  // namespace kv::customiz

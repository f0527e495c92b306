#include "takeoff/window_texts.h"

#include <algorithm>

#include "common/text.h"
#include "common/text_reader.h"

namespace kv {
namespace {

constexpr char kBlockEnd = '#';
constexpr int kModeBlock = 2;
constexpr int kModeOffset = 67;

std::string NextLine(TextReader& text) {
  if (text.Eof()) throw RunError{RunError::kRangeCheck};
  return Checked(text.ReadLine());
}

// The first byte is the file's mark, unless the numbers begin at once.
void SkipMark(TextReader& text) {
  const std::string first = Checked(text.ReadLine(1));
  Checked(text.Seek(0));
  if (first.empty() || !IsDigit(first.front())) text.F_SkipCtrlZ();
}

// They may run over line ends.
void ReadNumbers(TextReader& text, WindowBlock& block) {
  std::string line;
  for (int& number : block.numbers) {
    while (Trim(line).empty()) {
      line = NextLine(text);
      std::ranges::replace(line, '\t', ' ');
    }
    const std::optional<int> parsed = GetIntToken(line);
    if (!parsed) throw RunError{RunError::kBadNumber};
    number = *parsed;
  }
}

}  // namespace

void WindowTexts::Put(int offset, std::string_view text) {
  if (offset >= kStoreSize) throw RunError{RunError::kRangeCheck};
  text.copy(&WindowText[offset], kStoreSize - offset);
}

void WindowTexts::ModeText(bool pairs) {
  Put(blocks[kModeBlock].start + kModeOffset, pairs ? "Pairs" : "Cont.");
}

WindowTexts Window(Services& s) {
  const std::string path = s.sysdata.GetPath("TOWIND") + "TOWIND.TXT";
  // A file too large to take is refused as one that is not there.
  Io<TextReader> text = TextReader::OpenText(s.files, path, kLargestText);
  if (!text) {
    // Going on past the box leaves nothing to read from.
    s.errors.ErrorBox("Window: unable to open: " + path, Severity::Fatal);
    throw RunError{static_cast<int>(IoError::NotOpen)};
  }
  SkipMark(*text);

  WindowTexts texts;
  int offset = 0;
  for (WindowBlock& block : texts.blocks) {
    block.start = offset;
    ReadNumbers(*text, block);
    for (std::string line = NextLine(*text); !line.starts_with(kBlockEnd); line = NextLine(*text)) {
      texts.Put(offset, line + '\r');
      offset += Length(line) + 1;
    }
  }
  return texts;
}

}  // namespace kv

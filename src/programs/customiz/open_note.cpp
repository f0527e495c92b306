/*
 * Runs one editing session on a note. Loading splits a leading Ctrl-Z from the text and fills the
 * buffer. After that the loop alternates between the editor, which hands back a key, and a table
 * that maps the key to a command. The commands share the buffer, the two block marks and the
 * search text, and ask their questions on the row above the status row. The loop ends once a save
 * succeeds or the note may be abandoned.
 */
#include "programs/customiz/open_note.h"

#include <algorithm>

#include "common/calendar.h"
#include "common/whole_file.h"
#include "kit/line_input.h"
#include "screen/printer_fault.h"
#include "takeoff/date_man.h"

namespace kv::customiz {
namespace {

constexpr std::int64_t kLargestBuffer = 65521;
constexpr int kPromptRow = 1, kStatusRow = 2, kFirstTextRow = 3;
constexpr int kLongestAnswer = 64;
constexpr int kLongestHelpLine = 100;
constexpr std::string_view kLegend =
    " F1-Help, F2-Save & Quit,  F3-Abort,  F4-Print all,  F5-KV line,  F6-Time/date  ";

// One byte of the buffer is kept for the Ctrl-Z that ends a note under DOS.
int Capacity(const FatalAndMemory& memory) {
  // With 100000 bytes available the result is 65520, and with 30000 it is 29999. The minimum is
  // taken in 64 bits, so the cast to int cannot overflow.
  return static_cast<int>(std::min(memory.MaxAvail(), kLargestBuffer)) - 1;
}

// The last screen row is left out of the text window because ShowLegend draws there. On a screen
// of 25 rows the text takes rows 3 to 24.
MemoLook Look(const Services& s) {
  return {.window = {.top = kFirstTextRow, .bottom = s.console.VisibleRows() - 1},
          .status_row = kStatusRow,
          .text = s.crt.NormalAttr()};
}

// What follows the lead, up to a Ctrl-Z that ends the text.
std::string_view NoteText(std::string_view bytes, std::size_t lead_size) {
  // The lead has to go first: otherwise the search below would stop at it and the note would come
  // out empty.
  bytes.remove_prefix(lead_size);
  return bytes.substr(0, bytes.find(kCtrlZ));
}

}  // namespace

// The search text is held by reference, so the caller's string must outlive this object. The
// editor is given the buffer, which is why buffer_ must stay declared before editor_.
OpenNote::OpenNote(Services& s, std::string path, std::string screen_line, std::string& search_text)
    : s_(s),
      path_(std::move(path)),
      screen_line_(std::move(screen_line)),
      search_text_(search_text),
      buffer_(Capacity(s.memory), {.tab_width = 8, .right_margin = Display::kColumns - 2}),
      editor_(s.console, s.keyboard, buffer_, Look(s)) {}

void OpenNote::Edit() {
  if (!Load()) return;
  while (!quit_) {
    ShowLegend();
    Obey(editor_.Edit());
  }
}

// A missing file counts as a new, empty note and succeeds. Any other failure is reported here, and
// Edit() then returns without entering its loop.
bool OpenNote::Load() {
  // The limit is one above the room, since a leading Ctrl-Z is read but never goes into the
  // buffer.
  const Io<std::string> bytes = ReadWhole(s_.files, path_, buffer_.Room() + 1);
  if (bytes) lead_ = bytes->substr(0, LeadSize(*bytes));
  if (bytes ? buffer_.Load(NoteText(*bytes, lead_.size())) : bytes.Error() == IoError::FileNotFound)
    return true;
  // Reaching this with bytes in hand means that the buffer refused the text, so it shares the
  // message for a file too big to read.
  if (bytes || bytes.Error() == IoError::NoMemory)
    s_.errors.ErrorBox("Not enough memory to load file", Severity::Warning);
  else
    s_.errors.ErrorBox("Error reading NotePad: " + path_, Severity::Warning, bytes.Error());
  return false;
}

void OpenNote::Obey(KeyWord key) {
  struct Command {
    KeyWord key;
    char letter;  // of a command of two keys, typed with or without Ctrl
    void (OpenNote::*run)();
  };
  constexpr KeyWord kBlock = KeyWord::Of(Key::Ctrl('K')), kQuick = KeyWord::Of(Key::Ctrl('Q'));
  constexpr auto kCommands = std::to_array<Command>({
      {KeyWord::Of(Scan::F1), 0, &OpenNote::NoteHelp},
      {KeyWord::Of(Scan::F2), 0, &OpenNote::SaveAndQuit},
      {KeyWord::Of(Scan::F3), 0, &OpenNote::Abort},
      {KeyWord::Of(Scan::F4), 0, &OpenNote::PrintAll},
      {KeyWord::Of(Scan::F5), 0, &OpenNote::InsertScreenLine},
      {KeyWord::Of(Scan::F6), 0, &OpenNote::InsertTimeAndDate},
      {kBlock, 'R', &OpenNote::ReadBlock},
      {kBlock, 'W', &OpenNote::WriteBlock},
      {kBlock, 'B', &OpenNote::MarkBegin},
      {kBlock, 'K', &OpenNote::MarkEnd},
      {kBlock, 'P', &OpenNote::PrintBlock},
      {kQuick, 'F', &OpenNote::SearchText},
      {KeyWord::Of(Key::Ctrl('L')), 0, &OpenNote::SearchNext},
      {KeyWord::Of(Key::Ctrl('N')), 0, &OpenNote::InsertLineBreak},
  });
  // A key from a macro has a scan code beside its character.
  key = key.IsExtended() ? KeyWord::Of(key.ScanCode()) : KeyWord::Of(key.Character());
  // Ctrl-K and Ctrl-Q wait here for their second key. After Ctrl-K, both "r" (raised to "R") and
  // Ctrl-R find ReadBlock. Other keys get a zero, which matches the zero letter of the one-key
  // commands. A key that fits no entry is ignored.
  const char second = key == kBlock || key == kQuick ? UpCase(s_.keyboard.ReadChar()) : '\0';
  for (const auto& [first, letter, run] : kCommands)
    if (key == first && (second == letter || second == Key::Ctrl(letter))) (this->*run)();
}

void OpenNote::ShowLegend() {
  const TextAttr normal = s_.crt.NormalAttr();
  const int row = s_.console.VisibleRows();
  s_.console.GotoXY(1, row);
  // Drawn one character at a time to highlight the key names. This relies on the legend having no
  // capital F and no digit outside them, which new wording must respect.
  for (std::size_t i = 0; i < kLegend.size(); ++i) {
    const bool key_name = kLegend[i] == 'F' || IsDigit(kLegend[i]);
    s_.console.SetAttribute(key_name ? s_.crt.HotAttr(normal) : normal);
    s_.console.Draw(kLegend.substr(i, 1));
  }
}

// After a failure the note stays open, so that its text is not lost.
void OpenNote::SaveAndQuit() {
  // An unchanged note counts as saved without touching the file, so leaving a new, empty note
  // creates none.
  const Io<> saved = buffer_.Modified() ? ReplaceWhole(s_.files, path_, lead_ + buffer_.Bytes()) : Io<>();
  quit_ = static_cast<bool>(saved);
  if (!saved) s_.errors.ErrorBox("Error saving NotePad", Severity::Warning, saved.Error());
}

// The question comes only if something changed. Answering N keeps the note open.
void OpenNote::Abort() { quit_ = !buffer_.Modified() || PromptYesNo("Changes were made. Abandon them? "); }

// The box of a missing HELP key covers the note's last rows, which the saved screen puts back.
void OpenNote::NoteHelp() {
  const SavedScreen covered(s_.console);
  const std::optional<std::string> directory = s_.sysdata.GetPathOrNothing("HELP");
  if (!directory) return s_.console.Bell();
  Io<TextReader> help = TextReader::OpenText(s_.files, *directory + "HELPNOTE.HPB", kLargestText);
  if (!help) return s_.console.Bell();

  s_.console.ClrScr();
  // A read error ends the listing quietly, and what was shown so far stays up until a key is
  // pressed.
  while (!help->Eof()) {
    const Io<std::string> line = help->ReadLine(kLongestHelpLine);
    if (!line) break;
    s_.console.WriteLn(*line);
  }
  s_.console.Write(Centre("Press any key to return to NotePad", Display::kColumns - 1));
  s_.keyboard.ReadKey();
}

void OpenNote::InsertScreenLine() {
  editor_.TypeIn(Trim(screen_line_) + Key::Enter);
  buffer_.MoveToLineStart();
}

void OpenNote::InsertTimeAndDate() {
  const Clock& clock = s_.machine.clock;
  editor_.TypeIn(Concat(TodayTexts(s_.sysdata, clock).date, ' ', TimeText(clock), ' '));
}

bool OpenNote::BlockOk() {
  // The marks are plain positions that do not follow later edits, so a deletion can leave the end
  // mark beyond the text. Equal marks are a valid block of one character, and marks at 10 and 14
  // make a block of five.
  if (begin_ && end_ && *begin_ <= *end_ && *end_ <= buffer_.End()) return true;
  PromptWait("Blocks are not marked properly.");
  return false;
}

void OpenNote::ReadBlock() {
  const std::string name = PromptLine("Read block from file: ");
  if (name.empty()) return;
  Io<std::string> bytes = ReadWhole(s_.files, name, buffer_.Room() - 1);
  if (!bytes && bytes.Error() != IoError::NoMemory) return PromptWait(Concat("Unable to open: ", name, '.'));

  // A Ctrl-Z would end the note there when it is next read. A leading one is no part of the text.
  if (bytes) bytes->erase(0, LeadSize(*bytes));
  if (bytes) std::ranges::replace(*bytes, kCtrlZ, ' ');
  // The cursor goes back to this position after the insertion, so it stands in front of the text
  // read in.
  const int position = buffer_.Position();
  if (!bytes || !buffer_.Insert(*bytes)) return PromptWait("File too large.");
  buffer_.MoveTo(position);
}

void OpenNote::WriteBlock() {
  if (!BlockOk()) return;
  const std::string name = PromptLine("Write block to file: ");
  if (!name.empty() && !s_.outputs.WriteFileOrDevice(name, Block()))
    PromptWait(Concat("Unable to open: ", name, '.'));
}

void OpenNote::PrintBlock() {
  if (BlockOk()) Print(Block());
}

void OpenNote::Print(std::string_view text) {
  // Without this an empty text would still send its form feed and eject a blank page.
  if (text.empty()) return;
  if (const Io<> printed = s_.outputs.PrintJob(Concat(text, kFormFeed)); !printed)
    PromptWait(PrinterFaultText(printed.Error()));
}

void OpenNote::SearchText() {
  // An empty answer also replaces the remembered text, after which SearchNext does nothing until a
  // new search is entered.
  search_text_ = PromptLine("Search for what string: ");
  if (!search_text_.empty() && !Search(0)) s_.console.Bell();
}

void OpenNote::SearchNext() {
  if (search_text_.empty() || Search(buffer_.Position())) return;
  // A failed search is silent on the last line: with 10 lines the bell sounds only while Line() is
  // 8 or less.
  if (buffer_.Line() + 1 < buffer_.LineCount()) s_.console.Bell();
}

bool OpenNote::Search(int from) {
  if (!buffer_.Find(search_text_, from)) return false;
  editor_.BringToTop();
  return true;
}

// The row is cleared first so that a short text leaves nothing of a longer one. Draw takes no
// position, so it depends on where the clearing leaves the cursor.
void OpenNote::PromptShow(std::string_view text) {
  s_.crt.Crt_ClrLine(kPromptRow - 1);
  s_.console.Draw(text);
}

std::string OpenNote::PromptLine(std::string_view text) {
  PromptShow(text);
  std::string line = ReadLine(s_.console, s_.keyboard, kLongestAnswer);
  PromptClear();
  return line;
}

bool OpenNote::PromptYesNo(std::string_view text) {
  PromptShow(text);
  // Zero is no answer, so at least one key is read. Keys other than Y and N, Escape included, are
  // swallowed.
  char answer = 0;
  while (answer != 'Y' && answer != 'N') answer = UpCase(s_.keyboard.ReadChar());
  PromptClear();
  return answer == 'Y';
}

void OpenNote::PromptWait(std::string_view text) {
  PromptShow(Concat(text, " Hit any key to continue..."));
  s_.keyboard.ReadKey();
  PromptClear();
}

}  // namespace kv::customiz

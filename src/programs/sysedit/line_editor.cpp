/*
 * Loads a short text file into memory, lets the user edit it line by line, and writes it back only
 * when the user leaves with Q. EditWhatFile settles the path and hands it to EditTextFile, which
 * loads the lines, runs a LineEditor on them and then stores them. The editor changes the caller's
 * lines in place, so its true or false decides whether they are saved, not whether they have
 * changed.
 */
#include "programs/sysedit/line_editor.h"

#include <algorithm>

#include "common/whole_file.h"

namespace kv {
namespace {

constexpr int kMostLines = 200;
constexpr int kLineWidth = 75;
constexpr int kLinesShown = 18;
constexpr Point kTopLine{4, 3};
constexpr int kMarkerColumn = 1;
constexpr char kMarker = 16;
constexpr FieldOptions kLineOptions = DefaultOptions | Option::Backslash;
constexpr auto kNoMemory = "Not enough memory to load file";

// Lines are shown cut to the editor's width, but stay whole unless they are edited. They count from 0.
class LineEditor {
 public:
  LineEditor(Services& s, std::vector<std::string>& lines, std::string_view separator)
      : s_(s), screen_(s.screen), lines_(lines), separator_(separator) {}

  // True to save.
  bool Run() {
    Draw();
    while (true) {
      // The marker shows only while a key is awaited. It is wiped before the command runs, because
      // the command may change current_ and with it the row to wipe.
      DrawMarker(kMarker);
      const KeyCode key =
          s_.keys.GetCommandKey({Key::Up, Key::Down, Key::PgUp, Key::PgDn, Key::Escape, "ADEPQ"}, UpperBeep);
      DrawMarker(' ');
      switch (key) {
        case Key::Up: MoveTo(current_ - 1); break;
        case Key::Down: MoveTo(current_ + 1); break;
        case Key::PgUp: TurnTo(first_ - kLinesShown); break;
        case Key::PgDn: TurnTo(first_ + kLinesShown); break;
        case 'A': Add(); break;
        case 'D': Delete(); break;
        case 'E': Edit(); break;
        case 'P': Print(); break;
        case 'Q': return true;
        default:
          if (AskToAbandon()) return false;
      }
    }
  }

 private:
  int Count() const { return static_cast<int>(lines_.size()); }
  // Gives 0 for an empty list, where Count() - 1 is -1. So current_ can be 0 with no line behind
  // it, and code that indexes lines_ must check first.
  int Nearest(int line) const { return std::max(std::min(line, Count() - 1), 0); }
  int RowOf(int line) const { return kTopLine.y + line - first_; }

  void Draw() {
    screen_.S_ClrScr();
    screen_.S_Write(
        "OPTIONS: <\030(,\031(,P(g(U(p(,P(g(D(n(>  E(dit  A(dd  D(elete  P(rint  Q(uit and save  E(s(c(");
    for (int line = first_; line < std::min(first_ + kLinesShown, Count()); ++line) DrawLine(line);
  }

  void DrawLine(int line) {
    screen_.S_ClrLine(RowOf(line));
    screen_.S_Write(Blanks(kTopLine.x), Cut(lines_[line], kLineWidth));
  }

  void DrawMarker(char marker) {
    screen_.S_GotoXY(kMarkerColumn, RowOf(current_));
    screen_.S_Write(marker);
    screen_.S_GotoXY(kMarkerColumn, RowOf(current_));
  }

  // Scrolls as far as it takes to show the line.
  void MoveTo(int line) {
    current_ = Nearest(line);
    const int first = std::clamp(first_, current_ - kLinesShown + 1, current_);
    if (std::exchange(first_, first) != first) Draw();
  }

  // The line becomes both top and current. With 30 lines, PgDn goes from 0 to 18 and then, as 36
  // is past the end, to 29.
  void TurnTo(int line) {
    first_ = current_ = Nearest(line);
    Draw();
  }

  void Add() {
    if (Count() == kMostLines) return s_.errors.ErrorBox("List is aready full", Severity::Warning);
    // The new line takes the number of the current one and pushes it down, so ReadText asks on the
    // row that this redraw has just emptied.
    const auto line = lines_.emplace(lines_.begin() + current_);
    Draw();
    *line = ReadText(0);
    // Escape with no text takes the line out again, while Enter with none leaves an empty line in
    // the list.
    if (line->empty() && s_.keys.LastKey() == Key::Escape) lines_.erase(line);
    Draw();
  }

  void Delete() {
    // A sole remaining line is emptied, not removed.
    if (Count() == 1)
      lines_.front().clear();
    else if (Count() > 1)
      lines_.erase(lines_.begin() + current_);
    current_ = Nearest(current_);
    first_ = std::min(first_, current_);
    Draw();
  }

  void Edit() {
    if (lines_.empty()) return;
    std::string& line = lines_[current_];
    // With "=" as separator, PATH=C:\DOS gives found 4 and the prefix PATH= of length 5, so typing
    // starts five columns in and D:\BIN makes the line PATH=D:\BIN. A separator past the first 75
    // characters does not count.
    const std::size_t found = separator_.empty() ? std::string::npos : Cut(line, kLineWidth).find(separator_);
    const std::string prefix = found == std::string::npos ? "" : line.substr(0, found + separator_.size());
    const std::string text = ReadText(Length(prefix));
    // Prefix and text together may exceed 75 characters, hence the cut. Escape or an empty entry
    // keeps the old line whole.
    if (!text.empty() && s_.keys.LastKey() != Key::Escape) line = Cut(prefix + text, kLineWidth);
    DrawLine(current_);
  }

  std::string ReadText(int offset) {
    const Point place{kTopLine.x + offset, RowOf(current_)};
    return s_.fields.GetLineAt(place, kLineWidth, WritableKeys, EnterOrEscape, kLineOptions);
  }

  void Print() {
    SafePrintObj report(s_.printing);
    report.P_Open();
    for (const std::string& line : lines_) report.P_WriteLn(line);
    report.P_FormFeed();
    report.P_Close();
  }

  bool AskToAbandon() {
    screen_.S_ClrLine(screen_.StatusLine());
    screen_.S_Write("Are you sure you want to abandon any changes? (Y/N) ");
    s_.keys.SetHelpTopic("ESC");
    const KeyCode answer = s_.keys.GetCommandKey({EnterOrEscape, "YN"}, Option::Upper);
    screen_.S_ClrLine(screen_.StatusLine());
    return answer == 'Y';
  }

  Services& s_;
  ShadowScreen& screen_;
  std::vector<std::string>& lines_;
  std::string_view separator_;
  int first_ = 0;
  int current_ = 0;
};

// True when the file now exists.
bool CreatePrompt(Services& s, const std::string& path) {
  s.screen.S_ClrLine(s.screen.ErrorLine());
  s.screen.S_Write(path, " doesn't exist. Create it? (y/n)");
  if (s.keys.GetCommandKey({Key::Escape, "YN"}, UpperBeep) != 'Y') return false;
  // The empty file is made before the editor opens, so it stays even if the edit is abandoned.
  const Io<> created = ReplaceWhole(s.files, path, "");
  if (!created) s.errors.ErrorBox("Unable to rewrite " + path, Severity::Fatal, created.Error());
  return static_cast<bool>(created);
}

// A device reads as empty.
Result<TextLines> Load(Services& s, const std::string& path) {
  if (DeviceNamed(path)) return TextLines{};
  const Io<std::unique_ptr<File>> file = s.files.Open(path, OpenMode::Read);
  if (!file) return Failure{"Unable to open " + path};
  if (!s.memory.TryGetMem(kMostLines * (kLineWidth + 1))) return Failure{kNoMemory};

  Io<TextLines> text = ReadTextLines(**file, s.memory.MaxAvail());
  if (!text && text.Error() == IoError::NoMemory) return Failure{kNoMemory};
  TextLines lines = Checked(std::move(text));
  // At most 199 lines load, so a loaded file has room for at least one Add.
  if (std::ssize(lines.lines) >= kMostLines) return Failure{"File has too many lines to edit"};
  return lines;
}

}  // namespace

void EditWhatFile(Services& s) {
  s.screen.S_ClrLine(s.screen.ErrorLine());
  s.screen.S_Write("Edit what file? (1=AUTOEXEC.BAT, 2=CONFIG.SYS,... ");
  std::string path = s.fields.GetLineAt(s.screen.S_WhereXY(), 30, WritableKeys, EnterOrEscape, kLineOptions);
  s.screen.S_ClrLine(s.screen.ErrorLine());
  if (path.empty() || s.keys.LastKey() == Key::Escape) return;

  if (path == "1") path = "C:\\AUTOEXEC.BAT";
  if (path == "2") path = "C:\\CONFIG.SYS";
  // The order matters: a device is not looked up as a file, and the offer to create comes only for
  // a path that does not exist.
  if (DeviceNamed(path) || s.futil.FileExists(path) || CreatePrompt(s, path)) EditTextFile(s, path, "=");
}

void EditTextFile(Services& s, const std::string& path, std::string_view separator) {
  s.screen.S_ClrScr();
  Result<TextLines> text = Load(s, path);
  if (!text) return s.errors.ErrorBox(text.Message(), Severity::Fatal);
  if (!LineEditor(s, text->lines, separator).Run()) return;

  s.screen.S_ClrScr();
  // PRN prints the lines as one job, CON shows them, and NUL takes them.
  if (DeviceNamed(path)) {
    Checked(s.outputs.WriteFileOrDevice(path, text->Join()));
    return;
  }
  const Io<std::unique_ptr<File>> file = s.files.Open(path, OpenMode::Replace);
  if (!file) return s.errors.ErrorBox("Unable to open " + path, Severity::Fatal);
  Checked(WriteWhole(**file, text->Join()));
}

}  // namespace kv

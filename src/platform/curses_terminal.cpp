/*
 * Runs a full-screen session on the terminal: it finds one, starts ncurses on it, draws a display
 * of 80 by 25 cells and turns what is typed into PC key words. Show keeps a copy of the display,
 * and Draw puts that copy on the screen, again when the size changes. Service moves the waiting
 * input through the Translate functions into a queue, from which NextKey takes it without touching
 * the terminal. Once Service finds the line hung up, Draw and Bell do nothing. The destructor ends
 * ncurses first and then types the last display as plain text.
 */
#include "platform/curses_terminal.h"

#define NCURSES_NOMACROS
// Must come before curses.h, which declares the wide-character calls used below, such as wget_wch
// and setcchar, only when asked.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <string_view>

#include "platform/code_page.h"
#include "platform/descriptor.h"
#include "platform/stop.h"

namespace kv {
namespace {

// Long enough for the bytes of one key to arrive together, too short to notice after Escape.
constexpr int kEscapeDelayMs = 25;

struct SpecialKey {
  int code;
  Scan scan;
  // What terminals send for the key, whatever their description says.
  std::array<const char*, 4> sequences{};
};

constexpr auto kSpecialKeys = std::to_array<SpecialKey>({
    {KEY_UP, Scan::Up, {"\033[A", "\033OA"}},
    {KEY_DOWN, Scan::Down, {"\033[B", "\033OB"}},
    {KEY_RIGHT, Scan::Right, {"\033[C", "\033OC"}},
    {KEY_LEFT, Scan::Left, {"\033[D", "\033OD"}},
    {KEY_HOME, Scan::Home, {"\033[H", "\033OH", "\033[1~", "\033[7~"}},
    {KEY_END, Scan::End, {"\033[F", "\033OF", "\033[4~", "\033[8~"}},
    {KEY_IC, Scan::Insert, {"\033[2~"}},
    {KEY_DC, Scan::Delete, {"\033[3~"}},
    {KEY_PPAGE, Scan::PgUp, {"\033[5~"}},
    {KEY_NPAGE, Scan::PgDn, {"\033[6~"}},
    {KEY_BTAB, Scan::BackTab, {"\033[Z"}},
    {KEY_F(1), Scan::F1, {"\033OP", "\033[11~"}},
    {KEY_F(2), Scan::F2, {"\033OQ", "\033[12~"}},
    {KEY_F(3), Scan::F3, {"\033OR", "\033[13~"}},
    {KEY_F(4), Scan::F4, {"\033OS", "\033[14~"}},
    {KEY_F(5), Scan::F5, {"\033[15~"}},
    {KEY_F(6), Scan::F6, {"\033[17~"}},
    {KEY_F(7), Scan::F7, {"\033[18~"}},
    {KEY_F(8), Scan::F8, {"\033[19~"}},
    {KEY_F(9), Scan::F9, {"\033[20~"}},
    {KEY_F(10), Scan::F10, {"\033[21~"}},
});

// ncurses switches the numeric keypad to sending ESC O and a letter, and many terminals obey.
constexpr std::string_view kKeypadCharacters = "0123456789*+,-./\r";
// Paired by position with the characters above, 17 in each: Escape O p is '0', and Escape O M is
// the carriage return.
constexpr std::string_view kKeypadLetters = "pqrstuvwxyjklmnoM";

// In the PC's order.
constexpr std::array<short, 8> kColours{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The terminal behind standard output, else the one behind standard input, else the controlling one.
Descriptor FindTerminal() {
  constexpr int kFlags = O_RDWR | O_NOCTTY | O_CLOEXEC;
  for (const int standard : {STDOUT_FILENO, STDIN_FILENO}) {
    if (isatty(standard) == 0) continue;
    // A duplicate, so that closing ours leaves the standard descriptor open. One not open both
    // ways cannot carry keys and screen alike, so its terminal is opened anew by name.
    if ((fcntl(standard, F_GETFL) & O_ACCMODE) == O_RDWR)
      return Descriptor(fcntl(standard, F_DUPFD_CLOEXEC, 0));
    if (const char* name = ttyname(standard)) return Descriptor(open(name, kFlags));
  }
  // A job in the background would be stopped for touching it.
  Descriptor controlling(open("/dev/tty", kFlags));
  return controlling && tcgetpgrp(controlling.Get()) == getpgrp() ? std::move(controlling) : Descriptor();
}

// Fills gaps only: a sequence that ncurses already knows from the terminal's description keeps its
// meaning. The keypad's sequences are bound regardless.
void DefineKeys() {
  for (const SpecialKey& key : kSpecialKeys)
    for (const char* sequence : key.sequences)
      if (sequence != nullptr && key_defined(sequence) == 0) define_key(sequence, key.code);
  for (std::size_t i = 0; i < kKeypadLetters.size(); ++i)
    define_key(std::string{Key::Escape, 'O', kKeypadLetters[i]}.c_str(), kKeypadCharacters[i]);
}

// As ncurses sets it up, a change of size would cut short a wait for the printer, as a request to stop does.
void ResumeAfterResize() {
  struct sigaction action {};
  // Reads back the handler that is in place and adds one flag to it, so this must run after
  // newterm has installed ncurses' own.
  sigaction(SIGWINCH, nullptr, &action);
  action.sa_flags |= SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

std::optional<KeyWord> TranslateSpecial(int code) {
  if (code == KEY_BACKSPACE) return KeyWord::Of(Key::Backspace);
  if (code == KEY_ENTER) return KeyWord::Of(Key::Enter);
  const auto* key = std::ranges::find(kSpecialKeys, code, &SpecialKey::code);
  // Codes without a row in the table, KEY_RESIZE among them, give no key.
  if (key == kSpecialKeys.end()) return std::nullopt;
  return KeyWord::Of(key->scan);
}

std::optional<KeyWord> TranslateCharacter(char32_t character) {
  switch (character) {
    case 0: return KeyWord::Of(Scan::Null);
    case '\n': return KeyWord::Of(Key::Enter);
    case '\x7F': return KeyWord::Of(Key::Backspace);
    case Key::Ctrl('U'): return KeyWord::Of(Key::Clear);
    default: break;
  }
  // A character that the code page lacks is dropped rather than replaced.
  const std::optional<char> byte = FromUnicode(character);
  if (!byte) return std::nullopt;
  return KeyWord::Of(*byte);
}

// After an Escape: swallows the rest of a key sequence that ncurses does not know, if that is what follows.
bool SkipUnknownSequence() {
  // Relies on nodelay: ERR at once means that nothing follows, so the Escape was a key by itself.
  // Anything but '[' is put back, to be read as the next key.
  int next = wgetch(stdscr);
  if (next != '[') {
    if (next != ERR) ungetch(next);
    return false;
  }
  // Takes parameter bytes up to the first byte outside ' ' to '?'. For Escape [ 2 5 ~ it swallows
  // '2' and '5' and ends with '~'; ERR is negative and ends it too.
  do next = wgetch(stdscr);
  while (next >= ' ' && next < '@');
  return true;
}

bool IsBlank(const Display::Row& row) {
  return std::ranges::all_of(row, [](const Cell& cell) { return cell.character == ' '; });
}

}  // namespace

// Prefers a blank row at the bottom, 24 and then 23. Where neither will do, row 0 goes, or row 23
// if the cursor is in row 0, so the cursor's row is never the hidden one.
int RowToHide(const Display& display) {
  constexpr int kLast = Display::kRows - 1;
  for (const int row : {kLast, kLast - 1})
    if (display.cursor_row != row && IsBlank(display.rows[row])) return row;
  return display.cursor_row == 0 ? kLast - 1 : 0;
}

std::unique_ptr<CursesTerminal> CursesTerminal::Open(EventLoop& events) {
  Descriptor terminal = FindTerminal();
  std::FILE* stream = terminal ? fdopen(terminal.Get(), "r+") : nullptr;
  if (stream == nullptr) return nullptr;
  // The stream owns the descriptor from here on; without the release it would be closed twice.
  terminal.Release();

  // Comes before newterm, as ncurses takes its character handling from the locale, and before the
  // constructor asks for the code set.
  std::setlocale(LC_CTYPE, "");
  SCREEN* session = newterm(nullptr, stream, stream);
  // For a terminal type that is unset or has no description here.
  if (session == nullptr) session = newterm("vt100", stream, stream);
  if (session != nullptr) return std::make_unique<CursesTerminal>(events, stream, session);
  std::fclose(stream);
  return nullptr;
}

CursesTerminal::CursesTerminal(EventLoop& events, std::FILE* stream, ::screen* session)
    : stream_(stream),
      session_(session),
      unicode_(std::string_view(nl_langinfo(CODESET)) == "UTF-8"),
      colour_(has_colors() && start_color() == OK),
      subscription_(events, *this) {
  if (colour_) use_default_colors();
  raw();
  noecho();
  nonl();
  // Keeps ncurses from breaking off a refresh because keys are waiting.
  typeahead(-1);
  keypad(stdscr, true);
  // Lets the reading loop in Service end with ERR when the input is used up, instead of blocking.
  nodelay(stdscr, true);
  set_escdelay(kEscapeDelayMs);
  DefineKeys();
  ResumeAfterResize();
}

CursesTerminal::~CursesTerminal() {
  // A terminal with a second screen drops ours at endwin, so on every terminal ours is wiped and retyped.
  werase(stdscr);
  wrefresh(stdscr);
  endwin();
  delscreen(session_);
  // After endwin, so that the text lands on the ordinary screen, and before the stream is closed.
  LeaveDisplayAsText();
  std::fclose(stream_);
}

int CursesTerminal::VisibleRows() const {
  // A terminal of 50 rows counts as 25, and one of 10 as 24.
  return std::clamp(getmaxy(stdscr), Display::kRows - 1, Display::kRows);
}

void CursesTerminal::Show(const Display& display) {
  shown_ = display;
  Draw();
}

void CursesTerminal::Bell() {
  if (!lost_) beep();
}

// Ctrl-C is left to the terminal driver, so that it is heard even while the program is not reading keys.
void CursesTerminal::SetCtrlCStops(bool stops) {
  termios modes{};
  if (tcgetattr(fileno(stream_), &modes) != 0) return;
  // With NOFLSH, keys typed ahead survive the signal that Ctrl-C raises.
  modes.c_lflag |= ISIG | NOFLSH;
  // With no interrupt character set, Ctrl-C arrives as an ordinary character.
  modes.c_cc[VINTR] = stops ? Key::Ctrl('C') : _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  tcsetattr(fileno(stream_), TCSANOW, &modes);
  // Records the modes as the program's own, so that ncurses does not put back older ones later.
  def_prog_mode();
}

std::optional<KeyWord> CursesTerminal::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyWord key = keys_.front();
  keys_.pop_front();
  return key;
}

int CursesTerminal::Watched() const { return lost_ ? -1 : fileno(stream_); }

void CursesTerminal::Service() {
  // With no events asked for, poll reports only a hangup or an error, so a positive result never
  // means mere input.
  if (pollfd line{fileno(stream_), 0, 0}; poll(&line, 1, 0) > 0) {
    lost_ = true;
    RequestStop(SIGHUP);
    return;
  }
  wint_t code = 0;
  for (int kind = wget_wch(stdscr, &code); kind != ERR; kind = wget_wch(stdscr, &code)) {
    // The kind must be kept, for the numbers overlap: 259 is both KEY_UP and the character U+0103.
    const bool special = kind == KEY_CODE_YES;
    if (special && code == KEY_RESIZE) Draw();
    if (!special && code == Key::Escape && SkipUnknownSequence()) continue;
    if (const auto key = special ? TranslateSpecial(static_cast<int>(code)) : TranslateCharacter(code))
      keys_.push_back(*key);
  }
}

void CursesTerminal::Draw() {
  if (lost_) return;
  const int hidden = getmaxy(stdscr) == Display::kRows - 1 ? RowToHide(shown_) : Display::kRows;
  const auto line_of = [&](int row) { return row > hidden ? row - 1 : row; };
  for (int row = 0; row < Display::kRows; ++row)
    if (row != hidden) DrawRow(line_of(row), shown_.rows[row]);
  // The cursor shapes stand in the order of curs_set's levels 0, 1 and 2, which the cast depends
  // on.
  curs_set(static_cast<int>(shown_.cursor_shape));
  // Comes after the rows, because drawing each one moves the cursor.
  wmove(stdscr, line_of(shown_.cursor_row), shown_.cursor_column);
  wrefresh(stdscr);
}

void CursesTerminal::DrawRow(int line, const Display::Row& row) {
  std::array<cchar_t, Display::kColumns> cells{};
  std::ranges::transform(row, cells.begin(), [&](const Cell& cell) {
    attr_t style = A_NORMAL;
    if ((cell.attribute & Attr::Bright) != 0) style |= A_BOLD;
    if ((cell.attribute & Attr::Blink) != 0) style |= A_BLINK;
    // Without colour, only a background with all three bits set shows as reverse: 0x70 does, 0x17
    // does not.
    if (!colour_ && (cell.attribute & Attr::Reverse) == Attr::Reverse) style |= A_REVERSE;
    const std::array<wchar_t, 2> picture{unicode_ ? static_cast<wchar_t>(Glyph(cell.character))
                                                  : AsciiLookAlike(cell.character)};
    cchar_t drawn{};
    setcchar(&drawn, picture.data(), style, ColourPair(cell.attribute), nullptr);
    return drawn;
  });
  // This call cuts a row at the right edge rather than wrapping it onto the next line.
  mvwadd_wchnstr(stdscr, line, 0, cells.data(), Display::kColumns);
}

// Numbered so that plain grey on black is pair 0, the terminal's own colours.
short CursesTerminal::ColourPair(TextAttr attribute) {
  const int foreground = attribute & 7;
  const int background = attribute >> 4 & 7;
  // Attribute 0x07 gives 0 * 8 + 0 = 0, and 0x70 gives 7 * 8 + 7 = 63, the highest. Brightness and
  // blinking are left out, as DrawRow makes them styles.
  const auto pair = static_cast<short>(colour_ ? background * 8 + (7 - foreground) : 0);
  if (pair != 0 && !pairs_made_[pair]) {
    init_pair(pair, kColours[foreground], kColours[background]);
    pairs_made_[pair] = true;
  }
  return pair;
}

void CursesTerminal::LeaveDisplayAsText() {
  std::string text;
  for (int row = 0; row < Display::kRows; ++row) {
    std::string line = shown_.Text(row);
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!unicode_) std::ranges::transform(line, line.begin(), AsciiLookAlike);
    text += ToUtf8(line) + '\n';
  }
  // Drops the empty rows at the bottom; a display that is blank throughout prints nothing.
  text.erase(text.find_last_not_of('\n') + 1);
  if (!text.empty()) std::fprintf(stream_, "%s\n", text.c_str());
}

}  // namespace kv

/*
 * Runs a program on a pseudo-terminal and feeds its output to libvterm, whose screen the tests
 * then read. All output comes in through TakeInOutput, which the waits call in a loop, so the
 * screen stands still between waits. A wait ends when its condition holds, and throws when the
 * program has ended or patience has run out.
 */
#include "tests/harness/terminal_run.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <vterm.h>

#include <array>
#include <stdexcept>

#include "kit/strings.h"

namespace kv::test {
namespace {

// How often a condition that the screen does not bring about is looked at again.
constexpr int kLookAgainMs = 10;

// The default colours are tested first, because the index does not tell them apart from numbered
// ones.
int ColourNumber(const VTermColor& colour) {
  return VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour) ? -1 : colour.indexed.idx;
}

}  // namespace

TerminalRun::TerminalRun(const Launch& launch, const TerminalSetup& setup)
    : setup_(setup), terminal_(vterm_new(setup.rows, setup.columns), vterm_free) {
  vterm_set_utf8(terminal_.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(terminal_.get());
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);

  const winsize size{static_cast<unsigned short>(setup.rows), static_cast<unsigned short>(setup.columns), 0,
                     0};
  // The size is set before the process starts, so that the program finds it right at its first
  // look.
  ioctl(pty_.Near(), TIOCSWINSZ, &size);
  // The script's descriptor lives until the constructor returns, which covers the start of the
  // process that reads from it.
  const Descriptor script = setup.script ? MemoryFile(*setup.script) : Descriptor();
  process_ = std::make_unique<Process>(setup.script ? launch.With("REDIRECT", "1") : launch,
                                       Process::Streams{.terminal = pty_.Path(), .input = script.Get()});
}

void TerminalRun::WaitFor(std::string_view text) {
  WaitUntil([&] { return Contains(Screen(), text); }, Concat('"', text, '"'));
}

void TerminalRun::WaitUntilGone(std::string_view text) {
  WaitUntil([&] { return !Contains(Screen(), text); }, Concat('"', text, "\" to go"));
}

void TerminalRun::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // The condition is tested before any output is taken in, and once more after the last of it.
  // Text that a program prints just before it ends is therefore still found.
  for (bool running = true; !condition(); running = TakeInOutput())
    if (!running || std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(Concat("waited in vain for ", what, ":\n", Screen()));
}

void TerminalRun::Answer(std::string_view prompt, std::string_view keys) {
  // Rows come without trailing blanks, so a prompt such as "Name: " at the end of its row would
  // never match untrimmed.
  WaitFor(TrimRight(prompt));
  Send(keys);
}

Ending TerminalRun::WaitForExit() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Output is still read while waiting, since a program that writes to a full line would block and
  // never end.
  while (TakeInOutput())
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("the program hangs:\n" + Screen());
  return process_->Wait();
}

std::string TerminalRun::Row(int row) const {
  // A character takes at most four bytes in UTF-8, so this leaves room for one in every column.
  std::string text(4 * static_cast<std::size_t>(setup_.columns), '\0');
  text.resize(vterm_screen_get_text(vterm_obtain_screen(terminal_.get()), text.data(), text.size(),
                                    {row, row + 1, 0, setup_.columns}));
  return TrimRight(text);
}

std::string TerminalRun::Screen() const {
  std::string text;
  for (int row = 0; row < setup_.rows; ++row) text += Row(row) + '\n';
  return text;
}

Look TerminalRun::LookAt(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(terminal_.get()), {row, column}, &cell);
  return {ColourNumber(cell.fg), ColourNumber(cell.bg), cell.attrs.bold != 0, cell.attrs.reverse != 0};
}

bool TerminalRun::TakeInOutput() {
  std::array<pollfd, 2> watched{{{pty_.Near(), POLLIN, 0}, {process_->EndedDescriptor(), POLLIN, 0}}};
  // Wakes for output or for the program's end, and otherwise after the interval, so that
  // conditions on files and the like are tried again.
  poll(watched.data(), watched.size(), kLookAgainMs);
  const std::string bytes = pty_.Receive();
  received_ += bytes;
  vterm_input_write(terminal_.get(), bytes.data(), bytes.size());
  // The end was noted before the output was read. Had the program ended in between, this still
  // says true, and the next call fetches whatever was left.
  return watched[1].revents == 0;
}

}  // namespace kv::test

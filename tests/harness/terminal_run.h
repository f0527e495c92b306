// A built program on a terminal, whose screen is read back through libvterm.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/harness/process.h"
#include "tests/harness/pty.h"

struct VTerm;

namespace kv::test {

// What a terminal sends for its keys.
namespace Tty {
inline const std::string Up = "\033OA", Down = "\033OB", Right = "\033OC", Left = "\033OD";
inline const std::string Home = "\033OH", End = "\033OF", PgUp = "\033[5~", PgDn = "\033[6~";
inline const std::string Insert = "\033[2~", Delete = "\033[3~", Escape = "\033";
inline const std::string F1 = "\033OP", F2 = "\033OQ", F3 = "\033OR", F4 = "\033OS";
inline const std::string F5 = "\033[15~", F6 = "\033[17~";
}  // namespace Tty

struct TerminalSetup {
  int rows = 25;
  int columns = 80;
  std::optional<std::string> script{};  // keys on standard input, with REDIRECT
};

// Colours are numbered as terminals number them (3 yellow, 4 blue, 7 white); -1 is the terminal's own.
struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;

  bool operator==(const Look&) const = default;
};

// Rows and columns count from 0, and texts are UTF-8. A wait that runs out of patience, or outlasts the
// program, throws an exception that shows the screen.
class TerminalRun {
 public:
  explicit TerminalRun(const Launch& launch, const TerminalSetup& setup = {});

  void Send(std::string_view keys) { pty_.Send(keys); }

  void WaitFor(std::string_view text);
  void WaitUntilGone(std::string_view text);
  void WaitUntil(const std::function<bool()>& condition, std::string_view what = "the condition");

  // Waits for a prompt and types the answer.
  void Answer(std::string_view prompt, std::string_view keys);

  Ending WaitForExit();

  // As of the last wait. Rows lack their trailing blanks.
  std::string Row(int row) const;
  std::string Screen() const;
  Look LookAt(int column, int row) const;

  // Every byte that the terminal has been sent.
  const std::string& Received() const { return received_; }

  Pty& Line() { return pty_; }
  Process& Program() { return *process_; }

 private:
  // False once the program has ended and all its output has been taken in.
  bool TakeInOutput();

  TerminalSetup setup_;
  Pty pty_;
  std::unique_ptr<VTerm, void (*)(VTerm*)> terminal_;
  std::string received_;
  std::unique_ptr<Process> process_;
};

}  // namespace kv::test

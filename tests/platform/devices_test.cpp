/*
 * Tests the platform's devices against real system objects: memory files, pseudo-terminals, shell
 * commands and a replaced process. Printer jobs go to the target named by KV_PRN, and their
 * results are compared as numeric I/O codes. The terminal cases compare the line's settings
 * before, during and after a job, read through the test's own hold on the line.
 */
#include <sys/ioctl.h>

#include <algorithm>

#include "platform/curses_terminal.h"
#include "platform/key_script.h"
#include "tests/harness/process.h"
#include "tests/harness/pty.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

TEST(KeyScript, ReadsLineEndsAsEnterAndScanCodesAsExtendedKeys) {
  // CR LF makes one Enter, and a lone CR or LF makes one each, hence four. A zero byte takes the
  // next byte as a scan code, even a line feed: 0x48 becomes 0x4800 and 0x0A becomes 0x0A00. The s
  // suffix keeps the zero bytes, at which a plain literal would end.
  const Descriptor input = MemoryFile("a\r\n\n\r\r\0\x48\0\n"s);
  KeyScript script(input.Get());
  std::vector<int> words;
  while (const auto key = script.Next()) words.push_back(key->value);
  EXPECT_THAT(words, ElementsAre('a', 13, 13, 13, 13, 0x4800, 0x0A00));
  EXPECT_TRUE(script.Ended());
}

TEST(CursesTerminal, AShortTerminalLosesARowThatIsNotInUse) {
  Display display;
  // The last row goes if it is blank, else the one above it. Text in row 24 and the cursor in row
  // 23 make both count as used, which leaves the top row.
  EXPECT_EQ(RowToHide(display), 24);
  display.rows[24][0].character = 'x';
  EXPECT_EQ(RowToHide(display), 23);
  display.cursor_row = 23;
  EXPECT_EQ(RowToHide(display), 0);
}

TEST(HostPrinter, AppendsToAFileOrHandsEachJobToACommand) {
  Rig rig;
  const std::string path = rig.disk.PrinterPath();
  // Gives the code of the first step that fails, or 0 when the job has been started, written and
  // finished.
  const auto print = [](const std::string& target) {
    Io<std::unique_ptr<Output>> job = HostPrinter({{}, {{"KV_PRN", target}}}).StartJob();
    if (!job) return IOCheck(job);
    const Io<std::size_t> written = (*job)->WriteSome("job\f");
    return written ? IOCheck((*job)->Finish()) : IOCheck(written);
  };
  // The order matters, as three targets append to the same file: two plain jobs, then one in
  // capitals. /dev/full opens but refuses the data, which gives 160, while a path that cannot be
  // opened gives 152.
  for (const auto& [target, result] : {std::pair{path, 0},
                                       {path, 0},
                                       {"|tr a-z A-Z >>" + path, 0},
                                       {"|exit 1", 160},
                                       {"/dev/full", 160},
                                       {"/no/such/printer", 152}})
    EXPECT_EQ(print(target), result) << target;
  EXPECT_EQ(rig.disk.Printed(), "job\fjob\fJOB\f");
}

TEST(HostPrinter, DrivesATerminalDeviceRawForTheJobAndPutsItsSettingsBackAfter) {
  const Pty line;
  const termios before = line.Modes();
  HostPrinter printer({{}, {{"KV_PRN", line.Path()}}});
  // A job that is let go unfinished stands for one that failed, or that the program's end cut short.
  for (const bool finished : {true, false}) {
    {
      // The job must go out of scope before the settings are compared, since for an unfinished one
      // its destructor is what puts them back.
      const std::unique_ptr<Output> job = *printer.StartJob();
      const termios during = line.Modes();
      // With OPOST on, the line could turn LF into CR LF and change the job's bytes. IXON is left
      // as it was, so XON/XOFF flow control does not change.
      EXPECT_EQ(during.c_oflag & OPOST, 0U);
      EXPECT_EQ(during.c_iflag & IXON, before.c_iflag & IXON);
      EXPECT_EQ(*job->WriteSome("a\r\nb"), 4U);
      if (finished) {
        EXPECT_TRUE(job->Finish());
      }
    }
    EXPECT_EQ(line.Receive(4), "a\r\nb");
    const termios after = line.Modes();
    EXPECT_EQ(std::tie(after.c_iflag, after.c_oflag, after.c_cflag, after.c_lflag),
              std::tie(before.c_iflag, before.c_oflag, before.c_cflag, before.c_lflag));
    EXPECT_TRUE(std::ranges::equal(after.c_cc, before.c_cc));
  }
}

// A line whose settings are partly locked says yes to the rest. Bytes sent through its cooked modes would
// reach the printer changed, so such a line is a printer that is not ready, and it is left as it was.
TEST(HostPrinter, RefusesATerminalDeviceThatStaysCookedInPart) {
  const Pty line;
  const termios before = line.Modes();
  termios locked{};
  // A set bit in this mask locks the same flag of the line. Here these are the local flags, among
  // them ICANON and ECHO, which raw mode has to clear.
  locked.c_lflag = ~tcflag_t{0};
  if (ioctl(line.Near(), TIOCSLCKTRMIOS, &locked) != 0) GTEST_SKIP() << "locking a line needs CAP_SYS_ADMIN";
  HostPrinter printer({{}, {{"KV_PRN", line.Path()}}});
  EXPECT_EQ(IOCheck(printer.StartJob()), 152);
  // The refusal comes before any byte has gone out.
  EXPECT_EQ(line.Receive(), "");
  const termios after = line.Modes();
  EXPECT_EQ(std::tie(after.c_iflag, after.c_oflag, after.c_cflag, after.c_lflag),
            std::tie(before.c_iflag, before.c_oflag, before.c_cflag, before.c_lflag));
}

TEST(HostLauncher, BecomesTheProgramOrSaysWhyNot) {
  Rig rig;
  rig.disk.Write(R"(C:\NEXT.EXE)", "MZ a DOS program");
  // The script exits with 7 only if both arguments arrive whole; a shell in between would split
  // the second at its semicolon.
  rig.disk.Write(R"(C:\next)", "#!/bin/sh\n[ \"$1 $2\" = '/1 a;b' ] && exit 7\n");
  rig.disk.Write(R"(C:\SHORT.EXE)", "#");
  // Without the execute permission the system would not start the script.
  std::filesystem::permissions(rig.disk.HostPath(R"(C:\next)"), std::filesystem::perms::owner_all);
  HostLauncher launcher(rig.environment, rig.drives, rig.terminal, rig.events);
  EXPECT_EQ(launcher.Replace("NONE.EXE", {}), IoError::FileNotFound);
  // The file exists but holds a single byte, which is reported as a read fault and not as a
  // missing file.
  EXPECT_EQ(launcher.Replace("SHORT.EXE", {}), IoError::ReadFault);
  // NEXT.EXE holds a DOS program, so the host's own "next" beside it runs instead. Success
  // replaces the calling process, so the call is made in a child whose exit code shows the result.
  EXPECT_EXIT(launcher.Replace("NEXT.EXE", {"/1", "a;b"}), testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace kv::test

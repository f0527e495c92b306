// What every program does with its terminal, its script and its signals, shown on SYSEDIT.
#include <csignal>

#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

class TerminalTest : public testing::Test {
 protected:
  const TempInstallation disk_;
  // Has to stay below disk_: members are initialised in the order they are declared, and this
  // launch is built from that one.
  const Launch sysedit_ = Launch::Of(disk_, "sysedit");
};

TEST_F(TerminalTest, DrawsInColourOrMono) {
  const auto expect_looks = [](const Launch& launch, Look plain, Look hot) {
    TerminalRun run(launch);
    run.WaitFor("Tab for next page");
    EXPECT_EQ(run.Row(2), " A) Company name: Halvorsen Plumbing & Heating");
    EXPECT_EQ(run.LookAt(0, 16), plain);
    EXPECT_EQ(run.LookAt(8, 16), hot);
  };
  expect_looks(sysedit_, {7, 4, true}, {3, 4, true});
  expect_looks(sysedit_.With("TERM", "vt100"), {}, {.bold = true});
  // Comes last because it changes the installation itself: the launch that drew in colour above
  // must now match the vt100 one, with its TERM left alone.
  disk_.Configure("MONO=yes");
  expect_looks(sysedit_, {}, {.bold = true});
}

TEST_F(TerminalTest, BytesFromFilesAreDrawnAsGlyphs) {
  // Sent raw, ESC [2J would clear the terminal and the last two bytes would join into one UTF-8
  // letter. Each byte has to become a glyph of its own: ←, ─ and ¢, or <, - and c when LANG is C.
  disk_.ChangeSys([](SysInfoRec& record) { record.Set(SysInfoRec::CompanyName, "\033[2J\xC4\x9B"); });
  TerminalRun(sysedit_).WaitFor("Company name: ←[2J─¢");
  TerminalRun(sysedit_.With("LANG", "C")).WaitFor("Company name: <[2J-c");
  // " A) Company name: " fills 18 of the 20 columns, which leaves room for two glyphs on that row.
  TerminalRun(sysedit_, {.rows = 5, .columns = 20}).WaitFor("Company name: ←[");
  EXPECT_THAT(RunScripted(sysedit_, "q").output, HasSubstr("\n A) Company name: ←[2J─¢\n B) BidNum: 42\n"));
}

TEST_F(TerminalTest, EveryWayOutPutsTheTerminalBackAndLeavesTheScreenReadable) {
  for (const auto& [keys, signal, exit_code] : {std::tuple{"\032\023\034\033[1;5Aq", 0, 0},
                                                {"\003", 0, 130},
                                                {"", SIGTERM, 143},
                                                {"", SIGHUP, 129}}) {
    TerminalRun run(sysedit_);
    run.Answer("Tab for next page", keys);
    if (signal != 0) run.Program().Signal(signal);
    EXPECT_EQ(run.WaitForExit().exit_code, exit_code);
    EXPECT_THAT(run.Screen(), HasSubstr("BidNum: 42"));
    EXPECT_EQ(run.LookAt(0, 0), Look());
    EXPECT_EQ(run.Line().Modes().c_lflag, Pty().Modes().c_lflag);
  }
}

TEST_F(TerminalTest, TheNumericKeypadTypesItsCharacters) {
  for (const char* terminal : {"xterm", "vt100", "screen"}) {
    TerminalRun run(sysedit_.With("TERM", terminal));
    // After the e come the keypad's application-mode sequences for 1, /, 0, 9 and Enter, hence
    // 1/09.
    run.Answer("Tab for next page", "e\033Oq\033Oo\033Op\033Oy\033OM");
    run.WaitFor("BidDate: 1/09\n");
  }
}

TEST_F(TerminalTest, AChangeOfSizeDoesNotHideAFailingPrintCommand) {
  // The shell's parent gets 2000 size-change signals while the command still runs; none may make
  // it lose the exit status 1.
  TerminalRun run(sysedit_.With("KV_PRN", "|for i in $(seq 2000); do kill -WINCH $PPID; done; exit 1"));
  run.Answer("Tab for next page", "\te");
  run.WaitFor("Zudariv: Error with printer.");
}

TEST_F(TerminalTest, ALostTerminalEndsTheProgram) {
  TerminalRun run(sysedit_);
  run.WaitFor("Tab for next page");
  run.Line().HangUp();
  EXPECT_EQ(run.Program().Wait().exit_code, 129);
}

TEST_F(TerminalTest, WhenTheScriptRunsOutKeysComeFromTheTerminalIfThereIsOne) {
  TerminalRun run(sysedit_, {.script = "\t"});
  run.Answer("Master Backup", "q");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);

  // With no terminal behind the script nothing can supply a q, so the run has to fail with one
  // line of error text instead of waiting.
  const ScriptedRun alone = RunScripted(sysedit_, "\t");
  EXPECT_EQ(alone.exit_code, 74);
  EXPECT_THAT(alone.output, testing::StartsWith("REDIRECT input is enabled\n"));
  EXPECT_EQ(std::ranges::count(alone.errors, '\n'), 1);
}

// However long a run of them, from a script, a macro or a held key: one answer ends the question.
TEST_F(TerminalTest, SuiteKeysAtThePrintScreenQuestionNeverNestIt) {
  std::string keys = Repeat('\020', 50000);
  // Adds 3000 keys to the 50000. If each opened a question inside the last, the single n would
  // close just one and q would not quit.
  for (int i = 0; i < 1000; ++i) keys += Extended(Scan::F1) + Extended(Scan::F2) + "\020";
  const ScriptedRun run = RunScripted(sysedit_, keys + "nq");
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("Do you wish to print a copy of your screen? (Y or N) "));
}

TEST_F(TerminalTest, WithoutTheProductVariableTheFatalBoxSaysSo) {
  const ScriptedRun run = RunScripted(sysedit_.With("KV", ""), " ");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_THAT(run.output,
              HasSubstr("KVTTXT: Unable to find KV in DOS environment\nType <space> to continue"));
}

}  // namespace
}  // namespace kv::test

/*
 * Starts the real CUSTOMIZ on a terminal and works it from the keyboard, a scripted digitizer
 * tablet or a scripted pad, then checks the screen, the saved files and what the tablet was sent.
 * The launch helpers combine: one sets up the installation and tablet, another changes the path
 * the program is started from. Touches and pen taps go out only once the expected prompt is on the
 * screen, which keeps the two sides in step.
 */
#include <gmock/gmock.h>

#include "kit/strings.h"
#include "sample/menus.h"
#include "sample/notepad.h"
#include "tests/harness/scripted_pad.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/harness/temp_installation.h"
#include "tests/harness/terminal_run.h"

namespace kv::test {
namespace {

using namespace sample;
using testing::HasSubstr;

const std::string kMenu = "Select Option:";

// The real program, on a terminal.
struct CustomizRun : testing::Test {
  Launch Program() const { return Launch::Of(disk, "customiz"); }

  // Changes the installation on disk as well as the launch, so it has to be called before the
  // program starts.
  Launch WithDigitizer() const {
    disk.SetToggle(Toggle::NoDigitizer, false);
    disk.SetToggle(Toggle::PipingMenus, true);
    disk.ChangeSys([](SysInfoRec& sys) {
      // Touch works out its positions from this same origin, 600 by 60, so the two must change
      // together.
      sys.Set(SysInfoRec::MenX, 600);
      sys.Set(SysInfoRec::MenY, 60);
    });
    return Program().With("KV_COM1", tablet.Path());
  }

  // Started from a path that holds WXLT.
  Launch FromWxlt(Launch launch) const {
    // Creating the link fails if it already exists, so a test calls this once and uses the launch
    // again.
    const std::filesystem::path link = disk.Root() / "WXLT-customiz";
    std::filesystem::create_symlink(ProgramPath("customiz"), link);
    launch.command = {link};
    return launch;
  }

  // The middle of a box. Rows count from the top.
  void Touch(int row, int column) const {
    // Boxes are 75 wide and 50 high, and heights grow upwards, which is why the row is taken from
    // 7. Row 1, column 1 is at 600 + 75 - 37 = 638 and 60 + 300 - 25 = 335, sent as "10638  0335 "
    // and a carriage return.
    const auto digits = [](int number) { return PadLeft(IntToStr(number), 4, '0'); };
    tablet.Send(Concat('1', digits(600 + column * 75 - 37), "  ", digits(60 + (7 - row) * 50 - 25), " \r"));
  }

  TempInstallation disk{WriteSample};
  ScriptedTablet tablet;
};

TEST_F(CustomizRun, NotePadFillsTheTerminalAndPutsTheScreenBack) {
  for (const int rows : {25, 24}) {
    disk.Write(kNoteFile, "bid");
    TerminalRun run(Program(), {.rows = rows});
    run.Answer(kMenu, "e");
    // Waits for this corner of the box so that the screen kept for comparison is not a half-drawn
    // one.
    run.WaitFor("─┘");
    const std::string screen = run.Screen();
    const Look hot_letter = run.LookAt(11, 13);

    run.Send(Tty::F2 + " today" + Tty::Home + Tty::Delete + "B");
    run.WaitFor("Bid today");
    run.WaitUntil([&] { return Contains(run.Row(rows - 1), "F1-Help, F2-Save & Quit,"); });
    run.Send(Tty::F2);
    run.WaitUntil([&] { return run.Screen() == screen; });
    EXPECT_EQ(run.LookAt(11, 13), hot_letter);
    EXPECT_EQ(disk.Read(kNoteFile), "Bid today");
    run.Send("qq");
    EXPECT_EQ(run.WaitForExit().exit_code, 0);
  }
}

TEST_F(CustomizRun, IsWorkedByTouchingTheTapChart) {
  // A touched box acts as the keys written in it, so column 1 offers 4, Y, E, 2, ~ and Q from the
  // top. While the chart is being edited, a touch names the box to change instead, here the one
  // holding "old".
  disk.Write(kDataDir + "PMI.TXT", TapChartFile({{"4", "Y", "E", "2", "~", "Q"}, {"", "old"}}));
  TerminalRun run(WithDigitizer());
  const auto touch_at = [&](std::string_view prompt, int row, int column) {
    run.WaitFor(prompt);
    Touch(row, column);
  };
  touch_at(kMenu, 1, 1);
  touch_at("Do you still want", 2, 1);
  touch_at("Pipe Cuts.   (No)", 3, 1);
  touch_at("(Q to quit)", 4, 1);
  touch_at("touch TapChart box", 2, 2);
  run.Answer("row = 2, col = 2 : old", "new\rS");
  touch_at("Save Completed", 6, 1);
  touch_at(kMenu, 6, 1);
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(disk.Read(kDataDir + "PMI.TXT"), HasSubstr("\r\nY          new        "));
}

TEST_F(CustomizRun, AMetricBidStartsWithTheMetricMenuOnlyWhereMetricIsAllowed) {
  disk.Write(kDataDir + "PMI.TXT", TapChartFile({{"4"}}));
  disk.Write(kDataDir + "PMM.TXT", TapChartFile({{"5"}}));
  disk.Write(kBidDir + "TO0042.ITM", "OK  M" + std::string(33, '\0'));
  // The same touch gives 5 from PMM.TXT and 4 from PMI.TXT, so the prompt that follows tells which
  // menu was loaded.
  for (const auto& [allowed, shown] : {std::pair{true, "the FES"}, {false, "generating automatic"}}) {
    disk.SetToggle(Toggle::MetricAllowed, allowed);
    TerminalRun run(WithDigitizer());
    run.WaitFor(kMenu);
    Touch(1, 1);
    run.Answer(shown, "NQ");
    EXPECT_EQ(run.WaitForExit().exit_code, 0);
  }
}

TEST_F(CustomizRun, IsWorkedByThePad) {
  disk.SetToggle(Toggle::PadInUse, true);
  disk.SetToggle(Toggle::PipingMenus, true);
  // One box may hold several keys: A13 both picks option 4 and answers its question with Y.
  disk.Write(kDataDir + "PMI.PAD", PadFile({{"A13", "4Y"}, {"B13", "E"}, {"C1", " "}, {"D5", "Q"}}));
  const ScriptedPad pad(disk.Root());
  TerminalRun run(Program().With("KV_PAD", pad.Path()));
  for (const auto& [prompt, box] : {std::pair<std::string, const char*>{kMenu, "A13"},
                                    {"Pipe Cuts.   (No)", "B13"},
                                    {"Type <space> to continue", "C1"},
                                    {kMenu, "D5"}}) {
    run.WaitFor(prompt);
    pad.Send(Pen::Tap(box));
  }
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(run.Received(), HasSubstr("Korlet"));
}

TEST_F(CustomizRun, StartedFromWxltItLeavesTheDigitizerUntilOptionE) {
  const Launch launch = FromWxlt(WithDigitizer());
  EXPECT_EQ(RunScripted(launch, "Q").exit_code, 0);
  EXPECT_EQ(tablet.Heard(), "");
  EXPECT_EQ(RunScripted(launch, "EQQ").exit_code, 0);
  EXPECT_THAT(tablet.Heard(), HasSubstr("RS"));
}

// There option E is the digitizer's first start, and the installation says that it has none.
TEST_F(CustomizRun, OptionEWorksFromTheKeyboardWithoutADigitizer) {
  disk.SetToggle(Toggle::PipingMenus, true);
  disk.Write(kDataDir + "PMI.TXT", TapChartFile({{"old"}}));
  // The keys do what the touches do elsewhere: 2 starts the change, 1 and 1 give the row and
  // column, then come the new text, S to save and Q twice to leave.
  EXPECT_EQ(RunScripted(FromWxlt(Program().With("KV_COM1", tablet.Path())), "E21\r1\rnew\rSQQ").exit_code, 0);
  EXPECT_EQ(tablet.Heard(), "");
  EXPECT_THAT(disk.Read(kDataDir + "PMI.TXT"), HasSubstr("\r\nnew        "));
}

}  // namespace
}  // namespace kv::test

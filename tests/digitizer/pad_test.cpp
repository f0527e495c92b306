/*
 * Feeds pen and key presses to a pad whose boxes hold recorded keys, and checks the keys, bells,
 * screen rows, message boxes, printouts and files that result. Within a test the disk carries over
 * from one KeysAfter call to the next, so the order of the calls matters. An action such as Menu
 * runs once the digitizer has started and takes its answers from the first steps. The last test
 * starts the driver itself, with a pad that refuses one call.
 */
#include "tests/digitizer/pen_rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using testing::StartsWith;

const std::string kPadFile = sample::kDataDir + "PMI.PAD";
// The s suffix keeps the zero bytes; without it the string would end at the first one.
const std::string kMarkOnly = "\x87\x10\x00\x04\xD0\x07\x01\x00 \x00\xFF\xFF\x09Version A"s;
const std::string kInitError = "Error initializing Korlet.";

Step Tap(std::string_view box) { return OnPad(Pen::Tap(box)); }

void Menu(Services& /*s*/, PenInput& pen) { pen.kv_mouse.PadMenu(); }

struct PadTest : testing::Test, PenRig {
  using PenRig::Run;

  PadTest() {
    disk.SetToggle(Toggle::PadInUse, true);
    // Nothing of the serial digitizer is needed.
    environment.variables.erase("KV_COM1");
    disk.Remove(sample::kDataDir + "PMI.TXT");
    disk.Write(kPadFile, sample::PadFile({{"A13", "one\r"}, {"T13", "two"}, {"B1", "3"}, {"T1", "dead"}}));
  }
};

// The edges pin the grid: 4420 units across and 2873 down make 20 columns by 13 rows of 221 units.
// B therefore starts at x = 55 + 221 = 276, and y = 220 is the last that belongs to row 13. Row
// numbers fall as y grows.
TEST(PadBox, CoversTheGridAndNothingElse) {
  for (const auto& [place, name] : std::vector<std::pair<PadPoint, std::string>>{{{54, 0}, ""},
                                                                                 {{55, 0}, "A13"},
                                                                                 {{276, 220}, "B13"},
                                                                                 {{4474, 2872}, "T1"},
                                                                                 {{4475, 0}, ""},
                                                                                 {{55, 2873}, ""},
                                                                                 {{55, -1}, ""}})
    EXPECT_EQ(PadBox::At(place) ? PadBox::At(place)->Name() : "", name) << place.x << ' ' << place.y;
}

TEST_F(PadTest, EachPressPlaysItsMacroWholeAndOnce) {
  // The pen comes down in A13 and is dragged to x = 4400, which lies in T13, before it lifts. Only
  // the box where it came down plays.
  const std::string held = Pen::Down({100, 100}) + Pen::Move({110, 100}) + Pen::Move({4400, 100}) + Pen::Up();
  EXPECT_EQ(KeysAfter({OnPad(held), Typed("k"), Tap("C5"), Tap("T1"), Tap("B1")}), "one\rk3");
  EXPECT_EQ(terminal.bells, 3);

  disk.Configure("PADCOUNT=0");
  // Both presses come in before the first key is read, so the second macro has to wait behind the
  // first without cutting it short or getting lost.
  const auto press_while_busy = [this](Services&, PenInput&) {
    korlet.Send(Pen::Tap("A13") + Pen::Tap("T13") + Pen::Move({300, 2800}));
    while (korlet.HasUnread()) events.Poll();
  };
  EXPECT_EQ(KeysAfter({}, press_while_busy), "one\rtwo");
  EXPECT_EQ(terminal.bells, 0);
}

TEST_F(PadTest, TheCountFunctionTypesTheNumberOfPresses) {
  for (const int presses : {0, 3, 29, 30, 61}) {
    std::string taps;
    for (int i = 0; i < presses; ++i) taps += Pen::Tap("A13");
    const auto write_under_box = [](Services& s, PenInput&) { s.screen.LineMsg(Repeat('.', 60), 10); };
    EXPECT_EQ(
        KeysAfter({OnPad(Pen::CountButton() + taps + Pen::CountButton() + Pen::Tap("B1"))}, write_under_box),
        Concat(presses, "\r3"));
    // The box is 34 wide, so 19 dots stay visible on its left and 7 on its right: 19 + 34 + 7 =
    // 60. All 60 must be back once the count has ended.
    EXPECT_TRUE(Showed(Repeat('.', 19) + "\xB3       Korlet Counting...       \xB3.......", 10));
    EXPECT_EQ(Row(10), Repeat('.', 60));
  }
}

TEST_F(PadTest, AKeyAbandonsTheCount) {
  EXPECT_EQ(KeysAfter({OnPad(Pen::CountButton()), Tap("A13"), Typed("k"), Tap("B1")}), "k3");
  EXPECT_EQ(Row(10), "");
}

TEST_F(PadTest, ABoxIsRecordedBetweenTwoTouchesAndSavedByAThird) {
  disk.Write(kPadFile, sample::PadFile({{"B13", "z"}}));
  // Keys still reach the program while they are recorded, which gives the first "az"; the z comes
  // from B13's macro. The touches of C12 start, end, save and then play the recording, which gives
  // the second "az".
  EXPECT_EQ(
      KeysAfter({Typed("d"), Tap("C12"), Typed("a"), Tap("B13"), Tap("C12"), Tap("C12"), Tap("C12")}, Menu),
      "azaz");
  EXPECT_TRUE(Showed("Touch the box to record, then touch it again when done recording."));
  EXPECT_TRUE(Showed("Record:  Box: C12"));
  EXPECT_TRUE(Showed("Do you want to save this new definition in menu box C12? Yes,No"));
  EXPECT_EQ(Row(23), "");
  // The a is written \x61 because a hex escape takes in every hex digit that follows it: "\x00a"
  // would be a single byte. The z needs no such care.
  EXPECT_EQ(disk.Read(kPadFile),
            kMarkOnly + "\x02\x00\x01\x00z\x00\xFF\xFF\x00"s + "\x17\x00\x02\x00\x61\x00z\x00\xFF\xFF\x00"s);
}

TEST_F(PadTest, AnEmptyRecordingDeletesTheBox) {
  disk.Write(kPadFile, sample::PadFile({{"B13", "z"}}));
  EXPECT_EQ(KeysAfter({Typed("d"), Tap("B13"), Tap("B13"), Typed("y"), Tap("B13")}, Menu), "");
  EXPECT_TRUE(Showed("You've defined an empty box. Do you want to save it as menu box B13? Yes,No"));
  EXPECT_EQ(disk.Read(kPadFile), kMarkOnly);
}

TEST_F(PadTest, ARecordingThatIsNotSavedLeavesTheFile) {
  const std::string before = disk.Read(kPadFile);
  // Keys typed where a touch is expected are dropped, T1 cannot be recorded, and the answer n
  // discards the recording, so B1 keeps its old 3.
  EXPECT_EQ(KeysAfter({Typed("d"), Typed("xx"), Tap("B1")}, Menu), "3");
  EXPECT_EQ(KeysAfter({Typed("d"), Tap("T1"), Tap("B1")}, Menu), "3");
  EXPECT_EQ(KeysAfter({Typed("d"), Tap("B1"), Typed("a"), Tap("B1"), Typed("n"), Tap("B1")}, Menu), "a3");

  KeysAfter({Typed("d"), Tap("B1"), Typed(Repeat('a', 1000)), Tap("B1"), Typed(" ")}, Menu);
  EXPECT_THAT(Boxes(),
              ElementsAre("Sorry, you exceeded the maximum (1000) number of keystrokes you can define"));

  // Here the answer is y but the write fails. The comparison at the end covers every run of this
  // test, since the file was read ahead of the first.
  files.Fail(FileStep::Write, "PMI.PAD");
  KeysAfter({Typed("d"), Tap("B1"), Typed("a"), Tap("B1"), Typed("y"), Typed(" ")}, Menu);
  EXPECT_THAT(Boxes(), ElementsAre("KvMouse: Error writing " + kPadFile));
  EXPECT_EQ(disk.Read(kPadFile), before);
}

TEST_F(PadTest, OrientingBeepsOnTheCrossHairsAndPlaysNothing) {
  disk.Configure("PADFREQ=0");
  const std::string search = Pen::Move({301, 2627}) + Pen::Move({302, 2652}) + Pen::Move({4284, 2682});
  // The click falls in B1, which spans x 276 to 496 and y 2652 to 2872, yet its 3 is not played:
  // the click ends the search instead.
  const std::string click = Pen::Down({350, 2800}) + Pen::Move({351, 2800}) + Pen::Up();
  EXPECT_EQ(KeysAfter({Typed("o"), OnPad(search), OnPad(click), Tap("T13")}, Menu), "two");
  EXPECT_TRUE(Showed("Locate the cross-hairs. When done, click the pen or press any key"));
  EXPECT_EQ(terminal.bells, 2);

  // The first call returns with the recording of B1 still open, so the second meets the menu in
  // that state.
  KeysAfter({Typed("d"), Tap("B1"), Typed("o"), Typed(" ")}, [](Services& s, PenInput& pen) {
    Menu(s, pen);
    Menu(s, pen);
  });
  EXPECT_THAT(Boxes(), ElementsAre("KvMouse: You can not orient the menu while recording."));
}

TEST_F(PadTest, ThePrintoutListsTheBoxesColumnByColumn) {
  KeysAfter({Typed("p"), Typed("c")}, Menu);
  EXPECT_EQ(printer.jobs, 0);
  KeysAfter({Typed("p"), Typed("n")}, Menu);
  EXPECT_EQ(
      std::exchange(printer.printed, ""),
      "Col   Row  Key \r\nA     13   one<Enter>\r\nB     1    3\r\nT     1    dead\r\nT     13   two\r\n\f");
  KeysAfter({Typed("p"), Typed("y")}, Menu);
  EXPECT_THAT(printer.printed, StartsWith("Col   Row  Key \r\nA     1    <Empty>\r\nA     2    <Empty>\r\n"));
  // One heading and 20 columns of 13 boxes: 1 + 260 lines.
  EXPECT_EQ(std::ranges::count(printer.printed, '\n'), 261);
}

TEST_F(PadTest, TheMenuIsBackedUpAndRestored) {
  KeysAfter({Typed("r"), Typed(kEnter), Typed(" ")}, Menu);
  EXPECT_THAT(Boxes(), ElementsAre(R"(File Not Found: A:\PMI.PAD)"));
  KeysAfter({Typed("b"), Typed(kEscape)}, Menu);
  EXPECT_FALSE(disk.Exists(R"(A:\PMI.PAD)"));
  KeysAfter({Typed("b"), Typed(kEnter), Typed(" ")}, Menu);
  EXPECT_EQ(disk.Read(R"(A:\PMI.PAD)"), disk.Read(kPadFile));

  // With the file emptied first, T13 has no macro when the program starts, so its "two" proves
  // that a restore also reloads the boxes.
  disk.Write(kPadFile, kMarkOnly);
  EXPECT_EQ(KeysAfter({Typed("r"), Typed(kEnter), Typed(" "), Tap("T13")}, Menu), "two");
  EXPECT_THAT(Boxes(), ElementsAre("Copy complete"));
}

TEST_F(PadTest, ReadDMenuLoadsAnotherPadFile) {
  disk.Write(sample::kDataDir + "DMI.PAD", sample::PadFile({{"B1", "drain"}}));
  const auto read_menus = [](Services& s, PenInput& pen) {
    pen.dg.ReadDMenu(DgMode::DwvMetric, s.keys.SourceReports());
    pen.dg.ReadDMenu(DgMode::DwvImperial, s.keys.SourceReports());
  };
  EXPECT_EQ(KeysAfter({Typed(" "), Tap("B1"), Tap("A13")}, read_menus), "drain");
  EXPECT_THAT(Boxes(), ElementsAre(R"(Unable to read C:\XB\DATA\DMM.PAD)"));
}

TEST_F(PadTest, AFaultyPadFileLeavesThePadOff) {
  // The octal escape in "\001B" ends after three digits, whereas "\x01B" would swallow the B.
  for (const auto& [file, message] : std::vector<std::pair<std::string, std::string>>{
           {"text", "Unable to read " + kPadFile},
           {kMarkOnly.substr(0, 4), kPadFile + " missing version info."},
           {kMarkOnly.substr(0, 12) + "\001B", "Wrong file " + kPadFile + ". Expected Version A but found B"},
       }) {
    disk.Write(kPadFile, file);
    EXPECT_EQ(KeysAfter({Typed(" "), Typed(" "), Typed(" "), Tap("A13"), Typed("k")}, Menu), "k");
    EXPECT_THAT(Boxes(),
                ElementsAre("KvMouse: " + message, kInitError, "You must have a working Korlet to do that"));
  }
}

TEST_F(PadTest, AMissingPadIsReportedOnce) {
  // KeysAfter has already started the digitizer once, so the action is a second start, which must
  // bring no second box.
  const auto expect_box = [this](const std::string& message) {
    KeysAfter({Typed(" ")},
              [this](Services& s, PenInput& pen) { pen.dg.StartDg(s.keys.SourceReports(), start); });
    EXPECT_THAT(Boxes(), ElementsAre(message));
  };
  korlet.Unplug();
  expect_box("Unable to find your Korlet on port");
  disk.Configure("PADPORT=");
  expect_box("Unable to find your Korlet on port 1");
  environment.variables.erase("KV_PAD");
  expect_box("Unable to find your Korlet TSR.");
}

// Refuses the one call whose failure has this message.
struct RefusingPad : HostPad {
  using HostPad::HostPad;
  // The calls that are not refused succeed without running HostPad's own version, so the start
  // gets as far as the chosen one.
  bool RegisterHandler(Handler) override { return message != "Unable to find Tablet driver"; }
  bool SelectMode() override { return message != "Mode select failed"; }
  bool Reset() override { return message != "DOS Mouse driver not found."; }
  bool MousePresent() const override { return message != "No mouse found"; }

  std::string message;
};

TEST_F(PadTest, EachRefusalOfTheDriverHasItsMessage) {
  RefusingPad driver(environment, events);
  for (const char* message : {"Unable to find Tablet driver", "Mode select failed",
                              "DOS Mouse driver not found.", "No mouse found"}) {
    driver.message = message;
    Run(" ", [&](Services& s) {
      MacroEngine macros(s.vec_slots, s.console, s.memory);
      Dg dg(s);
      EXPECT_FALSE(KvMouse(s, driver, macros, dg).StartPadDriver({.file = kPadFile}));
    });
    EXPECT_THAT(Boxes(), ElementsAre("KvMouse: " + driver.message));
  }
}

}  // namespace
}  // namespace kv::test

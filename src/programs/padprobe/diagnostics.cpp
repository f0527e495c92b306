/*
 * Runs the controller and grid tests in a fixed order, printing each result as it arrives, and
 * then gives one verdict. TestRun asks the queries and gathers what the verdict needs in Results;
 * a missing answer is noted but does not stop the later tests. RunDiagnostics then takes the first
 * case that applies: failed communication, failed memory, a faulty grid, or a pass. For a faulty
 * grid, GridReport may also show a map of the wires of both axes.
 */
#include "programs/padprobe/diagnostics.h"

#include "platform/stop.h"
#include "programs/padprobe/queries.h"
#include "programs/padprobe/tablet_setup.h"

namespace kv::padprobe {
namespace {

constexpr std::string_view kReturn = "Press any key to return to Diagnostics Menu.";

// The defaults are not verdicts. Wires that were never read have an empty list, which AxisPasses
// takes for a pass, and ram_passed stays false without an answer, so `communicated` has to be
// checked before the others.
struct Results {
  bool communicated = true;
  bool ram_passed = false;
  Wires x;
  Wires y;
};

void ShowTitle(ProbeScreen& screen) {
  screen.Clear();
  screen.WriteAt(27, 2, "Brevane Diagnostic Tests");
}

void ShowInstructions(ProbeScreen& screen) {
  ShowTitle(screen);
  screen.WriteLines(1, 10,
                    {"     To provide an accurate result the transducer must be in the active",
                     "  area.  In the event the grid diagnostic test fails, move the transducer",
                     "  to another location and re-run the execute diagnostics option on the",
                     "  menu.  Once a pass result is recieved then rest assured the grid is O.K.",
                     "  and the previous failure indications were invalid."});
  screen.Pause(20, 23, "     Press any key to start the test");
}

// Runs the tests, each on its row of the screen.
class TestRun {
 public:
  TestRun(ProbeScreen& screen, TabletLink& link) : screen_(screen), link_(link) {}

  // Each Label leaves the cursor right behind its dots, and the next Write puts the result there.
  // Nothing may be written elsewhere between the two.
  Results Run(const TabletGeom& geom) {
    ShowTitle(screen_);
    Label(12, 5, "Version.............................");
    // The version is only displayed. It has no part in the verdict unless it is missing, which
    // counts as failed communication.
    if (const auto version = Answered(ReadTabletVersion(link_))) screen_.Write(*version);

    Label(8, 8, "Controller Diagnostics ---");
    Label(12, 9, "RAM Memory Test.....................");
    // Two questions in one value: whether there was an answer, and whether the memory passed. An
    // answer of false prints FAIL and is no communication failure.
    if (const auto passed = Answered(RamTest(link_))) {
      screen_.Write(*passed ? "PASS" : "FAIL");
      results_.ram_passed = *passed;
    }
    Label(12, 10, "ROM Memory Checksum.................");
    // Printed without being compared with anything, so a checksum that arrives cannot fail the
    // tablet.
    if (const auto checksum = Answered(RomChecksum(link_))) screen_.Write(*checksum);

    Label(8, 13, "Tablet Diagnostics ---");
    results_.x = TestAxis(14, Axis::X, geom.x.size);
    results_.y = TestAxis(15, Axis::Y, geom.y.size);
    return results_;
  }

 private:
  // Draws the label dim and leaves the screen bright for the result that follows.
  void Label(int column, int row, std::string_view text) {
    screen_.Low();
    screen_.WriteAt(column, row, text);
    screen_.High();
  }

  // Passes an answer on, and notes the lack of one.
  template <class T>
  std::optional<T> Answered(std::optional<T> answer) {
    // Writes at the cursor, so it must run while that is still behind the label of the test in
    // question.
    if (!answer) CommFailed();
    return answer;
  }

  void CommFailed() {
    screen_.Write("Communication Failed");
    results_.communicated = false;
  }

  Wires TestAxis(int row, Axis axis, double size) {
    // The values of Axis are the letters themselves, so the cast gives 'X' or 'Y'.
    Label(12, row, Concat(static_cast<char>(axis), " - Axis............................"));
    try {
      const std::optional<Wires> wires = Answered(WireTest(link_, axis));
      if (!wires) return {};
      // The size is the one given for the tablet, not a measured one. A size of 12 reads "12.0
      // inches  PASS".
      screen_.Write(wires->AxisPasses() ? PadLeft(RealStr(size, 1), 4) + " inches  PASS" : "FAIL");
      return *wires;
    } catch (const NotHexadecimal& garbled) {
      // A reply that came but is not hexadecimal ends the whole run, unlike a missing one, which
      // lets the next test go on.
      screen_.Write(Concat("ERROR   ", garbled.text, " given to UnHex routine"));
      screen_.EndLine();
      throw Halt{0};
    }
  }

  ProbeScreen& screen_;
  TabletLink& link_;
  Results results_;
};

// Draws the empty grid dimly first and then puts a bright mark into each cell: "-" for a good
// wire, the axis letter for any other.
void ShowWireMap(ProbeScreen& screen, Axis axis, const Wires& wires) {
  constexpr int kWires = 16;
  constexpr int kCellWidth = 4;
  const std::string letter{static_cast<char>(axis)};
  screen.Clear();
  screen.WriteAt(27, 1, Concat("Grid Diagnostics:  ", letter, "-Axis"));
  screen.Low();
  screen.WriteAt(
      2, 1, Concat("Inoperative ", letter, R"(-Axis Wires indicated by " ";  Good Wires indicated by " ")"));
  screen.WriteLines(1, 3, {"Wire # ", "--------"});
  // Cells are five characters wide but only four apart, so neighbours share a border. Wire 1
  // starts at column 8 and its mark goes to column 10.
  for (int wire = 1; wire <= kWires; ++wire)
    screen.WriteLines(kCellWidth * wire + 4, 3,
                      {Concat("| ", HexStr(wire, 1), " |"), "|---|", "|   |", "|---|"});

  screen.High();
  // These two marks fill the quoted blanks of the legend written at column 2. Any change to its
  // wording moves the columns 41 and 71.
  screen.WriteAt(41, 1, letter);
  screen.WriteAt(71, 1, "-");
  // Walks the list alongside the wire numbers, which works only because the list ascends. For 1,
  // 2, 4 and a status of 255, wires 1, 2 and 4 get "-", and wire 3 and those from 5 on get the
  // letter, as 255 is never reached.
  auto next_good = wires.list.begin();
  for (int wire = 1; wire <= kWires; ++wire) {
    const bool good = next_good != wires.list.end() && *next_good == wire;
    if (good) ++next_good;
    screen.WriteAt(kCellWidth * wire + 6, 5, good ? "-" : letter);
  }
}

void GridReport(ProbeScreen& screen, const Wires& x, const Wires& y) {
  // Uses the count that the tablet sent. The list's length would not do, since it includes the
  // status. With no good wire on either axis there is no map to look at, and a text takes its
  // place.
  if (x.good_count == 0 && y.good_count == 0) {
    screen.WriteAt(23, 19, "All X- and Y-Axis wires are open.");
    screen.WriteLines(1, 21,
                      {"  The VNX Tablet has failed diagnostic testing.  Please note any failure",
                       "  messages and call Orbisan Customer Service.  Customer Service number",
                       "  is listed in the back of your User Manual and Technical Reference."});
  } else {
    screen.WriteAt(18, 21, "There is a problem in the X- and/or Y-Axis.");
    screen.Pause(20, 25, "Press any key to view Grid Diagnostics.");
    // Both maps are shown, X first, even if only one axis failed.
    ShowWireMap(screen, Axis::X, x);
    if (x.good_count == 0) screen.WriteAt(27, 23, "All X-Axis wires are open.");
    screen.Pause(19, 25, "Press any key to view Y-Axis Diagnostics");
    ShowWireMap(screen, Axis::Y, y);
    if (y.good_count == 0) screen.WriteAt(27, 20, "All Y-Axis wires are open.");
    screen.WriteLines(1, 21,
                      {" Please note the SET number, WIRE number, and AXIS of any failure indicated",
                       " and call Orbisan Customer Service.  Customer Service number is listed",
                       " in the back of your User Manual and Technical Reference."});
  }
  screen.WriteAt(18, 25, kReturn);
}

}  // namespace

void RunDiagnostics(ProbeScreen& screen, TabletLink& link, const TabletGeom& geom) {
  const ProbeScreen::HiddenCursor hidden(screen);
  ShowInstructions(screen);
  const Results results = TestRun(screen, link).Run(geom);
  // Comes first because the other results mean something only if every test was answered.
  if (!results.communicated) {
    screen.WriteLines(1, 18,
                      {" There was a failure in communication with the Brevane.  Please check all",
                       " connections and re-run diagnostics.  If the problem persists, call",
                       " Orbisan Customer Service.  The Customer Service number is listed in",
                       " the back of your User Manual and Technical Reference."});
    screen.WriteAt(18, 24, kReturn);
  } else if (!results.ram_passed) {
    screen.WriteLines(
        1, 19,
        {"   The Brevane controller board has failed diagnostic testing.  Please note",
         "   any failure messages and call Orbisan Customer Service.  Customer",
         "   Service number is listed in the back of your User Manual and Technical", "   Reference."});
    screen.WriteAt(18, 24, kReturn);
  } else if (!results.x.AxisPasses() || !results.y.AxisPasses()) {
    GridReport(screen, results.x, results.y);
    // Sent only after a grid failure, while the report is still on the screen and before the key
    // is awaited.
    SendSizeLetter(link, geom);
  } else {
    screen.WriteAt(28, 19, "Tablet PASSES all tests.");
    screen.WriteAt(18, 23, kReturn);
  }
  // The one wait that all four verdicts share; each has already put its prompt on the screen.
  screen.AwaitKey();
}

}  // namespace kv::padprobe

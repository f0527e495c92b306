/*
 * Shows the tablet's position live by asking for one report, drawing what changed and looking once
 * at the keyboard, over and over until Escape. Run sends the initialise command first, then reads
 * one report before it draws the screen, because the identifier field is written with the fixed
 * parts. DrawCoordScreen puts up labels and settings, ShowReport fills in the live fields, and
 * Obey may switch the unit and have everything drawn again. The chosen unit goes back to the
 * caller; the rest of the state lasts for one visit.
 */
#include "programs/padprobe/coordinates.h"

#include <array>
#include <bit>
#include <bitset>
#include <utility>

#include "programs/padprobe/report.h"

namespace kv::padprobe {
namespace {

// The word is written brightly over the same word in the dim line that DrawLabels puts at column
// 10, so the columns depend on that text. "Coordinates in " has 15 characters, which puts "inches"
// at 25, "centimeters" at 34 and "counts" at 48.
struct UnitNames {
  std::string_view word;
  int column;  // of the word, in the line that lists them all
  std::string_view title;
};

// Indexed by the value of Unit, so the entries must stay in the order of that enum.
constexpr std::array<UnitNames, 3> kUnits{
    {{"inches", 25, "Inches"}, {"centimeters", 34, "Centimeters"}, {"counts", 48, "Counts"}}};

// Wraps round: Counts is 2, and (2 + 1) % 3 leads back to Inches.
Unit Next(Unit unit) { return static_cast<Unit>((static_cast<int>(unit) + 1) % kUnits.size()); }

// A type without a case here, such as the VNX, gets an empty heading.
std::string_view NameOf(TabletType type) {
  switch (type) {
    case TabletType::Rx: return "RX Tablet";
    case TabletType::Krtz: return "KRTZ Format";
    case TabletType::Dotslate: return "Dot Slate";
    default: return "";
  }
}

// Counts are shown as they are. Otherwise 2500 counts at 1000 lines per inch are 2.5 inches or
// 6.35 centimeters.
std::string CoordinateText(int counts, int resolution, Unit unit) {
  constexpr double kCentimetersPerInch = 2.54;
  // Keeps the division below from meeting a zero resolution: the position then reads as zero. The
  // inner call passes 1, so it goes no deeper.
  if (resolution <= 0) return CoordinateText(0, 1, unit);
  if (unit == Unit::Counts) return IntToStr(counts);
  const double inches = static_cast<double>(counts) / resolution;
  return RealStr(unit == Unit::Inches ? inches : inches * kCentimetersPerInch, 3);
}

// More than four buttons are shown as a whole byte.
std::string BinText(unsigned buttons, ReportBits field) {
  // Bit 0 is the last digit. With a mask of four bits, buttons of 5 give "00000101", cut to
  // "0101".
  const std::string digits = std::bitset<8>(buttons).to_string();
  const int count = std::popcount(field.mask);
  return count > 4 ? digits : digits.substr(digits.size() - count);
}

// A message that comes and goes. It is wiped out with a few blanks more than it has.
class Notice {
 public:
  Notice(ProbeScreen& screen, int column, std::string_view text, int width)
      : screen_(screen), column_(column), text_(text), width_(width) {}

  void Show(bool wanted) {
    constexpr int kRow = 23;
    // Nothing is written while the notice is neither wanted nor on the screen, so idle rounds
    // leave the row alone.
    if (wanted || shown_) screen_.WriteAt(column_, kRow, wanted ? std::string(text_) : Blanks(width_));
    shown_ = wanted;
  }

 private:
  ProbeScreen& screen_;
  int column_;
  std::string_view text_;
  int width_;
  bool shown_ = false;
};

// Holds references to the tablet and to the layout inside it, so the tablet must outlive the
// display.
class CoordinateDisplay {
 public:
  CoordinateDisplay(ProbeScreen& screen, TabletLink& link, const Tablet& tablet, Unit unit)
      : screen_(screen), link_(link), tablet_(tablet), layout_(tablet.record.report), unit_(unit) {}

  Unit Run() {
    link_.SendAndWait(tablet_.record.commands.initialise);
    const Report first = RequestPosition();
    // Without a first report the identifier counts as off.
    identifier_on_ = first && DecodeReport(layout_, *first).identifier;
    DrawCoordScreen();
    const ProbeScreen::HiddenCursor hidden(screen_);
    do {
      // A report is requested before each look at the keyboard, so even an early Escape is obeyed
      // only after one more request.
      ShowReport(RequestPosition());
    } while (Obey(screen_.PollKey()));
    screen_.Low();
    return unit_;
  }

 private:
  Report RequestPosition() { return link_.RequestReport(tablet_.record.commands.request_position, layout_); }

  void DrawCoordScreen() {
    screen_.Clear();
    // The cleared screen no longer shows the last reading. If it were kept, a pen lying still
    // would leave the fields empty after a change of unit.
    shown_.reset();
    DrawLabels();
    const UnitNames& unit = kUnits.at(static_cast<int>(unit_));
    const auto& [x, y] = tablet_.geom;
    screen_.High();
    screen_.WriteAt(34, 2, NameOf(tablet_.type));
    screen_.WriteAt(46, 7, unit.title);
    // Written once here, since ShowReport leaves this field alone when the layout has no proximity
    // bit.
    if (!layout_.out_of_proximity) screen_.WriteAt(25, 10, "N/A");
    screen_.WriteAt(58, 10, !layout_.identifier ? "N/A" : identifier_on_ ? "Enabled " : "Disabled");
    screen_.WriteAt(30, 16, PadLeft(RealStr(x.size, 2), 5));
    screen_.WriteAt(46, 16, PadLeft(RealStr(y.size, 2), 5));
    screen_.WriteAt(59, 16, "Inches");
    screen_.WriteAt(30, 18, IntToStr(x.resolution));
    screen_.WriteAt(44, 18, IntToStr(y.resolution));
    screen_.WriteAt(55, 18, "lines per inch");
    screen_.WriteAt(unit.column, 21, unit.word);
    screen_.WriteAt(56, 21, "<F1>");
    screen_.WriteAt(31, 25, "<ESC>");
  }

  void DrawLabels() {
    screen_.Low();
    screen_.WriteAt(21, 5, "X:                          Y:");
    screen_.WriteAt(27, 7, "Coordinates are in ");
    screen_.WriteAt(13, 10, "Proximity:               Tablet Identifier:");
    screen_.WriteAt(25, 13, "Buttons:");
    screen_.WriteAt(15, 16, "Tablet Size:          (X) by          (Y)");
    screen_.WriteAt(10, 18, "Tablet Resolution:        (X) by        (Y)");
    screen_.WriteAt(10, 21, "Coordinates in inches / centimeters / counts:      to change");
    screen_.WriteAt(25, 25, "Press       to return to Main Menu.");
  }

  void ShowReport(const Report& report) {
    // Both notices are updated for each report, so a good one wipes out either message. A failed
    // one leaves the last reading on the screen.
    time_out_.Show(!report && report.Error() == ReportFault::TimedOut);
    phasing_error_.Show(!report && report.Error() == ReportFault::Phasing);
    if (!report) return;
    const TabletReading reading = DecodeReport(layout_, *report);
    // Stores the new reading and compares the one it replaces. Equal readings draw nothing; after
    // a reset the empty value equals no reading, so everything is drawn.
    if (std::exchange(shown_, reading) == reading) return;

    ShowCoordinate(25, reading.position.x, tablet_.geom.x);
    ShowCoordinate(54, reading.position.y, tablet_.geom.y);
    if (layout_.out_of_proximity)
      screen_.WriteAt(25, 10, reading.out_of_proximity ? "Out of Prox" : "In Prox    ");
    screen_.WriteAt(35, 13, Concat(reading.buttons, "  "));
    screen_.WriteAt(47, 13, BinText(reading.buttons, layout_.buttons));
  }

  // The blanks behind the field wipe out the end of a value that was too wide for it.
  void ShowCoordinate(int column, int counts, const AxisGeom& axis) {
    // Right-aligned in 8 columns and then filled up to 12.
    screen_.WriteAt(column, 5, PadRight(PadLeft(CoordinateText(counts, axis.resolution, unit_), 8), 12));
  }

  // False for Escape.
  bool Obey(std::optional<KeyWord> key) {
    // A round without a key takes the notice away again, so it stays only until the keyboard is
    // next found idle.
    if (!key) {
      unknown_command_.Show(false);
    } else if (key->Character() == Key::Escape) {
      return false;
    } else if (key == KeyWord::Of(Scan::F1)) {
      // The unit must change before the redraw, which takes the title and the highlighted word
      // from it.
      unit_ = Next(unit_);
      DrawCoordScreen();
    } else if (key->Character() != ';') {
      unknown_command_.Show(true);
    }
    return true;
  }

  // Must stay declared ahead of the notices, whose initialisers use it.
  ProbeScreen& screen_;
  TabletLink& link_;
  const Tablet& tablet_;
  const ReportLayout& layout_;
  Unit unit_;
  bool identifier_on_ = false;
  // The reading now on the screen; empty when the live fields have to be drawn afresh.
  std::optional<TabletReading> shown_;
  Notice time_out_{screen_, 12, "<<< TIMEOUT >>>", 16};
  Notice unknown_command_{screen_, 28, "<<< Unknown Command >>>", 29};
  Notice phasing_error_{screen_, 52, "<<< PHASING ERROR >>>", 22};
};

}  // namespace

Unit ShowCoordinates(ProbeScreen& screen, TabletLink& link, const Tablet& tablet, Unit unit) {
  return CoordinateDisplay(screen, link, tablet, unit).Run();
}

}  // namespace kv::padprobe

/*
 * Turns the three switch banks of a tablet into named settings and shows both on one screen.
 * ShowTabletConfig reads the banks over the link, draws the fixed labels, and fills in the cells
 * only if the read succeeded. DecodeConfig does no input or output, and ShowValues prints its
 * result. The labels and the values are written separately, so their rows and columns must be
 * changed together.
 */
#include "programs/padprobe/tablet_config.h"

namespace kv::padprobe {
namespace {

constexpr int kSwitches = 8;

// What a group of switches chooses, by the number that they make.
constexpr std::array kBaudRates{19200, 9600, 4800, 2400, 1200, 600, 300, 150};
// Indexed by two switches: with the higher one off there is no parity, whatever the lower one
// says. With it on, the lower one chooses between Odd and Even.
constexpr std::array kParities{"None", "None", "Odd", "Even"};
constexpr std::array kLinesPerInch{100, 200, 1000, 2000};
constexpr std::array kLinesPerMillimeter{4, 10, 40, 100};
constexpr std::array kEmulations{"LX / KRTZ", "CALCOMP 9500", "GTCO \"L\"", "RXII 1812"};
constexpr std::array kModes{"Remote Request", "Point", "Switched Stream", "Stream"};
constexpr std::array kSizes{"42 x 60", "36 x 48", "24 x 36", "18 x 24",
                            "20 x 20", "16 x 20", "12 x 18", "12 x 12"};

// Bits count from 0, so switch 1 of a bank is bit 0. The shift binds tighter than the &.
bool IsOn(unsigned bank, int bit) { return (bank >> bit & 1) != 0; }

template <class T, std::size_t Count>
T Chosen(const std::array<T, Count>& choices, unsigned bank, int first_bit) {
  // The remainder keeps just the group's own bits because each table here has 4 or 8 entries, a
  // power of two. For dip1 = 0x12, the baud rate is 0x12 % 8 = 2, or 4800, and the parity is (0x12
  // >> 3) % 4 = 2, or Odd.
  return choices[(bank >> first_bit) % Count];
}

void ShowLabels(ProbeScreen& screen) {
  constexpr std::string_view kRule = "          |----------|-----|-----|-----|-----|-----|-----|-----|-----|";
  screen.Low();
  // These lines fill rows 4 to 9, which puts DIP #1 to #3 on rows 6 to 8, where ShowTabletConfig
  // starts its row count.
  screen.WriteLines(1, 4,
                    {"          | Switch # |  1  |  2  |  3  |  4  |  5  |  6  |  7  |  8  |", kRule,
                     "          |  DIP #1  |     |     |     |     |     |     |     |     |",
                     "          |  DIP #2  |     |     |     |     |     |     |     |     |",
                     "          |  DIP #3  |     |     |     |     |     |     |     |     |", kRule});
  screen.WriteLines(1, 11,
                    {"      Baud Rate......                       Parity.................",
                     "      Stop Bits......                       Data Bits..............",
                     "      Transmission...                       Report Format..........",
                     "         (Prox)                             ASCII Counts/Inches....",
                     "      Transmission...                       ASCII Decimal Point....",
                     "         (Margin)                           ASCII <LF> Terminator..",
                     "      Emulation......                       Tablet Size............",
                     "      Mode...........", "      Echo...........", "      Resolution....."});
  screen.High();
}

void ShowDipRow(ProbeScreen& screen, unsigned bank, int row) {
  // Cells are six columns apart, so switch 1 is written at column 24 and switch 8 at 24 + 6 * 7 =
  // 66.
  for (int bit = 0; bit < kSwitches; ++bit) screen.WriteAt(24 + 6 * bit, row, IsOn(bank, bit) ? "On" : "Off");
}

void ShowValues(ProbeScreen& screen, const TabletConfig& config) {
  // Each call fills two rows, 13 and 14 or 15 and 16, which is why the left column is written in
  // separate blocks around them.
  const auto show_transmission = [&](int row, bool outside, std::string_view place) {
    if (outside)
      screen.WriteLines(22, row, {"Transmit whether or", Concat("not in ", place)});
    else
      screen.WriteLines(22, row, {"Transmit only when in", place});
  };
  const auto included = [](bool is) { return is ? "Included" : "Excluded"; };

  screen.WriteLines(22, 11, {IntToStr(config.baud), IntToStr(config.stop_bits)});
  show_transmission(13, config.outside_proximity, "Proximity");
  show_transmission(15, config.outside_margin, "Margin");
  screen.WriteLines(
      22, 17,
      {config.emulation, Concat(config.mode, " Mode"), config.echo ? "On" : "Off",
       Concat(config.resolution, ' ', config.metric ? "lines per millimeter" : "lines per inch")});
  // The order must follow the right-hand labels from row 11 down to Tablet Size on row 17.
  screen.WriteLines(68, 11,
                    {config.parity, IntToStr(config.data_bits), config.ascii_report ? "ASCII" : "Binary",
                     config.ascii_counts ? "Counts" : "Inches", included(config.decimal_point),
                     included(config.line_feed), config.size});
}

}  // namespace

// The groups of bits do not overlap and use up all eight switches of each bank. The texts in the
// result are views of string literals, so they stay valid after the banks are gone.
TabletConfig DecodeConfig(const DipSwitches& banks) {
  const auto [dip1, dip2, dip3] = banks;
  // Needed before the resolution, since the same two switches index a different table: a 2 means
  // 40 lines per millimeter if metric, else 1000 lines per inch.
  const bool metric = IsOn(dip2, 3);
  return {
      .baud = Chosen(kBaudRates, dip1, 0),
      .parity = Chosen(kParities, dip1, 3),
      .stop_bits = IsOn(dip1, 5) ? 2 : 1,
      .data_bits = IsOn(dip1, 6) ? 8 : 7,
      .ascii_report = IsOn(dip1, 7),
      .ascii_counts = IsOn(dip2, 0),
      .decimal_point = IsOn(dip2, 1),
      .line_feed = IsOn(dip2, 2),
      .metric = metric,
      .resolution = Chosen(metric ? kLinesPerMillimeter : kLinesPerInch, dip2, 4),
      .emulation = Chosen(kEmulations, dip2, 6),
      .mode = Chosen(kModes, dip3, 0),
      .echo = IsOn(dip3, 2),
      .outside_proximity = IsOn(dip3, 3),
      .outside_margin = IsOn(dip3, 4),
      .size = Chosen(kSizes, dip3, 5),
  };
}

void ShowTabletConfig(ProbeScreen& screen, TabletLink& link) {
  const ProbeScreen::HiddenCursor hidden(screen);
  // Read before the screen is cleared, so the earlier screen stays up while the tablet is being
  // asked.
  const std::optional<DipSwitches> banks = ReadDipSwitches(link);
  screen.Clear();
  screen.WriteAt(30, 2, "Tablet Configuration");
  ShowLabels(screen);
  if (banks) {
    for (int row = 6; const unsigned bank : *banks) ShowDipRow(screen, bank, row++);
    ShowValues(screen, DecodeConfig(*banks));
  } else {
    screen.WriteAt(20, 22, "Communication with Tablet unsuccessful.");
  }
  screen.Pause(18, 25, "Press any key to return to Diagnostics Menu");
}

}  // namespace kv::padprobe

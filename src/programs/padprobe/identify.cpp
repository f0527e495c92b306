/*
 * Works out the tablet's type and settings, either from the settings word or by asking the user,
 * and sets the tablet up. With an empty word, AskTablet goes through the type menu and the
 * questions until the user confirms the answers or quits. The questions share AskValue, which
 * repeats one until its parser accepts the answer.
 */
#include "programs/padprobe/identify.h"

#include "programs/padprobe/command_line.h"
#include "programs/padprobe/tablet_setup.h"

namespace kv::padprobe {
namespace {

constexpr int kQuestionColumn = 16;
constexpr int kLongestAnswer = 20;
constexpr int kLongestNumber = 5;

// Asks until `parse` gives a value.
template <class Parse>
auto AskValue(ProbeScreen& screen, int row, std::string_view question, int limit, Parse parse) {
  // A refused answer brings the same question back on the same row, where the prompt clears what
  // was typed.
  for (;;)
    if (const auto value = parse(screen.AskLine(kQuestionColumn, row, question, limit))) return *value;
}

std::optional<TabletType> AskType(ProbeScreen& screen) {
  screen.Clear();
  for (;;) {
    screen.WriteLines(
        29, 6,
        {"1.  RX Tablet", "2.  KRTZ Format Tablet", "3.  Dotslate", "4.  VNX (Gtco Emulation)", "5.  Quit"});
    screen.Prompt(11, 12, "Please enter which Tablet you have (1-4), or 5 to Quit:  ");
    const char key = screen.ReadChar();
    if (key == '5') return std::nullopt;
    // The cast relies on TabletType numbering its types from 1 to 4 in the order of this menu.
    // Other keys bring the menu up again.
    if (key >= '1' && key <= '4') return static_cast<TabletType>(key - '0');
  }
}

Parity AskParity(ProbeScreen& screen) {
  return AskValue(screen, 15, "Parity (E,O,N):  ", kLongestAnswer, [](std::string_view answer) {
    // The empty answer must be caught before front() is called. Only the first letter counts, so
    // "even" is taken as 'E'.
    return answer.empty() ? std::nullopt : ParityOfLetter(UpCase(answer.front()));
  });
}

int AskBaud(ProbeScreen& screen) {
  constexpr std::string_view kUsual = "9600";
  return AskValue(screen, 16, "Baud Rate: (<CR> = 9600)  ", kLongestNumber, [&](std::string_view answer) {
    // Shows the default as if it had been typed: the question starts at column 16 and is 26
    // characters long, hence 42.
    if (answer.empty()) screen.WriteAt(42, 16, kUsual);
    return ParseBaud(answer.empty() ? kUsual : answer);
  });
}

double AskSize(ProbeScreen& screen, int row, char axis) {
  return AskValue(screen, row, Concat(axis, "-Axis Size, inches:  "), kLongestAnswer,
                  [](std::string_view answer) { return ParseSize(Trim(answer)); });
}

Tablet AskSettings(ProbeScreen& screen, TabletType type) {
  Tablet tablet(type);
  // Asked only if the type's record does not settle the parity. The stop bits below are asked for
  // in any case.
  if (!tablet.record.parity) tablet.record.parity = AskParity(screen);
  tablet.baud = AskBaud(screen);
  tablet.geom.x.size = AskSize(screen, 17, 'X');
  tablet.geom.y.size = AskSize(screen, 18, 'Y');
  tablet.record.stop_bits =
      AskValue(screen, 19, "How many stop bits (1 or 2) ", kLongestNumber, ParseStopBits);
  return tablet;
}

std::optional<Tablet> AskTablet(ProbeScreen& screen) {
  // An 'N' starts over from the type menu with a fresh tablet, keeping none of the answers. Only a
  // 5 in the menu ends the loop without a tablet.
  while (const std::optional<TabletType> type = AskType(screen)) {
    const Tablet tablet = AskSettings(screen, *type);
    if (screen.AskKey(kQuestionColumn, 21, "Is the above information Correct (Y/N)?  ", "YN") == 'Y')
      return tablet;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Tablet> IdentifyTablet(ProbeScreen& screen, TabletLink& link, std::string_view settings_word) {
  std::optional<Tablet> tablet;
  if (settings_word.empty()) {
    screen.Clear();
    screen.WriteAt(3, 24, "Tablet could not be identified.");
    screen.EndLine();
    tablet = AskTablet(screen);
    screen.Clear();
  } else if (const std::optional<TabletParams> params = ParseTabletParams(settings_word)) {
    tablet = params->tablet;
    // Only the type is known here, so there are no settings to set the tablet up with.
    if (!params->valid) return tablet;
  }
  // Skipped when the user quit or the word named no tablet; the caller then gets nothing.
  if (tablet) SetUpTablet(link, *tablet);
  return tablet;
}

}  // namespace kv::padprobe

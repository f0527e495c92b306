/*
 * Runs the dialogue about printers and turns control codes into decimal text and back. PrtCntrl
 * checks the printer file, then RunCommand draws the list and acts on one key. Changing, adding
 * and selecting meet in PrtConfig, which edits its own copy of a record and hands that copy to
 * SaveIt only on Q. Failures come back as results to PrtCntrl, which clears the screen before
 * passing them on. TestPrinter stands apart from the menus and prints a page built from the
 * current record.
 */
#include "screen/printer_menus.h"

#include <array>

#include "common/conv_unit.h"

namespace kv {
namespace {

// Printer n stands on row 5 + n - 1, so the nineteenth, the last there can be, is on row 23.
constexpr Point kPrinterList{10, 5};
// Command k is on row 3 + k, which makes rows 3 to 20 for the 18 of them. The column is also the
// width that labels are padded to: the longest has 19 characters, so a blank is left before the
// codes.
constexpr Point kFirstCommand{20, 3};
constexpr int kHighestCode = 127;

// In the order of PrtCmd.
constexpr auto kCommandLabels = std::to_array<std::string_view>({
    "10 characters/inch",
    "12 characters/inch",
    "15 characters/inch",
    "Form Feed",
    "Set form length",
    "6 lines per inch",
    "8 lines per inch",
    "Initialize printer",
    "Terminate printer",
    "Start bold",
    "Start underline",
    "Stop bold/enhanced",
    "Stop underline",
    "Enhanced printing",
    "Double Width",
    "Near letter quality",
    "Utility (DP) mode",
    "Lines Per Page",
});
// Must equal the size of PrinterRec::Commands, since one index picks both the label and the stored
// command.
constexpr int kCommands = kCommandLabels.size();

// A style that the test page shows, if the printer has a command for it.
struct StyleTest {
  PrtCmd start;
  std::string_view sample;
  // Without a stop command nothing is sent to end the style, and the page goes straight on to the
  // next test.
  std::optional<PrtCmd> stop{};
  std::string_view after{};
};

constexpr auto kStyleTests = std::to_array<StyleTest>({
    {PrtCmd::StartBold, "TESTING: bold print.", PrtCmd::StopBold, "TESTING: turned off bold."},
    {PrtCmd::Enhanced, "TESTING: enhanced print.", PrtCmd::StopBold, "TESTING: turned off enhanced."},
    {PrtCmd::StartUnderline, "TESTING: with underline on.", PrtCmd::StopUnderline,
     "TESTING: turned off underline."},
    {PrtCmd::NearLetterQuality, "TESTING: Near Letter Quality Font.", PrtCmd::UtilityMode},
    {PrtCmd::Elite, "TESTING: Elite (12 cpi) print."},
    {PrtCmd::DoubleWidth, "TESTING: double wide print."},
    {PrtCmd::Pica, "TESTING: Pica (10 cpi) print."},
    {PrtCmd::Compressed, "TESTING: compressed print."},
});

std::string TestPage(const PrinterRec& printer) {
  std::string page = printer.Command(PrtCmd::Initialize);
  const auto line = [&page](std::string_view text) { page.append(text).append(kLineEnd); };
  line("TESTING: the default printer settings.");
  for (const StyleTest& test : kStyleTests) {
    if (printer.Command(test.start).empty()) continue;
    line(printer.Command(test.start));
    line(test.sample);
    // A stop command that the printer lacks is empty and adds just a line end.
    if (test.stop) line(printer.Command(*test.stop));
    if (!test.after.empty()) line(test.after);
  }
  line(printer.Command(PrtCmd::Initialize));
  line("TESTING: to see if a form feed is defined.");
  line(printer.Command(PrtCmd::FormFeed));
  return page;
}

}  // namespace

std::string ShowCodes(std::string_view command) {
  if (command.empty()) return "Command Not Defined";
  std::string text;
  // Where char is signed, a stored byte of 200 would otherwise count as -56.
  for (const char code : command) text += Concat(static_cast<unsigned char>(code), ' ');
  return text;
}

// Blank text gives an empty command, which is a valid answer and differs from nullopt: it clears
// the command.
std::optional<std::string> ParseCodes(std::string_view text) {
  std::string command;
  for (std::string rest = Trim(text); !rest.empty();) {
    const std::string piece = rest.substr(0, rest.find(' '));
    // Takes the blank along with the piece, so "27 34 1" leaves "34 1". For the last piece no
    // blank follows, and erase stops at the end of the string.
    rest.erase(0, piece.size() + 1);
    const Converted<int> code = StrToInt(piece);
    if (code.code != ConvCode::Good || code.value < 0 || code.value > kHighestCode) return std::nullopt;
    command += static_cast<char>(code.value);
  }
  // Counts the codes, not the characters typed, against what a command field can hold.
  if (Length(command) > PrinterRec::Commands[0].Capacity()) return std::nullopt;
  return command;
}

// A print command takes its job only at the close, so that is where a missing printer may first show.
Result<> TestPrinter(PrinterFile& printers, Outputs& outputs) {
  const Io<> printed = outputs.PrintJob(TestPage(printers.CurRec()));
  if (!printed) return Failure{Concat("TestPrinter ", printed.Error())};
  return {};
}

Result<> PrinterMenus::PrtCntrl() {
  if (const Result<> checked = printers_.CheckPrFile(); !checked)
    keys_.FatalStop("PrtCntl: " + checked.Message());
  // Held until the screen is cleared, so that a failure leaves no half-drawn menu behind either.
  const Result<> done = RunCommand();
  screen_.S_ClrScr();
  if (!done) return Failure{"PrtCntrl: SetCurPrinter: " + done.Message()};
  return {};
}

Result<> PrinterMenus::RunCommand() {
  const int count = printers_.Header().Get(PrinterHdr::Count);
  // With 18 printers one more fits; with 19, A is neither shown nor accepted as a key.
  const bool can_add = count < PrinterHdr::kMostPrinters;
  screen_.S_ClrScr();
  screen_.S_Write(can_add ? "A(dd a new Printer.  " : "",
                  "C(hange printer data.  S(elect different printer.  Q(uit ");
  const Point prompt = screen_.S_WhereXY();
  screen_.S_GotoXY(0, 1);
  screen_.S_Write("CURRENT PRINTER ID : ", printers_.CurRec().Get(PrinterRec::ID));
  screen_.S_GotoXY(kPrinterList.x, 3);
  screen_.S_Write("Current List of Defined Printer Types:");
  if (Result<> shown = ShowPrinters(); !shown) return shown;

  screen_.S_GotoXY(prompt);
  switch (keys_.GetCommandKey({Key::Escape, can_add ? "ACQS" : "CQS"}, UpperBeep)) {
    case 'C': return PrtConfig(printers_.CurRec());
    case 'A':
      if (printers_.Header().Get(PrinterHdr::Slots) <= 0) return Failure{"PrtConfig: No unused records"};
      // A number just past the count is what makes SaveIt add a record instead of replacing one.
      return PrtConfig(PrinterRec::Blank(count + 1));
    case 'S':
      // Choosing a printer only opens it in PrtConfig. It becomes the current one when saved
      // there, and escape at either point changes nothing and is no failure.
      if (const std::optional<int> number = SelectIt()) {
        const Result<PrinterRec> printer = printers_.GetRecNum(*number);
        return printer ? PrtConfig(*printer) : Failure{"SelectIt: " + printer.Message()};
      }
      return {};
    default: return {};
  }
}

Result<> PrinterMenus::ShowPrinters() {
  for (int number = 1; number <= printers_.Header().Get(PrinterHdr::Count); ++number) {
    const Result<PrinterRec> printer = printers_.GetRecNum(number);
    if (!printer) return Failure{"ShowPrinters: " + printer.Message()};
    screen_.S_GotoXY(kPrinterList.x, kPrinterList.y + number - 1);
    screen_.S_Write(printer->Get(PrinterRec::ID));
  }
  return {};
}

// Gives a record number, counted from 1, while place counts from 0. Needs at least one printer in
// the file, because the arrows wrap by a remainder of the count.
std::optional<int> PrinterMenus::SelectIt() {
  const int count = printers_.Header().Get(PrinterHdr::Count);
  screen_.S_ClrLine(1);
  screen_.S_ClrLine(0);
  screen_.S_Write("Use up/down arrows to select.   A(ccept change.   <esc> quit ", "with no change.");
  for (int place = 0;;) {
    screen_.S_GotoXY(kPrinterList.x, kPrinterList.y + place);
    switch (keys_.GetCommandKey({Key::Up, Key::Down, Key::Escape, 'A'}, UpperBeep)) {
      // The count is added first because a remainder keeps its sign in C++: with 4 printers, place
      // 0 goes to (0 + 4 - 1) % 4 = 3, not to -1.
      case Key::Up: place = (place + count - 1) % count; break;
      case Key::Down: place = (place + 1) % count; break;
      case 'A': return place + 1;
      default: return std::nullopt;
    }
  }
}

Result<> PrinterMenus::PrtConfig(PrinterRec printer) {
  while (true) {
    screen_.S_ClrScr();
    screen_.S_WriteLn("For the current printer :", printer.Get(PrinterRec::ID));
    screen_.S_Write("Edit the: I(D    C(ommands    Q(uit & Save     <esc> quit ", "& do NOT save.");
    switch (keys_.GetCommandKey({Key::Escape, "CIQ"}, UpperBeep)) {
      case 'I': EditId(printer); break;
      case 'C': CmdEditor(printer); break;
      case 'Q': return printers_.SaveIt(printer);
      default: return {};
    }
  }
}

void PrinterMenus::EditId(PrinterRec& printer) {
  constexpr Point kPlace{10, 3};
  screen_.S_ClrLine(1);
  screen_.S_Write("Enter new ID  or  <esc> to leave as is.");
  screen_.S_GotoXY(kPlace);
  screen_.S_Write(printer.Get(PrinterRec::ID));
  const std::string id = fields_.GetLineAt(kPlace, PrinterRec::ID.Capacity(), WritableKeys, EnterOrEscape,
                                           Option::Echo | Option::Beep);
  // The old ID stays after escape, whatever had been typed, and also after an empty entry.
  if (!id.empty() && keys_.LastKey() != Key::Escape) printer.Set(PrinterRec::ID, id);
}

void PrinterMenus::CmdEditor(PrinterRec& printer) {
  screen_.S_ClrScr();
  screen_.S_WriteLn("<RETURN> to edit.  Up/down arrows to select.   <Q> to quit.");
  screen_.S_Write("When Editing: enter the ASCII codes separated by spaces.  ", "(27 34 1 98)");
  screen_.S_GotoXY(0, kFirstCommand.y);
  for (int k = 0; k < kCommands; ++k)
    screen_.S_WriteLn(PadRight(kCommandLabels.at(k), kFirstCommand.x),
                      ShowCodes(printer.Get(PrinterRec::Commands[k])));

  for (int k = 0;;) {
    screen_.S_GotoXY(kFirstCommand.x, kFirstCommand.y + k);
    switch (keys_.GetCommandKey({Key::Enter, Key::Up, Key::Down, 'Q'}, UpperBeep)) {
      // Up stops at the first command, while Down wraps from the last, 17, to (17 + 1) % 18 = 0.
      case Key::Up: k = std::max(k - 1, 0); break;
      case Key::Down: k = (k + 1) % kCommands; break;
      case Key::Enter: EditCommand(printer, k); break;
      default: return;
    }
  }
}

void PrinterMenus::EditCommand(PrinterRec& printer, int command) {
  const Point place{kFirstCommand.x, kFirstCommand.y + command};
  screen_.S_ClrEol(place.x, place.y);
  // Twelve codes of three digits with blanks between them take 12 * 3 + 11 = 47 places, so a full
  // command fits.
  const std::string text = fields_.GetLineAt(place, 59, {DigitKeys, ' '}, EnterOrEscape,
                                             Option::Echo | Option::Beep | Option::BlankFill);
  if (keys_.LastKey() != Key::Escape) {
    if (const std::optional<std::string> codes = ParseCodes(text)) {
      printer.Set(PrinterRec::Commands[command], *codes);
    } else {
      screen_.S_ClrEol(place.x, place.y);
      screen_.S_Write("Non-valid ASCII code.  Press <space bar>.");
      screen_.Beep();
      // Waits here because the message stands on the command's own line, which is overwritten
      // next.
      keys_.GetCommandKey(' ', Option::Beep);
    }
  }
  // Redraws from the record, which serves all outcomes: new codes after a good entry, the old ones
  // after escape or a bad code.
  screen_.S_ClrEol(place.x, place.y);
  screen_.S_Write(ShowCodes(printer.Get(PrinterRec::Commands[command])));
}

}  // namespace kv

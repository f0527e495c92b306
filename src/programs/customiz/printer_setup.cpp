/*
 * Shows the printer menu again after each choice until the user quits or a step fails. Only the
 * printer definitions and the test page can report a failure, which ends the loop with a message.
 * The graphics choice works on the configuration file instead: it finds the configured driver in a
 * table, offers the table as a pick list and writes back the code of the chosen entry. Table
 * positions double as list positions, with the one past the end standing for a driver that the
 * table lacks.
 */
#include "programs/customiz/printer_setup.h"

#include <algorithm>

#include "kit/pick_list.h"
#include "programs/customiz/dialogue.h"

namespace kv::customiz {
namespace {

struct ListedCommand {
  PrtCmd command;
  std::string_view label;
};

// The labels are dotted out to one width so that the codes line up in a column. A new entry needs
// the same padding, and its place here is its place on the screen.
constexpr auto kListedCommands = std::to_array<ListedCommand>({
    {PrtCmd::Pica, "10 characters/inch: ......................... "},
    {PrtCmd::Elite, "12 characters/inch: ......................... "},
    {PrtCmd::Compressed, "15/17 characters/inch: ...................... "},
    {PrtCmd::DoubleWidth, "Double Wide: ................................ "},
    {PrtCmd::NearLetterQuality, "Near Letter Quality: ........................ "},
    {PrtCmd::UtilityMode, "Utility/Fast/DP mode: ....................... "},
    {PrtCmd::FormFeed, "Formfeed: ................................... "},
    {PrtCmd::SetFormLength, "Set form length: ............................ "},
    {PrtCmd::SixLinesPerInch, "6 lines per inch: ........................... "},
    {PrtCmd::EightLinesPerInch, "8 lines per inch: ........................... "},
    {PrtCmd::Initialize, "Initialize Printer: ......................... "},
    {PrtCmd::Terminate, "DeInitialize Printer: ....................... "},
    {PrtCmd::StartBold, "Start bold: ................................. "},
    {PrtCmd::StopBold, "Stop bold (or enhanced printing): ........... "},
    {PrtCmd::Enhanced, "Start enhanced printing (not always defined): "},
    {PrtCmd::StartUnderline, "Start underline: ............................ "},
    {PrtCmd::StopUnderline, "Stop underline: ............................. "},
});

// Only the description is shown to the user. The code is what goes into the configuration file, so
// changing one makes files that already hold it name an unknown driver.
struct GDriver {
  std::string_view description;
  std::string_view code;
};

// The first entry is also the one taken when no driver is configured.
constexpr auto GDriverTable = std::to_array<GDriver>({
    {"Korvane supplied OkiData with Oki EPROM", "$OKI92"},
    {"Epson-compatible 9-pin dot matrix and IBM Proprinter", "$FX"},
    {"Epson compatible 24-pin dot matrix", "$LQ"},
    {"IBM Proprinter X24", "$PP24"},
    {"IBM Quietwriter", "$IBMQ"},
    {"Toshiba 24-pin dot matrix", "$TSH"},
    {"LaserJet", "$LJ"},
    {"PaintJet", "$PJET"},
});
// This is 8 with the present table, and equals the position that a find without a match returns.
constexpr int kUnknownGDriver = GDriverTable.size();

void WaitForSpace(Services& s, std::string_view text) {
  WriteLines(s, text);
  s.keys.GetCommandKey(' ', Option::Beep);
}

void ShowPrtCmds(Services& s) {
  const PrinterRec& printer = s.printers.CurRec();
  s.screen.S_ClrScr();
  for (const auto& [command, label] : kListedCommands)
    s.screen.S_WriteLn(label, ShowCodes(printer.Command(command)));
  WaitForSpace(s, "\nPress <Space Bar> to continue: ");
}

// A position in the table, counted from 0.
int CurrentGDriver(Services& s) {
  // "$LQ" gives 2, an empty setting gives 0, and a code that is not in the table gives 8 after a
  // warning. The match is exact, so a code in lower case is unknown too.
  const std::string code = s.sysdata.GetConfig("GDRIVER");
  if (code.empty()) return 0;
  const auto position = std::ranges::find(GDriverTable, code, &GDriver::code) - GDriverTable.begin();
  if (position == kUnknownGDriver) s.errors.ErrorBox("Unknown driver in KVT.TXT " + code, Severity::Warning);
  return static_cast<int>(position);
}

// The position must be that of a real entry, 0 to 7 at present: at() throws for kUnknownGDriver,
// which the caller has to filter out.
void SetGDriver(Services& s, int position) {
  const Result<bool> set = s.config_writer.SetKeyLine(ConfigPath(s), "GDRIVER",
                                                      Concat("GDRIVER=", GDriverTable.at(position).code));
  if (!set) s.errors.ErrorBox(set.Message(), Severity::Fatal);
  // Drops the settings held in memory, so that the next look at GDRIVER finds the line just
  // written.
  s.sysdata.ForgetConfig();
}

// Read as at any prompt, so that the digitizer and the NotePad work in the list.
PickKey ReadPickKey(Services& s) {
  const KeySet keys{EnterOrEscape, Key::Up,   Key::Down, Key::Home,
                    Key::End,      Key::PgUp, Key::PgDn, KeyInput::PrintScreenKey};
  switch (s.keys.GetCommandKey(keys, Option::Beep)) {
    case Key::Up: return PickKey::Up;
    case Key::Down: return PickKey::Down;
    // The whole list is treated as one page, so the page keys do the same as Home and End.
    case Key::Home:
    case Key::PgUp: return PickKey::First;
    case Key::End:
    case Key::PgDn: return PickKey::Last;
    case Key::Enter: return PickKey::Select;
    case Key::Escape: return PickKey::Cancel;
    // The print-screen key ends up here: it is accepted as a key but neither moves nor closes the
    // list.
    default: return PickKey::Other;
  }
}

void GraphicsPrinterSetup(Services& s) {
  s.screen.S_ClrScr();
  s.screen.S_Write(Centre("Use this screen to choose your graphics printer", ShadowScreen::kColumns - 1));
  const int current = CurrentGDriver(s);
  if (!s.memory.TryGetMem(sizeof(Display)))
    return s.errors.ErrorBox("Unable to show pick list", Severity::Warning);

  PickList list{.window = {.left = 10, .top = 5, .right = 70, .bottom = 20},
                .header = " To Choose: Move Cursor to Printer and hit Enter ",
                .entries = {},
                .normal = s.crt.NormalAttr()};
  for (const GDriver& driver : GDriverTable) list.entries.push_back(Concat(' ', driver.description));
  // Gives position 8 an entry, so that the list can open on the current driver even when it is
  // unknown.
  if (current == kUnknownGDriver) list.entries.emplace_back(" Unknown!");
  const std::optional<int> picked = Pick(s.console, list, current, [&] { return ReadPickKey(s); });
  // Nothing is written after a cancel, or when the "Unknown!" entry is picked, so the old line
  // stays in the file.
  if (picked && *picked != kUnknownGDriver) SetGDriver(s, *picked);
}

KeyCode AskPrinterCommand(Services& s) {
  s.screen.S_ClrScr();
  WriteLines(s,
             "\n         Korvane Printer Configuration and Testing\n"
             "    (Be sure the printer is turned on before proceeding)\n\n");
  // The wording follows the toggle while the key stays 1, because PrinterSetup flips whatever
  // state it finds.
  s.screen.S_WriteLn(s.sysdata.GetToggle(Toggle::PrintingDisabled)
                         ? "  <1>  ReEnable all printing (Printer is currently disabled)"
                         : "  <1>  Disable all printing (Printer is currently enabled)");
  return Ask(s,
             "  <S>  Set up (or change current) printer configuration.\n"
             "  <P>  Show a list of current printer commands to the screen.\n"
             "  <T>  Test the printer.\n"
             "  <G>  Graphics printer setup\n"
             "  <Q>  Quit.\n\n"
             "Enter the command: ",
             "1GPQST", EchoUpperBeep);
}

}  // namespace

void PrinterSetup(Services& s) {
  // Starts as a success, and only the S and T choices assign to it. The other choices leave it
  // alone and so lead back to the menu.
  Result<> done;
  while (done) {
    switch (AskPrinterCommand(s)) {
      case '1':
        s.sysdata.SetToggle(Toggle::PrintingDisabled, !s.sysdata.GetToggle(Toggle::PrintingDisabled));
        break;
      case 'S': done = s.printer_menus.PrtCntrl(); break;
      case 'P': ShowPrtCmds(s); break;
      case 'T':
        s.screen.S_WriteLn();
        done = TestPrinter(s.printers, s.outputs);
        break;
      case 'G': GraphicsPrinterSetup(s); break;
      // Of the keys that the menu accepts, only Q has no case of its own, so this is the normal
      // way out.
      default: return;
    }
  }
  // Reached only when S or T has failed, as quitting returns from inside the loop.
  WaitForSpace(
      s, Concat("ERROR:\n", done.Message(), "\nAny printer changes will not be saved.  Press <Space Bar>."));
}

}  // namespace kv::customiz

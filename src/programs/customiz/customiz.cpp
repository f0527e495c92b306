/*
 * Runs a menu on the text screen and hands each choice to its own function. Run first sets up the
 * notepad and the digitizer, then repeats showing the options, reading a key and acting on it
 * until Q, Escape or an accepted label reset. Accepting a reset only sets label_reset_requested_,
 * which ends the loop; the reset itself follows after that. The pen, lock and notepad objects live
 * as long as the Customizer and so serve all choices of one run.
 */
#include "programs/customiz/customiz.h"

#include "common/record_file.h"
#include "digitizer/pen_input.h"
#include "programs/customiz/access_lock.h"
#include "programs/customiz/category_editor.h"
#include "programs/customiz/dialogue.h"
#include "programs/customiz/file_chooser.h"
#include "programs/customiz/item_editor.h"
#include "programs/customiz/label_reset.h"
#include "programs/customiz/notepad.h"
#include "programs/customiz/printer_setup.h"
#include "programs/customiz/settings.h"
#include "programs/customiz/tap_chart_tool.h"
#include "takeoff/bid_file_names.h"
#include "takeoff/bid_records.h"

namespace kv::customiz {
namespace {

constexpr int kPasswordRow = 21;
constexpr char kDoubleLine = '\xCD';

// A bid whose take-off cannot be opened is not metric.
bool BidIsMetric(Services& s) {
  // With metric switched off the answer is settled here, and no take-off file is opened.
  if (!s.sysdata.GetToggle(Toggle::MetricAllowed)) return false;
  const std::string bid = s.sysdata.MustGetSys().Get(SysInfoRec::BidStr);
  auto items =
      RecordFile<ItmHeader>::Open(s.files, s.sysdata.GBP(bid) + BidFileNames(bid).ItmName, OpenMode::Read);
  // Record 0 is read as the header that tells the units. Testing items first keeps a failed Open
  // from being read.
  return items && items->Read(0).IsMetric();
}

void ShowOptions(Services& s) {
  const auto on = [&](Toggle toggle) { return s.sysdata.GetToggle(toggle); };
  const auto yes_no = [](bool yes) { return yes ? "(Yes)" : "(No)"; };
  ShadowScreen& screen = s.screen;
  screen.S_ClrScr();
  screen.S_WriteLn(Centre("Korvane's Customizing Utility", ShadowScreen::kColumns));
  screen.S_WriteLn(Centre(Repeat(kDoubleLine, 30), ShadowScreen::kColumns));
  screen.S_WriteLn(" ");
  screen.S_WriteLn("1. List a file to printer.");
  screen.S_WriteLn("2. Backup a file to floppy.");
  screen.S_WriteLn("3. Restore a file from floppy.");
  // This toggle is a prohibition, hence the negation: NoAutomaticCuts on shows "(No)".
  screen.S_WriteLn("4. Generate Automatic Pipe Cuts.   ", yes_no(!on(Toggle::NoAutomaticCuts)));
  screen.S_WriteLn("5. Pre-load FES indexes in TakeOff. ", yes_no(on(Toggle::PreloadFes)));
  screen.S_WriteLn("6. Set for non-standard screen.");
  screen.S_WriteLn("7. Customize printer.");
  screen.S_WriteLn("A. Change label or joint count in ITEMDATA.");
  screen.S_WriteLn("B. Use ItemData in Table Manager.  ", yes_no(on(Toggle::ItemDataLabels)));
  screen.S_WriteLn("C. Change Item Category Labels in TMCATNAM.TXT");
  screen.S_WriteLn("D. Set Table Manager Labels back to original labels.");
  screen.S_WriteLn("E. Use TapChart Tool.");
  screen.S_WriteLn("F. Allow metric TakeOff  ", yes_no(on(Toggle::MetricAllowed)));
  screen.S_WriteLn("G. Use ", on(Toggle::RodsByPipeSize) ? "Pipe size row" : "Hanger size",
                   " in Hanger Schedule to find Rods/Supports table ID.");
  WriteLines(s, " \nQ. Quit\n \n   Select Option: ");
}

// Escape comes back as 'Q', so that OptionLoop has a single key to end on.
KeyCode ReadOption(Services& s) {
  // A new option needs its key here as well as a line in ShowOptions and a case in DoOption.
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "1234567ABCDEFGQ"}, EchoUpperBeep);
  return key == Key::Escape ? 'Q' : key;
}

class Customizer {
 public:
  explicit Customizer(Services& s) : s_(s) {}

  void Run() {
    CustStartUp();
    OptionLoop();
    if (label_reset_requested_) LabelResetConfirm(s_);
  }

 private:
  void CustStartUp() {
    notepad_.InitNotePad();
    const DgMode mode = DgMenuMode(s_.sysdata, BidIsMetric(s_));
    if (!Contains(s_.machine.environment.Parameter(0), "WXLT")) StartDigitizer(mode);
  }

  void OptionLoop() {
    // The menu is drawn anew on each pass, so a toggle that an option has just changed shows its
    // new value.
    for (KeyCode key = 0; key != 'Q' && !label_reset_requested_;) {
      ShowOptions(s_);
      key = ReadOption(s_);
      DoOption(key);
    }
  }

  void DoOption(KeyCode key) {
    s_.screen.S_ClrScr();
    switch (key) {
      case '1': return FileChooser(s_, FileAction::Print);
      case '2': return FileChooser(s_, FileAction::Backup);
      case '3': return FileChooser(s_, FileAction::Restore);
      case '4': return AutomaticCuts(s_);
      case '5': return PreloadFes(s_);
      case '6': return DisplaySetup(s_);
      case '7': return PrinterSetup(s_);
      case 'A': return ChangeItemData();
      case 'B': return ItemDataLabels(s_);
      case 'C': return ChangeCatNa(s_);
      case 'D': return RequestLabelReset();
      case 'E': return UseTapChartTool();
      case 'F': return MetricTakeOff(s_);
      case 'G': return HangerSchedule(s_);
      // Q lands here and does nothing; the loop condition in OptionLoop then ends on the key.
      default: return;
    }
  }

  void ChangeItemData() {
    if (lock_.CheckAccess(kPasswordRow)) ItemDataChange(s_);
  }

  // An installation without a TOOLS directory is stopped here.
  void RequestLabelReset() {
    // A declined warning leaves this false, and the loop goes on with the menu.
    label_reset_requested_ = AskLabelReset(s_);
    if (label_reset_requested_) s_.sysdata.GetPath("TOOLS");
  }

  // Starting the digitizer again reads the imperial menu, whatever the bid's units. An installation without a
  // digitizer keeps it off here too, so that the tool is worked from the keyboard.
  void UseTapChartTool() {
    if (pen_.dg.PadInUse())
      return s_.errors.ErrorBox("You can not access the Korlet from here. Use TakeOff", Severity::Warning);
    StartDigitizer(DgMenuMode(s_.sysdata, false));
    TapChartTool(s_, pen_);
  }

  // The settings are read afresh at each start; only the mode depends on the caller.
  void StartDigitizer(DgMode mode) {
    const SysInfoRec sys = s_.sysdata.MustGetSys();
    pen_.dg.StartDg(s_.keys.SourceReports(),
                    {.angle_tenths = sys.Get(SysInfoRec::MenuAngle),
                     .origin = {sys.Get(SysInfoRec::MenX), sys.Get(SysInfoRec::MenY)},
                     .no_digitizer = sys.IsOn(Toggle::NoDigitizer),
                     .alternate_input = sys.IsOn(Toggle::AlternateInput),
                     .mode = mode});
  }

  // Must stay ahead of the members below: their initializers use s_, and members are initialized
  // in the order of declaration.
  Services& s_;
  PenInput pen_{s_};
  AccessLock lock_{s_};
  NotePad notepad_{s_};
  bool label_reset_requested_ = false;
};

}  // namespace
}  // namespace kv::customiz

namespace kv {

// The extern declaration in the header gives this const object external linkage. Without that
// include it would be local to this file, and main could not link to it.
const ProgramMain CustomizeMain([](Services& s) { customiz::Customizer(s).Run(); }, RunErrorReport{});

}  // namespace kv

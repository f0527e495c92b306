/*
 * Lets the user pick one of three kinds of data file and prints it, copies it to the floppy or
 * copies it back. ChooseFile turns the answer into a bare file name, and an empty name means that
 * the user backed out. DoFileAction then joins the name to the DATA or FLOPPY directory, so both
 * copies of a file bear the same name.
 */
#include "programs/customiz/file_chooser.h"

#include "programs/customiz/dialogue.h"
#include "programs/customiz/listings.h"
#include "tablestore/categories.h"
#include "takeoff/item_data_file.h"

namespace kv::customiz {
namespace {

// Indexed by the value of FileAction, so the order here must follow the order of that enum.
constexpr auto kActionNames = std::to_array<std::string_view>({"print", "backup", "restore"});

// Empty after Escape.
std::string TapChartName(Services& s) {
  const auto ask = [&](std::string_view question, const KeySet& answers) {
    s.screen.S_WriteHi(question);
    return s.keys.GetCommandKey({Key::Escape, answers}, EchoUpperBeep);
  };
  s.screen.S_ClrScr();
  const KeyCode trade = ask("D(wv or P(iping Menu? ", "DP");
  if (trade == Key::Escape) return {};
  // Imperial stands unless metric is allowed, in which case the user is asked.
  KeyCode units = 'I';
  if (s.sysdata.GetToggle(Toggle::MetricAllowed)) {
    s.screen.S_WriteLn(" ");
    units = ask("I(mperial or M(etric? ", "IM");
  }
  // The name is trade, 'M', units: P with metric not allowed gives "PMI.TXT", D with metric chosen
  // gives "DMM.TXT".
  return units == Key::Escape ? "" : Concat(trade, 'M', units, ".TXT");
}

std::string ChooseFile(Services& s, FileAction action) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn("    Select which file to ", kActionNames.at(static_cast<int>(action)), '.');
  switch (Ask(s, " \n1.  Itemdata\n2.  TmCatNam\n3.  TapChart\n \nQ.  Quit\n \n    Select : ", "123Q",
              EchoUpperBeep)) {
    case '1': return std::string(kItemDataFileName);
    case '2': return std::string(kCategoryFileName);
    case '3': return TapChartName(s);
    // Q and Escape both end here, with the empty name that FileChooser takes as no choice.
    default: return {};
  }
}

void PrintFile(Services& s, const std::string& name, const std::string& dir) {
  if (name == kItemDataFileName) return PrintItemData(s);
  if (name == kCategoryFileName) return PrintCategoryLabels(s);
  // Only a tap chart needs the directory; the two listings above find their own paths.
  PrintTapChart(s, dir + name);
}

void BackupFile(Services& s, const std::string& name, const std::string& dir) {
  const std::string target = s.sysdata.GetPath("FLOPPY") + name;
  s.screen.S_WriteLn("Backing up, Please wait...");
  const Result<> copied = s.futil.FCopy(dir + name, target);
  ReportCopy(s, copied ? "Backup Complete." : copied.Message());
}

void RestoreFile(Services& s, const std::string& name, const std::string& dir) {
  const std::string source = s.sysdata.GetPath("FLOPPY") + name;
  if (AskYesNo(s, "Are you sure you want to restore?  (y/n or <esc>)") != 'Y') throw Halt{0};
  s.screen.S_ClrLine(0);
  // Unlike the question before it, declining this one returns to the menu. The file is not touched
  // until both have been answered with Y.
  if (AskYesNo(s, "You will overwrite your old file, is it backed up?  (y/n or <esc>)") != 'Y') return;
  WriteLines(s, " \nRestoring, Please Wait...\n");
  const Result<> copied = s.futil.FCopy(source, dir + name);
  ReportCopy(s, copied ? "Restore Complete." : copied.Message());
}

void DoFileAction(Services& s, FileAction action, const std::string& name, const std::string& dir) {
  WriteLines(s, " \n \n");
  switch (action) {
    case FileAction::Print: return PrintFile(s, name, dir);
    case FileAction::Backup: return BackupFile(s, name, dir);
    case FileAction::Restore: return RestoreFile(s, name, dir);
  }
}

}  // namespace

void FileChooser(Services& s, FileAction action) {
  const std::string name = ChooseFile(s, action);
  if (!name.empty()) DoFileAction(s, action, name, s.sysdata.GetPath("DATA"));
}

}  // namespace kv::customiz

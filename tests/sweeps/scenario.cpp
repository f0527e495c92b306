#include "tests/sweeps/scenario.h"

#include "sample/check_output.h"
#include "sample/notepad.h"
#include "sample/record_tools.h"
#include "sample/spreadsheets.h"
#include "sample/table_store.h"
#include "sample/takeoff.h"
#include "tests/support/fakes.h"

namespace kv::test {
namespace {

using namespace sample;

// More boxes than any one step of a job can bring up on the sample's data.
constexpr int kAnswersAtAMark = 150;

const std::string kTapChart = kDataDir + "PMI.TXT";
const std::string kPadMacros = kDataDir + "PMI.PAD";
const std::string kCategoryBackup = kFloppyDir + "TMCATNAM.TXT";

using FaultPoints = std::vector<std::string>;

FaultPoints operator+(FaultPoints points, const FaultPoints& more) {
  points.insert(points.end(), more.begin(), more.end());
  return points;
}

// Records written in place, and synced before the job goes on.
const FaultPoints kPatch = {"pwrite (file)", "fsync (file)"};
// The new contents of a file that is replaced, in its work file.
const FaultPoints kWriteWork = {"pwrite (work file)"};
// The new contents put in the old file's place: synced, linked beside it where the work file has no name
// yet, renamed over it, and then the folder synced.
const FaultPoints kCommit = {"fsync (work file)", "linkat (work file)", "renameat (work file)",
                             "fsync (folder)"};
// A file written whole and put in the old one's place.
const FaultPoints kReplace = kWriteWork + kCommit;
// A file that the job has made moved over another: synced first, and the folder that it is moved to synced
// after.
const FaultPoints kMove = {"fsync (file)", "renameat (file)", "fsync (folder)"};
// A printer that is a file, as the sample's is. A report reaches it in large pieces, so one that is no
// longer than the sample's goes out at once when it is closed.
const FaultPoints kPrint = {"write (file)"};
// Work files of the job's own, which it neither syncs nor keeps.
const FaultPoints kWorkFiles = {"pwrite (file)"};

auto Without(const std::string& path) {
  return [path](const Installation& installation) { installation.Remove(path); };
}

auto With(Toggle toggle) {
  return [toggle](const Installation& installation) { installation.SetToggle(toggle, true); };
}

void WipeChainHeads(const Installation& installation) {
  installation.Write(kMasterMap, installation.Read(kMasterMap).replace(6, 128, 128, '\0'));
}

std::vector<Scenario> SystemJobs() {
  return {
      {.name = "SysEditPages",
       .program = "sysedit",
       .keys = "|aAcme\r\t|e|\t|\t|q",
       .reads = {kConfigFile, kSysInfoFile, kPrinterFile},
       .writes = {kSysInfoFile},
       // The test page goes out as it is asked for; the record is saved when the editor is left.
       .faults = kPrint + kPatch},
      {.name = "SysEditPrinters",
       .program = "sysedit",
       .keys = "|\t|d|sa|iNew\rcqq|q",
       .reads = {kPrinterFile},
       // The record is saved before the printers' menu. Leaving the menu saves the printer and then the
       // header that counts it, which so never counts one that is not on the disk. Leaving the editor saves
       // the record again.
       .faults = kPatch + kPatch + kPatch + kPatch},
      {.name = "SysEditLines",
       .program = "sysedit",
       .keys = "|x|eEdited\rp|q|q",
       .reads = {kConfigFile},
       .writes = {kConfigFile},
       // The lines are printed while they are edited and saved when the line editor is left, and the record
       // is saved when the record editor is.
       .faults = kPrint + kReplace + kPatch},
      {.name = "SysEditNewRecord",
       .program = "sysedit",
       .keys = "y\r",
       .writes = {kSysInfoFile},
       .faults = kReplace,
       .success = "OK, it's made!",
       .prepare = Without(kSysInfoFile)},
      {.name = "SysEditNewPrinters",
       .program = "sysedit",
       .keys = "|\033y",
       .writes = {kPrinterFile},
       .faults = kReplace,
       .success = "Printer file created.",
       .prepare = Without(kPrinterFile)},
      {.name = "SsRestorRecover",
       .program = "ssrestor",
       .keys = "|1\ry|",
       .writes = {kMasterSheet},
       .faults = kMove,
       .success = "Ok, you now have your old spreadsheet back."},
      {.name = "SsRestorUnzip",
       .program = "ssrestor",
       .keys = "|3\r|2\r1\r|",
       .reads = {kConfigFile, kSysInfoFile, kFloppyDir + "SS.TXT", kFloppyDir + "PUBLIC.ZIP"},
       .writes = {kMasterSheet},
       // The archive is copied into TMP, the unzipped worksheet moved beside the copy, and the worksheet
       // copied over the master.
       .faults = kReplace + kMove + kReplace,
       .success = "has been transferred"},
      {.name = "DigSetupButton",
       .program = "digsetup",
       .keys = "\rby\rq",
       .reads = {kConfigFile, kSysInfoFile},
       .writes = {kConfigFile},
       .faults = kReplace},
  };
}

std::vector<Scenario> TableJobs() {
  // A copy of TABPACK's new map, written and synced beside the old one before any body moves.
  const FaultPoints staged_map = kWriteWork + FaultPoints{"fsync (work file)"};
  // The bodies moved, and the body file cut and synced.
  const FaultPoints packed_bodies = {"pwrite (file)", "ftruncate (file)", "fsync (file)"};
  return {
      {.name = "DiscList",
       .program = "disclist",
       .keys = "|y|",
       .reads = {kConfigFile, kSysInfoFile, kPrinterFile, kCategoryFile, kTemplateFile, kBidMap, kBidBody,
                 kRcFile, kFeFile},
       .faults = kPrint,
       .success = "Gathering information from Discount table."},
      {.name = "TabPack",
       .program = "tabpack",
       .keys = "|y|m|\r",
       .reads = {kConfigFile, kSysInfoFile, kCategoryFile, kMasterMap, kMasterBody},
       .writes = {kMasterMap},
       // The new map is made in TMP and its records are written there, before its copy is staged. Only once
       // the bodies are packed does the copy take the old map's place.
       .faults = kReplace + kPatch + staged_map + packed_bodies + kCommit,
       .success = "Compressing completed."},
      {.name = "TabCheck",
       .program = "tabcheck",
       .keys = "|sym|\r",
       .reads = {kCategoryFile, kMasterMap},
       .success = "used = "},
      {.name = "TabDebugWalks",
       .program = "tabdebug",
       .keys = "yo\rn\rc2\rnnn\ri-999\r\rl3\r\rt2\r\rqn",
       .reads = {kMasterMap},
       .success = "found at "},
      {.name = "TabDebugFix",
       .program = "tabdebug",
       .keys = "yo\rfy\r\rqn",
       .reads = {kMasterMap},
       .writes = {kMasterMap},
       .faults = kPatch,
       .success = "Update was successful.",
       .prepare = WipeChainHeads},
  };
}

std::vector<Scenario> TakeOffJobs() {
  return {
      {.name = "AsmListByLine",
       .program = "asmlist",
       .keys = "|il|",
       .reads = {kSysInfoFile, kItemFile},
       .faults = kPrint},
      {.name = "AsmListSorted", .program = "asmlist", .keys = "|is|", .reads = {kItemFile}, .faults = kPrint},
      {.name = "AsmListCount", .program = "asmlist", .keys = "|c|", .reads = {kItemFile}, .faults = kPrint},
      {.name = "AsmListAuditMaster",
       .program = "asmlist",
       .keys = "|a|ma|",
       .reads = {kSysInfoFile, kMasterLibraryFile, kItemDataFile, kWindowTextFile},
       // Each assembly is extracted into the temporary bid before its lines are printed, and the report
       // reaches the printer when it is closed.
       .faults = kWorkFiles + kPrint,
       .success = "Printing assembly: "},
      {.name = "AsmListAuditBid",
       .program = "asmlist",
       .keys = "|a|bj|",
       .reads = {kItemFile, kBidLibraryFile},
       // Each assembly is extracted into the temporary bid before its lines are printed, and the report
       // reaches the printer when it is closed.
       .faults = kWorkFiles + kPrint,
       .success = "Printing assembly: "},
      {.name = "ItemEditPrint",
       .program = "itemedit",
       .keys = "y|1\r14\r*\r*\r0\r99\ryp|",
       .reads = {kItemFile, kSystemDataFile, kBidLibraryFile, kMasterLibraryFile},
       .faults = kPrint,
       .success = "Number of records matched: "},
      {.name = "ItemEditZero",
       .program = "itemedit",
       .keys = "y|1\r14\r*\r*\r0\r99\ryz|",
       .reads = {kSysInfoFile, kItemFile},
       .writes = {kItemFile},
       .faults = kPatch,
       .success = "Number of records matched: "},
      {.name = "NilStrip",
       .program = "nilstrip",
       .keys = "|y|",
       .reads = {kConfigFile, kSysInfoFile, kItemFile},
       .writes = {kItemFile},
       // The lines that are kept are written in TMP, and copied over the item file.
       .faults = kWorkFiles + kReplace,
       .success = "stripped."},
      {.name = "FileExam",
       .program = "fileexam",
       .keys = "|c\r|ni0 30\r1rq9\r\rqys0 9\rqym0 9\rqyu0 9\rqyb0 9\r1r\rqn",
       .reads = {kItemFile, kSystemDataFile, kMiscFile, kMultiplierFile, kBidDirectoryFile},
       .writes = {kItemFile},
       // Each revision is saved as it is made: an item line, and a bid's entry as it was.
       .faults = kPatch + kPatch},
  };
}

std::vector<Scenario> CustomizingJobs() {
  const std::string f1 = Extended(Scan::F1), f2 = Extended(Scan::F2);
  return {
      {.name = "CustomizPrint",
       .program = "customiz",
       .keys = "|1|1|h|1|2|1|3|p|q",
       .reads = {kConfigFile, kSysInfoFile, kPrinterFile, kItemDataFile, kCategoryFile, kTapChart},
       .faults = kPrint},
      {.name = "CustomizSwitch",
       .program = "customiz",
       .keys = "|4|y|q",
       .writes = {kSysInfoFile},
       .faults = kPatch},
      {.name = "CustomizDisplay",
       .program = "customiz",
       .keys = "|6|y|n|\033",
       .writes = {kConfigFile},
       .faults = kReplace},
      {.name = "CustomizBackup",
       .program = "customiz",
       .keys = "|2|2|\r|q",
       .writes = {kCategoryBackup},
       .faults = kReplace,
       .success = "Backup Complete."},
      {.name = "CustomizRestore",
       .program = "customiz",
       .keys = "|3|2|y|y|\r|q",
       .writes = {kCategoryFile},
       .faults = kReplace,
       .success = "Restore Complete.",
       .prepare =
           [](const Installation& installation) { installation.Write(kCategoryBackup, "older labels"); }},
      {.name = "CustomizItems",
       .program = "customiz",
       .keys = "|a|y110\r|n|y7\r|y|\r|s|\r|q",
       .reads = {kItemDataFile},
       .writes = {kItemDataFile},
       // The item data is copied into TMP; an item's change is written in a file of its own and copied over
       // that copy; saving copies it back.
       .faults = kReplace + kWorkFiles + kReplace + kReplace},
      {.name = "CustomizCategories",
       .program = "customiz",
       .keys = "|c|yNew\r|\033|s|\r|q",
       .reads = {kCategoryFile},
       .writes = {kCategoryFile},
       // The edited labels are written in a work copy in TMP, which is copied over the labels.
       .faults = kReplace + kReplace,
       .success = "Changes saved."},
      {.name = "CustomizLabels",
       .program = "customiz",
       .keys = "|d|y|y|\r",
       .reads = {kMasterMap},
       .faults = kPatch,
       .success = "now has the original shipped labels"},
      {.name = "CustomizTapChart",
       .program = "customiz",
       .keys = "|e|2|1\r1\rnew\rs|q|q",
       .reads = {kTapChart},
       .writes = {kTapChart},
       .faults = kReplace,
       .success = "Save Completed"},
      {.name = "CustomizNotePad",
       .program = "customiz",
       .keys = "|" + f2 + "more" + f1 + " " + f2 + "|q",
       .reads = {kNoteFile, kNoteHelpFile},
       .writes = {kNoteFile},
       .faults = kReplace},
      {.name = "CustomizPad",
       .program = "customiz",
       .keys = "|e|q",
       .reads = {kPadMacros},
       .success = "Korlet",
       .prepare = With(Toggle::PadInUse)},
  };
}

}  // namespace

std::string Scenario::Keys(const std::function<char()>& answer) const {
  std::string script;
  for (const char key : keys) {
    if (key != '|') script += key;
    for (int i = 0; key == '|' && i < kAnswersAtAMark; ++i) script += answer();
  }
  return script;
}

Launch Scenario::SetUp(const Installation& installation) const {
  if (prepare) prepare(installation);
  // Nothing comes from this pad, but it lets the driver start.
  return Launch::Of(installation, program).With("KV_PAD", "/dev/null");
}

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> all;
  for (const auto& jobs : {SystemJobs(), TableJobs(), TakeOffJobs(), CustomizingJobs()})
    all.insert(all.end(), jobs.begin(), jobs.end());
  return all;
}

}  // namespace kv::test

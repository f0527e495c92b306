#include "tests/sweeps/scenario.h"

#include "sample/check_output.h"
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

const std::string kUp = Extended(Scan::Up);
const std::string kNoteFile = kBidDir + "NT0042.PAD";
const std::string kTapChart = kDataDir + "PMI.TXT";

auto Without(const std::string& path) {
  return [path](const Installation& installation) { installation.Remove(path); };
}

[[maybe_unused]] auto With(Toggle toggle) {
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
     .writes = {kSysInfoFile}},
    {.name = "SysEditPrinters",
     .program = "sysedit",
     .keys = "|\t|d|sa|iNew\rcqq|q",
     .reads = {kPrinterFile}},
    {.name = "SysEditLines",
     .program = "sysedit",
     .keys = "|x|eEdited\rp|q|q",
     .reads = {kConfigFile},
     .writes = {kConfigFile}},
    {.name = "SysEditNewRecord",
     .program = "sysedit",
     .keys = "y\r",
     .writes = {kSysInfoFile},
     .success = "OK, it's made!",
     .prepare = Without(kSysInfoFile)},
    {.name = "SysEditNewPrinters",
     .program = "sysedit",
     .keys = "|\033y",
     .writes = {kPrinterFile},
     .success = "Printer file created.",
     .prepare = Without(kPrinterFile)},
    {.name = "SsRestorRecover",
     .program = "ssrestor",
     .keys = "|1\ry|",
     .writes = {kMasterSheet},
     .success = "Ok, you now have your old spreadsheet back."},
    {.name = "SsRestorUnzip",
     .program = "ssrestor",
     .keys = "|3\r|2\r1\r|",
     .reads = {kConfigFile, kSysInfoFile, kFloppyDir + "SS.TXT", kFloppyDir + "PUBLIC.ZIP"},
     .writes = {kMasterSheet},
     .success = "has been transferred"},
    {.name = "DigSetupButton",
     .program = "digsetup",
     .keys = "\rby\rq",
     .reads = {kConfigFile, kSysInfoFile},
     .writes = {kConfigFile}},
};
}

std::vector<Scenario> TableJobs() {
  return {
    {.name = "DiscList",
     .program = "disclist",
     .keys = "|y|",
     .reads = {kConfigFile, kSysInfoFile, kPrinterFile, kCategoryFile, kTemplateFile, kBidMap, kBidBody, kRcFile, kFeFile},
     .success = "Gathering information from Discount table."},
    {.name = "TabPack",
     .program = "tabpack",
     .keys = "|y|m|\r",
     .reads = {kConfigFile, kSysInfoFile, kCategoryFile, kMasterMap, kMasterBody},
     .writes = {kMasterMap},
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
     .success = "Update was successful.",
.prepare = WipeChainHeads},
};
}

std::vector<Scenario> TakeOffJobs() {
  return {
    {.name = "AsmListByLine", .program = "asmlist", .keys = "|il|", .reads = {kSysInfoFile, kItemFile}},
    {.name = "AsmListSorted", .program = "asmlist", .keys = "|is|", .reads = {kItemFile}},
    {.name = "AsmListCount", .program = "asmlist", .keys = "|c|", .reads = {kItemFile}},
    {.name = "AsmListAuditMaster",
     .program = "asmlist",
     .keys = "|a|ma|",
     .reads = {kSysInfoFile, kMasterLibraryFile, kItemDataFile, kWindowTextFile},
     .success = "Printing assembly: "},
    {.name = "AsmListAuditBid",
     .program = "asmlist",
     .keys = "|a|bj|",
     .reads = {kItemFile, kBidLibraryFile},
     .success = "Printing assembly: "},
    {.name = "ItemEditPrint",
     .program = "itemedit",
     .keys = "y|1\r14\r*\r*\r0\r99\ryp|",
     .reads = {kItemFile, kSystemDataFile, kBidLibraryFile, kMasterLibraryFile},
     .success = "Number of records matched: "},
    {.name = "ItemEditZero",
     .program = "itemedit",
     .keys = "y|1\r14\r*\r*\r0\r99\ryz|",
     .reads = {kSysInfoFile, kItemFile},
     .writes = {kItemFile},
     .success = "Number of records matched: "},
    {.name = "NilStrip",
     .program = "nilstrip",
     .keys = "|y|",
     .reads = {kConfigFile, kSysInfoFile, kItemFile},
     .writes = {kItemFile},
     .success = "stripped."},
    {.name = "FileExam",
     .program = "fileexam",
     .keys = "|c\r|ni0 30\r1rq9\r\rqys0 9\rqym0 9\rqyu0 9\rqyb0 9\r1r\rqn",
     .reads = {kItemFile, kSystemDataFile, kMiscFile, kMultiplierFile, kBidDirectoryFile},
     .writes = {kItemFile}},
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
  return Launch::Of(installation, program);
}

std::vector<Scenario> Scenarios() {
  std::vector<Scenario> all;
  for (const auto& jobs : {SystemJobs(), TableJobs(), TakeOffJobs()}) all.insert(all.end(), jobs.begin(), jobs.end());
  return all;
}

}  // namespace kv::test

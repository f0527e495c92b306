// What every program does before its main flow begins.
#include "programs/asmlist/asmlist.h"
#include "programs/customiz/customiz.h"
#include "programs/digsetup/digsetup.h"
#include "programs/disclist/disclist.h"
#include "programs/recordtools/fileexam.h"
#include "programs/recordtools/itemedit.h"
#include "programs/recordtools/nilstrip.h"
#include "programs/ssrestor/ssrestor.h"
#include "programs/sysedit/sysedit.h"
#include "programs/tabtools/tabcheck.h"
#include "programs/tabtools/tabdebug.h"
#include "programs/tabtools/tabpack.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

// The configuration is first read as the services start, which the report covers where it is linked.
TEST(StartUp, AConfigurationThatCannotBeReadEndsInTheReportOfTheProgramsThatLinkIt) {
  // Shared by the seven programs whose report ends in a request to call; the five others print
  // only the runtime error.
  const std::string kReport = ". Please call KVT with these numbers:";
  const std::string kPath = R"(C:\BIN\PROGRAM.EXE)";
  // One entry has to spell out its type, or the element type of the list could not be deduced. The
  // number is 154 throughout, and NILSTRIP stands in its report where the six others have the
  // path.
  for (const auto& [main, first_line] : {
           std::pair<ProgramMain, std::string>{CustomizeMain, "Error in " + kPath + " - 154" + kReport},
           {DiscountListMain, "Error in " + kPath + " - 154" + kReport},
           {ItemEditMain, "Error in " + kPath + " - 154" + kReport},
           {SSRestoreMain, "Error in " + kPath + " - 154" + kReport},
           {tabtools::CompressTables, "Error in " + kPath + " - 154" + kReport},
           {tabtools::CheckTables, "Error in " + kPath + " - 154" + kReport},
           {NilStripMain, "Error in NILSTRIP - 154" + kReport},
           {AsmListMain, "Runtime error 154 at "},
           {SysEditMain, "Runtime error 154 at "},
           {FileExamMain, "Runtime error 154 at "},
           {tabtools::TabDebugMain, "Runtime error 154 at "},
           {DigSetupMain, "Runtime error 154 at "},
       }) {
    // A rig of its own for each program keeps the failing read and the transcript of one run out
    // of the next.
    Rig rig(sample::WriteSample);
    rig.files.Fail(FileStep::Read, "KVT.TXT", IoError::Unreadable);
    // The expected text also settles the input: the report waits for a space, so one is typed,
    // while the plain runtime error gets no key.
    const bool report = first_line.starts_with("Error in");
    EXPECT_EQ(rig.Run(report ? " " : "", main), 154) << first_line;
    EXPECT_THAT(rig.Transcript(), HasSubstr(first_line));
    EXPECT_EQ(Contains(rig.Transcript(), "Press space to continue."), report) << first_line;
  }
}

}  // namespace
}  // namespace kv::test

/*
 * Checks that a Ctrl-Z, octal 32, at the very start of a text file is skipped when the text is
 * read and kept when the file is written back. Each case writes its file on a new rig, types its
 * keys and compares the screen and the bytes left.
 */
#include "programs/customiz/customiz.h"
#include "programs/digsetup/digsetup.h"
#include "programs/ssrestor/ssrestor.h"
#include "sample/notepad.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace sample;

const std::string kNote = Extended(Scan::F2), kHelp = Extended(Scan::F1);

TEST(LeadingCtrlZ, IsSkippedByEveryTextReaderAndKeptWhereTheFileIsRewritten) {
  const std::string directories = TextOf({"DATA=" + kDataDir, "TOOLS=" + kToolsDir});
  struct Case {
    ProgramMain main;
    std::string path, before, keys, shown, after;
  };
  // A later Ctrl-Z does end the text: "junk" is dropped and "new" follows "old". A file read into
  // a note leaves its own leading Ctrl-Z behind, so "old" becomes "olda".
  for (const Case& c : {
           Case{DigSetupMain, kConfigFile, "\032" + directories + "DGPORT=2\r\n", "coq", "Port=2,",
                "\032" + directories + TextOf({"DGPORT=2", "DgType=Orbis", "DgBaud=4800"})},
           {CustomizeMain, kNoteHelpFile, "\032How to\r\n", kNote + kHelp + " " + kNote + "Q", "\nHow to\n",
            "\032How to\r\n"},
           {CustomizeMain, kNoteFile, "\032old\032junk", kNote + "new" + kNote + "Q", "", "\032oldnew"},
           {CustomizeMain, kNoteFile, "old", kNote + "\013RA:\\IN.TXT\r" + kNote + "Q", "", "olda"},
           {SSRestoreMain, R"(A:\SS.TXT)", "\032" + TextOf({"1", "Samples", "SHORT.WK1", "Short"}),
            "3\r" + kEscape, "1.  Short", ""},
       }) {
    SCOPED_TRACE(c.path);
    Rig rig(WriteSample);
    const ScriptedTablet tablet;
    rig.environment.variables["KV_COM1"] = tablet.Path();
    rig.disk.Write(c.path, c.before);
    rig.disk.Write(R"(A:\IN.TXT)", "\032a");
    rig.Run(c.keys, c.main);
    EXPECT_THAT(rig.Transcript(), HasSubstr(c.shown));
    // An empty after stands for a file that must stay unchanged.
    EXPECT_EQ(rig.disk.Read(c.path), c.after.empty() ? c.before : c.after);
  }
}

}  // namespace
}  // namespace kv::test

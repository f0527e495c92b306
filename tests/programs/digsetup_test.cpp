#include "programs/digsetup/digsetup.h"

#include "sample/tablet_tools.h"
#include "tests/harness/scripted_tablet.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kConfigFile;
using sample::TextOf;

struct DigSetup : RigTest {
  DigSetup() { environment.variables["KV_COM1"] = tablet.Path(); }

  // The lines that the configuration has after a run that started with these.
  std::string After(const std::vector<std::string>& lines, const std::string& keys) {
    disk.Write(kConfigFile, directories + TextOf(lines));
    EXPECT_EQ(Run(keys + "q", DigSetupMain), 0);
    return disk.Read(kConfigFile).substr(directories.size());
  }

  const std::string directories = TextOf({"DATA=" + sample::kDataDir, "TOOLS=" + sample::kToolsDir});
  ScriptedTablet tablet;
};

TEST_F(DigSetup, ShowsTheSettings) {
  After({"DgType=Orbis", "DGBAUD=4800", "DGPARITY=n", "DGWORD=8", "DGCOUNT=3500", "DGCR=YES"}, "");
  EXPECT_THAT(Transcript(), HasSubstr("                   Digitizer: ORBIS\nKorlet: FALSE\n"
                                      "Port=1, Baud=4800, parity=N, word len=8, stop bits=1\n"
                                      "DGCOUNT=3500\n, DGCR=YES\n\nYou can type:"));
}

TEST_F(DigSetup, EachCommandWritesItsKeys) {
  const struct {
    std::vector<std::string> before;
    std::string keys;
    std::vector<std::string> after;
  } cases[] = {
      {{"DGTYPE=GTCO", "DGBAUD=1200"}, "co", {"DgType=Orbis", "DgBaud=4800"}},
      {{}, "cg", {"DgType=Gtco", "DgBaud=1200"}},
      {{}, "by", {"DGCR=YES"}},
      {{"DGCR=YES"}, "by", {"DGCR=NO"}},
      {{"dgcr=yes"}, "by", {"DGCR=YES"}},
      {{"DGPORT=2"}, "py1", {"DGPORT=1"}},
      {{}, "syy", {"DGCOUNT=3500", "DGFREQ=3000", "PADCOUNT=0", "PADFREQ=3000"}},
      {{"DGCOUNT= 0", "PADCOUNT=0"}, "syy", {"DGCOUNT=0", "PADCOUNT=5", "DGFREQ=3000", "PADFREQ=3000"}},
      {{}, "c\033bnpnpyapy0snn", {}},
  };
  for (const auto& [before, keys, after] : cases) EXPECT_EQ(After(before, keys), TextOf(after)) << keys;

  After({}, "ck");
  EXPECT_TRUE(disk.Sys().IsOn(Toggle::PadInUse));
  After({}, "co");
  EXPECT_FALSE(disk.Sys().IsOn(Toggle::PadInUse));
}

TEST_F(DigSetup, AnswersABeepQuestionOnItsLine) {
  After({}, "sny");
  EXPECT_THAT(Transcript(),
              HasSubstr("large digi\nDo you want to turn beeps ON? Ok, we'll leave it as it is\n"
                        "Current setting is to make beeps for Korlet\n"
                        "Do you want to turn OFF beeps? \nOk, it's done!\n"));
}

TEST_F(DigSetup, UsesTheConfigurationThatTheProgramsLoad) {
  const std::string in_root = disk.Read(kConfigFile);
  const std::string elsewhere = R"(C:\EST\XB\DATA\KVT.TXT)";
  disk.Write(elsewhere, directories + "DGCR=YES\r\n");
  environment.variables["KVPROD"] = R"(C:\EST\)";
  Run("byq", DigSetupMain);
  EXPECT_EQ(disk.Read(elsewhere), directories + "DGCR=NO\r\n");
  EXPECT_EQ(disk.Read(kConfigFile), in_root);
}

TEST_F(DigSetup, AWriteThatFailsIsNotCalledOkAndChangesNothing) {
  disk.SetToggle(Toggle::PadInUse, true);
  disk.MakeReadOnly(kConfigFile);
  Run("cg by \rpy2 \rsy \ry \rq", DigSetupMain);
  EXPECT_THAT(Transcript(), HasSubstr("while adding PADCOUNT=0"));
  EXPECT_THAT(Transcript(), Not(HasSubstr("Ok")));
  EXPECT_TRUE(disk.Sys().IsOn(Toggle::PadInUse));
}

TEST_F(DigSetup, SendsTheCommandsOfTheDigitizerThatWasChosenLast) {
  After({"DgType=Gtco"}, "rdcor");
  EXPECT_EQ(tablet.Heard(), "RS\r\001RD\r\033Z");
}

TEST_F(DigSetup, TriesTheOtherPortAndGoesOnWithoutAny) {
  environment.variables["KV_COM2"] = std::exchange(environment.variables["KV_COM1"], "/dev/null");
  After({}, "1\rr2r");
  EXPECT_THAT(Transcript(), HasSubstr("Unable to open port 1. Trying port 2\n"
                                      "2 was opened successfully. You'll need to fix KVT.TXT\n"));
  EXPECT_THAT(Transcript(), HasSubstr("Listening to digitizer port 2. Press any key to return to Main Menu\n"
                                      "Unable to open the port 1\n\n\n"
                                      "Error sending\nError sending\nError sending\nNow reading port 2\n"));
  EXPECT_EQ(tablet.Heard(), "RS\r");

  environment.variables["KV_COM2"] = "/dev/null";
  After({}, "\r");
  EXPECT_THAT(Transcript(), HasSubstr("Unable to open port 2, either!\nPress <ENTER> "));
}

TEST_F(DigSetup, ListensOnWhenPadProbeCannotBeRun) {
  launcher.failure = IoError::FileNotFound;
  After({"DgType=Orbis"}, "d\r" + kCtrlA + "r");
  EXPECT_THAT(Transcript(), HasSubstr(R"(Unable to run C:\XB\TOOLS\PADPROBE.EXE /1 4800E1G3648)"));
  EXPECT_EQ(tablet.Heard(), "\033Z");
}

TEST_F(DigSetup, EchoesTheDigitizerAndHandsOverToPadProbe) {
  sample::WriteTabletTools(disk);
  disk.Configure("DgType=Orbis");
  const termios before = tablet.Modes();
  TerminalRun run(Launch::Of(disk, "digsetup").With("KV_COM1", tablet.Path()));
  run.WaitFor("Listening to digitizer port 1.");
  tablet.Send("11234 05678 \r\n\033[2J\a" + Repeat('x', 75) + "wrapped\r");
  run.WaitFor("11234 05678\n←[2J•" + Repeat('x', 75) + "\nwrapped");

  // Many times what the ring holds, and not a whole number of rows: a byte lost moves the end.
  tablet.Send(Repeat('y', 80 * 60 + 37) + "end\r");
  run.WaitFor(Repeat('y', 37) + "end");

  run.Send("d");
  run.Answer("ABOUT TO CHAIN WITH", kEnter);
  run.Answer("Type any key to continue", " ");
  run.Answer("Enter Choice", "3");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(tablet.Heard(), testing::StartsWith("\001z0\033"));
  EXPECT_EQ(tablet.Modes().c_cflag, before.c_cflag);
}

}  // namespace
}  // namespace kv::test

#include "tests/programs/customiz/customiz_rig.h"

namespace kv::test {
namespace {

using namespace sample;

const std::string kVersion = "TapChart Vers. [4] 39 6 11";
const std::string kDwv = kDataDir + "DMI.TXT", kPiping = kDataDir + "PMI.TXT";

// The digitizer reads the DWV menu, so the tool can be given a piping menu in any state.
struct TapChartTool : CustomizRig {
  TapChartTool() { disk.SetToggle(Toggle::PipingMenus, false); }

  void OnPiping(const std::string& keys) { Use("E41" + keys + "Q"); }
};

TEST_F(TapChartTool, SavingWithoutAChangeKeepsEveryByte) {
  const std::string before = disk.Read(kDwv);
  Use("E2" + std::string("1\r1\r\r") + "1\r\r" + "1\r2" + kEscape + "\rC" + "SQ");
  EXPECT_THAT(Transcript(), HasSubstr("Save Completed"));
  EXPECT_EQ(disk.Read(kDwv), before);
}

TEST_F(TapChartTool, ChangesCellsByPositionAndBeyondAShortFile) {
  disk.Write(kPiping, MarkedTextOf({kVersion, "2x4        box~       x", "third      x"}));
  OnPiping("2" + std::string("1\r3\ra(?\\\r") + "7\r\b2\r8\r12345678901\r" + "S");
  const std::string empty = Blanks(77) + "x";
  EXPECT_EQ(disk.Read(kPiping), MarkedTextOf({kVersion, "2x4        box~       a(?\\" + Blanks(51) + "x",
                                              "third" + Blanks(72) + "x", empty, empty, empty, empty, empty,
                                              "12345678901" + Blanks(66) + "x"}));
  EXPECT_THAT(Transcript(), HasSubstr("Upper limit is 6.00"));
}

TEST_F(TapChartTool, LeavesTheFileAfterAnAbortOrAFailedSave) {
  const std::string before = disk.Read(kPiping);
  OnPiping("21\r1\rnew\rA");
  files.Fail(FileStep::Write, "PMI.TXT");
  OnPiping("21\r1\rnew\rS ");
  EXPECT_THAT(Boxes(), ElementsAre("Unable to save " + kPiping + " (101)"));
  EXPECT_THAT(Transcript(), Not(HasSubstr("Completed")));
  EXPECT_EQ(disk.Read(kPiping), before);
}

TEST_F(TapChartTool, RefusesAFileThatItCouldNotWriteBack) {
  const std::string two = "a          b          x", one = "c          x";
  for (const std::string& text :
       {MarkedTextOf({"Vers. [4] 39 6 12"}), MarkedTextOf({"Vers. [4] 20 6 11"}),
        MarkedTextOf({kVersion, Repeat('a', 40 * 11)}),
        MarkedTextOf({kVersion, two, two, two, two, two, one, "d          x"}), std::string()}) {
    disk.Write(kPiping, text);
    OnPiping("2 ");
    EXPECT_THAT(Boxes(), ElementsAre(kPiping + " is not a TapChart of 39 by 6 by 11."));
  }
  disk.Remove(kPiping);
  OnPiping("2 ");
  EXPECT_THAT(Boxes(), ElementsAre("Unable to open " + kPiping + " (2)"));
}

TEST_F(TapChartTool, PrintsEachColumnAsARowOfBoxes) {
  disk.Write(kPiping, MarkedTextOf({kVersion, "top        x", "two        x", "           x", "4x4        x",
                                    "0123456789~x", "bottom     x"}));
  OnPiping("1");
  const std::string heading =
      "      6                 5                 4                 3                 2                 1     "
      "            ";
  const std::string rule = Repeat('-', 109) + " ";
  const std::string separator =
      "|                 |                 |                 |                 |                 |           "
      "      |";
  const std::string boxes =
      "|      bottom     |    0123456789   |       4x4       |                 |       two       |       top "
      "      |";
  EXPECT_EQ(printer.printed,
            TextOf({heading, rule, separator + "  1", boxes, separator, rule, heading}) + "\f");
}

TEST_F(TapChartTool, AKeyStopsThePrintAndGoesToTheNextPrompt) {
  files.before = [&](FileStep step, std::string_view path) {
    if (step == FileStep::Open && path == kPiping) terminal.typed = {KeyWord::Of('q')};
    return Io<>();
  };
  Use("E411");
  EXPECT_THAT(printer.printed, testing::EndsWith("1                 \r\n\f"));
  EXPECT_THAT(printer.printed, Not(HasSubstr("|")));
}

TEST_F(TapChartTool, BacksUpAndRestoresTheSelectedMenu) {
  disk.SetToggle(Toggle::MetricAllowed, true);
  Use("E433B443R\rQ");
  EXPECT_EQ(disk.Read(R"(A:\PMM.TXT)"), disk.Read(kDataDir + "PMM.TXT"));
  EXPECT_THAT(Transcript(), HasSubstr(R"(File Not Found: A:\DMM.TXT)"));

  disk.Write(R"(A:\PMI.TXT)", "older");
  OnPiping("3R");
  EXPECT_EQ(disk.Read(kPiping), "older");
  disk.Configure(R"(FLOPPY=B:\)");
  OnPiping("3B\r");
  EXPECT_THAT(Transcript(), HasSubstr("You must have a disk in the drive before BACKING UP"));
}

}  // namespace
}  // namespace kv::test

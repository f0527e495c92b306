#include "sample/table_store.h"
#include "tests/programs/customiz/customiz_rig.h"

namespace kv::test {
namespace {

using namespace sample;
using CustomizOptions = CustomizRig;

const std::string kItemData = kDataDir + "ITEMDATA.TXT";

TEST_F(CustomizOptions, SwitchToggles) {
  const struct {
    std::string keys;
    int toggle;
    bool before, after;
    std::string shown;
  } cases[] = {
      {"4y", 53, false, true, "4. Generate Automatic Pipe Cuts.   (No)"},
      {"4y", 53, true, false, "is not generating"},
      {"4n", 53, false, false, "is generating"},
      {"5Y", 62, false, true, "TakeOff. (Yes)"},
      {"bY", 57, true, false, "origional labels"},
      {"FY", 5, false, true, "allow metric TakeOff's? Y"},
      {"GY", 68, false, true, "G. Use Pipe size row in Hanger Schedule"},
      {"GN", 68, true, false, "the hanger size, or the pipe size"},
      {"G\033", 68, true, true, "\nnot the pipe size."},
      {"71Q", 42, false, true, "ReEnable all printing"},
  };
  for (const auto& [keys, toggle, before, after, shown] : cases) {
    disk.SetToggle(Toggle{toggle}, before);
    SysInfoRec expected = disk.Sys();
    expected.Switch(Toggle{toggle}, after);
    Use(keys);
    EXPECT_EQ(disk.Sys(), expected) << keys;
    EXPECT_THAT(Transcript(), HasSubstr(shown));
  }
}

TEST_F(CustomizOptions, DisplaySetupWritesAndRemovesKeys) {
  disk.Configure("CURSOR=6,7");
  Use("6YNYYY");
  EXPECT_THAT(disk.Read(kConfigFile), testing::EndsWith("\r\nDIRECT=NO\r\nCHECKSNOW=YES\r\nMONO=YES\r\n"));
  EXPECT_THAT(disk.Read(kConfigFile), Not(HasSubstr("CURSOR")));

  EXPECT_EQ(Run("6YY" + kEscape, CustomizeMain), 0);
  EXPECT_THAT(disk.Read(kConfigFile), testing::EndsWith("\r\nDIRECT=YES\r\nCHECKSNOW=YES\r\nMONO=YES\r\n"));
}

TEST_F(CustomizOptions, PicksTheGraphicsPrinterFromTheCurrentOne) {
  const std::string down = Extended(Scan::Down), up = Extended(Scan::Up);
  Use("7G" + down + down + "\rG" + down + "\rG" + down + kEscape + "Q");
  EXPECT_THAT(disk.Read(kConfigFile), testing::EndsWith("\r\nGDRIVER=$PP24\r\n"));

  disk.Configure("GDRIVER=$PLOT");
  const std::string config = disk.Read(kConfigFile);
  Use("7G \rQ");
  EXPECT_THAT(Boxes(), ElementsAre("Unknown driver in KVT.TXT $PLOT"));
  EXPECT_EQ(disk.Read(kConfigFile), config);
  Use("7G " + up + "\rQ");
  EXPECT_THAT(disk.Read(kConfigFile), testing::EndsWith("\r\nGDRIVER=$PJET\r\n"));
}

TEST_F(CustomizOptions, PrinterScreenListsTestsAndEndsOnAFailure) {
  Use("7P TQ");
  EXPECT_THAT(Transcript(), HasSubstr("Formfeed: ................................... 12 \n"));
  EXPECT_THAT(printer.printed, HasSubstr("TESTING: the default printer settings."));

  printer.refusals = 1;
  Use("7T ");
  EXPECT_THAT(Transcript(), HasSubstr("ERROR:\nTestPrinter 152\nAny printer changes will not be saved."));
}

TEST_F(CustomizOptions, BacksUpAndRestoresThroughALongPath) {
  const std::string floppy = R"(C:\BACKUPS\ESTIMATING\CURRENT\)";
  disk.MakeDirectory(floppy);
  disk.Configure("FLOPPY=" + floppy);
  disk.SetToggle(Toggle::MetricAllowed, true);
  for (const auto& [choice, name] : {std::pair<std::string, std::string>{"1", "ITEMDATA.TXT"},
                                     {"2", "TMCATNAM.TXT"},
                                     {"3PM", "PMM.TXT"}}) {
    Use("2" + choice + "\r");
    EXPECT_EQ(disk.Read(floppy + name), disk.Read(kDataDir + name));
    disk.Write(floppy + name, "older");
    Use("3" + choice + "YN");
    EXPECT_EQ(Run("3" + choice + "N", CustomizeMain), 0);
    EXPECT_NE(disk.Read(kDataDir + name), "older");
    Use("3" + choice + "YY\r");
    EXPECT_EQ(disk.Read(kDataDir + name), "older");
  }
  Use("33DMYY\r");
  EXPECT_THAT(Transcript(), HasSubstr("File Not Found: " + floppy + "DMM.TXT"));
  EXPECT_THAT(Transcript(), Not(HasSubstr("Restore Complete.")));
}

TEST_F(CustomizOptions, ListsItemsInPagesOf58Lines) {
  std::vector<std::string> lines(9, "heading");
  lines.insert(lines.end(),
               {"P01 Pipe                 f       lin   2", "X01 skipped", "P00 skipped", "V01 Valve"});
  lines.resize(9 + 58, "|");
  lines.emplace_back("Z12 Last");
  disk.Write(kItemData, MarkedTextOf(lines));
  Use("11H11F ");
  const std::string heading = TextOf({"Code         Item Label          Joint Count",  //
                                      "----    --------------------     ------------"});
  EXPECT_EQ(printer.printed,
            heading + TextOf({"P01     Pipe                          2", "V01     Valve          "}) + "\f" +
                heading + "Z12     Last          \r\n" + TextOf(std::vector<std::string>(57, " ")) + "\f");
  EXPECT_THAT(Boxes(), ElementsAre("File Not Found"));
}

TEST_F(CustomizOptions, ListsTheCountedCategories) {
  disk.Write(kCategoryFile, MarkedTextOf({"2", "SYS BL   Pipe", "BID NOBL Labor", "a remark at the end"}));
  Use("12");
  EXPECT_EQ(printer.printed,
            TextOf({"Table Manager Row Labels", "------------------------", "    Pipe", "    Labor"}) + "\f");
}

TEST_F(CustomizOptions, LockOpensToTheRightPasswordOnly) {
  const std::string asked = "Have you used option 2";
  const std::string refused = "TMD: Authorization failure, access denied (bad password).";
  const auto opens = [&](const std::string& stored, const std::string& keys) {
    disk.ChangeSys([&](SysInfoRec& sys) { sys.Set(SysInfoRec::Password, stored); });
    Use("A" + keys);
    EXPECT_THAT(UpStr(Transcript()), Not(testing::ContainsRegex("SECRET|TAMBOUR|KINGPIN")));
    return Contains(Transcript(), asked);
  };
  EXPECT_TRUE(opens("NONE", "N"));
  EXPECT_TRUE(opens("SECRET", "\bsecx\bret\rN" + std::string("AN")));
  EXPECT_TRUE(opens("SECRET", "tambour\rN"));
  EXPECT_TRUE(opens("1234567890123456789", "12345678901234567890\rN"));
  EXPECT_EQ(terminal.bells, 1);
  EXPECT_FALSE(opens("SECRET", "secret" + kEscape + "A\r"));
  EXPECT_THAT(Boxes(), ElementsAre());
  // Delete and Insert, which come as S and R, are refused.
  EXPECT_FALSE(opens("SECRET", Extended(Scan::Delete) + "EC" + Extended(Scan::Insert) + "ET\r "));
  EXPECT_THAT(Boxes(), ElementsAre(refused));

  disk.Configure("MASTERPW=kingpin");
  EXPECT_FALSE(opens("SECRET", "tambour\r "));
  EXPECT_TRUE(opens("SECRET", "kingpin\rN"));
}

}  // namespace
}  // namespace kv::test

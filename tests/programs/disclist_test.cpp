#include "programs/disclist/disclist.h"

#include <random>

#include "sample/check_output.h"
#include "sample/table_store.h"
#include "sample/tables.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using namespace sample;
using testing::EndsWith;

const std::string kHeading =
    "The following discounts are in the CHECK output file: \r\n"
    "\r\n"
    "\r\n"
    "Discount          Northern Supply, spring 1994\r\n"
    " Table\r\n"
    "  Row   ID            Label             Amount\r\n"
    "----------------------------------------------\r\n";
const std::string kCopper = "   7)  CU     COPPER PIPE               12.50\r\n";

void WriteBid(const Installation& disk) {
  WriteBase(disk);
  WriteTables(disk);
  WriteCheckedBid(disk);
  WriteCheckOutput(disk, {7});
}

void Patch(const Installation& disk, const std::string& path, int offset, const std::string& bytes) {
  disk.Write(path, disk.Read(path).replace(offset, bytes.size(), bytes));
}

// The cells of a row start at 0, 8 and 40.
void WriteDiscounts(const Installation& disk, const std::vector<std::string>& rows,
                    const std::string& columns = "3 0 8 40") {
  std::vector<std::string> commands{"ID", "ST M " + columns, Concat("RL ", rows.size(), " 1")};
  commands.insert(commands.end(), rows.size(), ".");
  for (std::size_t n = 1; n <= rows.size(); ++n) commands.push_back(Concat("AT M ", n));
  commands.emplace_back("GT 50");
  TemplateBuilder templates;
  StoreBuilder store;
  store.AddTable(0, {"DISCGRP", "", TextOf(rows), templates.Add("D", Length(TextOf(rows)), commands)});
  WriteCategories(disk, {{.name = "Discounts"}});
  templates.Write(disk);
  store.Write(disk, kMasterStore);
}

TEST(DiscList, PrintsTheSameOnATerminalAndScripted) {
  const TempInstallation disk(WriteBid);
  PrinterRec printer = PrinterRec::Blank(2);
  printer.SetCommand(PrtCmd::Initialize, "\033@");
  printer.SetCommand(PrtCmd::FormFeed, "\033\f");
  printer.SetCommand(PrtCmd::Terminate, "\033Z");
  Patch(disk, kPrinterFile, 2 * 277, std::string(printer.View()));
  WriteCheckOutput(disk, {12, 7, 0, 251, 7, 4, 255});
  for (const std::string& file : {kRcFile, kFeFile, kBidMap, kBidBody, kTemplateFile})
    disk.MakeReadOnly(file);
  const std::string job = "\033@" + kHeading + "   4)  CI     CAST IRON SOIL PIPE       41.25\r\n" + kCopper +
                          "  12)         NONE                       0.00\r\n\033\f\r\n\033Z";

  EXPECT_EQ(RunScripted(Launch::Of(disk, "disclist"), "Y").exit_code, 0);
  EXPECT_EQ(disk.Printed(), job);

  TerminalRun run(Launch::Of(disk, "disclist"));
  run.Answer("Do you want to continue? (Y or N)?", "xy");
  EXPECT_EQ(run.Row(2), "This program will list out the the");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(disk.Printed(), job + job);
}

TEST(DiscList, PrintsNothingWithoutAYes) {
  Rig rig(WriteBid);
  for (const std::string& key : {"n"s, kEscape}) EXPECT_EQ(rig.Run(key, DiscountListMain), 0);
  EXPECT_EQ(rig.printer.jobs, 0);
}

TEST(DiscList, ScansEveryRecordOfALargeFile) {
  Rig rig(WriteBid);
  std::vector<int> groups(40'010);
  groups.back() = 7;
  WriteCheckOutput(rig.disk, groups);
  rig.Run("y", DiscountListMain);
  EXPECT_THAT(rig.printer.printed, HasSubstr(kHeading + kCopper));
  EXPECT_THAT(rig.Transcript(),
              HasSubstr("information...\n" + Repeat('.', 40) + "\n" + Repeat('.', 40) + "\n"));
}

TEST(DiscList, CellsAreCutToTheirFieldsButAmountsAreNot) {
  Rig rig(WriteBid);
  std::vector<std::string> rows(250);
  rows[0] = "copper  A label of thirty characters ok 1234.5";
  rows[1] = "        No ID                           1.2.3";
  rows[249] = "LAST";
  WriteDiscounts(rig.disk, rows);
  WriteCheckOutput(rig.disk, {1, 2, 250});
  rig.Run("y", DiscountListMain);
  EXPECT_THAT(rig.printer.printed, HasSubstr("-\r\n"
                                             "   1)  COPPE  A label of thirty charac  1234.50\r\n"
                                             "   2)         No ID                      0.00\r\n"
                                             " 250)  LAST   NONE                       0.00\r\n"));
}

TEST(DiscList, EachFailureEndsInItsMessage) {
  using Disk = const Installation&;
  struct Case {
    std::function<void(Disk)> damage;
    int reports;  // before the fatal box
    std::string message;
  };
  const std::string no_table = "TabUnit: You must create a discount group table named DISCGRP";
  const std::string no_load = "ReadDgTab: unable to get discount table";
  const std::string bad_cell = "SaveDgTab: Trouble reading discount table.";
  for (const Case& c : std::vector<Case>{
           {[](Disk d) { d.Remove(kRcFile); }, 0, "You must run RECAP before listing discounts (2)"},
           {[](Disk d) { Patch(d, kRcFile, 13, "\2"); }, 0,
            "You must run CHECK before listing discounts (0)"},
           {[](Disk d) { d.Remove(kCategoryFile); }, 2, "Error, trouble initalizing category."},
           {[](Disk d) { d.Remove(kFeFile); }, 0, "Error opening FEnnnn.DAT"},
           {[](Disk d) { Patch(d, kFeFile, 0, "\2"); }, 0, "Error: Outdated version in FeFile (0)"},
           {[](Disk d) { d.Write(kFeFile, Cut(d.Read(kFeFile), 45)); }, 0,
            "Error: Reading record 1 in FeFile (100)"},
           {[](Disk d) { d.Remove(kBidMap); }, 0, no_table},
           {[](Disk d) { Patch(d, kBidMap, 134, "\13"); }, 8, no_table},
           {[](Disk d) { Patch(d, kBidMap, 6 + 2 * 37, "\xFF\xFF"); }, 4, no_table},
           {[](Disk d) { d.Remove(kTemplateFile); }, 4, no_load},
           {[](Disk d) { d.Remove(kBidBody); }, 4, no_load},
           {[](Disk d) { WriteDiscounts(d, std::vector<std::string>(251)); }, 3, no_load},
           {[](Disk d) { WriteDiscounts(d, {PadRight("CU", 40) + "1.2.3"}); }, 0, bad_cell},
           {[](Disk d) { WriteDiscounts(d, {"CU"}, "2 0 8"); }, 1, bad_cell},
       }) {
    Rig rig(WriteBid);
    c.damage(rig.disk);
    EXPECT_EQ(rig.Run("y" + Blanks(c.reports + 1), DiscountListMain), 0) << rig.Transcript();
    EXPECT_EQ(rig.Boxes().back(), c.message);
  }
}

TEST(DiscList, GoingOnPastAFailedLoadStopsAtTheFirstGroup) {
  Rig rig(WriteBid);
  rig.disk.Remove(kTemplateFile);
  EXPECT_EQ(rig.Run("y" + Blanks(4) + kCtrlA + " ", DiscountListMain), 0);
  EXPECT_THAT(rig.Boxes(), ElementsAre(HasSubstr("TPLATES.TXT"), testing::_, testing::_,
                                       "ReadDgTab: unable to get discount table",
                                       "GetDiscInfo: called before table read"));
  EXPECT_THAT(rig.printer.printed, EndsWith(kHeading));
}

TEST(DiscList, FindsATemplateThatHasMovedAndSavesItsPlace) {
  Rig rig(WriteBid);
  const std::string map = rig.disk.Read(kBidMap);
  const std::string templates = rig.disk.Read(kTemplateFile);
  const std::string above = "# EARLIER 0\r\nID\r\nQU\r\n";
  rig.disk.Write(kTemplateFile, templates.substr(0, 1) + above + templates.substr(1));

  EXPECT_EQ(rig.Run("y", DiscountListMain), 0);
  EXPECT_THAT(rig.printer.printed, HasSubstr(kHeading + kCopper));
  EXPECT_THAT(rig.Boxes(), testing::IsEmpty());
  // Only the template's place in DISCGRP's record has changed, and by what was written above it.
  const std::size_t place = map.find("\7DISCGRP") + 99;
  ASSERT_EQ(place % 134, 99U);
  std::uint32_t position = 0;
  for (int n = 3; n >= 0; --n) position = position << 8 | static_cast<unsigned char>(map[place + n]);
  position += Length(above);
  std::string moved = map;
  for (int n = 0; n < 4; ++n) moved[place + n] = static_cast<char>(position >> 8 * n);
  EXPECT_EQ(rig.disk.Read(kBidMap), moved);

  rig.printer.printed.clear();
  rig.Run("y", DiscountListMain);
  EXPECT_THAT(rig.printer.printed, HasSubstr(kHeading + kCopper));
  EXPECT_EQ(rig.disk.Read(kBidMap), moved);
}

TEST(DiscList, AFailedSaveOfAMovedTemplateIsReportedByTheWriteThatFailed) {
  const TempInstallation disk(WriteBid);
  const std::string map = disk.Read(kBidMap);
  const std::string templates = disk.Read(kTemplateFile);
  disk.Write(kTemplateFile, templates.substr(0, 1) + "# EARLIER 0\r\nQU\r\n" + templates.substr(1));
  // The disk is full before DISCGRP's record, which is the only one that is written.
  const auto full_at = static_cast<int>(map.find("\7DISCGRP") / 512);

  const ScriptedRun run =
      RunScripted(Launch::Of(disk, "disclist").WithFileSizeLimit(full_at), "Y" + Blanks(8));
  std::string output = run.output;
  std::erase(output, '\n');
  const std::string answered = "Type <space> to continue  ";
  EXPECT_THAT(output,
              HasSubstr("Starting Printer.TMD: MapPut: Error getting record. IOR=  101 in TM0042.MAP(101)" +
                        answered + "TMD: Set_Files: Error saving mtab with updated template." + answered +
                        "TMD: LoadTable: Error setting files with Set_Files." + answered +
                        "TabUnit:Error Loading MSpec: DISCGRP i_cat= 37 rec_loc= 10Press space to continue"
                        "ReadDgTab: unable to get discount table" +
                        answered));
  EXPECT_EQ(disk.Read(kBidMap), map);
}

TEST(DiscList, StopsBeforeItsFirstScreenWithoutABid) {
  Rig rig(WriteBid);
  rig.disk.ChangeSys([](SysInfoRec& sys) { sys.Set(SysInfoRec::BidNum, 0); });
  rig.Run(" ", DiscountListMain);
  EXPECT_THAT(rig.Boxes(), ElementsAre(HasSubstr("You must make a bid current")));
  EXPECT_THAT(rig.Transcript(), Not(HasSubstr("This program")));
}

TEST(DiscList, ACheckFileThatIsCutShortIsARunTimeError) {
  for (const int size : {0, 60}) {
    Rig rig(WriteBid);
    rig.disk.Write(kRcFile, Cut(rig.disk.Read(kRcFile) + Blanks(53), size));
    rig.terminal.when_idle = [&] { return !(rig.terminal.script = " ").empty(); };
    EXPECT_EQ(rig.Run("y", DiscountListMain), 100);
  }
}

TEST(DiscList, AGroupWithoutARowLeavesWhatWasPrintedAndNoFormFeed) {
  Rig rig(WriteBid);
  WriteCheckOutput(rig.disk, {13, 7});
  rig.Run("y ", DiscountListMain);
  EXPECT_THAT(rig.Boxes(), ElementsAre("Error, trouble reading the discount groups."));
  EXPECT_THAT(rig.printer.printed, EndsWith(kHeading + kCopper));

  rig.Run("y" + kCtrlA, DiscountListMain);
  EXPECT_THAT(rig.printer.printed, HasSubstr(kCopper + "  13)  ERROR  ERROR                      0.00\r\n"));
}

TEST(DiscList, TracesWithTheDebugToggle) {
  Rig rig(WriteBid);
  rig.disk.SetToggle(Toggle::DebugTrace, true);
  rig.Run("y", DiscountListMain);
  std::string unwrapped = rig.Transcript();
  std::erase(unwrapped, '\n');
  EXPECT_THAT(unwrapped, HasSubstr("ReadDgTab: loading discount table #16777216"));
  EXPECT_THAT(unwrapped, HasSubstr("GetDiscInfo: dg_row= 7 dg_label= 'COPPER PIPE',dg_id= 'CU'dgamt= 12.50"));
}

TEST(DiscList, DamagedTableFilesEndInAListingOrAMessage) {
  Rig rig(WriteBid);
  std::mt19937 random(42);
  for (int round = 0; round < 300; ++round) {
    WriteTables(rig.disk);
    const std::string file = std::array{kBidMap, kTemplateFile, kBidBody}[round % 3];
    std::string bytes = rig.disk.Read(file);
    for (std::size_t hits = 1 + random() % (bytes.size() / 50); hits > 0; --hits)
      bytes[random() % bytes.size()] = "\0\2\10\xFF-19 \n"[random() % 9];
    rig.disk.Write(file, bytes);

    rig.printer.printed.clear();
    rig.terminal.waits.clear();
    rig.terminal.script = "y" + Blanks(20);
    EXPECT_THAT(RunProgram(rig.machine, DiscountListMain), testing::AnyOf(0, 100)) << round;
    EXPECT_TRUE(Contains(rig.printer.printed, "   7)") || rig.terminal.waits.size() > 1) << round;
  }
}

}  // namespace
}  // namespace kv::test

/*
 * Extracts an assembly from a library into the four files of a temporary bid, ITM, SYS, MSC and
 * MUL, and reads them back as formatted lines. Extract writes the library and builds the files,
 * Patch then overwrites single bytes, and Format opens the bid and collects what LineFormatter
 * makes of each item. Extract has to come first, because Patch and Format work on the files it
 * leaves on the disk. Tests compare raw bytes, boxes, exit codes or the collected lines.
 */
#include "sample/takeoff.h"
#include "takeoff/extract_asm.h"
#include "takeoff/line_formatter.h"
#include "takeoff/sys_repair.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

const BidFileNames kNames("9999");

std::string Zeros(int count) { return Repeat('\0', count); }

struct TemporaryBid : RigTest {
  TemporaryBid() { sample::WriteTakeOffTexts(disk); }

  static std::string PathOf(const std::string& extension) { return sample::kTmpDir + "TO9999." + extension; }
  std::string Bytes(const std::string& extension) const { return disk.Read(PathOf(extension)); }

  // Overwrites as many bytes as it is given, so a patch inside the file leaves its length and the
  // offsets behind it unchanged.
  void Patch(const std::string& extension, int offset, const std::string& bytes) const {
    disk.Write(PathOf(extension), Bytes(extension).replace(offset, bytes.size(), bytes));
  }

  static AsmCore OpenLibrary(Services& s) {
    return *AsmCore::ACoreOpen(s.files, s.memory, s.errors, sample::kMasterLibraryFile, true);
  }

  // Extracts the assembly "A".
  int Extract(const std::vector<LibRec>& records) {
    disk.Write(sample::kMasterLibraryFile, sample::BytesOf(records));
    return Run("", [](Services& s) {
      AsmCore library = OpenLibrary(s);
      // IDs are compared with their padding: the bare "A" is not found, while "A" with four blanks
      // is.
      EXPECT_EQ(ExtractAsm(s, library, "A").Message(), "ID A not in library");
      EXPECT_TRUE(ExtractAsm(s, library, "A    "));
    });
  }

  // Reads it as the audit trail does.
  void Format(std::string_view keys) {
    lines.clear();
    Run(keys, [&](Services& s) {
      AsmCore library = OpenLibrary(s);
      const ItemDataTable items = LoadItemData(s);
      BidFileSet bid = OpenOldBid(s, kNames);
      LineFormatter formatter(bid, items, library, s.errors);
      while (const std::optional<ItemRec> record = formatter.ReadNextItem()) {
        // The 7 is a line number that shows up again in messages such as "Joint length Error (7)".
        const std::optional<TOLine> line = formatter.FormatLine(*record, 7);
        // SysRepair has to end the program here, since the next line reads the value that is
        // missing.
        if (!line) SysRepair(s, bid);
        lines.push_back(*line);
      }
    });
  }

  std::vector<TOLine> lines;
};

TEST_F(TemporaryBid, AnAssemblyBecomesFourFilesWithItsLinksRenumbered) {
  // Sixteen multipliers are more than one size record takes, so there is a second one for the list
  // to go on in.
  std::vector<LibRec> records = sample::LibraryOf(
      {{.id = "A",
        .lines = {{.code = "P01", .multipliers = std::vector(16, 9)}, {.code = "X", .description = "Sink"}},
        .metric = true}});
  // The first size record now holds 3, 5 and the mark that the list goes on.
  for (auto [slot, length] : {std::pair{1, 3}, {2, 5}, {3, -1}})
    records[4].Set(SizeRec::Length[slot], length);
  records[4].bytes[3] = records[4].bytes[52] = 1;
  ASSERT_EQ(Extract(records), 0);

  // Item records are 38 bytes, and the first is the header, whose number is one above the count of
  // items. At offset 23 stand two links, low byte first: to the system data and to the
  // multipliers. P01 has 1 and 1; X has 1 and 0, so it shares the system data and has no list. X
  // is also followed by a link to its description in MSC.
  EXPECT_EQ(Bytes("ITM"), "OK  M   F              \3\0\1\0"s + Zeros(11) +  //
                              "P01               1    \1\0\1\0"s + Zeros(11) +
                              "X\1\0               1    \1\0\0\0"s + Zeros(11));
  EXPECT_EQ(Bytes("SYS"), "OK   A               " + Zeros(12) + "   \0\0\2\0\0\0"s +
                              "P-1  FLOOR 1 CW      RJH\6COPPER\0\1   d\0\0\0d\0"s);
  EXPECT_EQ(Bytes("MSC"), "A\2" + Zeros(36) + "\4Sink" + Zeros(16) + "\4MISC" + Zeros(10) + "\2\0"s);
  // The first record holds the next free number, 4. The others are the multipliers 3, 5 and 9
  // (octal 11); the 9 comes from the second size record.
  EXPECT_EQ(Bytes("MUL"), "\4\0\0\0\0"s + "\3\0\1\0\0"s + "\5\0\0\0\1"s + "\11\0\0\1\0"s);
}

TEST_F(TemporaryBid, AnEmptyListOrMissingSystemDataIsNoneButAnEndlessListStops) {
  std::vector<LibRec> records = sample::LibraryOf({{"A", "", {{.code = "P01", .multipliers = {9}}}}});
  // A -2 in the first slot makes the list empty, so the item must get link 0 and not a list
  // without entries.
  records[4].Set(SizeRec::Length[1], -2);
  records[2].Set(LibRec::Link, 4);
  records[2].bytes[3 + 23] = 0;
  ASSERT_EQ(Extract(records), 0);
  EXPECT_EQ(Bytes("ITM").substr(38 + 23, 4), Zeros(4));
  Format("");
  EXPECT_EQ(lines.at(0).sys_area.blueprint, "");

  // Without the -2 the list has no end, and the extraction stops with run-time error 201.
  records[4] = LibRec();
  EXPECT_EQ(Extract(records), 201);
}

TEST_F(TemporaryBid, AFullDiskStopsTheExtraction) {
  // A failed write ends the program with run-time error 101.
  files.Fail(FileStep::Write, "TO9999.MUL");
  EXPECT_EQ(Extract(sample::LibraryOf({{"A"}})), 101);
}

TEST_F(TemporaryBid, ANewSetIsMetricOnlyWhenTheUserOfAMetricMachineSaysSo) {
  // Without the toggle no question is asked, so that case needs no key. Byte 4 of the item file
  // carries the answer.
  for (auto [allowed, keys, mark] : {std::tuple{false, "", ' '}, {true, "m", 'M'}, {true, "n", ' '}}) {
    disk.SetToggle(Toggle::MetricAllowed, allowed);
    EXPECT_EQ(Run(keys, [](Services& s) { CloseBid(CreateBid(s, kNames, std::nullopt)); }), 0);
    EXPECT_EQ(Bytes("ITM")[4], mark);
  }
  EXPECT_EQ(Row(10), "Is the new bid in Metric or Non-Metric units? Non-Metric");
}

TEST_F(TemporaryBid, EachKindOfDamageHasItsMessage) {
  struct Case {
    std::string file;
    int offset;
    std::string bytes, message;
  };
  // Offsets below 38 in ITM and below 42 in SYS lie in the header, and the first record follows.
  // "\xE8\3" is 1000 and "\xFF\xFF" is -1, one value beyond each end of the range. The "\3" at 23
  // promises a second item where there is one, so reading record 2 fails.
  for (const Case& c : {
           Case{"ITM", 1, "X", "Your item file is corrupted."},
           {"ITM", 8, "E", "(File contains version: E but expected F)"},
           {"ITM", 4, "M", "Sorry, the bid is metric, the machine is not"},
           {"SYS", 0, "X", "this bid's system file is corrupted."},
           {"SYS", 5, "F", "Your system file: TO9999.SYS is not the right version."},
           {"SYS", 5, "B", "Your system file is the wrong version."},
           {"MSC", 0, "\xC8", "This bid's misc. file is corrupted. (200)"},
           {"ITM", 23, "\3", "Trouble reading your item file record.2 (100)"},
           {"ITM", 38, "999", "Your item file (item code field) is corrupted. (rec=1)"},
           {"ITM", 39, "\2", "Your item file misc. pointer is corrupted. (2)"},
           {"ITM", 38 + 33, "\xE8\3", "Joint length Error (7)"},
           {"ITM", 38 + 31, "\xFF\xFF", "Hanger length Error (7)"},
           {"SYS", 42 + 36, "\xE8\3", "Your item data file (cf) is corrupted.."},
           {"SYS", 42 + 40, "\xFF\xFF", "Your item data file (i.cf) is corrupted.."},
           {"SYS", 42 + 38, "d", "The dig. scale in your system file is corrupted."},
       }) {
    // Builds the files anew for each case, so one kind of damage does not carry over to the next.
    Extract(sample::LibraryOf({{"A", "", {{"X"}}}}));
    Patch(c.file, c.offset, c.bytes);
    Format(kCtrlA);
    EXPECT_THAT(Boxes(), ElementsAre(c.message));
    // Ctrl-A goes on past the message, and the one item still gives its line.
    EXPECT_EQ(lines.size(), 1U) << c.message;
  }
}

TEST_F(TemporaryBid, FactorsScalesAndUnitsBecomeText) {
  disk.SetToggle(Toggle::MetricAllowed, true);
  // Factors are hundredths. A scale joins numerator and denominator, the latter with at least two
  // digits: 108 is 1/8, 332 is 3/32 and 1128 is 1/128. A metric bid takes the number as it is, so
  // 50 gives 1:50.
  for (auto [metric, factor, scale, texts] : {std::tuple{false, 125, 108, "1.25|1/8|ft"},
                                              {false, 95, 332, " .95|3/32|ft"},
                                              {false, 5, 1128, " .05|1/128|ft"},
                                              {true, 0, 50, " .00|1:50|m"}}) {
    const sample::SystemData system{.correction = factor, .scale = scale};
    Extract(sample::LibraryOf({{"A", "", {{.code = "P01", .system = system}}, metric}}));
    Format("");
    const TOLine& line = lines.at(0);
    EXPECT_EQ(Concat(line.sys_area.correction, '|', line.sys_area.scale, '|', line.units), texts);
  }
}

TEST_F(TemporaryBid, RepairCorrectsTheCountAndMendsTheLinesBeyondIt) {
  // After Ctrl-A, "h" halts and "cq" continues and quits, both leaving the item alone. "cz" sets
  // its quantity to 0, and "cs" links it to system record 1. The last two print the number of the
  // mended line.
  for (auto [keys, third_line, printed] : {std::tuple{"h", "5    \2", ""},
                                           {"cq", "5    \2", ""},
                                           {"cz", "0    \2", "3 "},
                                           {"cs", "5    \1", "3 "}}) {
    Extract(sample::LibraryOf({{"A", "", {{"102"}, {"102"}, {.code = "102", .quantity = "5"}}}}));
    // A count of 1 leaves no room for system record 1, so the first item already fails and starts
    // the repair, which resets the count to 2.
    Patch("SYS", 38, "\1");
    // The third item now refers to system record 2, which is still missing after the count is
    // corrected.
    Patch("ITM", 3 * 38 + 23, "\2");
    const std::string before = Bytes("ITM");
    printer.printed.clear();
    Format(kCtrlA + keys);
    EXPECT_THAT(Boxes(), ElementsAre("Error seeking on your system data file. (0)"));
    EXPECT_THAT(Transcript(), HasSubstr("Nel reset to 2.  Continue, Halt?"));
    EXPECT_EQ(Bytes("SYS")[38], 2);
    // Quantity and system link are neighbours: five characters from offset 18 and the link's low
    // byte at 23. All other bytes have to stay as they were.
    EXPECT_EQ(Bytes("ITM"), std::string(before).replace(3 * 38 + 18, 6, third_line));
    EXPECT_EQ(printer.printed, printed);
  }
}

}  // namespace
}  // namespace kv::test

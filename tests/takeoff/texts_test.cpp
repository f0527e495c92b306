/*
 * Checks the loaders of the item table and the window texts against data files written to a test
 * rig's disk. A test puts bytes on that disk, runs the loader with scripted keys, then compares
 * the returned status, the message boxes and the loaded data. The file must be written before the
 * run, and status 0 means the load finished.
 */
#include "sample/takeoff.h"
#include "takeoff/item_data.h"
#include "takeoff/window_texts.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kItemDataFile;
using sample::kWindowTextFile;

struct ItemTable : RigTest {
  int Load(std::string_view keys = "") {
    return Run(keys, [&](Services& s) { table = LoadItemData(s); });
  }

  void WriteItems(int count) {
    std::vector<sample::ItemData> items;
    // The bound is inclusive, so codes run from 100 to 100 + count, and -1 writes no items.
    for (int i = 0; i <= count; ++i) items.push_back({IntToStr(100 + i), "Item"});
    disk.Write(kItemDataFile, sample::ItemDataText(items));
  }

  ItemDataTable table;
};

TEST_F(ItemTable, FindsEveryCodeButTheFirstAndThreeExcludedOnes) {
  WriteItems(110);
  ASSERT_EQ(Load(), 0);
  // Index 0 is also the answer for an unknown code, so a match on the first entry looks like a
  // miss. Code 211 was not written.
  for (int i = 0; i <= 111; ++i)
    EXPECT_EQ(FindItemCode(table, IntToStr(100 + i)), i == 35 || i == 57 || i == 61 || i == 111 ? 0 : i);
  WriteItems(111);
  EXPECT_EQ(Load(), 201);
  WriteItems(-1);
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(FindItemCode(table, "100"), 0);
}

TEST_F(ItemTable, ReportsEachFaultOfALineAndNeverTakesTheLastLine) {
  const std::string corrupted = kItemDataFile + " is corrupted.  ";
  disk.Write(kItemDataFile, Repeat('\n', 9) + sample::TextOf({
                                                  "000 Nothing                      qty",
                                                  "102 Elbow                    t   are                3",
                                                  "103 Short",
                                                  "P01 Pipe                         lin                4",
                                                  "V01 Lost                         qty",
                                              }));
  // Bad lines do not stop the load; one key is supplied for each of the three boxes.
  ASSERT_EQ(Load(kCtrlA + kCtrlA + kCtrlA), 0);
  EXPECT_THAT(Boxes(), ElementsAre(corrupted + "(1)", corrupted + "(2)", corrupted + "(3)"));
  EXPECT_THAT(Transcript(), HasSubstr("\n'103 Short'\n"));
  std::vector<std::string> entries;
  for (const ItemDataEntry& e : table)
    entries.push_back(Concat(e.code, e.text, e.measure, e.flag, e.item_class));
  // The digits are measure, flag and class: "are", "t" and 3 give 213. A blank class becomes 1,
  // while P01's 4 becomes 0.
  EXPECT_THAT(entries, ElementsAre("   Nothing             001", "102Elbow               213",
                                   "103Short               001", "P01Pipe                100"));

  disk.Remove(kItemDataFile);
  EXPECT_EQ(Load(kCtrlA), 103);
  EXPECT_THAT(Boxes(), ElementsAre("Unable to find " + kItemDataFile + ". (2)"));
}

TEST(WindowTexts, StoresSevenBlocksOrStops) {
  Rig rig;
  WindowTexts texts;
  const auto load = [&](const std::string& bytes) {
    rig.disk.Write(kWindowTextFile, bytes);
    return rig.Run("", [&](Services& s) { texts = Window(s); });
  };
  std::string five_blocks;
  for (int i = 0; i < 5; ++i) five_blocks += "0 0 0 0\n#\n";

  for (const std::string mark : {"\032", ""}) {
    ASSERT_EQ(load(mark + "1 2\n\n3 -4 rest\nab\nc\n# end\n" + five_blocks + "5 6 7 8\nd\n#"), 0);
    EXPECT_THAT(texts.blocks[0].numbers, ElementsAre(1, 2, 3, -4));
    // Starts are zero-based offsets into the shared text: "ab\r" and "c\r" take 3 + 2 characters,
    // and the five empty blocks add none.
    EXPECT_EQ(texts.blocks[6].start, 5);
    EXPECT_EQ(texts.WindowText, PadRight("ab\rc\rd\r", 1200));
  }
  const std::string six_blocks = five_blocks + "0 0 0 0\n#\n";
  EXPECT_EQ(load(six_blocks + "0 0 x 0\n#\n"), 106);
  EXPECT_EQ(load(six_blocks + "0 0 0 0\nno end\n"), 201);
  // The 1199 empty lines leave room for one of the 1200 characters, so "cut" is shortened to "c"
  // without an error.
  EXPECT_EQ(load(six_blocks + "0 0 0 0\n" + Repeat('\n', 1199) + "cut\n#\n"), 0);
  EXPECT_EQ(texts.WindowText, Repeat('\r', 1199) + 'c');
  EXPECT_EQ(load(six_blocks + "0 0 0 0\n" + Repeat('\n', 1201) + "#\n"), 201);

  rig.disk.Remove(kWindowTextFile);
  EXPECT_EQ(rig.Run(kCtrlA, [&](Services& s) { texts = Window(s); }), 103);
  EXPECT_THAT(rig.Boxes(), ElementsAre("Window: unable to open: " + kWindowTextFile));
}

}  // namespace
}  // namespace kv::test

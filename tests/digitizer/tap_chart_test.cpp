/*
 * Checks how a menu file turns into a grid of keys, and which message each bad file or failed
 * allocation brings up. The first two tests use the chart directly; the others go through PenRig,
 * where starting the digitizer reads the menu.
 */
#include "digitizer/tap_chart.h"

#include "tests/digitizer/pen_rig.h"

namespace kv::test {
namespace {

using sample::MarkedTextOf;

const std::string kMenuFile = sample::kDataDir + "PMI.TXT";

// Trailing blanks are cut, but a blank cell still types one space. A name in quotes is replaced
// once, so the second 'UA' stays as text. A tilde among other characters types Enter without
// making the cell the Enter box.
TEST(TapChart, CellsBecomeKeys) {
  TapChart menu(1, 1);
  for (const auto& [cell, keys] : {std::pair{"AB'BS'CD  ", "AB\bCD"},
                                   {"'UA''UA'", "\x14'UA'"},
                                   {"'DA''LA''RA'", "\x16\x04\x06"},
                                   {" ~ 2~ ", " \r 2\r"},
                                   {"     ", " "}}) {
    menu.SetCell({1, 1}, cell);
    EXPECT_EQ(menu.Keys({1, 1}), keys);
    EXPECT_EQ(menu.EnterBox(), std::nullopt);
  }
}

TEST(TapChart, LinesFillBandsOfColumnsFromTheTop) {
  Rig rig;
  // The numbers ask for 4 columns, 2 rows and cells 2 wide. A line of 5 characters holds two whole
  // cells, and the x is left over. Two lines fill columns 1 and 2 from row 2 down, so the third
  // starts again at row 2 in column 3. Cells that no line reaches type a space.
  rig.disk.Write(kMenuFile, MarkedTextOf({"My Vers. [4] 4 2 2 more", "a b x", "c d x", "e ~ "}));
  rig.Run("", [](Services& s) {
    const auto menu = ReadMenuFile(s.files, s.memory, kMenuFile);
    ASSERT_TRUE(menu);
    std::string keys;
    for (const int row : {2, 1})
      for (int column = 1; column <= 4; ++column) keys += menu->Keys({row, column});
    EXPECT_EQ(keys, "abe\rcd  ");
    EXPECT_EQ(menu->EnterBox(), (MenuBox{2, 4}));
  });
}

TEST(TapChart, AFaultyFileIsRefusedInTheFatalBox) {
  const std::string version = "Version Error in TapChart file: " + kMenuFile + ".";
  const std::string size = "DG: Cell size in menu file is too large. Max is 20.";
  const std::string invalid = "Dg.ReadDMenu: Invalid constant in menu file ";
  PenRig rig;
  for (const auto& [file, message] : std::vector<std::pair<std::string, std::string>>{
           {"", version},
           {"Vers. [4] 1 1 1\r\n", version},
           {"\032Vers. [4 ] 1 1 1", version},
           {"\032Vers. ] [4] 1 1 1", version},
           {"\032Vers. [4] 39 6", version},
           {"\032Vers. [4] 39 six 11", version},
           {"\032Vers. [4] 39 6 21", size + " (21)"},
           {"\032Vers. [4] 39 6 0", size + " (0)"},
           {"\032Vers. [4] 41 6 11", invalid + "(col)."},
           {"\032Vers. [4] 39 41 11", invalid + "(row)"},
           {"\032Vers. [4] 39 -1 11", invalid + "(row)"},
           {MarkedTextOf({"Vers. [4] 2 0 1", "a"}), invalid + "(row)"},
           {MarkedTextOf({"Vers. [4] 2 1 1", "abc"}), invalid + "(col)."},
           {MarkedTextOf({"Vers. [4] 3 1 1", "ab", "cd"}), invalid + "(col)"},
       }) {
    rig.disk.Write(kMenuFile, file);
    rig.KeysAfter({Typed(" ")});
    EXPECT_THAT(rig.Boxes(), ElementsAre(message)) << file;
    EXPECT_EQ(rig.exit_code, 0);
  }
}

TEST(TapChart, AMenuThatCannotBeHadIsRefusedInTheFatalBox) {
  PenRig rig;
  const auto expect_box = [&rig](const std::string& message) {
    rig.KeysAfter({Typed(" ")});
    EXPECT_THAT(rig.Boxes(), ElementsAre(message));
  };
  // A largest block of 839 gets past the rows and fails on the columns, while 44 already fails on
  // the rows, so the rows are allocated first.
  rig.machine.largest_block = 839;
  expect_box("DG: Not enough memory to allocate menu cols.");
  rig.machine.largest_block = 44;
  expect_box("DG: Not enough memory to allocate menu rows.");
  // Memory is still short here, yet the read error is what appears: the version line comes before
  // any allocation.
  rig.files.Fail(FileStep::Read, "PMI.TXT", IoError::Unreadable);
  expect_box("Error reading version line in " + kMenuFile + " (154)");
  rig.start.mode = DgMode::DwvMetric;
  expect_box(R"(Dgu: Unable to open C:\XB\DATA\DMM.TXT (2))");
  rig.start.mode = DgMode{5};
  expect_box("Incorrect digitizer mode. (5)");
}

}  // namespace
}  // namespace kv::test

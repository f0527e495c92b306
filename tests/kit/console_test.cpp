/*
 * Checks console output, scripted keys, line input and number parsing. The first three run code on
 * a Rig, which supplies the keys and keeps the resulting screen and transcript; the last calls the
 * parsers directly.
 */
#include "kit/line_input.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

TEST(Console, WrapsAndScrollsLikeATeletype) {
  Rig rig;
  rig.Run("", [](Services& s) {
    s.console.WriteLn("gone");
    s.console.Write("top");
    // Two cells are left on the last row, so "ab" fills them and "c" scrolls the screen: "gone"
    // leaves it and "top" moves to row 0. The backspace only moves the cursor, and X replaces d on
    // the screen while the transcript keeps both. The bell rings without taking a cell, but Escape
    // takes one.
    s.console.GotoXY(79, 25);
    s.console.Write("abcd\bX\a\033", 7);
  });
  EXPECT_EQ(rig.Row(0), "top");
  EXPECT_EQ(rig.Row(23), Blanks(78) + "ab");
  EXPECT_EQ(rig.Row(24), "cX\0337");
  EXPECT_EQ(rig.terminal.bells, 1);
  EXPECT_EQ(rig.Transcript(), "gone\ntop\nab\ncdX\0337");
}

TEST(Keyboard, ScriptedKeysEndWaitsButAreNotTypedAhead) {
  Rig rig;
  rig.terminal.typed = {KeyWord::Of('t')};
  // The typed 't' counts as pressed until it is discarded. The scripted 's' ends a wait whose
  // condition stays false, yet is not reported as pressed and survives the discard.
  rig.Run("s", [](Services& s) {
    EXPECT_TRUE(s.keyboard.KeyPressed());
    s.keyboard.DiscardTyped();
    EXPECT_FALSE(s.keyboard.WaitForKeyOr([] { return true; }));
    EXPECT_TRUE(s.keyboard.WaitForKeyOr([] { return false; }));
    EXPECT_FALSE(s.keyboard.KeyPressed());
    s.keyboard.DiscardTyped();
    EXPECT_EQ(s.keyboard.ReadChar(), 's');
  });
}

TEST(LineInput, EditsALineWithinItsLimit) {
  // In order: a backspace on an empty line does nothing, Escape clears the line, characters past
  // the fourth are dropped, and arrow and tab leave no trace.
  for (const auto& [keys, line] : {std::pair<std::string, std::string>{"\bab\bc", "ac"},
                                   {"ab\033c", "c"},
                                   {"abcdef", "abcd"},
                                   {"a" + Extended(Scan::Up) + "\tb", "ab"}}) {
    Rig rig;
    std::string read;
    rig.Run(keys + kEnter, [&](Services& s) { read = ReadLine(s.console, s.keyboard, 4); });
    EXPECT_EQ(read, line);
    EXPECT_EQ(rig.Row(0), line);
  }
}

TEST(Strings, ReadsOnlyWholeNumbers) {
  EXPECT_EQ(ParseInt16("  -32768"), -32768);
  EXPECT_EQ(ParseInt32("+70000"), 70000);
  EXPECT_EQ(ParseReal(" -.5"), -0.5);
  // Leading blanks pass but trailing ones do not, and 32768 is one more than 16 bits hold.
  for (const char* text : {"", " ", "-", "+-1", "1 ", "1x", "32768", "1.0"})
    EXPECT_FALSE(ParseInt16(text)) << text;
  // A real needs a digit and takes no exponent.
  for (const char* text : {".", "1.2.3", "1-2", "nan", "1e5"}) EXPECT_FALSE(ParseReal(text)) << text;
}

}  // namespace
}  // namespace kv::test

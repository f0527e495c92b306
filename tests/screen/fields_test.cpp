/*
 * Feeds typed keys to the input fields and checks both the value handed back and the text left on
 * the row, since the two can differ. Rig::Run takes the keys and a lambda, which may draw an old
 * text first and then calls a getter of s.fields to edit in place. Screen rows, recorded waits and
 * the bell count are read from the rig after the run.
 */
#include "tests/support/rig.h"

namespace kv::test {
namespace {

constexpr FieldOptions kPlain = Option::Echo | Option::Beep;

TEST(Fields, EditsNumbersInPlace) {
  struct Case {
    std::string old_text, keys;
    std::optional<double> value;
    std::string shown;
    FieldOptions options = kPlain;
  };
  for (const Case& c : {
           // An untouched or emptied-by-backspace field gives back the old 12, while \177 drops it
           // and yields no value, though 12 is shown again. Enter does not end an unfinished "-"
           // or "-.", so the 5 completes -.5. The third decimal of 3.149 is not taken. The limits
           // are inclusive: 101 and -2 are refused, 100 passes.
           Case{"   12", "\r", 12, "   12"},
           {"   12", "\\", 12, "   12"},
           {"   12", "7\r", 7, "    7"},
           {"   12", "7\r", 7, "7    ", kPlain | Option::Realign},
           {"   12", "78\b\b\r", 12, "   12"},
           {"   12", "\177\r", std::nullopt, "   12"},
           {"     ", "\r", std::nullopt, "     "},
           {"     ", "-\r.\r5\r", -0.5, "  -.5"},
           {"     ", "3.149\r", 3.14, " 3.14"},
           {"     ", "1234567\1779\r", 9, "    9"},
           {"     ", "101\r-2\r100\r", 100, "  100"},
           {"     ", "\r4\r", 4, "    4", kPlain | Option::Required},
       }) {
    Rig rig;
    std::optional<double> value;
    rig.Run(c.keys, [&](Services& s) {
      // The field covers columns 1 to 5 between the brackets, so a write outside it would damage
      // one of them.
      s.screen.LineMsg("[" + c.old_text + "]", 4);
      value = s.fields.GetReal({1, 4}, 5, {.decimals = 2, .whole = false}, {-1, 100}, Key::Enter, c.options);
    });
    EXPECT_EQ(value, c.value) << c.keys;
    EXPECT_EQ(rig.Row(4), "[" + c.shown + "]") << c.keys;
  }
}

TEST(Fields, ShowsItsFillAndItsLimits) {
  Rig rig;
  // The 0 is below the lower limit and is asked for again. The point is not taken in a whole
  // number, so 5.0000 reads as 50000, within the limit of 99999, yet the result stops at 32767.
  rig.Run("0\r5.0000\r", [](Services& s) {
    EXPECT_EQ(s.fields.GetInteger({0, 4}, 5, {1, 99999}, NoKeys, kPlain), 32767);
  });
  EXPECT_THAT(rig.terminal.waits.at(1).Text(4), HasSubstr("____0"));
  EXPECT_THAT(rig.terminal.waits.at(2).Text(23), HasSubstr("Lower limit is 1.00; re-enter please. "));
}

TEST(Fields, BackspaceLeavesAnEmptyFieldWhenItIsATerminator) {
  Rig rig;
  rig.Run(
      "5\b\b"
      "42\r",
      [](Services& s) {
        // The first backspace removes the 5; the second finds the field empty and ends it as a
        // Left key, with no value.
        EXPECT_EQ(s.fields.GetInteger({0, 4}, 3, {}, MoveKeys, kPlain), std::nullopt);
        EXPECT_EQ(s.keys.LastClass(), KeyClass::Left);
        s.screen.S_GotoXY(10, 5);
        EXPECT_EQ(s.fields.GetIntAtCursor(3, NoKeys, kPlain | Option::ReadFirstKey), 42);
      });
  // A field at the cursor lies to its left: width 3 at column 10 covers columns 7 to 9, and 42 is
  // set against the right end.
  EXPECT_EQ(rig.Row(5), Blanks(8) + "42");
}

TEST(Fields, ANumberAtTheLeftEdgeShowsWhatIsTyped) {
  Rig rig;
  rig.Run("123\b\b\r", [](Services& s) {
    // Five columns do not fit to the left of column 2, so the field has to start at column 0
    // instead.
    s.screen.S_GotoXY(2, 5);
    EXPECT_EQ(s.fields.GetIntAtCursor(5, NoKeys, kPlain | Option::ReadFirstKey), 1);
  });
  EXPECT_EQ(rig.Row(5), "    1");
}

// They come as S and R, and end a field where S or R would; its text never takes them.
TEST(Fields, DeleteAndInsertEndAFieldWhereSOrRDoes) {
  const std::string del = Extended(Scan::Delete), ins = Extended(Scan::Insert);
  struct Case {
    std::string keys;
    KeySet terminators;
    bool number;
    std::string entry;
    KeyCode last_key;
    int bells = 0;
  };
  for (const Case& c : {
           // Where S is no terminator, Delete just rings the bell and the number 12 stays open
           // until Enter.
           Case{"12" + ins, " R", true, "12", 'R'},
           {"12" + del + "\r", " R", true, "12", '\r', 1},
           {"3" + del, "S", true, "3", 'S'},
           {del, "S", true, "", 'S'},
           {"ab" + del, "S", false, "ab", 'S'},
           {del, "S", false, "", 'S'},
       }) {
    Rig rig;
    rig.Run(c.keys, [&](Services& s) {
      if (c.number)
        EXPECT_EQ(s.fields.GetInteger({0, 4}, 5, {}, c.terminators, kPlain), ParseInt32(c.entry));
      else
        EXPECT_EQ(s.fields.GetLineAt({0, 4}, 4, WritableKeys, c.terminators, kPlain), c.entry);
      EXPECT_EQ(s.keys.LastKey(), c.last_key);
    });
    EXPECT_EQ(TrimLeft(rig.Row(4)), c.entry) << c.keys;
    EXPECT_EQ(rig.terminal.bells, c.bells) << c.keys;
  }
}

TEST(Fields, EditsTextsInPlace) {
  struct Case {
    std::string keys, entry, shown;
    FieldOptions options = DefaultOptions;
  };
  for (const Case& c : {
           // An empty entry does not tell whether the old text still stands: Enter alone leaves
           // ABC on screen, \177 blanks it. Four columns take 1234 and refuse 5 and 6, then \b7
           // makes 1237. Each backquote brings back one character of the old text. A backslash
           // ends the field unless Option::Backslash lets it into the text.
           Case{"\r", "", "ABC "},
           {"x\r", "x", "x   "},
           {"x(\r", "x(", "x(  ", kPlain},
           {"xy\r", "xy", "  xy", DefaultOptions | Option::Realign},
           {"123456\b7\r", "1237", "1237"},
           {"xy\b\b\r", "", "ABC "},
           {"xy\177z\r", "z", "z   "},
           {"\177\r", "", "    "},
           {"\177\rx\r", "x", "x   ", DefaultOptions | Option::Required},
           {"```\r", "ABC", "ABC "},
           {"x\\", "x", "x   "},
           {"x\\" + Extended(Scan::BackTab) + "y\r", "x\\y", "x\\y ", DefaultOptions | Option::Backslash},
           {Extended(Scan::Delete) + "x" + Extended(Scan::Insert) + "\r", "x", "x   "},
       }) {
    // From column 76 the four characters end in column 79, the last of an 80-column row.
    for (const int column : {1, 76}) {
      if (column == 76 && c.options.Has(Option::Realign)) continue;
      Rig rig;
      std::string entry;
      rig.Run(c.keys, [&](Services& s) {
        s.screen.LineMsg(Blanks(column) + "ABC", 1);
        entry = s.fields.GetLineAt({column, 1}, 4, WritableKeys, Key::Enter, c.options);
      });
      EXPECT_EQ(entry, c.entry) << c.keys;
      EXPECT_EQ(rig.Row(1), TrimRight(Blanks(column) + c.shown)) << c.keys;
    }
  }
}

}  // namespace
}  // namespace kv::test

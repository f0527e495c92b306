/*
 * Drives the memo editor with scripted keys and compares the resulting bytes, and in places the
 * visible rows. Each case loads its text into a new buffer, and editing starts at the end of that
 * text. Line ends loaded as a bare LF come back as CR LF.
 */
#include "kit/memo_editor.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

const std::string kUp = Extended(Scan::Up), kDown = Extended(Scan::Down), kLeft = Extended(Scan::Left),
                  kRight = Extended(Scan::Right), kHome = Extended(Scan::Home), kEnd = Extended(Scan::End),
                  kInsert = Extended(Scan::Insert), kDelete = Extended(Scan::Delete),
                  kPgUp = Extended(Scan::PgUp), kPgDn = Extended(Scan::PgDn);

// A window of 3 rows by 14 columns below the status row, with the margin at 12.
struct Memo : RigTest {
  // Adds the Escape that leaves the editor, so the cases name only their own keys. A small
  // capacity brings out what happens when the buffer is full.
  std::string Edit(std::string_view text, const std::string& keys, int capacity = 1000) {
    MemoBuffer buffer(capacity, {.tab_width = 4, .right_margin = 12});
    EXPECT_TRUE(buffer.Load(text));
    Run(keys + kEscape, [&](Services& s) {
      const MemoLook look{.window = {.top = 2, .right = 14, .bottom = 4}, .status_row = 1};
      MemoEditor(s.console, s.keyboard, buffer, look).Edit();
    });
    return buffer.Bytes();
  }

  // Window rows 2 to 4, which Row counts from 0.
  std::vector<std::string> Shown() const { return {Row(1), Row(2), Row(3)}; }
};

// Tabs stop at columns 1, 5, 9: after "a" a typed tab inserts three blanks. When overwriting, it
// passes over text and adds blanks only past the line's end, so "abcdef" keeps its f. Moving up
// from column 5 under a loaded tab lands just behind that tab. "one two four" is exactly 12 wide
// and stays; in " one two  three x" the word three would pass the margin, so it moves down with
// the indent and the blanks at the break go.
TEST_F(Memo, EditsAsItsKeysSay) {
  const struct {
    std::string what, text, keys, edited;
  } cases[] = {
      {"insert", "ac", kLeft + "b", "abc"},
      {"overwrite stops at the line end", "ab\r\ncd", kUp + kHome + kInsert + "xyz", "xyz\r\ncd"},
      {"backspace joins", "ab\r\ncd", kHome + "\b\b", "acd"},
      {"delete joins", "ab\ncd", kUp + kEnd + kDelete + kDelete, "abd"},
      {"nothing beyond the ends", "a", kDelete + kRight + kDown + kHome + "\b" + kLeft + kUp + "x", "xa"},
      {"arrows cross lines", "a\r\nb", kHome + kLeft + "1" + kRight + "2", "a1\r\n2b"},
      {"the column outlasts a short line", "abcd\r\n\r\nefg", kUp + kUp + "x", "abcxd\r\n\r\nefg"},
      {"a tab is as wide as it is shown", "\tb\r\n1234", kUp + "x", "\txb\r\n1234"},
      {"tab stops", "a", "\tb\tc", "a   b   c"},
      {"an overwriting tab destroys nothing", "abcdef", kHome + kInsert + "\tX\tY", "abcdXf  Y"},
      {"auto-indent", "  a", "\rb", "  a\r\n  b"},
      {"splitting the indent", "  a", kHome + kRight + "\r", " \r\n  a"},
      {"a full line does not wrap", "", "one two four", "one two four"},
      {"wrap keeps the indent", "", " one two  three x", " one two\r\n three x"},
      {"wrap after a blank at the margin", "", "one two four five", "one two four\r\nfive"},
      {"a long word stays", "", " abcdefghijklmnop", " abcdefghijklmnop"},
  };
  for (const auto& [what, text, keys, edited] : cases) EXPECT_EQ(Edit(text, keys), edited) << what;
}

TEST_F(Memo, RefusesWhatDoesNotFit) {
  // The text takes 4 of 5 bytes. Enter needs two and is refused, c fits, and d is refused, which
  // makes two bells. Overwriting b with X needs no room and still works.
  EXPECT_EQ(Edit("a\r\nb", "\rcd" + kHome + kInsert + "X", 5), "a\r\nXc");
  EXPECT_EQ(terminal.bells, 2);
  // Three bytes as given, but four once the line end is CR LF.
  EXPECT_FALSE(MemoBuffer(3).Load("a\nb"));
}

TEST_F(Memo, ScrollsToKeepTheCursorInSight) {
  const std::string text = "1\n2\n3\n4\n5\n6\n7";
  Edit(text, "");
  EXPECT_THAT(Shown(), ElementsAre("5", "6", "7"));
  Edit(text, kPgUp);
  EXPECT_THAT(Shown(), ElementsAre("3", "4", "5"));
  EXPECT_EQ(Edit(text, kPgUp + kPgUp + kPgUp + kPgUp + kPgDn + "x"), "1\r\n2\r\n3x\r\n4\r\n5\r\n6\r\n7");
  EXPECT_THAT(Shown(), ElementsAre("3x", "4", "5"));

  // The cursor stands behind the 16th letter, in column 17. The 14 columns therefore shift by
  // three, for every row alike: "short" shows as "rt", and the cursor is in the last column, 13
  // from 0.
  Edit("short\nabcdefghijklmnop", "");
  EXPECT_THAT(Shown(), ElementsAre("rt", "defghijklmnop", ""));
  EXPECT_EQ(terminal.display.cursor_column, 13);
}

}  // namespace
}  // namespace kv::test

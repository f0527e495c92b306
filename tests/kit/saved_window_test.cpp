/*
 * Saves a rectangle of the console, overwrites the screen, and checks that the end of the saved
 * object's life restores that rectangle alone.
 */
#include "kit/saved_window.h"

#include "tests/support/rig.h"

namespace kv::test {
namespace {

TEST(SavedWindow, PutsBackOnlyItsOwnCells) {
  Rig rig;
  rig.Run("", [](Services& s) {
    s.console.Write("abcde\r\nfghij");
    // Columns 2 and 3 of row 2 hold "gh". The bottom of 99 lies below the screen and must do no
    // harm.
    const SavedWindow saved(s.console, {.left = 2, .top = 2, .right = 3, .bottom = 99});
    s.console.GotoXY(1, 1);
    s.console.Write("12345\r\n67890");
  });
  EXPECT_EQ(rig.Row(0), "12345");
  EXPECT_EQ(rig.Row(1), "6gh90");
}

}  // namespace
}  // namespace kv::test

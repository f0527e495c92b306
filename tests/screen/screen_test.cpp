/*
 * Drives the screen, box and key input services on a rig and checks what a user would see. Text
 * goes through a shadow copy of the screen, so several tests compare that copy with the real
 * display. Keys come from the rig's script, one for each wait, and the display is kept at every
 * wait, so waits.at(n) shows what stood there before key n, counted from 0, was given.
 */
#include "screen/box_chars.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

TEST(ShadowScreen, MarksHotLettersOnMenuRowsOrOnRequest) {
  for (const auto& [colour, plain, hot, highlighted] :
       {std::tuple{true, 0x1F, 0x1E, 0x79}, {false, 0x07, 0x0F, 0x70}}) {
    Rig rig;
    rig.terminal.colour = colour;
    rig.Run("", [](Services& s) {
      s.screen.S_ClrScr();
      // A parenthesis right after a letter marks that letter as hot and is dropped. The one after
      // a blank stays, and so does the second of the two after x.
      s.screen.S_WriteLn("Q(uit (a) x((");
      s.screen.S_GotoXY(0, 5);
      s.screen.S_Write("Q(uit ");
      // The copy's highlight bit for column 7 is set before the text arrives there, and writing
      // must keep it: the u of the second Quit shows highlighted between a hot Q and a plain i.
      s.screen.Copy()[5].Highlight.set(7);
      s.screen.S_WriteHi("Q(uit");
    });
    EXPECT_EQ(rig.Row(0), "Quit (a) x(");
    EXPECT_EQ(rig.Row(5), "Q(uit Quit");
    const auto& row = rig.terminal.display.rows[5];
    EXPECT_THAT((std::vector<int>{row[0].attribute, row[6].attribute, row[7].attribute, row[8].attribute}),
                ElementsAre(plain, hot, highlighted, plain));
  }
}

TEST(ShadowScreen, ClipsAtTheEdgeAndScrollsOnlyItsWindow) {
  Rig rig;
  rig.Run("", [](Services& s) {
    for (int row = 0; row < 24; ++row) s.screen.S_WriteLn(row);
    s.screen.S_GotoXY(75, 3);
    s.screen.S_Write("0123456789");
    EXPECT_EQ(s.screen.S_WhereXY(), (Point{79, 3}));
    s.screen.S_GotoXY(75, 30);
    // Row 30 is brought back to row 23, and there the text stops one column short of the edge:
    // 0123, where row 3 took 01234.
    s.screen.S_Write("0123456789");
    s.screen.S_SetWindow(5, 10);
    s.screen.S_GotoXY(2, 10);
    // Ending a line on the window's last row scrolls rows 5 to 10 alone, so 10! moves up to row 9
    // while rows 4 and 11 stay.
    s.screen.S_WriteLn("!");
    EXPECT_EQ(s.screen.S_WhereXY(), (Point{0, 10}));
    s.screen.S_DelLine(15);
    // The deletion moved the lower rows up by one. Inserting at 17 pushes those from there on down
    // again, so row 23 has its text back while row 16 keeps 17.
    s.screen.S_InsLine(17);
    for (int row = 0; row < 24; ++row)
      EXPECT_EQ(s.screen.TextAt({0, row}, 80), s.console.Contents().Text(row));
  });
  for (const auto& [row, text] : {std::pair<int, std::string>{3, PadRight("3", 75) + "01234"},
                                  {4, "4"},
                                  {5, "6"},
                                  {9, "10!"},
                                  {10, ""},
                                  {11, "11"},
                                  {16, "17"},
                                  {17, ""},
                                  {23, PadRight("23", 75) + "0123"}})
    EXPECT_EQ(rig.Row(row), text);
}

TEST(ShadowScreen, ClearsOnlyTheCopyWhileTheCursorIsNotTracked) {
  Rig rig;
  rig.Run("", [](Services& s) {
    for (int row = 0; row < 6; ++row) s.screen.S_WriteLn("row ", row, " and more");
    s.screen.S_GotoXY(5, 3);
    s.screen.SetCursorTrack(false);
    s.screen.S_GotoXY(-3, 30);
    // With tracking off, the move before this and the positions passed here and to S_ClrLine are
    // not followed. Both calls work on the copy at the old cursor, column 5 of row 3, and the
    // display keeps its text.
    s.screen.S_ClrEol(0, 0);
    EXPECT_EQ(s.screen.TextAt({0, 3}, 80), PadRight("row 3", 80));
    s.screen.S_ClrLine(1);
    EXPECT_EQ(s.screen.TextAt({0, 3}, 80), Blanks(80));
    EXPECT_EQ(s.screen.TextAt({0, 1}, 80), PadRight("row 1 and more", 80));
    EXPECT_EQ(s.screen.S_WhereXY(), (Point{5, 3}));
  });
  for (const int row : {1, 3}) EXPECT_EQ(rig.Row(row), Concat("row ", row, " and more"));
}

TEST(BoxChars, DrawsBoxesAndDashedLines) {
  Rig rig;
  rig.Run("", [](Services& s) {
    DrawBox(s.crt, 1, 4, 0, 2);
    DrawHLine(s.crt, 3, 4, 0, false);
  });
  EXPECT_THAT((std::vector{rig.Row(0), rig.Row(1), rig.Row(2), rig.Row(3)}),
              ElementsAre(" \xDA\xC4\xC4\xBF", " \xB3  \xB3", " \xC0\xC4\xC4\xD9", " \xC4 \xC4"));
}

TEST(ErrorBox, IgnoresTypeAheadAndLetsOnlyCtrlAPastAFatalError) {
  Rig rig;
  // This blank is typed ahead. Were it taken, it would pass the first box before the script is
  // used.
  rig.terminal.typed = {KeyWord::Of(' ')};
  int boxes_passed = 0;
  EXPECT_EQ(rig.Run("x " + kCtrlA + " ",
                    [&](Services& s) {
                      s.screen.S_GotoXY(7, 3);
                      s.errors.ErrorBox("Oops", Severity::Warning, 28);
                      EXPECT_EQ(s.screen.S_WhereXY(), (Point{7, 3}));
                      for (const int length : {80, 81}) {
                        s.errors.ErrorBox(Repeat('m', length), Severity::Fatal);
                        ++boxes_passed;
                      }
                    }),
            0);
  // The first box is seen twice because x is refused with a bell and the blank then passes it.
  // Ctrl-A passes the fatal box of 80 characters, and the blank ends the program at the next,
  // whose 81 characters are cut to 79.
  EXPECT_THAT(rig.Boxes(), ElementsAre("Oops (28)", "Oops (28)", Repeat('m', 80), Repeat('m', 79)));
  EXPECT_EQ(boxes_passed, 1);
  EXPECT_EQ(rig.terminal.bells, 1);
}

TEST(KeyInput, TranslatesAndClassifiesKeys) {
  struct Case {
    std::string keys;
    KeyCode key;
    KeyClass movement;
    std::string echo{};
  };
  // PgUp and a typed \031 give the same code, so LastClass is what tells them apart. Delete gives
  // S but, unlike a typed letter, is not echoed.
  for (const Case& c : {Case{"q", 'Q', KeyClass::Right, "Q"},
                        {Extended(Scan::Up), '\024', KeyClass::Up},
                        {Extended(Scan::PgUp), '\031', KeyClass::PgUp},
                        {"\031", '\031', KeyClass::Right},
                        {"\b", '\b', KeyClass::Left},
                        {Extended(Scan::F10), '\xFA', KeyClass::Right},
                        {Extended(Scan::Delete), 'S', KeyClass::Right},
                        {Extended(Scan::BackTab), '\0', KeyClass::Right}}) {
    Rig rig;
    rig.Run(c.keys, [&](Services& s) {
      EXPECT_EQ(s.keys.GetCommandKey(KeySet::Range('\0', '\xFF'), EchoUpperBeep), c.key);
      EXPECT_EQ(s.keys.LastClass(), c.movement);
    });
    EXPECT_EQ(rig.Row(0), c.echo);
  }
}

TEST(KeyInput, ServesHelpNotePadAndPrintScreenAtAnyPrompt) {
  Rig rig;
  rig.Run("?" + Extended(Scan::F2) + "\020n\020yQ", [](Services& s) {
    s.screen.S_Write("Prompt");
    // The question mark is among the keys asked for, yet it brings up help instead of ending the
    // call. Q is what ends it, after the other keys have been served.
    s.keys.GetCommandKey("Q?", Option::Beep);
  });
  EXPECT_THAT(rig.terminal.waits.at(1).Text(23), HasSubstr("There is no help available here."));
  EXPECT_THAT(rig.terminal.waits.at(3).Text(23),
              HasSubstr("Do you wish to print a copy of your screen? (Y or N) "));
  // The printout is 25 rows of 80 characters, each with a line end. It holds the NotePad message,
  // so the question that had covered that row is not part of it.
  EXPECT_EQ(rig.printer.printed.size(), 25 * 82);
  EXPECT_THAT(rig.printer.printed, testing::StartsWith(PadRight("Prompt", 80) + "\r\n"));
  EXPECT_THAT(rig.printer.printed, HasSubstr(PadRight("Sorry, the NotePad is not available here.", 80)));
  EXPECT_EQ(rig.Row(23), "");
  EXPECT_EQ(rig.terminal.bells, 0);
}

TEST(KeyInput, ThePrintScreenKeyAtItsQuestionAsksItAgainInTheSameWait) {
  std::vector<Display> ends;
  for (const int presses : {1, 300}) {
    Rig rig;
    EXPECT_EQ(rig.Run(Repeat('\020', presses) + "nQ",
                      [](Services& s) {
                        s.screen.S_Write("Prompt");
                        s.screen.StatusMessage("Status");
                        s.keys.GetCommandKey("Q", Option::KeepStatus);
                      }),
              0);
    // Waits 1 up to this one each follow a press, so here the last press has been handled and n is
    // still to come.
    EXPECT_EQ(rig.terminal.waits.at(presses).Text(23),
              PadRight("Do you wish to print a copy of your screen? (Y or N) ", 80));
    EXPECT_EQ(rig.terminal.bells, 0);
    ends.push_back(rig.terminal.display);
  }
  EXPECT_EQ(ends[0].Text(23), PadRight("Status", 80));
  for (int row = 0; row < Display::kRows; ++row) EXPECT_EQ(ends[1].Text(row), ends[0].Text(row)) << row;
  EXPECT_EQ(ends[1].cursor_column, ends[0].cursor_column);
}

// Each hook waits for Escape. Were any of them opened inside itself, the keys would not be enough.
TEST(KeyInput, HelpTheNotePadAndTheirQuestionsNeverOpenInsideThemselves) {
  const std::string help = Extended(Scan::F1), note = Extended(Scan::F2), print = "\020";
  const auto times = [](const std::string& keys, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += keys;
    return all;
  };
  // In the notepad each round beeps twice, once before and once at the print question, which makes
  // the 200 bells. The n ends that question and help opens at depth 2. The next n and the blank
  // close the question and the box over help, and the two Escapes leave help and then the notepad.
  const std::string keys = note + times(note + print + note, 100) + "n" +               // the notepad beeps
                           help + times(help, 100) +                                    // help is showing
                           times(note, 100) + times(print + note + help, 100) + "n " +  // the box is up
                           kEscape + kEscape + "Q";
  Rig rig;
  int depth = 0, deepest = 0, helps = 0, notes = 0;
  EXPECT_EQ(rig.Run(keys,
                    [&](Services& s) {
                      const auto hook = [&](int& count) {
                        return [&] {
                          ++count;
                          deepest = std::max(deepest, ++depth);
                          s.keys.GetCommandKey(Key::Escape, {});
                          --depth;
                        };
                      };
                      s.keys.Hooks().HelpTopicHook = [](std::string_view) {};
                      s.keys.Hooks().HelpShowHook = hook(helps);
                      s.keys.SetNotePadHook(hook(notes));
                      s.keys.GetCommandKey("Q", {});
                    }),
            0);
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(helps, 1);
  EXPECT_EQ(deepest, 2);
  EXPECT_EQ(rig.terminal.bells, 200);
  EXPECT_THAT(rig.Boxes(), testing::Contains("You must exit help before using NotePad"));
}

TEST(KeyInput, TakesKeysFromTheOtherSourceBeforeTheKeyboard) {
  // Declared ahead of the rig because the services keep a pointer to it. The first command takes
  // one T and FlushKeys drains the other two, so the next command has to wait for K.
  struct Touches : KeySource {
    bool KeyAvailable() override { return left > 0; }
    std::optional<KeyCode> ReadKey() override { return left-- > 0 ? std::optional('T') : std::nullopt; }
    int left = 3;
  } touches;
  Rig rig;
  rig.Run("K", [&](Services& s) {
    s.key_source.SetKeySource(&touches);
    EXPECT_TRUE(s.keys.KeyReady());
    EXPECT_EQ(s.keys.GetCommandKey("TK", {}), 'T');
    s.keys.FlushKeys();
    EXPECT_EQ(s.keys.GetCommandKey("TK", {}), 'K');
  });
}

TEST(KeyInput, AsksYesOrNoInPlace) {
  Rig rig;
  // Enter without an answer is refused, y shows Yes, and n replaces it without leaving its last
  // letter behind. The final Enter accepts No, hence the false.
  rig.Run("\ryn\r", [](Services& s) {
    EXPECT_FALSE(s.keys.GetYesNo({2, 4}, NoKeys, Option::Echo | Option::Required));
    s.screen.LineMsg("Yes", 5);
  });
  EXPECT_THAT(rig.terminal.waits.at(1).Text(23), HasSubstr("This field is required"));
  EXPECT_THAT(rig.terminal.waits.at(2).Text(4), HasSubstr("  Yes"));
  EXPECT_EQ(rig.Row(4), "  No");
}

}  // namespace
}  // namespace kv::test

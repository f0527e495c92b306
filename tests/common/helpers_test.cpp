#include <stdexcept>

#include "common/calendar.h"
#include "common/conv_unit.h"
#include "common/paths.h"
#include "common/text.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

TEST(ConvUnit, GivesTheBestNumberAndSaysWhatWasWrong) {
  using enum ConvCode;
  for (const auto& [text, value, code] : {std::tuple{".5", 0.5, Good},
                                          {"5.", 5.0, Good},
                                          {" 12abc", 12.0, Good},
                                          {"", 0.0, Empty},
                                          {"   ", 0.0, Blank},
                                          {"1.2.3", 0.0, NonDigit}}) {
    EXPECT_EQ(Find(text).value, value) << text;
    EXPECT_EQ(Find(text).code, code) << text;
  }
  for (const auto& [text, value, code] : {std::tuple{" -32767 ", -32767, Good},
                                          {"-40000", 32767, Good},
                                          {"12.7", 12, NonDigit},
                                          {"-", 0, NonDigit},
                                          {"", 0, Empty}}) {
    EXPECT_EQ(StrToInt(text).value, value) << text;
    EXPECT_EQ(StrToInt(text).code, code) << text;
  }
  Rig rig;
  rig.Run(" ", [](Services& s) { EXPECT_EQ(StrToInt("3 4", &s.errors).value, 3); });
  EXPECT_THAT(rig.Boxes(), ElementsAre("ConvUnit: Find found a non-digit:  \"3 4\""));
}

TEST(Text, TakesTokensOffTheFront) {
  std::string text = "  AB 12x -7";
  EXPECT_EQ(GetToken(text), "AB");
  EXPECT_EQ(GetIntToken(text), std::nullopt);
  EXPECT_EQ(text, " -7");
  EXPECT_EQ(GetIntToken(text), -7);
  EXPECT_EQ(GetToken(text), "");
}

TEST(Paths, SplitsOffTheName) {
  for (const auto& [path, directory] : {std::pair{R"(C:\DATA\X.TXT)", R"(C:\DATA)"},
                                        {R"(C:\X.TXT)", R"(C:\)"},
                                        {"A:X.TXT", "A:"},
                                        {R"(\X.TXT)", "\\"},
                                        {"X.TXT", ""}}) {
    EXPECT_EQ(FDirPart(path), directory);
    EXPECT_EQ(FNamePart(path), "X.TXT");
  }
}

TEST(Calendar, TellsTheTimeOnATwelveHourClock) {
  for (const auto& [hour, text] :
       {std::pair{0, "12:05 am"}, {11, "11:05 am"}, {12, "12:05 pm"}, {23, "11:05 pm"}})
    EXPECT_EQ(FormatTime(hour, 5), text);
}

TEST(RunErrorHandler, ReportsPrintsTheScreenAndEndsWithTheErrorNumber) {
  Rig rig;
  const auto fail = [](Services& s) {
    s.run_errors.InitRunError();
    throw RunError{201};
  };
  EXPECT_EQ(rig.Run("x ", fail), 201);
  EXPECT_EQ(rig.Row(21), R"(Error in C:\BIN\PROGRAM.EXE - 201. Please call KVT with these numbers:)");
  EXPECT_EQ(rig.Row(22), "KORVANE - Ventrix - Version 1.2a");
  EXPECT_THAT(rig.Row(23), testing::MatchesRegex("[0-9A-F]{4}:[0-9A-F]{4}"));
  EXPECT_THAT(rig.printer.printed,
              testing::EndsWith(PadRight("Printing screen...   Press space to continue.", 80) + "\r\n\f"));
  EXPECT_EQ(rig.terminal.bells, 1);

  rig.environment.variables["TRACE"] = "YES";
  rig.environment.variables["SDUMP"] = "NO";
  rig.Run(" ", fail);
  EXPECT_THAT(rig.Transcript(), testing::ContainsRegex("([0-9A-F:]{9}\n){3,}\n Press space"));
  EXPECT_EQ(rig.printer.jobs, 1);

  EXPECT_EQ(rig.Run("", [](Services&) { throw RunError{100}; }), 100);
  EXPECT_THAT(rig.Row(0), testing::MatchesRegex("Runtime error 100 at [0-9A-F:]{9}"));
}

// A fault in the code that the standard library finds is run-time error 201, but in a build for the tests,
// where it must fail the test that meets it.
TEST(RunErrorHandler, ReportsALogicFaultOnlyWhereTheBuildDoesNotAbortOnIt) {
  Rig rig;
  const auto fault = [](Services&) { static_cast<void>(std::vector<int>().at(0)); };
#ifdef KV_ABORT_ON_LOGIC_FAULT
  EXPECT_THROW(rig.Run("", fault), std::out_of_range);
#else
  EXPECT_EQ(rig.Run("", fault), 201);
#endif
  EXPECT_EQ(rig.Run("", [](Services&) { throw std::bad_alloc(); }), 203);
}

TEST(FatalAndMemory, StopsWhenTheMarginIsGone) {
  Rig rig;
  rig.machine.largest_block = 121;
  EXPECT_EQ(rig.Run("", [](Services& s) { s.memory.MustGetMem(100); }), 0);
  EXPECT_EQ(rig.Run("x ", [](Services& s) { s.memory.MustGetMem(101); }), 1);
  EXPECT_EQ(rig.Row(23), "Not enough memory.");
}

TEST(VecSlots, ChainsHooksAndRestoresTheLastFirst) {
  struct Shift : KeyboardService {
    Shift(VecSlots& vec_slots, int own_slot) : slots(vec_slots), slot(own_slot) {}
    std::optional<KeyWord> Status() override { return slots.CallOldVec(slot, &KeyboardService::Status); }
    KeyWord Read() override {
      return KeyWord::Of(static_cast<char>(slots.CallOldVec(slot, &KeyboardService::Read).value + slot));
    }
    VecSlots& slots;
    int slot;
  };
  Rig rig;
  rig.terminal.typed = {KeyWord::Of('A'), KeyWord::Of('A')};
  rig.Run("", [](Services& s) {
    Shift first(s.vec_slots, 12);
    Shift second(s.vec_slots, 20);
    EXPECT_TRUE(s.vec_slots.InstallVec(12, first) && s.vec_slots.InstallVec(20, second));
    for (const int slot : {0, 12, 21}) EXPECT_FALSE(s.vec_slots.InstallVec(slot, first));
    EXPECT_EQ(s.keyboard.ReadChar(), 'a');
    s.vec_slots.RestoreAllVecs();
    EXPECT_EQ(s.keyboard.ReadChar(), 'A');
  });
}

TEST(Chain, HandsOverItsParametersOrSaysWhyNot) {
  Rig rig;
  const auto chain = [](Services& s) { s.chain.ChainTo(" NEXT.EXE /1  4800E1 "); };
  rig.Run("", chain);
  EXPECT_THAT(rig.launcher.command, ElementsAre("NEXT.EXE", "/1", "4800E1"));
  for (const auto& [failure, message] : {std::pair{IoError::FileNotFound, "Unable to find NEXT.EXE"},
                                         {IoError::NoMemory, "Not enough memory to run NEXT.EXE"},
                                         {IoError::ReadFault, "Error chaining to NEXT.EXE (30)"}}) {
    rig.launcher.failure = failure;
    rig.Run(" ", chain);
    EXPECT_THAT(rig.Boxes(), ElementsAre(message));
  }
}

}  // namespace
}  // namespace kv::test

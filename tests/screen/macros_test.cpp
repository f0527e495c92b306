/*
 * Runs a macro engine on a rig's simulated machine and checks how macros are stored, played,
 * recorded, and read from and written to files, and how key words are named. WithEngine builds the
 * engine inside a program run and hands it to the test's body. Macro files are spelled out byte by
 * byte, which pins their layout too.
 */
#include "screen/key_name.h"
#include "screen/macro_file.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

const std::string kPath = R"(C:\KEYS.MAC)";
const std::string kIdentifier = "\x87\x10\x00\x04"s;
// Words are little-endian: key 0x07D0 is 2000, then come a count of 2, the keys 0x1E41 and 0x3B00,
// the end mark 0xFFFF, and a name led by its length. Without the s suffix the string would end at
// its first zero byte.
const std::string kNamed = "\xD0\x07\x02\x00\x41\x1E\x00\x3B\xFF\xFF\x02hi"s;
const std::string kNameless = "\x05\x00\x01\x00\x0D\x1C\xFF\xFF\x00"s;
constexpr KeyWord kA = KeyWord::Of('a'), kB = KeyWord::Of('b'), kC = KeyWord::Of('c');

struct Macros : RigTest {
  void WithEngine(const std::function<void(Services&, MacroEngine&)>& test) {
    const int exit_code = Run("", [&](Services& s) {
      MacroEngine macros(s.vec_slots, s.console, s.memory);
      macros.InitMacros();
      test(s, macros);
    });
    EXPECT_EQ(exit_code, 0);
  }
};

TEST_F(Macros, PlayBeforeTypedKeysAndAreRecordedAsTheyAreRead) {
  WithEngine([this](Services& s, MacroEngine& macros) {
    ASSERT_EQ(macros.DefineMacro({kC, {kA, kB}}), Definition::Stored);
    terminal.typed = {kC};
    macros.StartRecording();
    macros.PlayMacro(kC);
    // There is no macro for A, so this adds nothing between the played B and the typed C.
    macros.PlayMacro(kA);
    for (const KeyWord key : {kA, kB, kC}) {
      EXPECT_TRUE(s.keyboard.KeyPressed());
      EXPECT_EQ(s.keyboard.ReadKey(), key);
    }
    EXPECT_FALSE(s.keyboard.KeyPressed());
    EXPECT_THAT(macros.RecordBuffer(), ElementsAre(kA, kB, kC));

    // Three keys are recorded already, so these would make 1003, but the recording is held at
    // 1000. Discarded keys count as read.
    terminal.typed.assign(1000, kA);
    s.keyboard.DiscardTyped();
    EXPECT_EQ(macros.RecordBuffer().size(), 1000U);

    macros.StopMacros();
    macros.PlayMacro(kC);
    EXPECT_FALSE(s.keyboard.KeyPressed());
  });
}

TEST_F(Macros, PlayedKeysArePacedByTheDelay) {
  WithEngine([](Services& s, MacroEngine& macros) {
    ASSERT_EQ(macros.DefineMacro({kC, {kA, kB}}), Definition::Stored);
    macros.SetMacroDelay(Milliseconds{5});
    macros.PlayMacro(kC);
    // The clock starts after PlayMacro, so the delay has to fall where keys are taken: two keys at
    // 5 ms make at least 10 ms.
    const auto start = std::chrono::steady_clock::now();
    s.keyboard.DiscardTyped();
    EXPECT_GE(std::chrono::steady_clock::now() - start, Milliseconds{10});
  });
}

TEST_F(Macros, ADefinitionThatIsRefusedChangesNothing) {
  machine.largest_block = 20;
  WithEngine([](Services&, MacroEngine& macros) {
    for (std::uint16_t key = 1; key <= 260; ++key)
      ASSERT_EQ(macros.DefineMacro({{key}, {kA}, "n"}), Definition::Stored);
    EXPECT_EQ(macros.DefineMacro({{261}, {kB}}), Definition::NoFreeSlot);
    EXPECT_EQ(macros.DefineMacro({{7}, {}}), Definition::Empty);
    EXPECT_EQ(macros.DefineMacro({{7}, std::vector(13, kB)}), Definition::NoMemory);
    EXPECT_EQ(macros.GetMacro({7})->name, "n");

    EXPECT_EQ(macros.DefineMacro({{7}, std::vector(12, kB)}), Definition::Stored);
    EXPECT_EQ(macros.GetMacro({7})->name, "");
    EXPECT_TRUE(macros.DeleteMacro({9}));
    EXPECT_FALSE(macros.DeleteMacro({9}));
    EXPECT_EQ(macros.DefineMacro({{261}, {kB}}), Definition::Stored);
    // Deleting key 9 freed the one slot available, so key 261 lands there. Slots count from 1.
    EXPECT_EQ(macros.FindMacro({261}), 9);
  });
}

TEST_F(Macros, AFileIsReadMergedAndWrittenBackInSlotOrder) {
  WithEngine([this](Services& s, MacroEngine& macros) {
    ASSERT_EQ(macros.DefineMacro({kC, {kA}}), Definition::Stored);
    disk.Write(kPath, kIdentifier + kNamed);
    EXPECT_EQ(ReadMacroFile(macros, s.files, kPath, OldMacros::Clear), 0);
    EXPECT_THAT(macros.GetMacro({2000})->keys, ElementsAre(KeyWord{0x1E41}, KeyWord::Of(Scan::F1)));
    // The cleared read left key 2000 in the first slot, so the merge puts key 5 behind it, and the
    // file comes out as kNamed, then kNameless.
    disk.Write(kPath, kIdentifier + kNameless);
    EXPECT_EQ(ReadMacroFile(macros, s.files, kPath, OldMacros::Merge), 0);
    EXPECT_EQ(WriteMacroFile(macros, s.files, kPath), 0);

    macros.ClearMacros();
    EXPECT_EQ(WriteMacroFile(macros, s.files, R"(C:\NONE\KEYS.MAC)"), 3);
    files.Fail(FileStep::Write, "KEYS.MAC");
    EXPECT_EQ(WriteMacroFile(macros, s.files, kPath), 29);
    EXPECT_EQ(disk.Read(kPath), kIdentifier + kNamed + kNameless);
  });
}

TEST_F(Macros, ReadingStopsAtTheFirstFault) {
  WithEngine([this](Services& s, MacroEngine& macros) {
    EXPECT_EQ(ReadMacroFile(macros, s.files, kPath, OldMacros::Clear), 2);
    // An empty macro gives 254, and a count of 65535 with no keys behind it gives 30. The two
    // cases with a bad identifier have to come later, because they expect the macro loaded by an
    // earlier case to survive.
    std::vector<std::pair<std::string, int>> cases{{kIdentifier + kNameless + "\1\0\0\0\xFF\xFF\0"s, 254},
                                                   {kIdentifier + kNameless + "\1\0\xFF\xFF"s, 30},
                                                   {"\x87\x10\x00\x05"s, 255},
                                                   {"\x87\x10", 30}};
    // Size 0 is left out, since a file that ends after a whole macro is complete.
    for (std::size_t size = 1; size < kNamed.size(); ++size)
      cases.emplace_back(kIdentifier + kNameless + kNamed.substr(0, size), 30);
    for (const auto& [bytes, result] : cases) {
      disk.Write(kPath, bytes);
      EXPECT_EQ(ReadMacroFile(macros, s.files, kPath, OldMacros::Clear), result);
      EXPECT_EQ(MacroFileBytes(macros.AllSlots()), kIdentifier + kNameless);
    }
  });
}

TEST_F(Macros, AnEngineThatCannotBeInstalledEndsTheProgram) {
  WithEngine([](Services& s, MacroEngine&) {
    // The fixture's engine is installed already, so a second one halts. EXPECT_THROW catches that
    // Halt, which lets the run still end with 0.
    EXPECT_THROW(MacroEngine(s.vec_slots, s.console, s.memory).InitMacros(), Halt);
  });
  EXPECT_EQ(Transcript(), "Error in InitMacros\n");
}

TEST(KeyName, NamesWhatHasNoPicture) {
  for (const auto& [word, text] : {std::pair<std::uint16_t, std::string>{0x3B00, "<F1>"},
                                   {0x48E0, "<Up>"},
                                   {0xA500, "<AltTab>"},
                                   {0xA600, "<?>"},
                                   {0x1C0D, "<Enter>"},
                                   {0x0001, "<^A>"},
                                   {0x007F, "<^BkSp>"},
                                   {0x00FF, "<#255>"},
                                   {0x009B, "\x9B"},
                                   {0x1E41, "A"}}) {
    EXPECT_EQ(KeyName({word}).text, text);
    EXPECT_EQ(KeyName({word}).named, text.size() > 1);
  }
}

}  // namespace
}  // namespace kv::test

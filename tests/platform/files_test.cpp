#include <sys/stat.h>

#include "common/whole_file.h"
#include "platform/code_page.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& directory) { return *HostNames(directory); }

TEST(Drives, MatchesNamesWithoutCaseAndNeverLeavesTheDrive) {
  const Rig rig;
  rig.disk.Write(R"(C:\bids\Seven\to0007.itm)", "");
  for (const auto& [path, host] : {
           std::pair{R"(C:\BIDS\seven\TO0007.ITM)", "C/bids/Seven/to0007.itm"},
           {"bids/SEVEN/new.txt", "C/bids/Seven/NEW.TXT"},
           {R"(c:..\..\bids\.\x\..\caf)"
            "\x84",
            "C/bids/CAFÄ"},
           {"a:x", "A/X"},
       })
    EXPECT_EQ(*rig.drives.HostPath(path), rig.disk.Root() / host) << path;
}

TEST(HostFiles, FailsWithDosResults) {
  Rig rig;
  rig.disk.Write(R"(C:\LOCKED)", "kept");
  rig.disk.MakeReadOnly(R"(C:\LOCKED)");
  ASSERT_EQ(mkfifo(rig.disk.HostPath(R"(C:\FIFO)").c_str(), 0600), 0);
  struct Case {
    const char* path;
    OpenMode mode;
    int result;
  };
  for (const Case& c : {Case{"NONE", OpenMode::Read, 2},
                        {R"(NONE\X)", OpenMode::Create, 3},
                        {"A*B", OpenMode::Create, 3},
                        {"XB", OpenMode::Read, 5},
                        {"FIFO", OpenMode::Read, 5},
                        {R"(\XB\prn)", OpenMode::Create, 5},
                        {R"(prn\.)", OpenMode::Create, 5},
                        {"LOCKED", OpenMode::Read, 0},
                        {"LOCKED", OpenMode::Update, 5},
                        {"LOCKED", OpenMode::Replace, 5},
                        {R"(D:\X)", OpenMode::Read, 152}})
    EXPECT_EQ(IOCheck(rig.files.Open(c.path, c.mode)), c.result) << c.path;
  EXPECT_EQ(IOCheck(rig.files.Erase("LOCKED")), 5);
  EXPECT_EQ(*rig.files.Attributes("LOCKED"), 33);
  EXPECT_EQ(*rig.files.Attributes("AUTOEXEC.BAT"), 32);
  EXPECT_EQ(*rig.files.Attributes("XB"), 16);
}

TEST(HostFiles, ReplacesAllOrNothingKeepingSpellingPermissionsAndLinks) {
  Rig rig;
  const fs::path real = rig.disk.HostPath(R"(C:\D\real.txt)");
  rig.disk.Write(R"(C:\D\real.txt)", "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.txt", rig.disk.HostPath(R"(C:\D\link.txt)"));

  auto dropped = Checked(rig.files.Open(R"(D\LINK.TXT)", OpenMode::Replace));
  Checked(dropped->WriteAt(0, "dropped"));
  Checked(dropped->Sync());
  dropped.reset();
  EXPECT_EQ(rig.disk.Read(R"(C:\D\real.txt)"), "old");

  Checked(ReplaceWhole(rig.files, R"(D\LINK.TXT)", "new"));
  EXPECT_EQ(rig.disk.Read(R"(C:\D\real.txt)"), "new");
  EXPECT_EQ(static_cast<int>(fs::status(real).permissions()), 0640);
  EXPECT_THAT(NamesIn(real.parent_path()), ElementsAre("link.txt", "real.txt"));
}

TEST(CodePage, NoByteBecomesAControlCodeAndHighBytesComeBack) {
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_TRUE(Glyph(byte[0]) >= ' ' && (Glyph(byte[0]) < 0x7F || Glyph(byte[0]) > 0xA0)) << code;
    EXPECT_TRUE(AsciiLookAlike(byte[0]) >= ' ' && AsciiLookAlike(byte[0]) <= '~') << code;
    if (code >= 128 && code < 255) {
      EXPECT_EQ(FromUtf8(ToUtf8(byte)), byte) << code;
    }
  }
  EXPECT_EQ(ToUtf8("\xC4\x10\x82"), "─►é");
  EXPECT_EQ(IntlUpcase("a\x82\x84\xA4\xC8"), "AE\x8E\xA5\xC8");
}

// Each piece that is not UTF-8 is one "?", and the byte that ends it is read afresh.
TEST(CodePage, ReadsUtf8WithoutLettingAFaultTakeASoundByteAlong) {
  for (const auto& [utf8, bytes] : {
           std::pair<std::string_view, std::string_view>{"a ü─é ß€😀", "a \x81\xC4\x82 \xE1??"},
           {"\xC3z", "?z"},
           {"\xE2\x94z", "?z"},
           {"\xC3\xC3\xBC", "?\x81"},
           {"\xF0\x9F\x98\r\n", "?\r\n"},
           {"z\xE2\x94", "z?"},
           {"\x80\xBFz", "??z"},
           {"\xC0\xAF\xC1\x9C", "????"},  // long forms of the two separators
           {"\xE0\x80\xAF", "???"},
           {"\xF0\x80\x80\xAF", "????"},
           {"\xED\xA0\x80", "???"},       // a surrogate
           {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
           {"\xF5\x80\xFFz", "???z"},
       })
    EXPECT_EQ(FromUtf8(utf8), bytes) << testing::PrintToString(utf8);
}

TEST(CodePage, JoinsACharacterSplitBetweenPieces) {
  const std::string text = "ü─😀";
  for (std::size_t split = 0; split <= text.size(); ++split) {
    Utf8Decoder decoder;
    std::string bytes = decoder.Decode(text.substr(0, split));
    bytes += decoder.Decode(text.substr(split));
    EXPECT_EQ(bytes + decoder.Finish(), "\x81\xC4?") << split;
  }
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Decode("a\xE2\x94"), "a");
  EXPECT_EQ(decoder.Finish(), "?");
  EXPECT_EQ(decoder.Finish(), "");
}

}  // namespace
}  // namespace kv::test

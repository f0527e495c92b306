/*
 * Runs DOS paths, file operations and text conversion against a real directory tree that a Rig
 * sets up for each file test. The file tests plant files and links through the host's own calls,
 * work on them by DOS path, then check the result code and what the host directory holds. Both
 * checks matter, because an operation may report success and still have written through a link or
 * left a stray name behind. The code page tests need no disk and compare bytes directly.
 */
#include <sys/stat.h>

#include <fstream>

#include "common/whole_file.h"
#include "platform/code_page.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& directory) { return *HostNames(directory); }

// A name that exists takes the spelling it has on the host, and one that does not is put in
// capitals, so new.txt in an existing folder becomes NEW.TXT.
TEST(Drives, MatchesNamesWithoutCaseAndNeverLeavesTheDrive) {
  const Rig rig;
  rig.disk.Write(R"(C:\bids\Seven\to0007.itm)", "");
  // In the third path the two leading ".." stop at the root of C, "x\.." cancels out though no x
  // exists, and byte 84h is ä, which is raised to Ä and written as UTF-8 in the host name.
  for (const auto& [path, host] : {
           std::pair{R"(C:\BIDS\seven\TO0007.ITM)", "C/bids/Seven/to0007.itm"},
           {"bids/SEVEN/new.txt", "C/bids/Seven/NEW.TXT"},
           {R"(c:..\..\bids\.\x\..\caf)"
            "\x84",
            "C/bids/CAFÄ"},
           {"a:x", "A/X"},
       })
    EXPECT_EQ(rig.drives.Reach(path)->host_path, rig.disk.Root() / host) << path;
}

TEST(HostFiles, FailsWithDosResults) {
  Rig rig;
  rig.disk.Write(R"(C:\LOCKED)", "kept");
  rig.disk.MakeReadOnly(R"(C:\LOCKED)");
  // Opening a FIFO to read normally blocks until a writer comes, so code that did not refuse it
  // would hang here rather than fail.
  ASSERT_EQ(mkfifo(rig.disk.HostPath(R"(C:\FIFO)").c_str(), 0600), 0);
  struct Case {
    const char* path;
    OpenMode mode;
    int result;
  };
  // Result 2 is for a missing file in a folder that exists, 3 for a missing folder or a name with
  // a wildcard, and 5 for a place that is there but may not be used so. PRN is refused as a device
  // even behind a folder or with a trailing dot.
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
                        {"LOCKED", OpenMode::Renew, 5},
                        {"XB", OpenMode::Renew, 5},
                        {R"(D:\X)", OpenMode::Read, 152}})
    EXPECT_EQ(IOCheck(rig.files.Open(c.path, c.mode)), c.result) << c.path;
  EXPECT_EQ(IOCheck(rig.files.Erase("LOCKED")), 5);
  // Attributes add up as DOS bits: 32 for archive and 1 for read-only make 33, and 16 marks a
  // directory.
  EXPECT_EQ(*rig.files.Attributes("LOCKED"), 33);
  EXPECT_EQ(*rig.files.Attributes("AUTOEXEC.BAT"), 32);
  EXPECT_EQ(*rig.files.Attributes("XB"), 16);
}

// A file renewed is a new file, never the old one emptied, and it is named as a new file is.
TEST(HostFiles, RenewAFileAsANewOneInCapitals) {
  Rig rig;
  rig.disk.Write(R"(C:\T\OLD.DAT)", "old");
  // Both names share one inode, so emptying OLD.DAT in place would empty KEPT.DAT too. The link
  // made below leads to the same contents and would betray a write that followed it.
  fs::create_hard_link(rig.disk.HostPath(R"(C:\T\OLD.DAT)"), rig.disk.HostPath(R"(C:\T\KEPT.DAT)"));
  rig.disk.Write(R"(C:\T\lower.dat)", "lower");
  fs::create_symlink("KEPT.DAT", rig.disk.HostPath(R"(C:\T\LINK.DAT)"));
  for (const char* path : {R"(T\OLD.DAT)", R"(T\LOWER.DAT)", R"(T\LINK.DAT)", R"(T\NEW.DAT)"}) {
    auto file = Checked(rig.files.Open(path, OpenMode::Renew));
    EXPECT_EQ(*file->OpenedSize(), 0) << path;
    // The file is neither synced nor committed, yet its contents must be there afterwards; a
    // replacement, by contrast, takes effect only on commit. Writing the path itself shows later
    // which open made which file.
    Checked(file->WriteAt(0, path));
  }
  EXPECT_EQ(rig.disk.Read(R"(C:\T\KEPT.DAT)"), "old");
  // Five names prove that lower.dat is gone under its old spelling, not left beside LOWER.DAT.
  EXPECT_THAT(NamesIn(rig.disk.HostPath(R"(C:\T)")),
              ElementsAre("KEPT.DAT", "LINK.DAT", "LOWER.DAT", "NEW.DAT", "OLD.DAT"));
  EXPECT_FALSE(fs::is_symlink(rig.disk.HostPath(R"(C:\T\LINK.DAT)")));
  EXPECT_EQ(rig.disk.Read(R"(C:\T\LOWER.DAT)"), R"(T\LOWER.DAT)");
}

TEST(HostFiles, ReplacesAllOrNothingKeepingSpellingPermissionsAndLinks) {
  Rig rig;
  const fs::path real = rig.disk.HostPath(R"(C:\D\real.txt)");
  rig.disk.Write(R"(C:\D\real.txt)", "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.txt", rig.disk.HostPath(R"(C:\D\link.txt)"));

  // A replacement that is written and even synced, but dropped without a commit, must leave the
  // old contents in place.
  auto dropped = Checked(rig.files.Open(R"(D\LINK.TXT)", OpenMode::Replace));
  Checked(dropped->WriteAt(0, "dropped"));
  Checked(dropped->Sync());
  dropped.reset();
  EXPECT_EQ(rig.disk.Read(R"(C:\D\real.txt)"), "old");

  // Replacing through the link changes the file it leads to. The link itself, the spelling and
  // mode 0640 (owner reads and writes, group reads) all survive, and the list of names shows that
  // no work file stays behind.
  Checked(ReplaceWhole(rig.files, R"(D\LINK.TXT)", "new"));
  EXPECT_EQ(rig.disk.Read(R"(C:\D\real.txt)"), "new");
  EXPECT_EQ(static_cast<int>(fs::status(real).permissions()), 0640);
  EXPECT_THAT(NamesIn(real.parent_path()), ElementsAre("link.txt", "real.txt"));
}

// Each link is made fresh at C:\L, and each operation runs on the path given; outside the drives lies a
// file and a directory that no operation may read, change or add to.
TEST(HostFiles, FollowLinksOnlyWhileTheyStayInsideTheirDrive) {
  // The first five steps stand in the order of the array of open modes below, which is indexed by
  // their value; a new step belongs after them.
  enum class Step { Read, Update, Create, Replace, Renew, Attributes, List, Erase, RenameOnto, RenameFrom };
  struct Case {
    const char* target;  // the link's text; "@" stands for the installation's root
    const char* path;
    Step step;
    int result;
  };
  Rig rig;
  const fs::path root = rig.disk.Root();
  rig.disk.Write(R"(C:\XB\INSIDE.TXT)", "inside");
  rig.disk.Write(R"(A:\FLOPPY.TXT)", "floppy");
  fs::create_directories(root / "outside" / "dir");
  std::ofstream(root / "outside" / "secret") << "secret";
  // Names are sorted because directory iteration has no fixed order. This catches files added or
  // removed; the contents of the secret are compared separately.
  const auto outside = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root / "outside"))
      names.push_back(entry.path().lexically_relative(root).string());
    std::ranges::sort(names);
    return names;
  };
  const std::vector<std::string> untouched = outside();

  // Relative targets start at the folder that holds the link, so "../outside/secret" climbs from C
  // to the installation's root.
  for (const Case& c : {
           Case{"../outside/secret", "L", Step::Read, 5},  // to a file outside
           {"../outside/secret", "L", Step::Update, 5},
           {"../outside/secret", "L", Step::Create, 5},
           {"../outside/secret", "L", Step::Replace, 5},
           {"../outside/secret", "L", Step::Attributes, 5},
           {"../outside/secret", "L", Step::RenameOnto, 5},
           {"../outside/secret", "L", Step::RenameFrom, 5},
           {"../outside/secret", "L", Step::Erase, 0},   // the link goes, and what it points to stays
           {"../outside/secret", "L", Step::Renew, 0},   // and so it does for a new file in its place
           {"@/outside", R"(L\SECRET)", Step::Read, 5},  // to a directory outside
           {"@/outside", R"(L\NEW)", Step::Create, 5},
           {"@/outside", R"(L\DIR)", Step::List, 5},
           {"@/outside", "L", Step::List, 5},
           {"../outside/new", "L", Step::Create, 5},  // dangling: no file is made through it
           {"../outside/new", "L", Step::Replace, 5},
           {"NEW.TXT", "L", Step::Create, 5},                // nor through one that would stay on the drive
           {"@/A/FLOPPY.TXT", "L", Step::Read, 5},           // into another drive
           {"XB/../../outside/secret", "L", Step::Read, 5},  // out by ".." in a link
           {"XB", R"(L\..\..\outside\secret)", Step::Read, 3},  // ".." in a DOS path stops at the root
           {"XB", R"(L\INSIDE.TXT)", Step::Read, 0},            // inside the drive, links work
           {"XB/../XB/./INSIDE.TXT", "L", Step::Replace, 0},
           {"@/C/XB", R"(L\INSIDE.TXT)", Step::Update, 0},
           {"@/C/XB", "L", Step::List, 0},
           {"XB/INSIDE.TXT", "L", Step::RenameFrom, 0},
           {"L", "L", Step::Read, 3},  // a loop
       }) {
    // The case before may have left L as a link, as a plain file after Renew, or moved to MOVED.
    // Removing a link leaves its target alone, and a name that is absent is no error, but creating
    // a link over an existing name would throw.
    fs::remove(root / "C" / "L");
    fs::remove(root / "C" / "MOVED");
    std::string target = c.target;
    if (target.starts_with('@')) target.replace(0, 1, root.string());
    fs::create_symlink(target, root / "C" / "L");
    // Called on the spot, so that the file is closed again before the checks below look at the
    // disk.
    const auto outcome = [&]() -> int {
      switch (c.step) {
        case Step::Read:
        case Step::Update:
        case Step::Create:
        case Step::Replace:
        case Step::Renew: {
          const OpenMode mode = std::array{OpenMode::Read, OpenMode::Update, OpenMode::Create,
                                           OpenMode::Replace, OpenMode::Renew}[static_cast<int>(c.step)];
          auto file = rig.real_files.Open(c.path, mode);
          // Each writable open that succeeds also writes and commits, so one that wrongly reached
          // the outside would show up as a changed secret or a new name.
          if (file && mode != OpenMode::Read) {
            EXPECT_TRUE((*file)->WriteAt(0, "x") && (*file)->Commit()) << c.target;
          }
          return IOCheck(file);
        }
        case Step::Attributes: return IOCheck(rig.real_files.Attributes(c.path));
        case Step::List: return IOCheck(rig.real_files.List(c.path));
        case Step::Erase: return IOCheck(rig.real_files.Erase(c.path));
        case Step::RenameOnto:
          // The source is made afresh, so a refusal can come only from the place it is moved onto.
          rig.disk.Write(R"(C:\MOVED)", "moved");
          return IOCheck(rig.real_files.Rename("MOVED", c.path));
        case Step::RenameFrom: return IOCheck(rig.real_files.Rename(c.path, "MOVED"));
      }
      // No case expects -1, so a step that the switch does not handle fails the test.
      return -1;
    }();
    EXPECT_EQ(outcome, c.result) << c.target << " " << c.path << " " << static_cast<int>(c.step);
    EXPECT_EQ(outside(), untouched) << c.target << " " << c.path;
    EXPECT_EQ(sample::Installation::ReadHostFile(root / "outside" / "secret"), "secret");
  }
  // The Replace case leaves "x" as the whole contents, and the Update case writes the same byte
  // over it. An Update alone would have given "xnside".
  EXPECT_EQ(rig.disk.Read(R"(C:\XB\INSIDE.TXT)"), "x");
  EXPECT_EQ(rig.disk.Read(R"(A:\FLOPPY.TXT)"), "floppy");
}

// FILE and UP take the attributes of what they lead to, and UP may lead as far as the root of the
// drive itself. OUT leaves the drive and DANGLING leads nowhere, so neither is listed.
TEST(HostFiles, ListLinksAsWhatTheyLeadToAndLeaveOutThoseThatLeaveTheDrive) {
  Rig rig;
  const fs::path c = rig.disk.Root() / "C";
  fs::create_directories(rig.disk.Root() / "outside");
  fs::create_directory(c / "D");
  fs::create_symlink("../AUTOEXEC.BAT", c / "D" / "FILE");
  fs::create_symlink("..", c / "D" / "UP");
  fs::create_symlink("../../outside", c / "D" / "OUT");
  fs::create_symlink("NONE", c / "D" / "DANGLING");
  std::vector<std::string> listed;
  for (const DirEntry& entry : *rig.real_files.List("D"))
    listed.push_back(Concat(entry.name, ' ', entry.attribute, entry.is_link ? " link" : ""));
  EXPECT_THAT(listed, ElementsAre("FILE 32 link", "UP 16 link"));
}

TEST(Drives, TakeARootThatIsALinkAsWhereItLeads) {
  Rig rig;
  const fs::path link = rig.disk.Root() / "drive";
  fs::create_directory_symlink(rig.disk.Root() / "C", link);
  // The target is an absolute path that passes through the link to the drive. It counts as inside
  // the drive only if the root and the target are both resolved before they are compared.
  fs::create_symlink(link / "AUTOEXEC.BAT", rig.disk.Root() / "C" / "BY-LINK");
  Environment environment;
  environment.variables["KV_DRIVE_C"] = link.string();
  const Drives drives(environment);
  HostFiles files(drives);
  EXPECT_EQ(IOCheck(files.Open("BY-LINK", OpenMode::Read)), 0);
  // Resolved here as well, since the temporary directory may itself be reached through a link.
  EXPECT_EQ(drives.Reach("BY-LINK")->host_path,
            (fs::canonical(rig.disk.Root()) / "C" / "AUTOEXEC.BAT").string());
}

TEST(CodePage, NoByteBecomesAControlCodeAndHighBytesComeBack) {
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    // The gap from 7Fh to A0h holds DEL, the C1 control codes and the no-break space.
    EXPECT_TRUE(Glyph(byte[0]) >= ' ' && (Glyph(byte[0]) < 0x7F || Glyph(byte[0]) > 0xA0)) << code;
    EXPECT_TRUE(AsciiLookAlike(byte[0]) >= ' ' && AsciiLookAlike(byte[0]) <= '~') << code;
    // Bytes below 128 are only checked for their glyphs. Byte 255 is the no-break space in the DOS
    // code pages, which the check above refuses as a glyph, so it has no character of its own to
    // come back from.
    if (code >= 128 && code < 255) {
      EXPECT_EQ(FromUtf8(ToUtf8(byte)), byte) << code;
    }
  }
  EXPECT_EQ(ToUtf8("\xC4\x10\x82"), "─►é");
  // The two differ on é (82h): IntlUpcase drops the accent and gives E, while CodePageUpcase gives
  // É (90h). Both raise ä and ñ, and leave the box character C8h alone.
  EXPECT_EQ(IntlUpcase("a\x82\x84\xA4\xC8"), "AE\x8E\xA5\xC8");
  EXPECT_EQ(CodePageUpcase("a\x82\x84\xA4\xC8"), "A\x90\x8E\xA5\xC8");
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
  // The nine bytes are cut at each of ten places, both ends included. A cut at 3 leaves the first
  // byte of ─ waiting in the decoder, and one at 7 halves the emoji, which must still come out as
  // a single "?".
  for (std::size_t split = 0; split <= text.size(); ++split) {
    Utf8Decoder decoder;
    std::string bytes = decoder.Decode(text.substr(0, split));
    bytes += decoder.Decode(text.substr(split));
    EXPECT_EQ(bytes + decoder.Finish(), "\x81\xC4?") << split;
  }
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Decode("a\xE2\x94"), "a");
  // Finish turns the unfinished start into one "?" and forgets it, so a second call gives nothing.
  EXPECT_EQ(decoder.Finish(), "?");
  EXPECT_EQ(decoder.Finish(), "");
}

}  // namespace
}  // namespace kv::test

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include "programs/customiz/customiz.h"
#include "programs/ssrestor/ssrestor.h"
#include "sample/notepad.h"
#include "sample/spreadsheets.h"
#include "sample/table_store.h"
#include "tests/harness/process.h"
#include "tests/support/racing.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using namespace sample;

const std::string kNote = Extended(Scan::F2);
const std::string kItemEdit = "AY";  // which starts with a work copy in TMP
const std::string kCategoryEdit = "C";

// Symbolic links that someone who can write to a shared data drive, or who hands over a floppy, could
// leave there. Outside the drives lie a file and a directory that no program may read, change or add to.
struct LinkCase {
  const char* what;
  std::string link;    // the DOS path of the link
  std::string target;  // its text, in which "@" stands for the installation's root
  ProgramMain main;
  std::string keys;
  std::string shown;  // on the screen, after
  std::function<void(const Rig&)> check = [](const Rig&) {};
};

TEST(Links, LeadNoProgramOffItsDrive) {
  const auto unchanged = [](const std::string& path) {
    return [path](const Rig& rig) {
      const TempInstallation fresh(WriteSample);
      EXPECT_EQ(rig.disk.Read(path), fresh.Read(path)) << path;
    };
  };
  const LinkCase cases[] = {
      // To a file outside.
      {"the category work copy", kTmpDir + "TMCATNAM.TXT", "@/outside/secret", CustomizeMain,
       kCategoryEdit + " ", R"(ChangeCatNa: unable to open C:\XB\TMP\TMCATNAM.TXT)",
       unchanged(kCategoryFile)},
      {"the item data work copy", kTmpDir + "ITEMDATA.TXT", "@/outside/secret", CustomizeMain,
       kItemEdit + "\rQ", R"(Couldn't create: C:\XB\TMP\ITEMDATA.TXT.  IOResult = 5)"},
      {"a note in the bid directory", kNoteFile, "@/outside/secret", CustomizeMain, kNote + " Q",
       R"(Error reading NotePad: C:\XB\BIDS\42\NT0042.PAD (5))"},
      {"a backup on the floppy", R"(A:\ITEMDATA.TXT)", "@/outside/secret", CustomizeMain, "21\rQ",
       R"(Couldn't create: A:\ITEMDATA.TXT.  IOResult = 5)"},
      {"a restore from the floppy", R"(A:\ITEMDATA.TXT)", "@/outside/secret", CustomizeMain, "31YY\rQ",
       R"(File Not Found: A:\ITEMDATA.TXT)", unchanged(kDataDir + "ITEMDATA.TXT")},
      {"a listing from the floppy", R"(A:\ITEMDATA.TXT)", "@/outside/secret", CustomizeMain, "11F Q",
       "I/O Error: 5"},
      {"the unzip's copy of the archive", kTmpDir + "ZIP.OUT", "@/outside/secret", SSRestoreMain,
       "3\r2\r1\r ", R"(Couldn't create: C:\XB\TMP\ZIP.OUT.  IOResult = 5)", unchanged(kMasterSheet)},
      {"a sample on the floppy", R"(A:\SHORT.WK1)", "@/outside/secret", SSRestoreMain, "3\r1\r1\r ",
       R"(File Not Found: A:\SHORT.WK1)", unchanged(kMasterSheet)},
      // To a directory outside.
      {"the work directory", R"(C:\XB\TMP)", "@/outside", CustomizeMain, kItemEdit + "\rQ",
       R"(Couldn't create: C:\XB\TMP\ITEMDATA.TXT.  IOResult = 5)"},
      // Dangling: no file is made through it.
      {"a new work copy", kTmpDir + "ITEMDATA.TXT", "@/outside/new", CustomizeMain, kItemEdit + "\rQ",
       R"(Couldn't create: C:\XB\TMP\ITEMDATA.TXT.  IOResult = 5)"},
      {"a new note", kNoteFile, "@/outside/new", CustomizeMain, kNote + " Q",
       R"(Error reading NotePad: C:\XB\BIDS\42\NT0042.PAD (5))"},
      // Into another drive.
      {"the item data", kDataDir + "ITEMDATA.TXT", "@/A/ITEMDATA.TXT", CustomizeMain, "11H Q",
       "I/O Error: 5"},
      // Out again by "..", after a directory.
      {"the work directory", R"(C:\XB\TMP)", "DATA/../../../outside", CustomizeMain, kCategoryEdit + " ",
       R"(ChangeCatNa: unable to open C:\XB\TMP\TMCATNAM.TXT)", unchanged(kCategoryFile)},
      // A sample is taken only as a plain file, even when its link stays on the floppy.
      {"a sample on the floppy", R"(A:\SHORT.WK1)", "PUBLIC.ZIP", SSRestoreMain, "3\r1\r1\r ",
       R"(File Not Found: A:\SHORT.WK1)", unchanged(kMasterSheet)},
  };
  for (const LinkCase& c : cases) {
    Rig rig(WriteSample);
    WriteSpreadsheets(rig.disk);
    rig.disk.Write(R"(A:\ITEMDATA.TXT)", "floppy");
    const fs::path root = rig.disk.Root();
    fs::create_directories(root / "outside" / "dir");
    std::ofstream(root / "outside" / "secret") << "secret";
    const std::vector<std::string> outside = Tree(root / "outside");

    std::string target = c.target;
    if (target.starts_with('@')) target.replace(0, 1, root.string());
    rig.disk.Remove(c.link);
    fs::create_symlink(target, rig.disk.HostPath(c.link));
    rig.Run(c.keys, c.main);
    EXPECT_THAT(rig.Transcript(), HasSubstr(c.shown)) << c.what;
    EXPECT_THAT(rig.Transcript() + rig.printer.printed, Not(HasSubstr("secret"))) << c.what;
    EXPECT_EQ(Tree(root / "outside"), outside) << c.what;
    c.check(rig);
  }
}

TEST(Links, ThatStayOnTheirDriveWorkAsEver) {
  Rig rig(WriteSample);
  const fs::path xb = rig.disk.Root() / "C" / "XB";
  rig.disk.Write(kDataDir + "ITEMDATA.TXT",
                 MarkedTextOf({"P12 90 ELBOW                 t   qty   2            1"}));
  rig.disk.Remove(kTmpDir);
  fs::create_directory(xb / "WORK");
  fs::create_symlink("WORK", xb / "TMP");
  rig.disk.Write(R"(C:\XB\NOTES\N.PAD)", "old");
  rig.disk.Remove(kNoteFile);
  fs::create_symlink(xb / "NOTES" / "N.PAD", rig.disk.HostPath(kNoteFile));

  EXPECT_EQ(rig.Run("AYP12\rNY7\rY\rE" + kNote + " new" + kNote + "Q", CustomizeMain), 0);
  EXPECT_EQ(rig.disk.Read(R"(C:\XB\WORK\ITEMDATA.TXT)").at(40), '7');
  EXPECT_EQ(rig.disk.Read(R"(C:\XB\NOTES\N.PAD)"), "old new");
  EXPECT_TRUE(fs::is_symlink(rig.disk.HostPath(kNoteFile)));

  // The unzip is given the real paths.
  WriteSpreadsheets(rig.disk);
  EXPECT_EQ(RunScripted(Launch::Of(rig.disk, "ssrestor"), "3\r2\r1\r ").exit_code, 0);
  EXPECT_THAT(rig.disk.Read(kMasterSheet), HasSubstr("Public Works Summary"));
  EXPECT_THAT(*HostNames(xb / "WORK"), ElementsAre("ITEMDATA.TXT", "PUBLIC.WK1", "ZIP.OUT"));
}

// While SSRESTOR unzips, its work directory, and the archive's copy in it, are each a link to outside half
// the time. Nothing outside is read or changed, and the master is the sample's or as it was.
TEST(Links, SwappedInWhileTheUnzipRunsLeadItNowhere) {
  constexpr std::chrono::milliseconds kPause{3};
  Rig rig(WriteSample);
  WriteSpreadsheets(rig.disk);
  const fs::path xb = rig.disk.Root() / "C" / "XB";
  const fs::path outside = rig.disk.Root() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "PUBLIC.WK1") << "secret sheet";
  std::ofstream(outside / "ZIP.OUT") << "secret archive";
  fs::create_symlink(outside, xb / "SWAP");
  fs::create_symlink(outside / "ZIP.OUT", xb / "TMP" / "ZIP.LNK");
  const std::vector<std::string> untouched = Tree(outside);

  const Launch ssrestor = Launch::Of(rig.disk, "ssrestor");
  {
    const Swapper directories(xb, "TMP", "SWAP", kPause);
    const Swapper files(xb / "TMP", "ZIP.OUT", "ZIP.LNK", kPause);
    for (int run = 0; run < 50; ++run) {
      rig.disk.Write(kMasterSheet, "master");
      const ScriptedRun ran = RunScripted(ssrestor, "3\r2\r1\r ");
      EXPECT_EQ(ran.exit_code, 0) << ran.output;
      EXPECT_THAT(rig.disk.Read(kMasterSheet),
                  testing::AnyOf(testing::Eq("master"), HasSubstr("Public Works Summary")))
          << ran.output;
    }
  }
  EXPECT_EQ(Tree(outside), untouched);
}

// Swaps each directory that appears in TMP under a name of eight capitals and digits, as those that a run
// makes for itself are named, as soon as it is seen, for a link to the data directory, which stays on the
// drive, or for an empty directory of its own, by turns.
class Usurper {
 public:
  explicit Usurper(const fs::path& tmp)
      : tmp_(open(tmp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), thread_([this] {
          while (!done_)
            for (const std::string& name : *HostNames(tmp_)) Usurp(name);
        }) {}
  ~Usurper() { Stop(); }
  Usurper(const Usurper&) = delete;
  Usurper& operator=(const Usurper&) = delete;

  void Stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Once it has stopped: how many it swapped, and the directories that it put in place of a run's, by name,
  // each with its inode.
  int Usurped() const { return usurped_; }
  const std::map<std::string, ino_t>& Own() const { return own_; }

 private:
  void Usurp(const std::string& name) {
    struct stat status {};
    if (name.size() != 8 ||
        !std::ranges::all_of(name, [](char c) { return ('A' <= c && c <= 'Z') || ('0' <= c && c <= '9'); }) ||
        own_.contains(name) || fstatat(tmp_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode))
      return;
    const std::string usurper = Concat("usurper", usurped_);
    const bool link = usurped_ % 2 == 0;
    if (link ? symlinkat("../DATA", tmp_.Get(), usurper.c_str()) != 0
             : mkdirat(tmp_.Get(), usurper.c_str(), 0755) != 0 ||
                   fstatat(tmp_.Get(), usurper.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
      return;
    ++usurped_;
    if (renameat2(tmp_.Get(), usurper.c_str(), tmp_.Get(), name.c_str(), RENAME_EXCHANGE) == 0 && !link)
      own_[name] = status.st_ino;
  }

  Descriptor tmp_;
  int usurped_ = 0;
  std::map<std::string, ino_t> own_;
  std::atomic<bool> done_ = false;
  std::thread thread_;  // last, so that it starts once the rest is set
};

// Each time SSRESTOR unzips, the directory that it has just made for the unzip is swapped for a link to the
// data directory, or for a directory that is not the run's. Whether the run then stops or goes on, nothing
// in the data directory is written or erased, and the directory put in place of the run's is never removed.
TEST(Links, TheUnzipsOwnDirectorySwappedOnceMadeIsStillTheOneUsed) {
  Rig rig(WriteSample);
  WriteSpreadsheets(rig.disk);
  // As a sample may hold more than its worksheet.
  rig.disk.Write(kUnzipProgram,
                 "#!/bin/sh\nprintf sheet >\"$3/PUBLIC.WK1\" && printf notes >\"$3/README.TXT\"\n");
  const fs::path data = rig.disk.HostPath(kDataDir);
  const fs::path tmp = rig.disk.HostPath(kTmpDir);
  const std::vector<std::string> before = Tree(data);
  const Launch ssrestor = Launch::Of(rig.disk, "ssrestor");
  Usurper usurper(tmp);
  for (int run = 0; run < 200; ++run) {
    const ScriptedRun ran = RunScripted(ssrestor, "3\r2\r2\r ");
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    ASSERT_TRUE(Tree(data) == before) << "the data were changed in run " << run;
  }
  usurper.Stop();
  EXPECT_GT(usurper.Usurped(), 100);
  for (const auto& [name, inode] : usurper.Own()) {
    struct stat status {};
    EXPECT_TRUE(lstat((tmp / name).c_str(), &status) == 0 && status.st_ino == inode) << name;
  }
}

}  // namespace
}  // namespace kv::test

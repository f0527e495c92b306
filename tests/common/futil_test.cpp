#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class FutilTest : public RigTest {
 protected:
  FutilTest() {
    disk.Write(R"(C:\D\FROM)", source_);
    disk.Write(R"(C:\D\TO)", "old");
  }

  const std::string source_ = Repeat('s', 70000) + "end";
};

TEST_F(FutilTest, CopiesBytesAndTime) {
  const auto long_ago = fs::last_write_time(disk.Root()) - std::chrono::hours(9000);
  fs::last_write_time(disk.HostPath(R"(C:\D\FROM)"), std::chrono::floor<std::chrono::seconds>(long_ago));
  files.free_space = 72004;
  Run("", [](Services& s) { EXPECT_TRUE(s.futil.FCopy(R"(D\FROM)", R"(D\TO)")); });
  EXPECT_EQ(disk.Read(R"(C:\D\TO)"), source_);
  EXPECT_EQ(fs::last_write_time(disk.HostPath(R"(C:\D\TO)")),
            fs::last_write_time(disk.HostPath(R"(C:\D\FROM)")));
}

TEST_F(FutilTest, AFailedCopyLeavesTheTarget) {
  const auto expect = [&](std::string_view message, int code) {
    Run("", [&](Services& s) { EXPECT_EQ(s.futil.FCopy(R"(D\FROM)", R"(D\TO)").Message(), message); });
    EXPECT_EQ(CopyResultCode(message), code);
    EXPECT_EQ(disk.Read(R"(C:\D\TO)"), "old");
    EXPECT_THAT(*HostNames(disk.HostPath(R"(C:\D)")), ElementsAre("FROM", "TO"));
  };
  files.Fail(FileStep::Commit, "TO");
  expect(R"(Error while writing: D\TO)", 1005);
  files.Fail(FileStep::Read, "TO");
  expect(R"(VERIFY: error reading destination blockD\FROM)", 9999);
  files.Fail(FileStep::Write, "TO", IoError::DiskFull, 1);
  expect(R"(Disk is full while writing D\TO)", 1005);
  files.Fail(FileStep::Read, "FROM", IoError::Unreadable, 1);
  expect(R"(Data on disk is unreadable while reading D\FROM)", 9999);
  machine.largest_block = 1999;
  expect(R"(Not enough memory to copy: D\FROM)", 1004);
  files.free_space = 72003;
  expect(R"(No Room to copy D\FROM to D\TO)", 1003);
  files.Fail(FileStep::Open, "TO", IoError::WriteProtected);
  expect(R"(Couldn't create: D\TO.  IOResult = 150)", 1002);
  files.Fail(FileStep::Open, "FROM");
  expect(R"(File Not Found: D\FROM)", 1001);
}

TEST_F(FutilTest, RefusesToCopyAFileOntoItselfUnderAnotherName) {
  Run(kCtrlA, [](Services& s) { EXPECT_FALSE(s.futil.FCopy(R"(D\FROM)", R"(c:/xb/../d/from)")); });
  EXPECT_THAT(Boxes(), ElementsAre("Futil.FCopy: source name cannot equal destination name"));
}

TEST_F(FutilTest, MovesWithinADriveAndCopiesAcross) {
  Run("", [&](Services& s) {
    EXPECT_EQ(s.futil.FMove(R"(C:\D\FROM)", R"(C:\D\TO)", Futil::Target::MustBeNew), 5);
    EXPECT_EQ(s.futil.FMove(R"(C:\D\NONE)", R"(C:\D\TO)", Futil::Target::Replace), 2);
    EXPECT_EQ(disk.Read(R"(C:\D\TO)"), "old");
    EXPECT_EQ(s.futil.FMove(R"(C:\D\FROM)", R"(A:\COPY)", Futil::Target::Replace), 0);
    EXPECT_EQ(s.futil.FMove(R"(C:\D\FROM)", R"(C:\D\TO)", Futil::Target::Replace), 0);
    EXPECT_TRUE(s.futil.DirExists(R"(A:\NONE)"));
    EXPECT_FALSE(s.futil.DirExists(R"(B:\)"));
  });
  EXPECT_EQ(disk.Read(R"(A:\COPY)"), source_);
  EXPECT_EQ(disk.Read(R"(C:\D\TO)"), source_);
  EXPECT_FALSE(disk.Exists(R"(C:\D\FROM)"));
}

TEST_F(FutilTest, EmptiesOnlyPlainFilesAndNeverDescendsThroughALink) {
  for (const char* path : {R"(A:\SUB\work.$$$)", R"(A:\SUB\LOCKED)", R"(A:\SUB\INNER\X)", R"(A:\KEEP\X)"})
    disk.Write(path, "x");
  disk.MakeReadOnly(R"(A:\SUB\LOCKED)");
  fs::create_directory_symlink(disk.HostPath(R"(A:\KEEP)"), disk.HostPath(R"(A:\SUB\LINK)"));
  Run("", [](Services& s) { s.futil.EmptyDir(R"(A:\SUB)"); });
  EXPECT_THAT(*HostNames(disk.HostPath(R"(A:\SUB)")), ElementsAre("INNER", "LINK", "LOCKED"));
  Run("", [](Services& s) { s.futil.RemoveFiles(R"(A:\SUB)", "*.*", AttributeSet().set(kAnyAttribute)); });
  EXPECT_THAT(*HostNames(disk.HostPath(R"(A:\SUB)")), ElementsAre("LOCKED"));
  EXPECT_TRUE(disk.Exists(R"(A:\KEEP\X)"));
}

TEST_F(FutilTest, RefusesToEmptyTheRootOrTheUsersDataEvenAfterCtrlA) {
  disk.Write(sample::kBidDir + "TO0042.ITM", "bid");
  disk.Write(sample::kMasterDir + "TM9999.MAP", "map");
  fs::create_directory_symlink(disk.HostPath(sample::kBidDir), disk.HostPath(R"(C:\ALIAS)"));
  for (const auto& [directory, message] : {std::pair{R"(c:\)", R"(C:\ is the root directroy)"},
                                           {R"(\XB\..)", R"(\XB\..\ is the root directroy)"},
                                           {R"(\xb\data)", R"(\XB\DATA\ holds your data.)"},
                                           {R"(\XB\MASTER\)", R"(\XB\MASTER\ holds your data.)"},
                                           {"ALIAS", R"(ALIAS\ holds your data.)"},
                                           {"NONE", R"(NONE\ not found.)"}}) {
    Run(kCtrlA, [path = directory](Services& s) {
      s.futil.EmptyDir(path);
      ADD_FAILURE() << "the program went on";
    });
    EXPECT_THAT(Boxes(), ElementsAre(Concat("RemoveFiles : ", message)));
  }
  for (const std::string& path :
       {sample::kConfigFile, sample::kBidDir + "TO0042.ITM", sample::kMasterDir + "TM9999.MAP"})
    EXPECT_TRUE(disk.Exists(path)) << path;
  EXPECT_TRUE(disk.Exists(R"(C:\AUTOEXEC.BAT)"));
}

// What an unzip stopped halfway may leave: a file that it has made read-only, a link to what the run must
// not touch, a directory of its own. All of it goes, and the folder with it; only a directory of the user's
// data that was moved into it stays, and with it the folder.
TEST_F(FutilTest, ErasesAPrivateFolderWhollyButForTheUsersData) {
  disk.Write(R"(C:\KEEP\X)", "kept");
  const fs::path outside = disk.Root() / "outside";
  fs::create_directory(outside);
  const fs::path tmp = disk.HostPath(sample::kTmpDir);
  Run("", [&](Services& s) {
    const auto folder = Checked(s.files.MakePrivateFolder(sample::kTmpDir));
    const fs::path made = disk.HostPath(folder->Path());
    disk.Write(folder->Path() + R"(UNZIP1\PART)", "part");
    disk.MakeReadOnly(folder->Path() + R"(UNZIP1\PART)");
    fs::create_directory_symlink(disk.HostPath(R"(C:\KEEP)"), made / "KEEP");
    fs::create_directory_symlink(outside, made / "UNZIP1" / "OUT");
    EXPECT_EQ(IOCheck(s.futil.RemovePrivateFolder(*folder)), 0);
  });
  EXPECT_THAT(*HostNames(tmp), ElementsAre());
  EXPECT_TRUE(disk.Exists(R"(C:\KEEP\X)"));
  EXPECT_TRUE(fs::exists(outside));

  disk.Write(sample::kBidDir + "TO0042.ITM", "bid");
  Run("", [&](Services& s) {
    const auto folder = Checked(s.files.MakePrivateFolder(sample::kTmpDir));
    const fs::path bids = disk.HostPath(R"(C:\XB\BIDS)");
    fs::rename(bids / "42", disk.HostPath(folder->Path()) / "42");
    fs::create_directory_symlink(disk.HostPath(folder->Path()) / "42", bids / "42");
    EXPECT_EQ(IOCheck(s.futil.RemovePrivateFolder(*folder)), 5);
  });
  EXPECT_EQ(disk.Read(sample::kBidDir + "TO0042.ITM"), "bid");
}

}  // namespace
}  // namespace kv::test

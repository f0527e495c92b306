// What a replacement keeps of the file it replaces, and what it leaves beside it.
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/whole_file.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& directory) { return *HostNames(directory); }

struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

TEST(Replacement, ErasesOnlyTheWorkFilesOfItsNameThatNoRunHolds) {
  Rig rig;
  const fs::path directory = rig.disk.HostPath(R"(C:\D)");
  rig.disk.Write(R"(C:\D\T.TXT)", "old");
  for (const char* name : {"T.TXT.~K1LLED00", "T.TXT.~DEAD0000", "T.TXT.~HELD0000", "T.TXT.~SHORT",
                           "T.TXT.~lower000", "T.TXT.~K1LLED000", "U.TXT.~K1LLED00", "T.TX.~K1LLED00"})
    rig.disk.Write(Concat(R"(C:\D\)", name), "left");
  // A run that is still writing its work file holds it locked.
  const Descriptor held(open((directory / "T.TXT.~HELD0000").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);

  ASSERT_EQ(IOCheck(ReplaceWhole(rig.real_files, R"(C:\D\T.TXT)", "new")), 0);
  EXPECT_EQ(rig.disk.Read(R"(C:\D\T.TXT)"), "new");
  EXPECT_THAT(NamesIn(directory),
              ElementsAre("T.TX.~K1LLED00", "T.TXT", "T.TXT.~HELD0000", "T.TXT.~K1LLED000", "T.TXT.~SHORT",
                          "T.TXT.~lower000", "U.TXT.~K1LLED00"));
}

// The backup that is moved over the master may be another name of a file elsewhere, or another user's
// file, and either stays as it was; a file of the user's own with no other name takes the master's mode.
TEST(HostFiles, MoveAFileWithoutChangingItsOtherNamesOrAnotherUsersFile) {
  Rig rig;
  const fs::path master = rig.disk.HostPath(R"(C:\D\MASTER.WK1)");
  const fs::path backup = rig.disk.HostPath(R"(C:\D\MASBAK.WK1)");
  const fs::path elsewhere = rig.disk.HostPath(R"(C:\E\OTHER.WK1)");
  struct Case {
    bool linked;
    bool others;
    int mode;
  };
  for (const auto [linked, others, mode] :
       {Case{true, false, 0600}, {false, true, 0600}, {false, false, 0664}}) {
    SCOPED_TRACE(Concat(linked ? "linked" : "single", others ? ", another user's" : ""));
    if (others && geteuid() != 0) continue;  // only root can make one
    fs::remove(master);
    rig.disk.Write(R"(C:\D\MASTER.WK1)", "new sheet");
    fs::permissions(master, fs::perms(0664));
    rig.disk.Write(R"(C:\E\OTHER.WK1)", "old sheet");
    fs::permissions(elsewhere, fs::perms(0600));
    if (others) {
      ASSERT_EQ(chown(elsewhere.c_str(), 4321, 4321), 0);
    }
    if (linked)
      fs::create_hard_link(elsewhere, backup);
    else
      fs::rename(elsewhere, backup);
    const struct stat before = StatusOf(backup);

    ASSERT_EQ(IOCheck(rig.real_files.Rename(R"(C:\D\MASBAK.WK1)", R"(C:\D\MASTER.WK1)")), 0);
    EXPECT_EQ(rig.disk.Read(R"(C:\D\MASTER.WK1)"), "old sheet");
    const struct stat moved = StatusOf(master);
    EXPECT_EQ(moved.st_ino, before.st_ino);
    EXPECT_EQ(moved.st_mode & 07777, static_cast<unsigned>(mode));
    EXPECT_EQ(moved.st_uid, before.st_uid);
    fs::remove(elsewhere);
  }
}

// An exFAT disk, as a memory card or a disk shared with DOS may be, mounted through FUSE while it lasts. It
// ignores case, and cannot make a file without a name.
class ExfatDisk {
 public:
  explicit ExfatDisk(const fs::path& where) : where_(where) {
    if (geteuid() != 0) {
      reason_ = "mounting a disk takes root";
      return;
    }
    const std::string image = where.string() + ".img";
    fs::create_directories(where);
    std::ofstream(image).close();
    fs::resize_file(image, 8 << 20);
    const std::string device = where.string() + ".device";
    if (std::system(
            Concat("mkfs.exfat ", image, " >/dev/null 2>&1 && losetup -f --show ", image, " >", device)
                .c_str()) != 0) {
      reason_ = "no exfatprogs or no loop device";
      return;
    }
    loop_ = sample::Installation::ReadHostFile(device);
    loop_.erase(loop_.find_last_not_of('\n') + 1);
    if (std::system(Concat("mount.exfat-fuse ", loop_, ' ', where.string(), " >/dev/null 2>&1").c_str()) != 0)
      reason_ = "no exfat-fuse, or FUSE refused";
    else
      mounted_ = true;
  }
  ~ExfatDisk() {
    if (mounted_) static_cast<void>(std::system(Concat("umount ", where_.string()).c_str()));
    if (!loop_.empty()) static_cast<void>(std::system(Concat("losetup -d ", loop_).c_str()));
  }
  ExfatDisk(const ExfatDisk&) = delete;
  ExfatDisk& operator=(const ExfatDisk&) = delete;

  explicit operator bool() const { return mounted_; }
  const std::string& Reason() const { return reason_; }

 private:
  fs::path where_;
  std::string loop_;
  std::string reason_;
  bool mounted_ = false;
};

TEST(Replacement, KeepsTheSpellingOfAFileOnADiskThatIgnoresCase) {
  Rig rig;
  const fs::path root = rig.disk.Root() / "exfat";
  const ExfatDisk disk(root);
  if (!disk) GTEST_SKIP() << disk.Reason();
  for (const auto& [name, contents] :
       {std::pair{"tmcatnam.txt", "old labels"}, {"master.wk1", "new sheet"}, {"MASBAK.WK1", "old sheet"}})
    std::ofstream(root / name) << contents;
  Environment environment = rig.environment;
  environment.variables["KV_DRIVE_E"] = root.string();
  Drives drives(environment);
  HostFiles files(drives);

  EXPECT_EQ(IOCheck(ReplaceWhole(files, R"(E:\TMCATNAM.TXT)", "new labels")), 0);
  EXPECT_EQ(IOCheck(files.Rename(R"(E:\MASBAK.WK1)", R"(E:\MASTER.WK1)")), 0);
  EXPECT_THAT(NamesIn(root), ElementsAre("master.wk1", "tmcatnam.txt"));
  EXPECT_EQ(sample::Installation::ReadHostFile(root / "tmcatnam.txt"), "new labels");
  EXPECT_EQ(sample::Installation::ReadHostFile(root / "master.wk1"), "old sheet");
}

// Runs the work as another user in a child process; gives its exit code.
int AsUser(uid_t user, gid_t primary, gid_t member_of, const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    const gid_t groups[] = {member_of};
    if (setgroups(1, groups) != 0 || setgid(primary) != 0 || setuid(user) != 0) _exit(99);
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Replacement, AGroupMemberWhoSavesAnotherUsersFileKeepsItsGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as two users takes root";
  constexpr uid_t kOwner = 4101, kSaver = 4102;
  constexpr gid_t kShared = 4200, kSaversOwn = 4202;
  Rig rig;
  const fs::path shared = rig.disk.HostPath(R"(C:\SHARED)");
  rig.disk.Write(R"(C:\SHARED\KVT.TXT)", "first estimator's");
  // The way to the shared folder is open to all; the folder and the file, to the group.
  for (fs::path path = shared; path != rig.disk.Root().parent_path(); path = path.parent_path())
    fs::permissions(path, fs::perms(0755));
  ASSERT_EQ(chown(shared.c_str(), kOwner, kShared), 0);
  fs::permissions(shared, fs::perms(0770));
  const fs::path file = shared / "KVT.TXT";
  ASSERT_EQ(chown(file.c_str(), kOwner, kShared), 0);
  fs::permissions(file, fs::perms(0660));

  EXPECT_EQ(AsUser(kSaver, kSaversOwn, kShared,
                   [&] {
                     Drives drives(rig.environment);
                     HostFiles files(drives);
                     return IOCheck(ReplaceWhole(files, R"(C:\SHARED\KVT.TXT)", "second estimator's"));
                   }),
            0);
  EXPECT_EQ(rig.disk.Read(R"(C:\SHARED\KVT.TXT)"), "second estimator's");
  const struct stat saved = StatusOf(file);
  EXPECT_EQ(saved.st_gid, kShared);
  EXPECT_EQ(saved.st_mode & 07777, 0660u);
  // So its owner can still read it.
  EXPECT_EQ(AsUser(kOwner, kOwner, kShared, [&] { return access(file.c_str(), R_OK | W_OK) == 0 ? 0 : 1; }),
            0);
}

}  // namespace
}  // namespace kv::test

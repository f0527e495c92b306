// Another process that swaps a directory or a file for a link while the suite works: once a place is
// reached, it is used through what reached it, so nothing outside the drive is read, changed or created.
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "common/whole_file.h"
#include "platform/descriptor.h"
#include "sample/sample.h"
#include "tests/support/racing.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 400;
constexpr std::chrono::microseconds kNoPause{0};
constexpr int kMostLooks = 10'000'000;
constexpr int kNoNamespace = 77;

std::vector<std::string> NamesIn(const fs::path& directory) { return *HostNames(directory); }

int ModeOf(const fs::path& path) { return static_cast<int>(fs::symlink_status(path).permissions()); }

// A folder outside every drive, with a file in it that no operation may touch.
fs::path MakeOutside(const Rig& rig) {
  const fs::path outside = rig.disk.Root() / "outside";
  fs::create_directories(outside);
  std::FILE* file = std::fopen((outside / "SECRET.TXT").c_str(), "w");
  std::fputs("secret", file);
  std::fclose(file);
  fs::permissions(outside / "SECRET.TXT", fs::perms(0600));
  return outside;
}

TEST(Races, ADriveStaysWhereItWasWhenTheRootIsSwappedForALink) {
  Rig rig;
  const fs::path outside = MakeOutside(rig);
  fs::create_directory_symlink(outside, rig.disk.Root() / "elsewhere");
  const auto before = Tree(outside);
  const std::string autoexec = rig.disk.Read(R"(C:\AUTOEXEC.BAT)");
  {
    const Swapper swapper(rig.disk.Root(), "C", "elsewhere", kNoPause);
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_EQ(*ReadWhole(rig.real_files, "AUTOEXEC.BAT", 1000), autoexec);
      EXPECT_EQ(IOCheck(ReplaceWhole(rig.real_files, R"(C:\SECRET.TXT)", "mine")), 0);
      EXPECT_EQ(IOCheck(rig.real_files.Erase(R"(C:\SECRET.TXT)")), 0);
    }
  }
  EXPECT_EQ(Tree(outside), before);
}

TEST(Races, AFolderBeingEmptiedIsTheOneThatWasReached) {
  Rig rig(sample::WriteSample);
  const fs::path tmp = rig.disk.HostPath(sample::kTmpDir);
  const fs::path data = rig.disk.HostPath(sample::kDataDir);
  fs::create_directory_symlink(data, rig.disk.HostPath(R"(C:\XB\TMPLINK)"));
  const auto data_before = Tree(data);
  // The work file goes into the real TMP, whatever name it has at the moment.
  const Descriptor real_tmp(open(tmp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  {
    const Swapper swapper(rig.disk.HostPath(R"(C:\XB)"), "TMP", "TMPLINK", kNoPause);
    for (int round = 0; round < kRounds; ++round) {
      Descriptor(openat(real_tmp.Get(), "WORK.TMP", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
      // Either TMP is emptied, or it is refused for holding the data: the fatal box ends the run.
      const int exit_code = rig.Run("", [](Services& s) { s.futil.EmptyDir(sample::kTmpDir); });
      EXPECT_TRUE(exit_code == 0 || exit_code == kExitNoInput) << exit_code;
    }
  }
  EXPECT_TRUE(Tree(data) == data_before) << "the data were changed";
}

TEST(Races, ALinkSwappedInOnTheWayIsAccessDenied) {
  Rig rig;
  const fs::path outside = MakeOutside(rig);
  rig.disk.Write(R"(C:\D\SECRET.TXT)", "mine");
  fs::create_directory_symlink(outside, rig.disk.HostPath(R"(C:\OUT)"));
  std::map<int, int> results;
  {
    const Swapper swapper(rig.disk.HostPath("C:"), "D", "OUT", kNoPause);
    for (int round = 0; round < 20 * kRounds; ++round) {
      Io<std::unique_ptr<File>> file = rig.real_files.Open(R"(C:\D\SECRET.TXT)", OpenMode::Read);
      ++results[IOCheck(file)];
      if (file) {
        std::string bytes(4, '\0');
        EXPECT_EQ(*(*file)->ReadAt(0, bytes), 4u);
        EXPECT_EQ(bytes, "mine");
      }
    }
  }
  for (const auto& [result, count] : results)
    EXPECT_TRUE(result == 0 || result == 5) << result << ": " << count;
}

TEST(Races, AReplacementTakesItsModeOnlyFromThePlainFileItReplaces) {
  Rig rig;
  const fs::path outside = MakeOutside(rig);
  const fs::path target = rig.disk.HostPath(R"(C:\D\LABELS.TXT)");
  const fs::path link = rig.disk.HostPath(R"(C:\D\LINK)");
  const auto inode = [](const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  int held = 0;
  for (int round = 0; round < kRounds; ++round) {
    rig.disk.Write(R"(C:\D\LABELS.TXT)", "labels");
    fs::permissions(target, fs::perms(0640));
    fs::remove(link);
    fs::create_symlink(outside / "SECRET.TXT", link);
    {
      const Swapper swapper(target.parent_path(), "LABELS.TXT", "LINK", kNoPause);
      Io<std::unique_ptr<File>> file = rig.real_files.Open(R"(C:\D\LABELS.TXT)", OpenMode::Replace);
      if (!file) continue;
      ++held;
      // Held until the name has been swapped, as the category editor holds its work copy while the user
      // types. A swap that never comes fails the test rather than holding it.
      int looks = 0;
      for (const auto opened = inode(target); inode(target) == opened && looks < kMostLooks;) ++looks;
      ASSERT_LT(looks, kMostLooks) << "the name was never swapped";
      Ignore(WriteWhole(**file, "new"));
    }
    for (const fs::path& path : {target, link}) {
      if (const fs::file_status status = fs::symlink_status(path); !fs::is_symlink(status)) {
        EXPECT_EQ(static_cast<int>(status.permissions()), 0640) << path << " in round " << round;
      }
    }
  }
  EXPECT_EQ(ModeOf(outside / "SECRET.TXT"), 0600);
  EXPECT_EQ(sample::Installation::ReadHostFile(outside / "SECRET.TXT"), "secret");
  // A round whose open is refused proves nothing.
  EXPECT_GT(held, kRounds / 2) << held;
}

// Runs the work in a child process that is root of a user namespace of its own, and so may write any file of
// the user's, as root may. Gives its exit code, or nothing where the system has no such namespaces.
std::optional<int> AsRootOfOwnFiles(const std::function<int()>& work) {
  const uid_t user = geteuid();
  const gid_t group = getegid();
  const pid_t child = fork();
  if (child == 0) {
    const auto write = [](const char* file, const std::string& text) {
      const Descriptor map(open(file, O_WRONLY | O_CLOEXEC));
      return map && ::write(map.Get(), text.data(), text.size()) == std::ssize(text);
    };
    if (unshare(CLONE_NEWUSER) != 0 || !write("/proc/self/setgroups", "deny") ||
        !write("/proc/self/uid_map", Concat("0 ", user, " 1")) ||
        !write("/proc/self/gid_map", Concat("0 ", group, " 1")))
      _exit(kNoNamespace);
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return 128 + WTERMSIG(status);
  if (WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
  return WEXITSTATUS(status);
}

// Only a user who may write any file, as root may, could write the locked file by mistake; so the race is run
// as one, whoever runs the test.
TEST(Races, AFileToWriteIsJudgedReadOnlyOnWhatWasOpened) {
  Rig rig;
  rig.disk.Write(R"(C:\D\OPEN.TXT)", "open");
  rig.disk.Write(R"(C:\D\LOCKED.TXT)", "locked");
  rig.disk.MakeReadOnly(R"(C:\D\LOCKED.TXT)");
  const std::optional<int> raced = AsRootOfOwnFiles([&] {
    int written = 0;
    const Swapper swapper(rig.disk.HostPath(R"(C:\D)"), "OPEN.TXT", "LOCKED.TXT", kNoPause);
    for (int round = 0; round < kRounds; ++round)
      if (Io<std::unique_ptr<File>> file = rig.real_files.Open(R"(C:\D\OPEN.TXT)", OpenMode::Update))
        written += (*file)->WriteAt(0, "OPEN") ? 1 : 0;
    return written > 0 ? 0 : 1;
  });
  if (!raced) GTEST_SKIP() << "this system gives no user namespaces";
  EXPECT_EQ(*raced, 0) << "nothing was written";
  for (const char* name : {"OPEN.TXT", "LOCKED.TXT"}) {
    const fs::path path = rig.disk.HostPath(R"(C:\D\)") / name;
    const std::string bytes = sample::Installation::ReadHostFile(path);
    if ((ModeOf(path) & 0222) == 0)
      EXPECT_EQ(bytes, "locked");
    else
      EXPECT_TRUE(bytes == "open" || bytes == "OPEN") << bytes;
  }
}

// Two runs that replace one file at once: each that says it has succeeded left the file whole, and a
// reader never sees it cut.
TEST(Races, TwoWritersNeverMix) {
  Rig rig;
  const std::string path = R"(C:\D\KVT.TXT)";
  const std::string first(10000, 'a'), second(10000, 'b');
  rig.disk.Write(path, first);
  std::atomic<bool> stop = false;
  std::atomic<int> torn = 0;
  std::thread reader([&] {
    while (!stop) {
      const std::string bytes = sample::Installation::ReadHostFile(rig.disk.HostPath(path));
      if (bytes != first && bytes != second) ++torn;
    }
  });
  const auto writer = [&](const std::string& contents) {
    Drives drives(rig.environment);
    HostFiles files(drives);
    for (int round = 0; round < kRounds; ++round) EXPECT_EQ(IOCheck(ReplaceWhole(files, path, contents)), 0);
  };
  std::thread other(writer, second);
  writer(first);
  other.join();
  stop = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_THAT(NamesIn(rig.disk.HostPath(R"(C:\D)")), ElementsAre("KVT.TXT"));
}

TEST(HostFiles, MoveALinkWithoutTouchingWhatItLeadsTo) {
  Rig rig;
  rig.disk.Write(R"(C:\D\OLD.WK1)", "old sheet");
  rig.disk.Write(R"(C:\D\MASTER.WK1)", "new sheet");
  fs::permissions(rig.disk.HostPath(R"(C:\D\OLD.WK1)"), fs::perms(0600));
  fs::permissions(rig.disk.HostPath(R"(C:\D\MASTER.WK1)"), fs::perms(0666));
  fs::create_symlink("OLD.WK1", rig.disk.HostPath(R"(C:\D\MASBAK.WK1)"));
  ASSERT_EQ(IOCheck(rig.real_files.Rename(R"(C:\D\MASBAK.WK1)", R"(C:\D\MASTER.WK1)")), 0);
  EXPECT_TRUE(fs::is_symlink(rig.disk.HostPath(R"(C:\D\MASTER.WK1)")));
  EXPECT_EQ(ModeOf(rig.disk.HostPath(R"(C:\D\OLD.WK1)")), 0600);
  EXPECT_EQ(rig.disk.Read(R"(C:\D\MASTER.WK1)"), "old sheet");
}

// With a link "a" to a directory beside a file "A", each is judged and erased as itself.
TEST(HostFiles, ListAndEmptyEachEntryByItsOwnSpelling) {
  Rig rig(sample::WriteSample);
  const fs::path tmp = rig.disk.HostPath(sample::kTmpDir);
  rig.disk.Write(sample::kTmpDir + "A", "file");
  fs::create_directory_symlink(rig.disk.HostPath(R"(C:\XB\HELP)"), tmp / "a");
  const auto listed = Checked(rig.real_files.List(sample::kTmpDir));
  std::vector<std::tuple<std::string, int, bool>> entries;
  for (const DirEntry& entry : listed) entries.emplace_back(entry.name, entry.attribute, entry.is_link);
  EXPECT_THAT(entries, ElementsAre(std::tuple{"A", 32, false}, std::tuple{"A", 16, true}));

  EXPECT_EQ(rig.Run("", [](Services& s) { s.futil.EmptyDir(sample::kTmpDir); }), 0);
  EXPECT_THAT(NamesIn(tmp), ElementsAre("a"));
  EXPECT_FALSE(NamesIn(rig.disk.HostPath(R"(C:\XB\HELP)")).empty());
}

TEST(HostFiles, GiveNoChildADescriptor) {
  Rig rig;
  rig.disk.Write(R"(C:\D\X.TXT)", "x");
  // Those open once the listing itself is closed.
  const auto open_descriptors = [] {
    std::vector<int> numbers;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
      numbers.push_back(std::stoi(entry.path().filename()));
    std::erase_if(numbers, [](int number) { return fcntl(number, F_GETFD) < 0; });
    return numbers;
  };
  const std::vector<int> given = open_descriptors();
  const auto folder = Checked(rig.real_files.OpenFolder(R"(C:\D)"));
  const auto read = Checked(rig.real_files.Open(R"(C:\D\X.TXT)", OpenMode::Read));
  const auto replacement = Checked(rig.real_files.Open(R"(C:\D\X.TXT)", OpenMode::Replace));
  const auto created = Checked(rig.real_files.Open(R"(C:\D\Y.TXT)", OpenMode::Create));
  int held = 0;
  for (const int number : open_descriptors()) {
    if (std::ranges::find(given, number) != given.end()) continue;
    ++held;
    EXPECT_TRUE(fcntl(number, F_GETFD) & FD_CLOEXEC) << fs::read_symlink(Concat("/proc/self/fd/", number));
  }
  EXPECT_GE(held, 4);
}

}  // namespace
}  // namespace kv::test

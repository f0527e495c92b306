#include "platform/launcher.h"

#include <fcntl.h>

#include <fstream>
#include <map>

#include "tests/support/racing.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::microseconds kPause{30};

TEST(HostLauncher, StartsAChildWhereItsFolderAndFilesAreWhateverIsSwappedInMeanwhile) {
  Rig rig;
  const fs::path drive = rig.disk.HostPath("C:\\");
  const fs::path outside = rig.disk.Root() / "outside";
  // The child reads the archive into its output, writes a file into the output directory, and leaves a
  // mark in its current directory.
  rig.disk.Write(R"(C:\TOOLS\COPY)",
                 "#!/bin/sh\nread -r line <\"$2\" && printf '%s' \"$line\" >\"$3/OUT$1\" && "
                 "printf '%s\\n' \"$line\" && : >\"HERE$1\"\n");
  fs::permissions(rig.disk.HostPath(R"(C:\TOOLS\COPY)"), fs::perms::owner_all);
  rig.disk.Write(R"(C:\TMP\ZIP.OUT)", "archive\n");
  rig.disk.MakeDirectory(R"(C:\TMP\OUTPUT)");
  fs::create_symlink(outside / "secret", drive / "TMP" / "ZIP.LNK");
  fs::create_directories(outside / "OUTPUT");
  std::ofstream(outside / "ZIP.OUT") << "secret";
  std::ofstream(outside / "secret") << "secret";
  fs::create_symlink(outside, drive / "SWAP");
  const std::vector<std::string> untouched = Tree(outside);

  HostLauncher launcher(rig.environment, rig.drives, rig.terminal, rig.events);
  std::vector<int> started;
  {
    // The work directory, and the archive in it, are each a link to outside half the time.
    const Swapper directories(drive, "TMP", "SWAP", kPause);
    const Swapper files(drive / "TMP", "ZIP.OUT", "ZIP.LNK", kPause);
    for (int round = 0; round < 400; ++round) {
      const Io<std::unique_ptr<Child>> child =
          launcher.Start({.program = R"(C:\TOOLS\COPY)",
                          .options = {std::to_string(round)},
                          .paths = {R"(C:\TMP\ZIP.OUT)", R"(C:\TMP\OUTPUT)"},
                          .directory = R"(C:\TMP)"});
      if (!child) {
        EXPECT_EQ(child.Error(), IoError::AccessDenied) << round;
        continue;
      }
      started.push_back(round);
      while (!(*child)->ExitCode()) rig.events.Wait();
      EXPECT_EQ((*child)->ExitCode(), 0) << round;
      EXPECT_EQ((*child)->TakeOutput(), "archive\r\n") << round;
    }
  }
  EXPECT_EQ(Tree(outside), untouched);
  ASSERT_FALSE(started.empty());
  std::vector<std::string> expected{"OUTPUT:dir", "ZIP.LNK:secret", "ZIP.OUT:archive\n"};
  for (const int round : started) {
    expected.push_back(Concat("HERE", round, ":"));
    expected.push_back(Concat("OUTPUT/OUT", round, ":archive"));
  }
  std::ranges::sort(expected);
  EXPECT_EQ(Tree(drive / "TMP"), expected);
}

// The drive's folder is renamed and a link to a copy of it put in its place, and back, over and over, while
// its program is started. The program that runs is always the drive's own.
TEST(HostLauncher, RunsTheProgramOfTheDriveThatWasHeldWhateverIsSwappedInForIt) {
  Rig rig;
  const fs::path root = rig.disk.Root();
  const auto write_program = [](const fs::path& path, std::string_view says) {
    std::ofstream(path) << "#!/bin/sh\necho " << says << '\n';
    fs::permissions(path, fs::perms::owner_all);
  };
  // The program's own name is a link, as an installation may make it.
  rig.disk.MakeDirectory(R"(C:\BIN)");
  rig.disk.MakeDirectory(R"(C:\TOOLS)");
  write_program(rig.disk.HostPath(R"(C:\BIN\UNZIP)"), "drive");
  fs::create_symlink("../BIN/UNZIP", rig.disk.HostPath(R"(C:\TOOLS\PKUNZIP)"));
  fs::copy(root / "C", root / "copy", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  write_program(root / "copy" / "BIN" / "UNZIP", "copy");
  fs::create_directory_symlink(root / "copy", root / "elsewhere");

  HostLauncher launcher(rig.environment, rig.drives, rig.terminal, rig.events);
  std::map<std::string, int> said;
  {
    const Swapper swapper(root, "C", "elsewhere", std::chrono::microseconds{0});
    for (int round = 0; round < 400; ++round) {
      const auto child = Checked(launcher.Start({.program = R"(C:\TOOLS\PKUNZIP.EXE)"}));
      while (!child->ExitCode()) rig.events.Wait();
      ++said[child->TakeOutput()];
    }
  }
  EXPECT_THAT(said, ElementsAre(std::pair{"drive\r\n", 400}));
}

TEST(HostLauncher, HandsAChildNothingThatThisProgramInherited) {
  Rig rig;
  const fs::path outside = rig.disk.Root() / "outside";
  std::ofstream(outside) << "secret\n";
  // As a shell leaves descriptors open for the program that it starts: one below those that the child is
  // handed, and one above.
  const Descriptor below(open(outside.c_str(), O_RDONLY));
  const Descriptor above(dup2(below.Get(), 42));
  ASSERT_EQ(above.Get(), 42);
  rig.disk.Write(R"(C:\TOOLS\SHOW)",
                 "#!/bin/sh\nfor fd in $1 42; do [ -e /proc/self/fd/$fd ] && cat /proc/self/fd/$fd; done\n"
                 "cat \"$2\"\n");
  fs::permissions(rig.disk.HostPath(R"(C:\TOOLS\SHOW)"), fs::perms::owner_all);
  rig.disk.Write(R"(C:\TMP\ZIP.OUT)", "archive\n");

  HostLauncher launcher(rig.environment, rig.drives, rig.terminal, rig.events);
  const auto child = Checked(launcher.Start({.program = R"(C:\TOOLS\SHOW)",
                                             .options = {std::to_string(below.Get())},
                                             .paths = {R"(C:\TMP\ZIP.OUT)"}}));
  while (!child->ExitCode()) rig.events.Wait();
  EXPECT_EQ(child->ExitCode(), 0);
  EXPECT_EQ(child->TakeOutput(), "archive\r\n");
}

}  // namespace
}  // namespace kv::test

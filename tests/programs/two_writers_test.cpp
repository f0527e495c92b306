// Two runs that save one file at the same moment: each that says it saved leaves the file whole, holding
// what that run or the other wrote, and never a mixture or nothing. Where the file system cannot make a
// work file without a name, each run's work file has one, and neither may take the other's for a leftover.
#include <sys/stat.h>

#include <thread>

#include "sample/table_store.h"
#include "tests/harness/process.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 100;

// Whether the file system refuses work files without a name.
Launch Customiz(const TempInstallation& disk, bool named_work_files) {
  const Launch launch = Launch::Of(disk, "customiz");
  return named_work_files ? launch.With("LD_PRELOAD", KV_FAULT_SHIM).With("KV_REFUSE_TMPFILE", "1") : launch;
}

class TwoWriters : public testing::TestWithParam<bool> {};

TEST_P(TwoWriters, SavingCategoryLabelsAtOnceLeavesOneRunsLabelsWhole) {
  const TempInstallation disk(sample::WriteSample);
  const std::string before = disk.Read(sample::kCategoryFile);
  const auto labels = [&](const std::string& label) {
    std::string text = before;
    return text.replace(text.find("Pipe\r\n"), 4, label);
  };
  const std::vector<std::string> wanted{labels("First"), labels("Second")};
  for (int round = 0; round < kRounds; ++round) {
    disk.Write(sample::kCategoryFile, before);
    ScriptedRun first, second;
    std::thread other([&] { second = RunScripted(Customiz(disk, GetParam()), "cySecond\r\033s\rq"); });
    first = RunScripted(Customiz(disk, GetParam()), "cyFirst\r\033s\rq");
    other.join();
    for (const ScriptedRun* run : {&first, &second}) {
      EXPECT_EQ(run->exit_code, 0) << run->output;
      EXPECT_THAT(run->output, HasSubstr("Changes saved.")) << round;
    }
    EXPECT_THAT(wanted, testing::Contains(disk.Read(sample::kCategoryFile))) << round;
    for (const std::string& directory : {sample::kDataDir, sample::kTmpDir})
      EXPECT_THAT(*HostNames(disk.HostPath(directory)), Not(testing::Contains(testing::HasSubstr("~"))));
  }
}

std::string WorkFilesName(const testing::TestParamInfo<bool>& named) {
  return named.param ? "Named" : "Unnamed";
}

INSTANTIATE_TEST_SUITE_P(WorkFiles, TwoWriters, testing::Bool(), WorkFilesName);

// The category editor holds its work copy in TMP while the labels are typed.
TEST(WorkFiles, AreNeverMoreOpenThanTheFileTheyReplace) {
  const TempInstallation disk(sample::WriteSample);
  const fs::path copy = disk.HostPath(sample::kTmpDir + "TMCATNAM.TXT");
  disk.Write(sample::kTmpDir + "TMCATNAM.TXT", "last run's copy");
  fs::permissions(copy, fs::perms(0600));
  TerminalRun run(Customiz(disk, true));
  run.Answer("Select Option:", "c");
  run.WaitFor("Change label?");
  std::vector<std::string> held = *HostNames(copy.parent_path());
  std::erase_if(held, [](const std::string& name) { return !name.starts_with("TMCATNAM.TXT.~"); });
  ASSERT_EQ(held.size(), 1u);
  struct stat status {};
  ASSERT_EQ(stat((copy.parent_path() / held.front()).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  run.Send("\033");
  run.Answer("Save your changes", "s");
  run.Answer("Select Option:", "q");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(disk.Read(sample::kTmpDir + "TMCATNAM.TXT"), disk.Read(sample::kCategoryFile));
  EXPECT_EQ(static_cast<int>(fs::status(copy).permissions()), 0600);
}

}  // namespace
}  // namespace kv::test

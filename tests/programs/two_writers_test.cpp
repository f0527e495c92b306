// Two runs that save one file at the same moment: each that says it saved leaves the file whole, holding
// what that run or the other wrote, and never a mixture or nothing.
#include <thread>

#include "sample/table_store.h"
#include "tests/harness/process.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

constexpr int kRounds = 100;

TEST(TwoWriters, SavingCategoryLabelsAtOnceLeavesOneRunsLabelsWhole) {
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
    std::thread other([&] { second = RunScripted(Launch::Of(disk, "customiz"), "cySecond\r\033s\rq"); });
    first = RunScripted(Launch::Of(disk, "customiz"), "cyFirst\r\033s\rq");
    other.join();
    for (const ScriptedRun* run : {&first, &second}) {
      EXPECT_EQ(run->exit_code, 0) << run->output;
      EXPECT_THAT(run->output, HasSubstr("Changes saved.")) << round;
    }
    EXPECT_THAT(wanted, testing::Contains(disk.Read(sample::kCategoryFile))) << round;
    EXPECT_THAT(*HostNames(disk.HostPath(sample::kDataDir)), Not(testing::Contains(testing::HasSubstr("~"))));
  }
}

}  // namespace
}  // namespace kv::test

// A run that is killed as it saves a file may leave its work file beside it: where the file system makes
// work files without a name, only between their link and their rename, and elsewhere at any moment. The next
// save of that file clears it away.
#include "sample/table_store.h"
#include "tests/support/rig.h"
#include "tests/sweeps/scenario.h"

namespace kv::test {
namespace {

std::vector<std::string> LeftoversIn(const TempInstallation& disk, const std::string& directory) {
  std::vector<std::string> names = *HostNames(disk.HostPath(directory));
  std::erase_if(names, [](const std::string& name) { return !name.starts_with("TMCATNAM.TXT.~"); });
  return names;
}

// The labels are saved in a work copy in TMP and then in the data directory, each renamed into place.
TEST(Leftovers, OfARunKilledAtAnyPointGoWithTheNextSave) {
  const auto scenarios = Scenarios();
  const auto labels = std::ranges::find(scenarios, "CustomizCategories", &Scenario::name);
  ASSERT_NE(labels, scenarios.end());
  const std::string keys = labels->Keys([] { return ' '; });
  for (const bool named : {false, true}) {
    int renames = 0;
    for (int fault_at = 1;; ++fault_at) {
      const TempInstallation disk(sample::WriteSample);
      const Launch launch =
          labels->SetUp(disk).With("LD_PRELOAD", KV_FAULT_SHIM).With("KV_REFUSE_TMPFILE", named ? "1" : "");
      const ScriptedRun killed =
          RunScripted(launch.With("KV_FAULT_AT", IntToStr(fault_at)).With("KV_FAULT_KILLS", "1"), keys);
      if (!Contains(killed.errors, "fault in ")) break;
      if (Contains(killed.errors, "fault in renameat")) ++renames;
      SCOPED_TRACE(Concat(named ? "named" : "unnamed", " work files, killed at ", killed.errors));
      const ScriptedRun saved = RunScripted(launch, keys);
      EXPECT_THAT(saved.output, HasSubstr(labels->success));
      for (const std::string& directory : {sample::kTmpDir, sample::kDataDir})
        EXPECT_THAT(LeftoversIn(disk, directory), testing::IsEmpty()) << directory;
    }
    EXPECT_EQ(renames, 2);
  }
}

}  // namespace
}  // namespace kv::test

// Each write, cut, sync, link and rename of a job fails in turn, and the program is killed at each in turn:
// once where the file system makes work files without a name, and once where it cannot.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "tests/support/rig.h"
#include "tests/sweeps/scenario.h"

namespace kv::test {
namespace {

// A file that does not exist has no contents.
using Contents = std::vector<std::optional<std::string>>;
using FaultPoints = std::vector<std::string>;

// Whether the file system makes work files without a name, or the replacement must name its own.
enum class WorkFiles { Unnamed, Named };

void PrintTo(WorkFiles work_files, std::ostream* stream) {
  *stream << (work_files == WorkFiles::Named ? "named work files" : "unnamed work files");
}

struct Trial {
  Contents before;
  ScriptedRun run;
  Contents after;
  std::vector<std::string> left;  // the work files that the run leaves
};

std::vector<std::string> WorkFilesIn(const std::filesystem::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (Contains(entry.path().filename().string(), ".~")) found.push_back(entry.path().string());
  return found;
}

Trial Try(const Scenario& scenario, WorkFiles work_files, int fault_at, bool kills) {
  const TempInstallation disk(sample::WriteSample);
  const auto contents = [&] {
    Contents files;
    for (const std::string& path : scenario.writes)
      files.push_back(disk.Exists(path) ? std::optional(disk.Read(path)) : std::nullopt);
    return files;
  };
  Launch launch =
      scenario.SetUp(disk).With("LD_PRELOAD", KV_FAULT_SHIM).With("KV_FAULT_AT", IntToStr(fault_at));
  if (kills) launch = launch.With("KV_FAULT_KILLS", "1");
  if (work_files == WorkFiles::Named) launch = launch.With("KV_REFUSE_TMPFILE", "1");
  const Contents before = contents();
  ScriptedRun run = RunScripted(launch, scenario.Keys([] { return ' '; }));
  return {before, std::move(run), contents(), WorkFilesIn(disk.Root())};
}

// The points of a scenario, as its sweep must meet them. A work file that has a name from the start is
// renamed over the old file as it is, never linked.
FaultPoints Expected(const Scenario& scenario, WorkFiles work_files) {
  FaultPoints points = scenario.faults;
  if (work_files == WorkFiles::Named) std::erase(points, "linkat (work file)");
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// The point where the shim made the call fail, or killed the program: "fsync (folder)". Empty when the
// run made fewer calls than the count.
std::string FaultPoint(const std::string& errors) {
  constexpr std::string_view kMark = "fault in ";
  const std::size_t start = errors.find(kMark);
  if (start == std::string::npos) return {};
  const std::size_t name = start + kMark.size();
  return errors.substr(name, errors.find('\n', name) - name);
}

class WriteFaults : public testing::TestWithParam<std::tuple<Scenario, WorkFiles>> {};

TEST_P(WriteFaults, LeaveFilesWholeAndAreNeverCalledSuccess) {
  const auto& [scenario, work_files] = GetParam();
  const Trial sound = Try(scenario, work_files, 0, false);
  ASSERT_EQ(sound.run.exit_code, 0) << sound.run.errors << sound.run.output;
  ASSERT_THAT(sound.run.output, HasSubstr(scenario.success));
  for (std::size_t i = 0; i < scenario.writes.size(); ++i)
    ASSERT_TRUE(sound.after[i] != sound.before[i]) << scenario.writes[i] << " was not changed:\n"
                                                   << sound.run.output;
  EXPECT_THAT(sound.left, testing::IsEmpty());

  for (const bool kills : {false, true}) {
    FaultPoints met;
    for (int fault_at = 1;; ++fault_at) {
      const Trial trial = Try(scenario, work_files, fault_at, kills);
      const std::string point = FaultPoint(trial.run.errors);
      if (point.empty()) break;
      if (met.empty() || met.back() != point) met.push_back(point);
      SCOPED_TRACE(Concat("call ", fault_at, ": ", trial.run.errors,
                          Mid(trial.run.output, Length(trial.run.output) - 600)));
      for (std::size_t i = 0; i < scenario.writes.size(); ++i)
        EXPECT_TRUE(trial.after[i] == sound.before[i] || trial.after[i] == sound.after[i])
            << scenario.writes[i];
      if (kills) continue;
      EXPECT_GE(trial.run.exit_code, 0);
      EXPECT_TRUE(trial.run.output != sound.run.output) << "the user was not told";
      // A job that changes no file may say how far it got before it fails.
      EXPECT_TRUE(scenario.writes.empty() || scenario.success.empty() ||
                  !Contains(trial.run.output, scenario.success));
      EXPECT_THAT(trial.left, testing::IsEmpty()) << "a failed replacement leaves its work file";
    }
    EXPECT_EQ(met, Expected(scenario, work_files))
        << "the points that the sweep " << (kills ? "killed the program at" : "made fail");
  }
}

std::string SweepName(const testing::TestParamInfo<std::tuple<Scenario, WorkFiles>>& info) {
  const auto& [scenario, work_files] = info.param;
  return work_files == WorkFiles::Named ? scenario.name + "_WithoutTmpFile" : scenario.name;
}

INSTANTIATE_TEST_SUITE_P(Jobs, WriteFaults,
                         testing::Combine(testing::ValuesIn(Scenarios()),
                                          testing::Values(WorkFiles::Unnamed, WorkFiles::Named)),
                         SweepName);

}  // namespace
}  // namespace kv::test

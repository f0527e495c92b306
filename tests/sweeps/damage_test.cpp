// Whatever is wrong with a file, a program ends in its own way: it neither crashes nor hangs.
// KV_DAMAGE_CASES is the number of cases for each file of each job.
#include <cstdlib>
#include <random>

#include "tests/support/rig.h"
#include "tests/sweeps/scenario.h"

namespace kv::test {
namespace {

using Random = std::mt19937;

int CasesPerFile() {
  const char* cases = std::getenv("KV_DAMAGE_CASES");
  return ParseInt32(cases != nullptr ? cases : "").value_or(6);
}

// Half of the changes fall near the start, where headers are. Small numbers make links that go round in
// circles, and the others are the ends of ranges and the marks of text files.
std::string Damaged(std::string bytes, Random& random) {
  using namespace std::string_view_literals;
  constexpr std::string_view kTelling = "\0\1\2\3\4\5\x7F\x80\xFF\x1A\r\n -09#=|"sv;
  if (random() % 5 == 0) return bytes.substr(0, random() % bytes.size());
  for (int changes = 1 << random() % 7; changes > 0; --changes) {
    const std::size_t reach = random() % 2 == 0 ? bytes.size() : std::min<std::size_t>(bytes.size(), 300);
    bytes[random() % reach] =
        random() % 3 == 0 ? static_cast<char>(random()) : kTelling[random() % kTelling.size()];
  }
  return bytes;
}

class Damage : public testing::TestWithParam<Scenario> {};

TEST_P(Damage, NeverCrashesOrHangsAProgram) {
  const Scenario& scenario = GetParam();
  int runs = 0;
  for (const std::string& path : scenario.reads) {
    for (int number = 0; number < CasesPerFile(); ++number, ++runs) {
      const std::string name = Concat(scenario.name, ", ", path, ", case ", number);
      std::seed_seq seed(name.begin(), name.end());
      Random random(seed);
      const TempInstallation disk(sample::WriteSample);
      const Launch launch = scenario.SetUp(disk);
      disk.Write(path, Damaged(disk.Read(path), random));

      // The boxes get spaces, Ctrl-As, or some of each, in turn.
      const auto answer = [&] {
        return (number % 3 == 2 ? random() % 2 : number % 3) == 0 ? ' ' : Key::Ctrl('A');
      };
      const ScriptedRun run = RunScripted(launch, scenario.Keys(answer));
      ASSERT_GE(run.exit_code, 0) << name << '\n' << run.errors << Mid(run.output, Length(run.output) - 1000);
    }
  }
  std::printf("%d damaged runs\n", runs);
}

INSTANTIATE_TEST_SUITE_P(Jobs, Damage, testing::ValuesIn(Scenarios()), testing::PrintToStringParamName());

}  // namespace
}  // namespace kv::test

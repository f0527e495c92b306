// bench [WORD]: times the jobs, or those with WORD in their name, each beside its floor.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "bench/job.h"
#include "kit/strings.h"
#include "tests/harness/temp_installation.h"
#include "tests/harness/terminal_run.h"

namespace kv::bench {
namespace {

using test::Ending;
using test::Launch;

// Each figure is the best of this many, the kinds taking turns so that all meet the same noise.
constexpr int kRounds = 15;

// A full run has four times the data of the quarter run, so work in proportion to the data grows
// by about 4 and quadratic work by nearly 16. The limit of 5 leaves some room for noise.
constexpr double kAllowedGrowth = 5;
constexpr double kAllowedTerminalRatio = 2;
// Applied to the larger of the scripted and the terminal run, whatever the job's size.
constexpr double kAllowedMegabytes = 32;

// The starting values lose to any real run, because times are kept by minimum and memory by
// maximum.
struct Figure {
  double milliseconds = 1e9;
  double megabytes = 0;
};

// For a job of size 0 the quarter stays at its starting value, and PrintFigures leaves its cells
// blank.
struct Figures {
  Figure full, quarter, on_terminal, floor;
};

std::vector<Job> AllJobs() {
  std::vector<Job> jobs;
  for (const auto& group : {
           StartUpJobs(),
           DiscountJobs(),
           AsmListJobs(),
           RecordToolJobs(),
           TableToolJobs(),
           SpreadsheetJobs(),
           CustomizJobs(),
       })
    jobs.insert(jobs.end(), group.begin(), group.end());
  return jobs;
}

// In a process of its own: the peak memory of a program includes that of the process that starts it.
void Prepare(const Job& job, const sample::Installation& installation, int size) {
  // The child leaves by _exit, so output still buffered from the parent is not written twice. If
  // the setup throws, the child unwinds to main's handler and returns 1, which the parent sees as
  // a nonzero status. A failed fork leaves wait without a child, so that it fails too.
  if (fork() == 0) {
    sample::WriteSample(installation);
    if (job.prepare) job.prepare(installation, size);
    // Flushes the setup's writes now, as they could otherwise compete with the timed run for the
    // disk.
    sync();
    _exit(0);
  }
  int status = 0;
  if (wait(&status) < 0 || status != 0) throw std::runtime_error(job.name + " could not be prepared");
}

// Replaces the first mark only, and passes keys without one unchanged. At size 8191, a mark
// between two carriage returns becomes 8191 typed as one answer.
std::string KeysFor(const Job& job, int size) {
  std::string keys = job.keys;
  if (const std::size_t mark = keys.find(kSizeMark); mark != std::string::npos)
    keys.replace(mark, kSizeMark.size(), IntToStr(size));
  return keys;
}

void Time(const Job& job, int size, Figure& best,
          const std::function<Ending(const sample::Installation&, const std::string& keys)>& run) {
  // A new installation for each timing, since a job may rewrite its files and the next run must
  // meet the same data.
  const test::TempInstallation installation([](const sample::Installation&) {});
  Prepare(job, installation, size);
  const auto start = std::chrono::steady_clock::now();
  const Ending ending = run(installation, KeysFor(job, size));
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  if (ending.exit_code != 0) throw std::runtime_error(Concat(job.name, " ended with ", ending.exit_code));
  best.milliseconds = std::min(best.milliseconds, time.count());
  best.megabytes = std::max(best.megabytes, static_cast<double>(ending.peak_memory_kb) / 1024);
}

Figures Measure(const Job& job) {
  const auto scripted = [&](const sample::Installation& on, const std::string& keys) -> Ending {
    return test::RunScripted(Launch::Of(on, job.program), keys);
  };
  const auto on_terminal = [&](const sample::Installation& on, const std::string& keys) {
    return test::TerminalRun(Launch::Of(on, job.program), {.script = keys}).WaitForExit();
  };
  // The floor takes no keys. The C locale makes sort compare bytes, without the cost of collation.
  const auto floor = [&](const sample::Installation& on, const std::string& /*keys*/) -> Ending {
    return test::RunScripted({job.floor(on), {{"LC_ALL", "C"}}}, "");
  };
  Figures figures;
  for (int round = 0; round < kRounds; ++round) {
    Time(job, job.size, figures.full, scripted);
    Time(job, job.size, figures.floor, floor);
    Time(job, job.size, figures.on_terminal, on_terminal);
    // Integer division: 32766 lines give a quarter of 8191.
    if (job.size > 0) Time(job, job.size / 4, figures.quarter, scripted);
  }
  return figures;
}

// A figure beyond what is allowed is marked.
std::string Judged(double value, double allowed) {
  // Compares before rounding, so 5.04 against 5 prints as 5.0 with the mark. An allowed value of 0
  // turns the mark off.
  return RealStr(value, 1) + (allowed > 0 && value > allowed ? "!" : "");
}

void PrintRow(const std::vector<std::string>& cells) {
  std::string line = "| " + PadRight(cells.front(), 22);
  for (std::size_t i = 1; i < cells.size(); ++i) line += " | " + PadLeft(cells[i], 8);
  std::printf("%s |\n", line.c_str());
  std::fflush(stdout);
}

// In whole numbers but where a ratio needs its tenths.
std::string AllowedRatio(double ratio) { return RealStr(ratio, ratio == static_cast<int>(ratio) ? 0 : 1); }

void PrintFigures(const Job& job, const Figures& figures) {
  const double full = figures.full.milliseconds;
  const auto if_sized = [&](const std::string& text) { return job.size > 0 ? text : ""; };
  PrintRow({job.name, if_sized(IntToStr(job.size)), RealStr(full, 1), RealStr(figures.floor.milliseconds, 1),
            Judged(full / figures.floor.milliseconds, job.allowed_ratio),
            job.allowed_ratio > 0 ? AllowedRatio(job.allowed_ratio) : "",
            if_sized(RealStr(figures.quarter.milliseconds, 1)),
            if_sized(Judged(full / figures.quarter.milliseconds, kAllowedGrowth)),
            Judged(figures.on_terminal.milliseconds / full, job.size > 0 ? kAllowedTerminalRatio : 0),
            Judged(std::max(figures.full.megabytes, figures.on_terminal.megabytes), kAllowedMegabytes)});
}

}  // namespace

// The fsync makes dd wait for the disk before it ends, so the floor's time includes the real
// writing.
std::vector<std::string> CopyAndSync(const sample::Installation& installation, const std::string& path) {
  return {"dd", "if=" + installation.HostPath(path).string(), "of=" + (installation.Root() / "copy").string(),
          "bs=1M", "conv=fsync"};
}

}  // namespace kv::bench

int main(int argc, char** argv) try {
  using namespace kv::bench;
  // These ten heads must keep the order of the cells in PrintFigures.
  const std::vector<std::string> heads{"job",     "size",   "ms",     "floor ms", "ratio",
                                       "allowed", "1/4 ms", "growth", "terminal", "peak MB"};
  std::vector<std::string> rule(heads.size(), "-------:");
  rule.front() = kv::Repeat('-', 22);
  PrintRow(heads);
  PrintRow(rule);
  for (const Job& job : AllJobs())
    if (argc < 2 || kv::Contains(job.name, argv[1])) PrintFigures(job, Measure(job));
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench: %s\n", error.what());
  return 1;
}

/*
 * Times two tools that work through a long take-off, each against a synced copy of the item file;
 * only NILSTRIP has a ratio to keep to.
 */
#include "bench/job.h"
#include "kit/strings.h"
#include "sample/takeoff_builders.h"

namespace kv::bench {
namespace {

constexpr int kMostLines = 32766;

// Every tenth line has no quantity, and every hundredth starts new system data.
void WriteLines(const sample::Installation& installation, int count) {
  std::vector<sample::TakeOffLine> lines;
  for (int n = 0; n < count; ++n) {
    lines.push_back({.code = "102", .dim1 = n % 2 == 0 ? "2" : "1-1/2", .quantity = IntToStr(n % 10)});
    // At n = 0, 100, 200 and so on, which are also lines with quantity 0.
    if (n % 100 == 0) lines.back().system.emplace();
  }
  sample::WriteTakeOff(installation, lines);
}

std::vector<std::string> CopyItemFile(const sample::Installation& installation) {
  return CopyAndSync(installation, sample::kItemFile);
}

}  // namespace

std::vector<Job> RecordToolJobs() {
  // ITEMEDIT's keys carry the size mark, so the number typed follows the data: 32766 in a full
  // run, 8191 in a quarter.
  return {{.name = "NILSTRIP",
           .program = "nilstrip",
           .keys = "Y ",
           .size = kMostLines,
           .prepare = WriteLines,
           .floor = CopyItemFile,
           .allowed_ratio = 4},
          {.name = "ITEMEDIT zero",
           .program = "itemedit",
           .keys = Concat("Y1\r", kSizeMark, "\r*\r*\r0\r99\rYZ "),
           .size = kMostLines,
           .prepare = WriteLines,
           .floor = CopyItemFile}};
}

}  // namespace kv::bench

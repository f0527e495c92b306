#include <array>
#include <random>

#include "bench/job.h"
#include "kit/strings.h"
#include "sample/takeoff_builders.h"
#include "takeoff/bid_file_names.h"
#include "takeoff/extract_asm.h"

namespace kv::bench {
namespace {

using sample::Installation;

constexpr int kMostLines = 32766;
constexpr int kDifferentIds = 9000;

// At eight records each, these fill a library.
constexpr int kMostAssemblies = 4095;

const std::string kRowsFile = R"(C:\ROWS.TXT)";

std::string IdOf(int number) { return Concat(static_cast<char>('A' + number % 26), number); }

// The same lines as a take-off and as rows of text.
void WriteAssemblyLines(const Installation& installation, int count) {
  constexpr std::array kSizes{"1/2", "3/4", "1", "1-1/4", "1-1/2", "2", "3", "4"};
  std::minstd_rand random;
  std::vector<sample::TakeOffLine> lines;
  for (int i = 0; i < count; ++i) {
    const int id = i % (kDifferentIds * count / kMostLines);
    lines.push_back({.code = "A",
                     .dim1 = kSizes[random() % kSizes.size()],
                     .dim2 = kSizes[random() % kSizes.size()],
                     .dim3 = IdOf(id),
                     .quantity = Concat(1 + random() % 20)});
  }
  std::ranges::shuffle(lines, random);
  std::vector<std::string> rows;
  for (const sample::TakeOffLine& line : lines)
    rows.push_back(Concat(PadRight(line.dim3, 12), PadRight(line.dim1, 10), PadRight(line.dim2, 8),
                          PadRight(line.quantity, 9), rows.size() + 1));
  sample::WriteTakeOff(installation, lines);
  installation.Write(kRowsFile, sample::TextOf(rows));
}

void WriteLibrary(const Installation& installation, int count) {
  const std::vector<sample::TakeOffLine> lines{
      {.code = "P01", .dim1 = "D1", .quantity = "9", .multipliers = {4, 5}},
      {.code = "102", .dim1 = "D1"},
      {.code = "A", .dim1 = "D1", .dim3 = IdOf(count - 1), .master = true},
      {.code = "X", .description = "Fixture"},
  };
  std::vector<sample::Assembly> assemblies;
  for (int i = 0; i < count; ++i) assemblies.push_back({IdOf(i), Concat("Number ", i), lines});
  installation.Write(sample::kMasterLibraryFile, sample::BytesOf(sample::LibraryOf(assemblies)));
}

// What the audit trail cannot do with less: for each assembly, the temporary set made anew and read back,
// as large as one assembly of that library makes it. The files are named in the order in which they are
// made; a file's size is its header and its records.
std::vector<std::string> TempBidFiles(const Installation& installation) {
  const BidFileNames names(kTemporaryBid);
  const auto file = [](const std::string& name, int records, int record_size) {
    return Concat(name, ':', (1 + records) * record_size);
  };
  return {KV_TEMP_BID_FLOOR,
          installation.HostPath(sample::kTmpDir),
          IntToStr(kMostAssemblies),
          file(names.MulName, 2, MulRec::kSize),
          file(names.SysName, 1, SysDataRec::kSize),
          file(names.MscName, 1, MiscRec::kSize),
          file(names.ItmName, 4, ItemRec::kSize)};
}

std::vector<std::string> SortRows(const Installation& installation) {
  return {"sort", "--parallel=1", "-o", installation.Root() / "sorted", installation.HostPath(kRowsFile)};
}

}  // namespace

std::vector<Job> AsmListJobs() {
  return {{"ASMLIST by line", "asmlist", "IL", kMostLines, WriteAssemblyLines, SortRows},
          {"ASMLIST sorted", "asmlist", "IS", kMostLines, WriteAssemblyLines, SortRows, 2},
          {"ASMLIST count", "asmlist", "C", kMostLines, WriteAssemblyLines, SortRows, 2},
          {"ASMLIST audit trail", "asmlist", "AMA", kMostAssemblies, WriteLibrary, TempBidFiles, 1.5}};
}

}  // namespace kv::bench

/*
 * Times the restoring of a zipped worksheet from the floppy drive over the master sheet, against a
 * shell command that unzips the same archive and copies the result with a sync.
 */
#include "bench/job.h"
#include "kit/strings.h"
#include "sample/spreadsheets.h"

namespace kv::bench {
namespace {

// A worksheet holds at most this many rows.
constexpr int kMostRows = 8192;

const std::string kArchive = sample::kFloppyDir + "PUBLIC.ZIP";

// The entry's name must stay PUBLIC.WK1, because the floor's dd looks for it under that name once
// unzipped.
void WriteZippedSample(const sample::Installation& installation, int rows) {
  std::vector<std::string> labels;
  for (int row = 0; row < rows; ++row) labels.push_back(Concat("Line ", row + 1, " of the summary"));
  installation.Write(kArchive, sample::ZipOf("PUBLIC.WK1", sample::WorksheetOf(labels)));
}

// The archive's worksheet unzipped into a directory, and copied over the master.
constexpr std::string_view kUnzipAndCopy =
    R"(unzip -qq -o -j "$1" -d "$2" && dd if="$2/PUBLIC.WK1" of="$3" conv=fsync 2>/dev/null)";

// After -c and the script, the next word becomes $0, so the second "sh" fills that place and the
// three paths arrive as $1, $2 and $3.
std::vector<std::string> UnzipAndCopy(const sample::Installation& installation) {
  return {"sh",
          "-c",
          std::string(kUnzipAndCopy),
          "sh",
          installation.HostPath(kArchive),
          installation.HostPath(sample::kTmpDir),
          installation.HostPath(sample::kMasterSheet)};
}

}  // namespace

std::vector<Job> SpreadsheetJobs() {
  return {{.name = "SSRESTOR unzip",
           .program = "ssrestor",
           .keys = "3\r2\r1\r ",
           .size = kMostRows,
           .prepare = WriteZippedSample,
           .floor = UnzipAndCopy,
           .allowed_ratio = 4}};
}

}  // namespace kv::bench

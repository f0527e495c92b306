#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>

#include "sample/notepad.h"
#include "sample/table_store.h"
#include "sample/takeoff_builders.h"
#include "tests/harness/process.h"
#include "tests/harness/scripted_pad.h"
#include "tests/harness/temp_installation.h"
#include "tests/support/fakes.h"

namespace kv::test {
namespace {

using namespace sample;
using testing::HasSubstr;

constexpr std::int64_t kHugeFile = std::int64_t{1} << 30;
constexpr std::int64_t kMostMemory = std::int64_t{32} << 20;

// A sanitizer's shadow needs a large address space, so there the memory that stays resident is measured.
#ifdef KV_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Every file of the installation: a small one by its bytes, a large one by its size and time.
std::map<std::filesystem::path, std::string> Files(const Installation& disk) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(disk.Root())) {
    if (!entry.is_regular_file()) continue;
    files[entry.path()] =
        entry.file_size() < (1 << 20)
            ? Installation::ReadHostFile(entry.path())
            : Concat(entry.file_size(), " bytes at ", entry.last_write_time().time_since_epoch().count());
  }
  return files;
}

// A file of zeros that takes no room on the disk.
void MakeHuge(const Installation& disk, const std::string& path) {
  disk.Write(path, "");
  std::filesystem::resize_file(disk.HostPath(path), kHugeFile);
}

// With the most memory that the program itself kept resident.
ScriptedRun RunMeasured(const Installation& disk, const Launch& launch, std::string_view keys) {
  const std::filesystem::path report = disk.Root().string() + ".peak";
  ScriptedRun run = RunScripted(launch.WithPeakMemoryReport(report), keys);
  run.peak_memory_kb = std::stol(Installation::ReadHostFile(report));
  std::filesystem::remove(report);
  return run;
}

// What a program takes to start and wait for a key: under a sanitizer, much of it stays resident.
long StartingMemoryKb(const std::string& program) {
  static std::map<std::string, long> known;
  if (!known.contains(program)) {
    const TempInstallation disk(WriteSample);
    known[program] = RunMeasured(disk, Launch::Of(disk, program), "").peak_memory_kb;
  }
  return known[program];
}

// A configuration whose data directory is a copy of the sample's, so that one file there can differ.
void MoveData(const Installation& disk) {
  std::filesystem::copy(disk.HostPath(kDataDir), disk.HostPath(R"(C:\DATA2)"));
  disk.Configure(R"(DATA=C:\DATA2\)");
}

TEST(HugeFiles, AreRefusedAtOnceWithTheReadersMessageAndChangeNothing) {
  const std::string kNote = Extended(Scan::F2);
  struct Case {
    std::string program, file, keys, message;
    std::function<void(const Installation&)> prepare = [](const Installation&) {};
    bool pad = false;
    bool run_time_error = false;  // whose report would print the screen
  };
  for (const Case& c : {
           Case{"customiz", kDataDir + "PMI.TXT", "E ", "DG: Not enough memory to allocate menu rows."},
           {"customiz", kDataDir + "PMI.TXT", "E412 QQ",
            kDataDir + "PMI.TXT is not a TapChart of 39 by 6 by 11.",
            [](const Installation& disk) { disk.SetToggle(Toggle::PipingMenus, false); }},
           {"customiz", kDataDir + "PMI.PAD", "  Q", "KvMouse: Unable to read " + kDataDir + "PMI.PAD",
            [](const Installation& disk) { disk.SetToggle(Toggle::PadInUse, true); }, true},
           {"customiz", kDataDir + "PMI.TXT", "E411 ", "I/O result  (8)",
            [](const Installation& disk) { disk.SetToggle(Toggle::PipingMenus, false); }},
           {"customiz", kItemDataFile, "11H Q", "I/O Error: 8"},
           {"customiz", kCategoryFile, "12", "Error in CUSTOMIZ - 8", [](const Installation&) {}, false,
            true},
           {"customiz", kCategoryFile, "C Q",
            "ChangeCatNa: invalid number of categories in " + kCategoryFile},
           {"customiz", kItemDataFile, "AY Q", kItemDataFile + " is corrupted. "},
           {"customiz", kNoteFile, kNote + " Q", "Not enough memory to load file"},
           {"customiz", R"(C:\DATA2\KVT.TXT)", "6YY ", R"(Unable to open file C:\DATA2\KVT.TXT)", MoveData},
           {"sysedit", R"(C:\CONFIG.SYS)", "t2\r ", "Not enough memory to load file"},
           {"sysedit", kConfigFile, " ", "Not enough memory."},
           {"disclist", kCategoryFile, "Y ", "Not enough memory."},
           {"asmlist", kItemDataFile, "aba ", kItemDataFile + " is corrupted. "},
           {"asmlist", kWindowTextFile, "aba ", "Window: unable to open: " + kWindowTextFile},
           {"ssrestor", R"(A:\SS.TXT)", "3\r ", "GetSS: Directory file has been violated."},
       }) {
    SCOPED_TRACE(c.message);
    const TempInstallation disk(WriteSample);
    c.prepare(disk);
    MakeHuge(disk, c.file);
    const std::optional<ScriptedPad> pad = c.pad ? std::optional<ScriptedPad>(disk.Root()) : std::nullopt;
    Launch launch = Launch::Of(disk, c.program);
    if (pad) launch = launch.With("KV_PAD", pad->Path());
    if (c.run_time_error) launch = launch.With("SDUMP", "YES");
    if (!kSanitized) launch = launch.WithAddressSpaceLimit(kMostMemory);
    const auto before = Files(disk);

    const ScriptedRun run = RunMeasured(disk, launch, c.keys);
    EXPECT_THAT(run.output, HasSubstr(c.message));
    EXPECT_TRUE(Files(disk) == before);
    if (kSanitized) {
      EXPECT_LT(run.peak_memory_kb - StartingMemoryKb(c.program), kMostMemory / 1024);
    }
  }
}

}  // namespace
}  // namespace kv::test

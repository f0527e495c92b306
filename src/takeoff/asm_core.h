// Reading an assembly library: its assemblies by ID, and the chains of their records.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "common/fatal_and_memory.h"
#include "common/record_file.h"
#include "common/sysdata.h"
#include "takeoff/library_records.h"

namespace kv {

// The master library, or else the current bid's.
std::string LibraryPath(Sysdata& sysdata, bool master);

// One walk along a chain of a library, which must outlive it.
class LibChain {
 public:
  LibChain(RecordFile<LibRec>& file, int first, Int16 link) : file_(file), link_(link), next_(first) {}

  bool AtEnd() const { return next_ == 0; }
  bool HasComeRound() const { return passed_.contains(next_); }
  int NextNumber() const { return next_; }

  // Reading past the chain's end, outside the file or round a circle is run-time error 100.
  LibRec Next();

 private:
  RecordFile<LibRec>& file_;
  Int16 link_;
  int next_;
  std::set<int> passed_;
};

// Why a library could not be opened.
struct LibFailure {
  std::string message;
  int io_result = 0;
};

// An open library. Of assemblies that share an ID, only the last in the file's chain can be reached.
class AsmCore {
 public:
  // A file that is missing or has no version is also shown in the fatal box, and so is an assembly whose ID
  // is out of range. Ctrl-A leaves such an assembly out.
  static Outcome<AsmCore, LibFailure> ACoreOpen(FileSystem& files, const FatalAndMemory& memory,
                                                ErrorReporter& errors, const std::string& path, bool master);

  bool IsMaster() const { return master_; }

  // In the order of their IDs. NextAsm gives nothing after the last ID, or after one that is not there.
  std::optional<AsmHeader> FirstAsm() { return HeaderAt(ids_.begin()); }
  std::optional<AsmHeader> NextAsm(std::string_view id);

  // The ID must be exact, trailing blanks included.
  Result<AsmHeader> FindAsm(std::string_view id);

  LibChain Contents(const AsmHeader& assembly) {
    return {file_, assembly.Get(AsmHeader::Contents), LibRec::Link};
  }

 private:
  using IdList = std::map<std::string, int, std::less<>>;  // to the numbers of the headers

  AsmCore(RecordFile<LibRec> file, bool master) : file_(std::move(file)), master_(master) {}

  void MakeLst(int first_header, const FatalAndMemory& memory, ErrorReporter& errors);
  void AddToLst(const AsmHeader& assembly, int number, const FatalAndMemory& memory, ErrorReporter& errors);
  std::optional<AsmHeader> HeaderAt(IdList::const_iterator place);

  RecordFile<LibRec> file_;
  bool master_;
  IdList ids_;
};

}  // namespace kv

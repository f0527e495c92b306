// Running the built programs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"
#include "sample/installation.h"

namespace kv::test {

// How long anything is waited for before it counts as hung.
inline constexpr std::chrono::seconds kPatience{30};

std::string ProgramPath(std::string_view name);

struct Launch {
  // One of the suite's programs, on an installation.
  static Launch Of(const sample::Installation& installation, std::string_view program);

  // Adds or replaces a variable. To the programs, an empty one is unset.
  Launch With(const std::string& variable, const std::string& value) const;

  // Every file is full at this many 512-byte blocks.
  Launch WithFileSizeLimit(int blocks) const;

  // Memory is short beyond this many bytes of address space. A sanitizer's shadow needs far more.
  Launch WithAddressSpaceLimit(std::int64_t bytes) const;

  // Writes to the report the most memory, in kilobytes, that the program kept resident.
  Launch WithPeakMemoryReport(const std::filesystem::path& report) const;

  std::vector<std::string> command;
  std::map<std::string, std::string> variables;
};

struct Ending {
  int exit_code = 0;        // minus the signal's number for a process that was killed
  long peak_memory_kb = 0;  // not below the test's own, which a report leaves out
};

// A process in a session of its own. It is killed if it outlives this.
class Process {
 public:
  // A stream that is not given is the terminal, which also becomes the controlling one.
  struct Streams {
    std::string terminal{};
    int input = -1;
    int output = -1;
    int errors = -1;
  };

  Process(const Launch& launch, const Streams& streams);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  void Signal(int signal) const;

  // Readable once the process has ended.
  int EndedDescriptor() const { return ended_.Get(); }

  // A process that hangs is killed.
  Ending Wait();

 private:
  pid_t pid_ = -1;
  Descriptor ended_;
  std::optional<Ending> ending_;
};

// A file in memory with these bytes, to be read from its start.
Descriptor MemoryFile(std::string_view bytes = {});

struct ScriptedRun : Ending {
  std::string output;
  std::string errors;
};

// Runs with REDIRECT and no terminal.
ScriptedRun RunScripted(const Launch& launch, std::string_view keys);

}  // namespace kv::test

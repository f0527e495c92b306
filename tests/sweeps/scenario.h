// A real job of each program on the sample installation, for the sweeps to carry through under hardship.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/harness/process.h"

namespace kv::test {

struct Scenario {
  // The keys, with `answer` given over and over wherever error boxes may come up.
  std::string Keys(const std::function<char()>& answer) const;

  Launch SetUp(const sample::Installation& installation) const;

  friend std::ostream& operator<<(std::ostream& stream, const Scenario& scenario) {
    return stream << scenario.name;
  }

  std::string name;
  std::string program;

  // A "|" stands before each key that answers a prompt which refuses both answers to an error box.
  std::string keys;

  // The files that the job reads, and those that it must leave either as they were or wholly changed.
  std::vector<std::string> reads{};
  std::vector<std::string> writes{};

  // The calls that the job makes to change files or print, in the order that it makes them, each by the
  // fault point that the shim names, "fsync (folder)": its sweep must make each of them fail in turn, and
  // none besides. A point that comes again at once, as a large file's writes do, may stand once.
  std::vector<std::string> faults{};

  // What the program says once the job is done, if anything.
  std::string success{};

  std::function<void(const sample::Installation&)> prepare{};
};

std::vector<Scenario> Scenarios();

}  // namespace kv::test

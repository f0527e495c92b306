// The jobs that the benchmark times.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sample/installation.h"

namespace kv::bench {

// In a job's keys, this stands for the amount of data.
inline const std::string kSizeMark = "{size}";

struct Job {
  std::string name;
  std::string program;
  std::string keys;

  // The amount of data at the format's limit, or 0 for a job without any.
  int size = 0;

  // Writes that much data over the sample installation, and whatever the floor needs. Not timed.
  std::function<void(const sample::Installation&, int size)> prepare{};

  // A command that does the least that the job must do: a general-purpose one, or else a program of the
  // benchmark's own.
  std::function<std::vector<std::string>(const sample::Installation&)> floor;

  // How many times as long as its floor the job may take, or 0 where the floor is only for comparison.
  double allowed_ratio = 0;
};

// A floor: copies a file and syncs the copy.
std::vector<std::string> CopyAndSync(const sample::Installation& installation, const std::string& path);

std::vector<Job> StartUpJobs();
std::vector<Job> DiscountJobs();
std::vector<Job> AsmListJobs();
std::vector<Job> RecordToolJobs();
std::vector<Job> TableToolJobs();
std::vector<Job> SpreadsheetJobs();
std::vector<Job> CustomizJobs();

}  // namespace kv::bench

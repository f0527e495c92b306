/*
 * Times a program that starts and quits at once against starting `true`, without any data.
 */
#include "bench/job.h"

namespace kv::bench {

std::vector<Job> StartUpJobs() {
  return {{.name = "start and quit",
           .program = "sysedit",
           .keys = "\033Y",
           .floor = [](const sample::Installation&) { return std::vector<std::string>{"true"}; },
           .allowed_ratio = 5}};
}

}  // namespace kv::bench

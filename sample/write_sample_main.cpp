// write_sample DIRECTORY: writes the sample installation, with drives A and C under the directory.
#include <cstdio>
#include <exception>

#include "sample/sample.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_sample DIRECTORY\n", stderr);
    return 2;
  }
  try {
    kv::sample::WriteSample(kv::sample::Installation(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_sample: %s\n", error.what());
    return 1;
  }
}

// Preloaded into a program, this makes one of its writes, cuts, syncs and renames go wrong.
//
// KV_FAULT_AT is the number of the call, from 1. With KV_FAULT_KILLS the program is killed at that call;
// otherwise the call fails. Either way "fault" appears on standard error.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int calls_left = 0;

[[gnu::constructor]] void Arm() {
  if (const char* number = std::getenv("KV_FAULT_AT")) calls_left = std::atoi(number);
  unsetenv("LD_PRELOAD");  // the program's children are spared
}

template <class Result, class... Arguments>
Result Call(const char* name, int error, Arguments... arguments) {
  if (--calls_left != 0)
    return reinterpret_cast<Result (*)(Arguments...)>(dlsym(RTLD_NEXT, name))(arguments...);
  std::fprintf(stderr, "fault in %s\n", name);
  if (std::getenv("KV_FAULT_KILLS") != nullptr) std::raise(SIGKILL);
  errno = error;
  return -1;
}

}  // namespace

extern "C" {

ssize_t pwrite(int file, const void* bytes, size_t count, off_t position) {
  return Call<ssize_t>("pwrite", ENOSPC, file, bytes, count, position);
}

int ftruncate(int file, off_t size) noexcept { return Call<int>("ftruncate", EIO, file, size); }

int fsync(int file) { return Call<int>("fsync", EIO, file); }

int rename(const char* from, const char* to) noexcept { return Call<int>("rename", EACCES, from, to); }
}

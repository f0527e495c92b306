// Preloaded into a program, this makes one of its writes, cuts, syncs, links and renames go wrong.
//
// KV_FAULT_AT is the number of the call, from 1. With KV_FAULT_KILLS the program is killed at that call;
// otherwise the call fails. Either way "fault in " and the call's name appear on standard error, so that a
// sweep knows which kinds of call it has reached.
//
// Every name under which the C library offers one of these calls is caught, the 64-bit ones included. A
// write counts only on a regular file other than the standard streams: what goes to a terminal, a pipe or
// a serial line is no file that the program keeps.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> calls_left = 0;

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

bool IsKeptFile(int file) {
  struct stat status {};
  return file > STDERR_FILENO && fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

extern "C" {

ssize_t write(int file, const void* bytes, size_t count) {
  if (!IsKeptFile(file))
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"))(file, bytes,
                                                                                              count);
  return Call<ssize_t>("write", ENOSPC, file, bytes, count);
}

ssize_t pwrite(int file, const void* bytes, size_t count, off_t position) {
  return Call<ssize_t>("pwrite", ENOSPC, file, bytes, count, position);
}

ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t position) {
  return Call<ssize_t>("pwrite64", ENOSPC, file, bytes, count, position);
}

int ftruncate(int file, off_t size) noexcept { return Call<int>("ftruncate", EIO, file, size); }

int ftruncate64(int file, off64_t size) noexcept { return Call<int>("ftruncate64", EIO, file, size); }

int fsync(int file) { return Call<int>("fsync", EIO, file); }

int fdatasync(int file) { return Call<int>("fdatasync", EIO, file); }

int link(const char* from, const char* to) noexcept { return Call<int>("link", ENOSPC, from, to); }

int linkat(int from_directory, const char* from, int to_directory, const char* to, int flags) noexcept {
  return Call<int>("linkat", ENOSPC, from_directory, from, to_directory, to, flags);
}

int rename(const char* from, const char* to) noexcept { return Call<int>("rename", EACCES, from, to); }

int renameat(int from_directory, const char* from, int to_directory, const char* to) noexcept {
  return Call<int>("renameat", EACCES, from_directory, from, to_directory, to);
}

int renameat2(int from_directory, const char* from, int to_directory, const char* to,
              unsigned flags) noexcept {
  return Call<int>("renameat2", EACCES, from_directory, from, to_directory, to, flags);
}
}

// Preloaded into a program, this makes one of its writes, cuts, syncs, links and renames go wrong, and can
// refuse it the files without a name that some file systems cannot make.
//
// KV_FAULT_AT is the number of the call, from 1. With KV_FAULT_KILLS the program is killed at that call;
// otherwise the call fails. Either way "fault in " and the call's name appear on standard error, so that a
// sweep knows which kinds of call it has reached.
//
// With KV_REFUSE_TMPFILE=1, every open that asks for O_TMPFILE fails with EOPNOTSUPP, as it does where the
// file system has no such files, whether or not a fault is armed. A refusal is not one of the calls counted.
//
// Every name under which the C library offers one of these calls is caught, the 64-bit and checked ones
// included. A write counts only on a regular file other than the standard streams: what goes to a terminal,
// a pipe or a serial line is no file that the program keeps.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> calls_left = 0;
std::atomic<bool> tmpfile_refused = false;

[[gnu::constructor]] void Arm() {
  if (const char* number = std::getenv("KV_FAULT_AT")) calls_left = std::atoi(number);
  if (const char* refused = std::getenv("KV_REFUSE_TMPFILE"))
    tmpfile_refused = std::strcmp(refused, "1") == 0;
  unsetenv("LD_PRELOAD");  // the program's children are spared
}

template <class Result, class... Arguments>
Result Next(const char* name, Arguments... arguments) {
  return reinterpret_cast<Result (*)(Arguments...)>(dlsym(RTLD_NEXT, name))(arguments...);
}

// The counted call, which fails or kills the program when its number comes up.
template <class Result, class... Arguments>
Result Call(const char* name, int error, Arguments... arguments) {
  if (--calls_left != 0) return Next<Result>(name, arguments...);
  std::fprintf(stderr, "fault in %s\n", name);
  if (std::getenv("KV_FAULT_KILLS") != nullptr) std::raise(SIGKILL);
  errno = error;
  return -1;
}

bool IsKeptFile(int file) {
  struct stat status {};
  return file > STDERR_FILENO && fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

// The mode that follows an open's flags where they create a file. There is none otherwise.
mode_t ModeOf(int flags, va_list rest) {
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return creates ? va_arg(rest, mode_t) : 0;
}

// O_TMPFILE holds O_DIRECTORY, which asks for nothing of the kind alone.
bool IsRefused(int flags) { return tmpfile_refused && (flags & O_TMPFILE & ~O_DIRECTORY) != 0; }

// The call that opens, unless it asks for what is refused. Open's own forms take a mode after their flags.
template <class Function, class... Arguments>
int Open(const char* name, int flags, Arguments... arguments) {
  if (!IsRefused(flags)) return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name))(arguments...);
  errno = EOPNOTSUPP;
  return -1;
}

using OpenPath = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);
using CheckedOpenPath = int (*)(const char*, int);
using CheckedOpenAt = int (*)(int, const char*, int);

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeOf(flags, rest);
  va_end(rest);
  return Open<OpenPath>("open", flags, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeOf(flags, rest);
  va_end(rest);
  return Open<OpenPath>("open64", flags, path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeOf(flags, rest);
  va_end(rest);
  return Open<OpenAt>("openat", flags, directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeOf(flags, rest);
  va_end(rest);
  return Open<OpenAt>("openat64", flags, directory, path, flags, mode);
}

// The checked forms that a program built with _FORTIFY_SOURCE calls where it passes no mode.
int __open_2(const char* path, int flags) { return Open<CheckedOpenPath>("__open_2", flags, path, flags); }
int __open64_2(const char* path, int flags) {
  return Open<CheckedOpenPath>("__open64_2", flags, path, flags);
}
int __openat_2(int directory, const char* path, int flags) {
  return Open<CheckedOpenAt>("__openat_2", flags, directory, path, flags);
}
int __openat64_2(int directory, const char* path, int flags) {
  return Open<CheckedOpenAt>("__openat64_2", flags, directory, path, flags);
}

ssize_t write(int file, const void* bytes, size_t count) {
  if (!IsKeptFile(file)) return Next<ssize_t>("write", file, bytes, count);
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

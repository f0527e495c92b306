// Preloaded into a program, this makes one of its writes, cuts, syncs, links and renames go wrong, and can
// refuse it the files without a name that some file systems cannot make.
//
// KV_FAULT_AT is the number of the call, from 1. With KV_FAULT_KILLS the program is killed at that call;
// otherwise the call fails. Either way its fault point appears on standard error, so that a sweep knows
// which points it has reached: "fault in ", the call's name, and in brackets what the call works on.
//
//     fault in fsync (work file)    a file that is to take another's place: one without a name, or one whose
//                                   name holds the work files' mark ".~"
//     fault in fsync (folder)       a directory
//     fault in pwrite (file)        any other file
//     fault in fsync (device)       anything else: a terminal, a pipe, a serial line
//     fault in rename (nothing)     a descriptor or a name that cannot be looked at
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
#include <string>
#include <string_view>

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

constexpr const char* kWorkMark = ".~";

bool HasWorkMark(const std::string& path) {
  const std::size_t last = path.rfind('/');
  return path.find(kWorkMark, last == std::string::npos ? 0 : last + 1) != std::string::npos;
}

std::string NameOf(int file) {
  const std::string link = "/proc/self/fd/" + std::to_string(file);
  char name[4096];
  const ssize_t length = readlink(link.c_str(), name, sizeof name);
  return length > 0 ? std::string(name, length) : std::string();
}

const char* SubjectOf(const struct stat& status, const std::string& name) {
  if (S_ISDIR(status.st_mode)) return "folder";
  if (!S_ISREG(status.st_mode)) return "device";
  return status.st_nlink == 0 || HasWorkMark(name) ? "work file" : "file";
}

const char* SubjectOf(int file) {
  struct stat status {};
  if (fstat(file, &status) != 0) return "nothing";
  return SubjectOf(status, NameOf(file));
}

// A name that a link or rename works on: a name of its own, or a descriptor's, which "/proc/self/fd/N"
// and an empty name with AT_EMPTY_PATH both stand for.
const char* SubjectOf(int directory, const char* name) {
  constexpr std::string_view kOwnDescriptors = "/proc/self/fd/";
  if (*name == '\0') return SubjectOf(directory);
  if (std::string_view(name).starts_with(kOwnDescriptors))
    return SubjectOf(std::atoi(name + kOwnDescriptors.size()));
  struct stat status {};
  if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return "nothing";
  return SubjectOf(status, name);
}

// What a call works on, found out only when it is the one that goes wrong.
auto On(int file) {
  return [file] { return SubjectOf(file); };
}
auto On(int directory, const char* name) {
  return [directory, name] { return SubjectOf(directory, name); };
}

// The counted call, which fails or kills the program when its number comes up.
template <class Result, class Subject, class... Arguments>
Result Call(const char* name, int error, Subject subject, Arguments... arguments) {
  if (--calls_left != 0) return Next<Result>(name, arguments...);
  std::fprintf(stderr, "fault in %s (%s)\n", name, subject());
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
  return Call<ssize_t>("write", ENOSPC, On(file), file, bytes, count);
}

ssize_t pwrite(int file, const void* bytes, size_t count, off_t position) {
  return Call<ssize_t>("pwrite", ENOSPC, On(file), file, bytes, count, position);
}

ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t position) {
  return Call<ssize_t>("pwrite64", ENOSPC, On(file), file, bytes, count, position);
}

int ftruncate(int file, off_t size) noexcept { return Call<int>("ftruncate", EIO, On(file), file, size); }

int ftruncate64(int file, off64_t size) noexcept {
  return Call<int>("ftruncate64", EIO, On(file), file, size);
}

int fsync(int file) { return Call<int>("fsync", EIO, On(file), file); }

int fdatasync(int file) { return Call<int>("fdatasync", EIO, On(file), file); }

int link(const char* from, const char* to) noexcept {
  return Call<int>("link", ENOSPC, On(AT_FDCWD, from), from, to);
}

int linkat(int from_directory, const char* from, int to_directory, const char* to, int flags) noexcept {
  return Call<int>("linkat", ENOSPC, On(from_directory, from), from_directory, from, to_directory, to, flags);
}

int rename(const char* from, const char* to) noexcept {
  return Call<int>("rename", EACCES, On(AT_FDCWD, from), from, to);
}

int renameat(int from_directory, const char* from, int to_directory, const char* to) noexcept {
  return Call<int>("renameat", EACCES, On(from_directory, from), from_directory, from, to_directory, to);
}

int renameat2(int from_directory, const char* from, int to_directory, const char* to,
              unsigned flags) noexcept {
  return Call<int>("renameat2", EACCES, On(from_directory, from), from_directory, from, to_directory, to,
                   flags);
}
}

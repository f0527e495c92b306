/*
 * Closes owned descriptors, turns errno into DOS results and builds argument lists for exec;
 * OutcomeOf relies on LastError, which must run before another call can change errno.
 */
#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace kv {

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

IoError LastError() {
  switch (errno) {
    case ENOENT: return IoError::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return IoError::PathNotFound;
    case EMFILE:
    case ENFILE: return IoError::TooManyFiles;
    case ENOMEM: return IoError::NoMemory;
    case ENOEXEC: return IoError::BadFormat;
    case EXDEV: return IoError::NotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return IoError::DiskFull;
    case EBADF: return IoError::NotOpen;
    case EROFS: return IoError::WriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return IoError::NotReady;
    case EIO: return IoError::Unreadable;
    // Whatever is not listed, EACCES and EPERM among them, counts as a refusal.
    default: return IoError::AccessDenied;
  }
}

Io<> OutcomeOf(int status) {
  if (status != 0) return LastError();
  return {};
}

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  // The extra slot is for the closing null.
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace kv

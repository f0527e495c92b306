// File descriptors and errno, for the platform layer's own use.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace kv {

// Owns a file descriptor, or none.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return number_ >= 0; }
  int Get() const { return number_; }
  int Release() { return std::exchange(number_, -1); }

 private:
  int number_;
};

// The DOS I/O result for the system call that has just failed.
IoError LastError();

// The outcome of a system call that gives 0 for success.
Io<> OutcomeOf(int status);

// The null-ended pointer list that exec and spawn take. It points into `arguments`.
std::vector<char*> ArgumentVector(std::vector<std::string>& arguments);

}  // namespace kv

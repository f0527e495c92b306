// Results of operations whose failure the caller decides about.
#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <variant>

#include "platform/stop.h"

namespace kv {

// DOS I/O results. Messages quote these numbers.
enum class IoError {
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyFiles = 4,
  AccessDenied = 5,
  NoMemory = 8,
  BadFormat = 11,
  NotSameDevice = 17,
  ReadFault = 30,
  ReadPastEnd = 100,
  DiskFull = 101,
  NotOpen = 103,
  NotOpenForOutput = 105,
  WriteProtected = 150,
  NotReady = 152,
  Unreadable = 154,
  OutOfPaper = 159,
  WriteFault = 160,
  HardwareFailure = 162,
};

// A failure told in words for the user.
struct Failure {
  std::string message;
};

// The value of an operation that has nothing to give but its success: `return {};`.
using Done = std::monostate;

// A value, or the reason why there is none.
template <class T, class E>
class [[nodiscard]] Outcome {
 public:
  Outcome() requires std::same_as<T, Done>
  = default;
  Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Outcome(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }

  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  const E& Error() const { return std::get<1>(state_); }
  const std::string& Message() const requires std::same_as<E, Failure> { return Error().message; }

 private:
  std::variant<T, E> state_;
};

template <class T = Done>
using Io = Outcome<T, IoError>;

template <class T = Done>
using Result = Outcome<T, Failure>;

// The I/O result as a number, 0 for success.
template <class T>
int IOCheck(const Io<T>& outcome) {
  return outcome ? 0 : static_cast<int>(outcome.Error());
}

// The automatic I/O check: gives the value, or ends the program with a run-time error.
template <class T>
T Checked(Io<T> outcome) {
  if (!outcome) throw RunError{IOCheck(outcome)};
  return *std::move(outcome);
}

// Says that a failure makes no difference here.
template <class T, class E>
void Ignore(const Outcome<T, E>& /*outcome*/) {}

}  // namespace kv

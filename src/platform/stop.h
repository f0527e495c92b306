// The ways in which a program ends early. All of them unwind the stack, so destructors, which are the
// suite's exit handlers, always run.
#pragma once

#include <cstdint>
#include <vector>

namespace kv {

// Thrown to end the program on purpose.
struct Halt {
  int code = 0;
};

// The exit code of a program that needs a key and has neither a script nor a terminal to take it from.
inline constexpr int kExitNoInput = 74;

// A program that a signal stops exits with this plus the signal's number.
inline constexpr int kExitSignalBase = 128;

// Thrown for a failure that no caller deals with: unchecked I/O, or a value out of range.
class RunError {
 public:
  static constexpr int kBadNumber = 106;
  static constexpr int kRangeCheck = 201;
  static constexpr int kHeapOverflow = 203;

  [[gnu::noinline]] explicit RunError(int number);

  int Number() const { return number_; }

  // The failing place, then each caller, as offsets in the executable. Never empty.
  const std::vector<std::uint32_t>& CallChain() const { return call_chain_; }

 private:
  int number_;
  std::vector<std::uint32_t> call_chain_;
};

// Makes SIGINT, SIGTERM and SIGHUP requests to stop, and a broken pipe or a file size limit write errors.
void CatchSignals();

// Asks the program to stop as if it had been sent the signal.
void RequestStop(int signal);

// Throws the Halt that a request to stop calls for. Waits and console output call this, so a request takes
// effect between steps and never inside a file operation. Does nothing while the stack unwinds.
void ThrowIfStopped();

// While one of these lives, requests to stop wait. It guards steps that must not be parted, and any
// destructor that waits or writes on the console.
class DeferStop {
 public:
  DeferStop();
  ~DeferStop();
  DeferStop(const DeferStop&) = delete;
  DeferStop& operator=(const DeferStop&) = delete;
};

}  // namespace kv

// The printer, and the stream of bytes that a print job is.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/result.h"

namespace kv {

// Somewhere that takes bytes in order. After a failure the same call may be tried again.
class Output {
 public:
  virtual ~Output() = default;

  // Takes at least one of the bytes, and tells how many.
  virtual Io<std::size_t> WriteSome(std::string_view bytes) = 0;

  // Delivers what was written.
  virtual Io<> Finish() { return {}; }
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual Io<std::unique_ptr<Output>> StartJob() = 0;
};

// The printer that KV_PRN names: a file or device to append to, or "|command" to hand each job to.
class HostPrinter : public Printer {
 public:
  explicit HostPrinter(const Environment& environment);
  Io<std::unique_ptr<Output>> StartJob() override;

 private:
  std::string target_;
};

}  // namespace kv

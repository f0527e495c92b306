// Writing text to the printer, the console or a file, whichever a name stands for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/text_reader.h"
#include "kit/console.h"
#include "platform/file_system.h"
#include "platform/printer.h"

namespace kv {

inline constexpr std::string_view kPrinterName = "PRN";
inline constexpr std::string_view kFormFeed = "\f";

// A failed Write has taken none of its text, and a failed Close leaves the writer open, so trying either
// again neither loses nor repeats anything. A writer that is never closed still delivers what it can.
class TextWriter {
 public:
  TextWriter(std::unique_ptr<Output> output, std::size_t buffer_size)
      : output_(std::move(output)), buffer_size_(buffer_size) {}
  TextWriter(TextWriter&&) = default;
  TextWriter& operator=(TextWriter&&) = delete;
  ~TextWriter() { Ignore(Close()); }

  Io<> Write(std::string_view text);
  Io<> WriteLn(std::string_view text = {}) { return Write(Concat(text, kLineEnd)); }
  Io<> Close();

  // Closes without delivering what is still waiting.
  void Abandon() { output_.reset(); }

 private:
  Io<> Drain();

  std::unique_ptr<Output> output_;
  std::size_t buffer_size_;
  std::string waiting_;
};

class Outputs {
 public:
  Outputs(FileSystem& files, Printer& printer, Console& console)
      : files_(files), printer_(printer), console_(console) {}

  // PRN starts a print job, CON and the empty name are the console, and NUL takes everything. Any other
  // name is a file, which is created or emptied.
  Io<TextWriter> Rewrite(std::string_view name);

  // Gives the bytes to the device that the name stands for, as one job, or replaces the file of that name
  // with them, all or nothing.
  Io<> WriteFileOrDevice(std::string_view name, std::string_view bytes);

  // Prints a whole job in one attempt.
  Io<> PrintJob(std::string_view bytes);

  // Prints the display's rows as one job, with `ending` behind them.
  Io<> PrintDisplay(std::string_view ending = {});

 private:
  FileSystem& files_;
  Printer& printer_;
  Console& console_;
};

}  // namespace kv

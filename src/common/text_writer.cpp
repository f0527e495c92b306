/*
 * Sends text to the printer, the console, the null device or a file behind one writer type.
 * Outputs picks the output from the name; TextWriter collects text in waiting_ and Drain passes it
 * on, in as many parts as the output needs. Printer and file writers are buffered, so their errors
 * may appear only at a later Write or at Close. Finish runs after the buffer is empty, and the
 * output is released only when that succeeds.
 */
#include "common/text_writer.h"

#include "common/whole_file.h"

namespace kv {
namespace {

constexpr std::size_t kBufferSize = 16 << 10;

class FileOutput : public Output {
 public:
  explicit FileOutput(std::unique_ptr<File> file) : file_(std::move(file)) {}

  Io<std::size_t> WriteSome(std::string_view bytes) override {
    if (const Io<> written = file_->WriteAt(position_, bytes); !written) return written.Error();
    // Moves on only after a successful write, so a repeated attempt goes to the same place in the
    // file.
    position_ += std::ssize(bytes);
    return bytes.size();
  }
  Io<> Finish() override { return file_->Commit(); }

 private:
  std::unique_ptr<File> file_;
  std::int64_t position_ = 0;
};

// With no console, this is the null device.
class ConsoleOutput : public Output {
 public:
  explicit ConsoleOutput(Console* console) : console_(console) {}

  Io<std::size_t> WriteSome(std::string_view bytes) override {
    if (console_ != nullptr) console_->Write(bytes);
    return bytes.size();
  }

 private:
  Console* console_;
};

}  // namespace

Io<> TextWriter::Write(std::string_view text) {
  if (!output_) return IoError::NotOpen;
  // Only the console and the null device go unbuffered, and they take all and cannot fail.
  if (buffer_size_ == 0) {
    Ignore(output_->WriteSome(text));
    return {};
  }
  // Draining comes before the new text is added, so a failure has taken none of it. The buffer can
  // outgrow its size by one text: 16,000 waiting bytes plus 1,000 make 17,000, which go out at the
  // next Write or at Close.
  if (waiting_.size() >= buffer_size_)
    if (const Io<> drained = Drain(); !drained) return drained;
  waiting_ += text;
  return {};
}

Io<> TextWriter::Close() {
  if (!output_) return {};
  if (const Io<> drained = Drain(); !drained) return drained;
  const Io<> finished = output_->Finish();
  if (finished) output_.reset();
  return finished;
}

Io<> TextWriter::Drain() {
  while (!waiting_.empty()) {
    const Io<std::size_t> taken = output_->WriteSome(waiting_);
    if (!taken) return taken.Error();
    // Only what the output took is removed; the rest stays for the next round or a later retry. An
    // output must take at least one byte or report an error, or this loop would not end.
    waiting_.erase(0, *taken);
  }
  return {};
}

Io<TextWriter> Outputs::Rewrite(std::string_view name) {
  const std::optional<Device> device = name.empty() ? Device::Console : DeviceNamed(name);
  if (device == Device::Printer) {
    Io<std::unique_ptr<Output>> job = printer_.StartJob();
    if (!job) return job.Error();
    return TextWriter(*std::move(job), kBufferSize);
  }
  if (device)
    return TextWriter(std::make_unique<ConsoleOutput>(device == Device::Console ? &console_ : nullptr), 0);

  Io<std::unique_ptr<File>> file = files_.Open(name, OpenMode::Create);
  if (!file) return file.Error();
  return TextWriter(std::make_unique<FileOutput>(*std::move(file)), kBufferSize);
}

Io<> Outputs::WriteFileOrDevice(std::string_view name, std::string_view bytes) {
  // A file does not go through Rewrite, which would empty it before the new bytes are written.
  if (!DeviceNamed(name)) return ReplaceWhole(files_, name, bytes);
  Io<TextWriter> device = Rewrite(name);
  if (!device) return device.Error();
  const Io<> written = device->Write(bytes);
  return written ? device->Close() : written;
}

Io<> Outputs::PrintJob(std::string_view bytes) {
  Io<TextWriter> printer = Rewrite(kPrinterName);
  if (!printer) return printer.Error();
  Io<> printed = printer->Write(bytes);
  if (printed) printed = printer->Close();
  // After a failure this stops the writer's destructor from closing again, which would be a second
  // attempt to print. After a successful Close there is nothing left to drop.
  printer->Abandon();
  return printed;
}

Io<> Outputs::PrintDisplay(std::string_view ending) {
  std::string page;
  for (int row = 0; row < Display::kRows; ++row) page.append(console_.Contents().Text(row)).append(kLineEnd);
  return PrintJob(page.append(ending));
}

}  // namespace kv

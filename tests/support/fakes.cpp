/*
 * Feeds a program scripted keys and takes its print jobs and hand-overs, failing on request.
 * AwaitKey releases one scripted key, which NextScriptedKey then hands out.
 */
#include "tests/support/fakes.h"

#include <stdexcept>
#include <utility>

namespace kv::test {
namespace {

class FakeJob : public Output {
 public:
  explicit FakeJob(FakePrinter& printer) : printer_(printer) {}

  Io<std::size_t> WriteSome(std::string_view bytes) override {
    if (std::exchange(printer_.breaks, false)) throw std::out_of_range("a fault in the printer's code");
    // Takes just what still fits before the jam. With jams_at 5 and 3 bytes printed, a write of 10
    // takes 2; the next is left empty and fails, using up one jam.
    if (printer_.jams > 0) bytes = bytes.substr(0, printer_.jams_at - printer_.printed.size());
    if (bytes.empty()) {
      --printer_.jams;
      return IoError::WriteFault;
    }
    printer_.printed += bytes;
    return bytes.size();
  }

 private:
  FakePrinter& printer_;
};

}  // namespace

std::optional<KeyWord> FakeTerminal::NextTypedKey() {
  if (typed.empty()) return std::nullopt;
  const KeyWord key = typed.front();
  typed.pop_front();
  return key;
}

std::optional<KeyWord> FakeTerminal::NextScriptedKey() {
  // The flag is cleared as it is read, so a second call without a new wait gives nothing.
  if (!std::exchange(key_due_, false)) return std::nullopt;
  const bool extended = script.front() == '\0';
  const KeyWord key = extended ? KeyWord::Of(static_cast<Scan>(script.at(1))) : KeyWord::Of(script.front());
  script.erase(0, extended ? 2 : 1);
  return key;
}

void FakeTerminal::AwaitKey() {
  waits.push_back(display);
  key_due_ = !script.empty();
  if (!key_due_ && !(when_idle && when_idle())) throw Halt{kExitNoInput};
}

Io<std::unique_ptr<Output>> FakePrinter::StartJob() {
  if (refusals > 0) {
    --refusals;
    return IoError::NotReady;
  }
  ++jobs;
  return {std::make_unique<FakeJob>(*this)};
}

IoError FakeLauncher::Replace(std::string_view program, const std::vector<std::string>& arguments) {
  if (failure) return *failure;
  command = arguments;
  command.emplace(command.begin(), program);
  // A replaced program never gets control back, so success leaves by exception.
  throw Halt{0};
}

}  // namespace kv::test

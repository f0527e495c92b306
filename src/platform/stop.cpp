#include "platform/stop.h"

#include <link.h>
#include <unwind.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <span>

namespace kv {
namespace {

volatile std::sig_atomic_t stop_signal = 0;
int deferrals = 0;

// Where the executable lies in memory.
struct Image {
  std::uintptr_t base = 0;
  std::uintptr_t size = 0;
};

Image OwnImage() {
  Image image;
  const auto measure_first = [](dl_phdr_info* object, std::size_t, void* data) {
    auto& found = *static_cast<Image*>(data);
    found.base = object->dlpi_addr;
    for (const auto& segment : std::span(object->dlpi_phdr, object->dlpi_phnum))
      found.size = std::max<std::uintptr_t>(found.size, segment.p_vaddr + segment.p_memsz);
    return 1;
  };
  dl_iterate_phdr(measure_first, &image);
  return image;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;  // without SA_RESTART, so that a stuck printer does not hold the program
  sigaction(signal, &action, nullptr);
}

}  // namespace

RunError::RunError(int number) : number_(number) {
  std::vector<std::uintptr_t> returns;
  const auto note_frame = [](_Unwind_Context* frame, void* data) {
    static_cast<std::vector<std::uintptr_t>*>(data)->push_back(_Unwind_GetIP(frame));
    return _URC_NO_REASON;
  };
  _Unwind_Backtrace(note_frame, &returns);

  // The first frame is this constructor's. A return address less one lies in the call itself.
  const Image image = OwnImage();
  for (std::size_t i = 1; i < returns.size(); ++i) {
    const std::uintptr_t offset = returns[i] - 1 - image.base;
    if (offset < image.size) call_chain_.push_back(static_cast<std::uint32_t>(offset));
  }
  if (call_chain_.empty()) call_chain_.push_back(0);
}

void CatchSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) Handle(signal, RequestStop);
  // Were this left ignored by the caller, the exit codes of children would be lost.
  Handle(SIGCHLD, SIG_DFL);
  // Unlike SIG_IGN, an empty handler is not inherited by the programs that this one starts.
  for (const int signal : {SIGPIPE, SIGXFSZ}) Handle(signal, [](int) {});
}

void RequestStop(int signal) {
  if (stop_signal == 0) stop_signal = signal;
}

void ThrowIfStopped() {
  if (stop_signal != 0 && deferrals == 0 && std::uncaught_exceptions() == 0)
    throw Halt{kExitSignalBase + stop_signal};
}

DeferStop::DeferStop() { ++deferrals; }

DeferStop::~DeferStop() { --deferrals; }

}  // namespace kv

#include "platform/event_loop.h"

#include <poll.h>

#include <algorithm>
#include <csignal>

#include "platform/stop.h"

namespace kv {
namespace {

// Holds all signals back, so that none can slip in between looking for one and going to sleep.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &usual_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &usual_, nullptr); }

  const sigset_t& Usual() const { return usual_; }

 private:
  sigset_t usual_{};
};

// False when a signal cut the sleep short.
bool Sleep(std::vector<pollfd>& watched, std::optional<Milliseconds> limit) {
  const auto milliseconds = std::max<Milliseconds::rep>(limit.value_or(Milliseconds::zero()).count(), 0);
  const timespec timeout{milliseconds / 1000, milliseconds % 1000 * 1'000'000};
  const HeldSignals held;
  ThrowIfStopped();
  return ppoll(watched.data(), watched.size(), limit ? &timeout : nullptr, &held.Usual()) >= 0;
}

}  // namespace

EventLoop::Subscription::Subscription(EventLoop& loop, EventSource& source) : loop_(loop), source_(source) {
  loop_.sources_.push_back(&source_);
}

EventLoop::Subscription::~Subscription() { std::erase(loop_.sources_, &source_); }

void EventLoop::Wait(std::optional<Milliseconds> limit) {
  std::vector<pollfd> watched;
  watched.reserve(sources_.size());
  for (const EventSource* source : sources_) watched.push_back({source->Watched(), POLLIN, 0});

  // After a signal every source gets a look: the terminal learns of a new size that way.
  const bool interrupted = !Sleep(watched, limit);
  for (std::size_t i = 0; i < watched.size(); ++i)
    if (watched[i].fd >= 0 && (interrupted || watched[i].revents != 0)) sources_[i]->Service();
  ThrowIfStopped();
}

}  // namespace kv

// The one place where a program sleeps: a single poll over the keyboard and every device in use.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace kv {

using Milliseconds = std::chrono::milliseconds;

// Something with input to take in. Service is to a source what an interrupt handler is to a card.
class EventSource {
 public:
  virtual ~EventSource() = default;

  // The descriptor to watch, or -1 while the source can take nothing in (its buffer is full, or its device
  // is gone). A source that leaves input unread and is still watched would make the program spin.
  virtual int Watched() const = 0;

  // Takes in what has arrived, without waiting. May be called when nothing has.
  virtual void Service() = 0;
};

class EventLoop {
 public:
  // Keeps a source in the loop for as long as it lives.
  class Subscription {
   public:
    Subscription(EventLoop& loop, EventSource& source);
    ~Subscription();
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

   private:
    EventLoop& loop_;
    EventSource& source_;
  };

  // Sleeps until a source has input or the time is up, and services the sources that have input.
  // Throws Halt when the program has been asked to stop.
  void Wait(std::optional<Milliseconds> limit = std::nullopt);

  // Services the sources that have input now.
  void Poll() { Wait(Milliseconds::zero()); }

 private:
  std::vector<EventSource*> sources_;
};

}  // namespace kv

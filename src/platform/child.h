// A running child program, whose output comes back through a pipe.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "platform/descriptor.h"
#include "platform/event_loop.h"
#include "platform/spawn.h"

namespace kv {

// A child that outlives this object is killed.
class Child : public EventSource {
 public:
  // Its output is the pipe, whatever the setup says. Programs use Launcher::Start.
  static Io<std::unique_ptr<Child>> Start(std::vector<std::string> arguments, SpawnSetup setup,
                                          EventLoop& events);

  Child(int process, Descriptor pipe, EventLoop& events)
      : process_(process), pipe_(std::move(pipe)), subscription_(events, *this) {}
  ~Child() override;

  // What it has written since the last call, in code page 437 and with CR LF line ends.
  std::string TakeOutput() { return std::exchange(output_, {}); }

  // Nothing while it runs; 128 plus the signal if it was killed.
  std::optional<int> ExitCode() const { return exit_code_; }

  int Watched() const override { return exit_code_ ? -1 : pipe_.Get(); }
  void Service() override;

 private:
  int process_;
  Descriptor pipe_;
  Utf8Decoder decoder_;
  std::string output_;
  std::optional<int> exit_code_;
  EventLoop::Subscription subscription_;
};

}  // namespace kv

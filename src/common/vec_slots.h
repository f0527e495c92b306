// Hooking the keyboard service, and giving it back.
#pragma once

#include <array>
#include <functional>

#include "kit/keyboard.h"

namespace kv {

// Each of the numbered slots remembers the service that its hook displaced. The owner of a hook restores
// its slot before the hook is destroyed.
class VecSlots {
 public:
  static constexpr int kSlots = 20;

  explicit VecSlots(Keyboard& keyboard) : keyboard_(keyboard) {}
  ~VecSlots() { RestoreAllVecs(); }
  VecSlots(const VecSlots&) = delete;
  VecSlots& operator=(const VecSlots&) = delete;

  // Refuses a slot that is taken, or outside 1 to 20.
  [[nodiscard]] bool InstallVec(int slot, KeyboardService& handler);

  // Does nothing for a slot that is free.
  void RestoreVec(int slot);

  // From the last slot to the first.
  void RestoreAllVecs();

  // Lets a hook pass a call on: CallOldVec(slot, &KeyboardService::Status).
  template <class Function>
  auto CallOldVec(int slot, Function function) {
    return std::invoke(function, *previous_.at(slot - 1));
  }

 private:
  static bool IsSlot(int slot) { return slot >= 1 && slot <= kSlots; }

  Keyboard& keyboard_;
  std::array<KeyboardService*, kSlots> previous_{};
};

}  // namespace kv

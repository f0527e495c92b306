/*
 * Each slot keeps the keyboard service its hook displaced, and restoring sets that service again.
 */
#include "common/vec_slots.h"

#include <utility>

namespace kv {

bool VecSlots::InstallVec(int slot, KeyboardService& handler) {
  if (!IsSlot(slot) || previous_[slot - 1] != nullptr) return false;
  previous_[slot - 1] = &keyboard_.Service();
  keyboard_.SetVec(handler);
  return true;
}

void VecSlots::RestoreVec(int slot) {
  if (IsSlot(slot) && previous_[slot - 1] != nullptr)
    keyboard_.SetVec(*std::exchange(previous_[slot - 1], nullptr));
}

void VecSlots::RestoreAllVecs() {
  // Hooks installed in rising slot order must come off in reverse to end at the first service.
  for (int slot = kSlots; slot >= 1; --slot) RestoreVec(slot);
}

}  // namespace kv

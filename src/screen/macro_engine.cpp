#include "screen/macro_engine.h"

#include <algorithm>
#include <utility>

#include "platform/stop.h"

namespace kv {
namespace {

// The count, the keys and the end word, and the name behind its length byte.
std::int64_t MemorySize(const Macro& macro) {
  return 2 * (std::ssize(macro.keys) + 2) + (macro.name.empty() ? 0 : std::ssize(macro.name) + 1);
}

}  // namespace

void MacroEngine::InitMacros() {
  if (InstallMacros()) return;
  console_.WriteLn("Error in InitMacros");
  throw Halt{1};
}

bool MacroEngine::InstallMacros() {
  if (installed_) return true;
  StopMacros();
  ClearMacros();
  return installed_ = vec_slots_.InstallVec(kVecSlot, *this);
}

void MacroEngine::StopMacros() {
  playing_.clear();
  StopRecording();
  if (std::exchange(installed_, false)) vec_slots_.RestoreVec(kVecSlot);
}

int MacroEngine::FindMacro(KeyWord key) const {
  const auto* slot =
      std::ranges::find_if(slots_, [key](const auto& macro) { return macro && macro->key == key; });
  return slot == slots_.end() ? 0 : static_cast<int>(slot - slots_.begin()) + 1;
}

const Macro* MacroEngine::GetMacro(KeyWord key) const {
  const int slot = FindMacro(key);
  return slot == 0 ? nullptr : &*slots_[slot - 1];
}

Definition MacroEngine::DefineMacro(Macro macro) {
  if (macro.keys.empty()) return Definition::Empty;
  const Macro* old = GetMacro(macro.key);
  if (memory_.MaxAvail() + (old ? MemorySize(*old) : 0) < MemorySize(macro)) return Definition::NoMemory;
  return SetMacroSlot(std::move(macro)) ? Definition::Stored : Definition::NoFreeSlot;
}

// A macro without keys frees its key's slot.
bool MacroEngine::SetMacroSlot(Macro macro) {
  const int number = FindMacro(macro.key);
  if (macro.keys.empty()) {
    if (number != 0) slots_[number - 1].reset();
    return number != 0;
  }
  auto* slot = number != 0 ? &slots_[number - 1] : std::find(slots_.begin(), slots_.end(), std::nullopt);
  if (slot == slots_.end()) return false;
  *slot = std::move(macro);
  return true;
}

void MacroEngine::ClearMacros() {
  slots_.fill(std::nullopt);
  recorded_.clear();
}

void MacroEngine::PlayMacro(KeyWord key) {
  if (const Macro* macro = GetMacro(key))
    playing_.assign(macro->keys.begin(), std::ranges::find(macro->keys, kMacroEnd));
}

void MacroEngine::StartRecording() {
  recorded_.clear();
  recording_ = true;
}

std::optional<KeyWord> MacroEngine::Status() {
  return IsPlaying() ? playing_.front() : vec_slots_.CallOldVec(kVecSlot, &KeyboardService::Status);
}

KeyWord MacroEngine::Read() {
  const KeyWord key = IsPlaying() ? TakePlayedKey() : vec_slots_.CallOldVec(kVecSlot, &KeyboardService::Read);
  if (recording_ && std::ssize(recorded_) < kMostRecorded) recorded_.push_back(key);
  return key;
}

KeyWord MacroEngine::TakePlayedKey() {
  const KeyWord key = playing_.front();
  playing_.pop_front();
  if (delay_ > Milliseconds::zero()) console_.Delay(delay_);
  return key;
}

}  // namespace kv

// Keyboard macros: runs of keys that are kept under a key word, and played as if they were typed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fatal_and_memory.h"
#include "common/vec_slots.h"
#include "kit/console.h"
#include "kit/keyboard.h"

namespace kv {

// Stands behind the last key of a macro in a file.
inline constexpr KeyWord kMacroEnd{0xFFFF};

struct Macro {
  KeyWord key;
  std::vector<KeyWord> keys;
  std::string name{};
};

enum class Definition { Stored, NoFreeSlot, NoMemory, Empty };

// Sits under every key read of the program. A macro plays only when asked to: typed keys are never expanded.
class MacroEngine : private KeyboardService {
 public:
  static constexpr int kVecSlot = 12;
  static constexpr int MaxMacros = 260;
  static constexpr int kMostRecorded = 1000;

  using Slots = std::array<std::optional<Macro>, MaxMacros>;

  MacroEngine(VecSlots& vec_slots, Console& console, const FatalAndMemory& memory)
      : vec_slots_(vec_slots), console_(console), memory_(memory) {}
  ~MacroEngine() override { StopMacros(); }
  MacroEngine(const MacroEngine&) = delete;
  MacroEngine& operator=(const MacroEngine&) = delete;

  // Installs the engine, or ends the program with exit code 1.
  void InitMacros();

  // Hooks the keyboard and starts without macros; false when the hook's slot is taken. Once it has worked,
  // it does nothing.
  [[nodiscard]] bool InstallMacros();

  // Stops playing and recording, and gives the keyboard back. The macros stay.
  void StopMacros();

  // The slot, from 1, that holds the key's macro; 0 for none.
  int FindMacro(KeyWord key) const;

  // Null for none. Good until the key's macro is changed.
  const Macro* GetMacro(KeyWord key) const;
  const Slots& AllSlots() const { return slots_; }

  // Unless it is stored, nothing changes.
  [[nodiscard]] Definition DefineMacro(Macro macro);
  // The most that macros may take.
  std::int64_t MaxAvail() const { return memory_.MaxAvail(); }

  // False when the key had no macro.
  bool DeleteMacro(KeyWord key) { return SetMacroSlot({key, {}}); }
  void ClearMacros();

  // Takes the place of whatever is playing. Does nothing for a key without a macro.
  void PlayMacro(KeyWord key);

  // The pause behind each played key.
  void SetMacroDelay(Milliseconds delay) { delay_ = delay; }

  // Keys are recorded as they are read, played ones too, until the buffer is full.
  void StartRecording();
  void StopRecording() { recording_ = false; }
  const std::vector<KeyWord>& RecordBuffer() const { return recorded_; }

 private:
  std::optional<KeyWord> Status() override;
  KeyWord Read() override;

  bool SetMacroSlot(Macro macro);
  bool IsPlaying() const { return !playing_.empty(); }
  KeyWord TakePlayedKey();

  VecSlots& vec_slots_;
  Console& console_;
  const FatalAndMemory& memory_;
  bool installed_ = false;
  Slots slots_;
  std::deque<KeyWord> playing_;
  Milliseconds delay_{0};
  bool recording_ = false;
  std::vector<KeyWord> recorded_;
};

}  // namespace kv

// Recording the keys of a pad box, while the user works the program's ordinary prompts.
#pragma once

#include <string>
#include <string_view>

#include "digitizer/pad_grid.h"
#include "digitizer/pad_handlers.h"
#include "screen/macro_engine.h"
#include "screen/services.h"

namespace kv {

class PadRecorder {
 public:
  // The settings say where the status goes.
  PadRecorder(Services& s, MacroEngine& macros, const PadStart& settings)
      : s_(s), macros_(macros), settings_(settings) {}

  bool Recording() const { return state_ == State::Recording; }
  bool Asking() const { return state_ == State::Asking; }

  // The box that is being recorded or asked about.
  PadBox Box() const { return box_; }

  void Start(PadBox box);

  // Keeps the status on the display, unless a message is in its place.
  void ShowStatus();

  // Ends the recording, and asks whether to save it in the box and in the file.
  void Finish(std::string_view file);

 private:
  enum class State { Idle, Recording, Asking };

  bool AskToSave(bool empty);
  Result<> Save(const std::vector<KeyWord>& keys, std::string_view file);
  std::string StatusText() const { return "Record:  Box: " + box_.Name(); }
  std::string TextAtStatus() const;
  void DrawAtStatus(std::string_view text, TextAttr attribute);

  Services& s_;
  MacroEngine& macros_;
  const PadStart& settings_;
  State state_ = State::Idle;
  PadBox box_;
};

}  // namespace kv

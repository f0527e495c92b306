/*
 * Turns pen presses on the pad into macros and keys. LoadPadMacros reads the macro file and, the
 * first time, starts the hardware; Start then puts this object in front of the keyboard service.
 * From there HandleEvent only notes presses in touches_, and Status passes them to PadBoxTouched,
 * which plays a macro, steers the recorder or answers it. Counting runs beside this: HandleEvent
 * starts it, and Status polls it and types the result.
 */
#include "digitizer/kv_mouse.h"

#include <utility>

#include "screen/macro_file.h"

namespace kv {
namespace {

static_assert(PadBox::kColumns * PadBox::kRows <= MacroEngine::MaxMacros,
              "MaxMacros must be set to the number of boxes");

// The event handler's stack and its trailer. The pad starts only when there is room for them.
constexpr int kHandlerStackSize = 3500 + 6;

// The corner of the pad that serves as the mouse.
bool InDeadZone(PadPoint place, const PadIdentity& pad) {
  constexpr PadPoint kBottomLeft{3008, 1768};
  // Strict on all sides, so x = 3008 still belongs to the boxes. The outer edges are the size the
  // driver reported; while that is 0, nothing lies in the zone.
  return place.x > kBottomLeft.x && place.x < pad.width && place.y > kBottomLeft.y && place.y < pad.height;
}

}  // namespace

Result<> CheckMacroVersion(const MacroEngine& macros, std::string_view file, std::string_view expected,
                           KeyWord key) {
  // A macro file carries its version as the name of the macro on this key.
  const Macro* mark = macros.GetMacro(key);
  if (mark == nullptr) return Failure{Concat(file, " missing version info.")};
  if (mark->name != expected)
    return Failure{Concat("Wrong file ", file, ". Expected ", expected, " but found ", mark->name)};
  return {};
}

KvMouse::KvMouse(Services& s, PadDriver& driver, MacroEngine& macros, Dg& dg)
    : s_(s),
      driver_(driver),
      macros_(macros),
      dg_(dg),
      count_(driver, s.console),
      recorder_(s, macros, start_) {}

KvMouse::~KvMouse() {
  // The handler holds this object, so it is switched off before anything is taken down. The vector
  // is restored before the macros go, because Status plays them.
  driver_.EnableHandler(false);
  driver_.SetMouseHook({});
  if (!hardware_started_) return;
  driver_.Send(PadCommand::Track);
  s_.vec_slots.RestoreVec(kVecSlot);
  macros_.ClearMacros();
  macros_.StopMacros();
}

void KvMouse::InitKvMouse() {
  if (s_.sysdata.GetToggle(Toggle::PadInUse)) dg_.RegisterPad(*this);
}

bool KvMouse::StartPadDriver(const PadStart& start) {
  start_ = start;
  touches_.clear();
  pressed_ = false;
  const Result<> started = Start();
  if (!started && start.report_errors) PadMessage("KvMouse: " + started.Message());
  return working_ = static_cast<bool>(started);
}

Result<> KvMouse::Start() {
  if (working_) return Failure{"Init called twice."};
  if (Result<> loaded = LoadPadMacros(start_.file); !loaded) return loaded;
  if (s_.memory.MaxAvail() < kHandlerStackSize) return Failure{"Unable to allocate stack"};
  if (!driver_.MousePresent()) return Failure{"No mouse found"};
  // Last, so Status is not reached through the slot before macros and hardware are ready.
  if (!s_.vec_slots.InstallVec(kVecSlot, *this)) return Failure{"Unable to install interrupt monitor"};
  return {};
}

Result<> KvMouse::LoadPadMacros(std::string_view file) {
  if (!macros_.InstallMacros()) return Failure{"Unable to InitMacro"};
  pad_file_ = file;
  if (ReadMacroFile(macros_, s_.files, pad_file_, OldMacros::Clear) != 0)
    return Failure{"Unable to read " + pad_file_};
  Result<> loaded = CheckMacroVersion(macros_, pad_file_, kPadVersion, kPadVersionKey);
  // Later loads, such as a change of menu, stop here: once started, the hardware is left running.
  if (!loaded || hardware_started_) return loaded;

  loaded = StartHardware();
  hardware_started_ = static_cast<bool>(loaded);
  driver_.EnableHandler(hardware_started_);
  if (!hardware_started_) macros_.ClearMacros();
  return loaded;
}

Result<> KvMouse::StartHardware() {
  driver_.EnableHandler(false);
  if (!driver_.RegisterHandler([this](const PenEvent& event) { return HandleEvent(event); }))
    return Failure{"Unable to find Tablet driver"};
  driver_.Send(PadCommand::Track);
  if (!driver_.SelectMode()) return Failure{"Mode select failed"};
  if (!driver_.Reset()) return Failure{"DOS Mouse driver not found."};
  return {};
}

// False leaves the event to the mouse.
bool KvMouse::HandleEvent(const PenEvent& event) {
  if (orienting_) return false;
  if (driver_.CountButton()) {
    count_.Start();
    return true;
  }
  if (InDeadZone(event.place, dg_.PadAnswer())) return false;
  // Only the change from up to down counts, so a pen held down over many events presses one box.
  // It beeps even where there is no box.
  if (event.pen_down && !pressed_) {
    PadBeep();
    if (const std::optional<PadBox> box = PadBox::At(event.place)) touches_.push_back(*box);
  }
  pressed_ = event.pen_down;
  return true;
}

std::optional<KeyWord> KvMouse::Status() {
  if (const std::optional<int> count = count_.Poll([this] { PadBeep(); })) {
    for (const char key : Concat(*count, Key::Enter)) s_.keyboard.StuffKey(KeyWord::Of(key));
    EndCount();
  }

  // A press waits until the keys before it have been read, so that its macro cuts no other short.
  const auto next_key = [this] { return s_.vec_slots.CallOldVec(kVecSlot, &KeyboardService::Status); };
  while (!touches_.empty() && !next_key()) {
    const PadBox box = touches_.front();
    touches_.pop_front();
    PadBoxTouched(box);
  }

  const std::optional<KeyWord> key = next_key();
  // An ordinary key ends the count and is still returned; extended keys leave the count running.
  if (count_.Counting() && key && !key->IsExtended()) EndCount();
  recorder_.ShowStatus();
  if (count_.Counting()) count_.ShowBox();
  return key;
}

KeyWord KvMouse::Read() { return s_.vec_slots.CallOldVec(kVecSlot, &KeyboardService::Read); }

void KvMouse::PadBoxTouched(PadBox box) {
  // The exchange disarms the wait, so one touch picks the box to record. The same box ends the
  // recording later, and means yes while the recorder asks.
  if (std::exchange(waiting_for_box_, false))
    recorder_.Start(box);
  else if (recorder_.Recording() && box == recorder_.Box())
    recorder_.Finish(pad_file_);
  else if (recorder_.Asking() && box == recorder_.Box())
    s_.keyboard.StuffKey(KeyWord::Of('Y'));
  else
    macros_.PlayMacro(box.MacroKey());
}

// A pen that is still down does not press the box under it.
void KvMouse::EndCount() {
  count_.End();
  pressed_ = true;
}

void KvMouse::PadBeep() {
  // Either setting at 0 silences the pad; other values do not change the bell.
  if (start_.beep_count != 0 && start_.beep_frequency != 0) s_.console.Bell();
}

}  // namespace kv

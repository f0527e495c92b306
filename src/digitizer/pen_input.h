// What a program holds in order to be worked with the digitizer or the pad.
#pragma once

#include "digitizer/dg.h"
#include "digitizer/kv_mouse.h"
#include "screen/macro_engine.h"
#include "screen/services.h"

namespace kv {

// The modules in start-up order. Nothing is read from a device before `dg.StartDg`.
struct PenInput {
  explicit PenInput(Services& s)
      : macros(s.vec_slots, s.console, s.memory), dg(s), kv_mouse(s, s.machine.pad, macros, dg) {
    macros.InitMacros();
    kv_mouse.InitKvMouse();
  }

  MacroEngine macros;
  Dg dg;
  KvMouse kv_mouse;
};

}  // namespace kv

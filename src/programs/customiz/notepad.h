// The note on the current bid, which F2 pops up over any prompt.
#pragma once

#include <string>

#include "screen/services.h"

namespace kv::customiz {

class NotePad {
 public:
  explicit NotePad(Services& s) : s_(s) {}
  ~NotePad() { s_.keys.SetNotePadHook({}); }
  NotePad(const NotePad&) = delete;
  NotePad& operator=(const NotePad&) = delete;

  // From now on F2 opens it.
  void InitNotePad() {
    s_.keys.SetNotePadHook([this] { PopNotePad(); });
  }

 private:
  void PopNotePad();

  Services& s_;
  std::string search_text_;  // lasts from one opening to the next
};

}  // namespace kv::customiz

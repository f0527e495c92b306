// A framed list from which the user picks one entry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/console.h"

namespace kv {

// What a key means to the list. After any of them but the last two, it is drawn again.
enum class PickKey { Other, Up, Down, First, Last, Select, Cancel };

struct PickList {
  Rectangle window;  // with its frame
  std::string header;
  std::vector<std::string> entries;  // at least one, and no more than the window holds
  TextAttr normal = Attr::Plain;
  TextAttr selected = Attr::Reverse;
};

// Entries count from 0. Gives nothing when the user cancels, and puts the screen back either way.
std::optional<int> Pick(Console& console, const PickList& list, int current,
                        const std::function<PickKey()>& read_key);

}  // namespace kv

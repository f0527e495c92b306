// The questions that the pad asks on the status line.
#pragma once

#include <initializer_list>
#include <string_view>

#include "screen/services.h"

namespace kv {

// Shows the prompt with hot letters and waits for one of the keys. The status line and the cursor are put
// back, since the question may have come in the middle of another prompt.
KeyCode AskOnStatusLine(Services& s, std::string_view prompt, const KeySet& keys);

// Gives the first letter of the choice. Escape is the last choice.
KeyCode AskChoice(Services& s, std::string_view question, std::initializer_list<std::string_view> choices);

}  // namespace kv

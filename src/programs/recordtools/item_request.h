// What ITEMEDIT is asked to find and to do, and the questions that ask it.
#pragma once

#include <optional>
#include <string>

#include "screen/services.h"
#include "takeoff/pipe_size.h"

namespace kv::recordtools {

enum class ItemAction { Change, Print, Zero };

// Codes are three bytes: the characters typed, then zeros.
struct ItemRequest {
  int first_line = 0;
  int last_line = 0;
  std::string code;           // "*" for all
  std::string piping_system;  // "*" for all
  PipeSize start_size = 0;
  PipeSize stop_size = 0;
  bool include_no_size = false;
  ItemAction action = ItemAction::Print;
  std::string new_code;  // for Change
};

// Gives nothing when any question is left with Escape or without an answer.
std::optional<ItemRequest> AskItemRequest(Services& s, int lines_in_take_off);

}  // namespace kv::recordtools

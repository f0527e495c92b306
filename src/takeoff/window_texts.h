// TOWIND.TXT, the texts of the take-off screen's seven windows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/services.h"

namespace kv {

struct WindowBlock {
  int start = 0;  // of its text in the store
  std::array<int, 4> numbers{};
};

struct WindowTexts {
  static constexpr int kStoreSize = 1200;

  // Cuts a text at the store's end. One that would start beyond it is a range-check error.
  void Put(int offset, std::string_view text);

  // Writes the take-off mode into the third block.
  void ModeText(bool pairs);

  std::array<WindowBlock, 7> blocks{};
  std::string WindowText = Blanks(kStoreSize);  // each line is ended by a carriage return
};

// A malformed number is run-time error 106, and a file that ends too early a range-check error.
WindowTexts Window(Services& s);

}  // namespace kv

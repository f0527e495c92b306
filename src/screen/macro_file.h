// Files of keyboard macros.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "screen/macro_engine.h"

namespace kv {

// Reading and writing give 0, an I/O result, or one of these.
namespace MacroFileError {
inline constexpr int ShortWrite = 29;
inline constexpr int ShortRead = 30;
inline constexpr int NoRoom = 254;
inline constexpr int WrongIdentifier = 255;
}  // namespace MacroFileError

enum class OldMacros { Clear, Merge };

// Stops at the first fault, and the macros before it stay. What is no macro file changes nothing, and nor
// does one larger than the macros may take, which gives NoMemory.
[[nodiscard]] int ReadMacroFile(MacroEngine& macros, FileSystem& files, std::string_view path, OldMacros old);

// After a failure the file is as it was.
[[nodiscard]] int WriteMacroFile(const MacroEngine& macros, FileSystem& files, std::string_view path);

// The bytes of a file with the macros of these slots.
std::string MacroFileBytes(const MacroEngine::Slots& slots);

}  // namespace kv

// Changing one key in a file of KEY=VALUE lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "common/whole_file.h"
#include "platform/file_system.h"

namespace kv {

// The form in which lines and keys are compared: upper case, without leading blanks.
std::string UpcaseLine(std::string_view line);

// The integer behind the first "=", or 0.
int KeyLineValue(std::string_view line);

// A line is the key's when it begins with the key, so an exact key is given with its "=". When no line is
// the key's, one is appended; a missing file is created. The file is replaced in one step, and a failure to
// do so is shown in the error box as well as returned. The value tells whether a line was set. A file that
// would take more memory than the largest free block is left as it is, as one that cannot be opened.
// A leading Ctrl-Z stays.
class ConfigLineWriter {
 public:
  enum class Existing { Keep, Replace };

  ConfigLineWriter(FileSystem& files, ErrorReporter& errors, std::int64_t largest_block)
      : files_(files), errors_(errors), largest_block_(largest_block) {}

  // Drops empty lines, so an empty new line removes the key.
  Result<bool> SetKeyLine(std::string_view path, std::string_view key, std::string_view new_line,
                          Existing existing = Existing::Replace);

  // With Keep, only a smaller value is replaced.
  Result<bool> SetKeyNumber(std::string_view path, std::string_view key, int value,
                            Existing existing = Existing::Replace);

 private:
  Result<TextLines> Load(std::string_view path);
  Result<bool> Save(std::string_view path, const TextLines& text, std::string_view new_line, bool changed);

  FileSystem& files_;
  ErrorReporter& errors_;
  std::int64_t largest_block_;
};

}  // namespace kv

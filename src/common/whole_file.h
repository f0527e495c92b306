// Small files that are read whole, changed in memory, and replaced whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace kv {

Io<std::string> ReadWhole(File& file);
Io<std::string> ReadWhole(FileSystem& files, std::string_view path);

// Writes and commits. With a file opened for Replace, that is all or nothing.
Io<> WriteWhole(File& file, std::string_view bytes);
Io<> ReplaceWhole(FileSystem& files, std::string_view path, std::string_view bytes);

// Writes bytes at a position of an existing file, and commits them.
Result<> WriteBuffer(FileSystem& files, std::string_view path, std::int64_t position, std::string_view bytes);

// A text file taken apart for editing. Its lines have their full length, and joining gives back all that
// was not changed, with CR LF line ends.
struct TextLines {
  // A leading Ctrl-Z is not part of the first line: it is the lead, and stays.
  static TextLines Split(std::string_view bytes);
  // The first `lead_size` bytes are not part of the first line, whatever they are.
  static TextLines Split(std::string_view bytes, std::size_t lead_size);

  std::string Join() const;

  std::string lead;
  std::vector<std::string> lines;
  std::string tail;  // the Ctrl-Z that ends the text, and whatever follows it
};

// The size of a text's lead: 1 for a leading Ctrl-Z, else 0.
std::size_t LeadSize(std::string_view bytes);

}  // namespace kv

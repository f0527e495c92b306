// Small files that are read whole, changed in memory, and replaced whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace kv {

// A reader says how much memory a file may take: most often the largest free block. A larger file is not
// read, and gives NoMemory, so that no file however large costs more than that.
Io<std::string> ReadWhole(File& file, std::int64_t most);
Io<std::string> ReadWhole(FileSystem& files, std::string_view path, std::int64_t most);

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

  // As Split, when the lines take no more than `most` bytes of memory, and NoMemory when they would.
  static Io<TextLines> SplitWithin(std::string_view bytes, std::size_t lead_size, std::int64_t most);

  std::string Join() const;

  std::string lead;
  std::vector<std::string> lines;
  std::string tail;  // the Ctrl-Z that ends the text, and whatever follows it
};

// The size of a text's lead: 1 for a leading Ctrl-Z, else 0.
std::size_t LeadSize(std::string_view bytes);

// A text file read whole and taken apart, when its bytes and its lines together take no more than `most`.
// A leading Ctrl-Z is the lead.
Io<TextLines> ReadTextLines(File& file, std::int64_t most);

}  // namespace kv

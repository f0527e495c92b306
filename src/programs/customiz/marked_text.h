// A text file whose first byte its readers skip, taken apart for editing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/whole_file.h"

namespace kv::customiz {

class MarkedText {
 public:
  // NoMemory for a file that would take more than `most` bytes of memory, Bytes() included.
  static Io<MarkedText> Read(FileSystem& files, std::string_view path, std::int64_t most) {
    Io<std::string> bytes = ReadWhole(files, path, most);
    if (!bytes) return bytes.Error();
    // Bytes() takes the text apart once more, and joins the lines.
    Io<TextLines> text = TextLines::SplitWithin(*bytes, 1, most / 2 - std::ssize(*bytes));
    if (!text) return text.Error();
    return MarkedText(*std::move(bytes), *std::move(text));
  }

  std::vector<std::string>& Lines() { return text_.lines; }

  // While no line has changed these are the bytes that were read, whatever their line ends.
  std::string Bytes() const { return text_.lines == Split(read_).lines ? read_ : text_.Join(); }

 private:
  static TextLines Split(std::string_view bytes) { return TextLines::Split(bytes, 1); }

  MarkedText(std::string bytes, TextLines text) : read_(std::move(bytes)), text_(std::move(text)) {}

  std::string read_;
  TextLines text_;
};

}  // namespace kv::customiz

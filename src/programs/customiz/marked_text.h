// A text file whose first byte its readers skip, taken apart for editing.
#pragma once

#include <string>
#include <vector>

#include "common/whole_file.h"

namespace kv::customiz {

class MarkedText {
 public:
  static Io<MarkedText> Read(FileSystem& files, std::string_view path) {
    Io<std::string> bytes = ReadWhole(files, path);
    if (!bytes) return bytes.Error();
    return MarkedText(*std::move(bytes));
  }

  std::vector<std::string>& Lines() { return text_.lines; }

  // While no line has changed these are the bytes that were read, whatever their line ends.
  std::string Bytes() const { return text_.lines == Split(read_).lines ? read_ : text_.Join(); }

 private:
  static TextLines Split(std::string_view bytes) { return TextLines::Split(bytes, 1); }

  explicit MarkedText(std::string bytes) : read_(std::move(bytes)), text_(Split(read_)) {}

  std::string read_;
  TextLines text_;
};

}  // namespace kv::customiz

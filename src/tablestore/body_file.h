// The body file, which holds the cell values of a map's tables as lines of text.
#pragma once

#include <optional>
#include <string>

#include "common/text_reader.h"
#include "tablestore/categories.h"
#include "tablestore/map_file.h"

namespace kv {

class BodyFile {
 public:
  BodyFile(FileSystem& files, const Categories& categories, ErrorReporter& errors)
      : files_(files), categories_(categories), errors_(errors) {}

  // Opens the category's body file for reading, creating it if it is missing. M_OpenMap has been called on
  // the map. A failure has been reported.
  [[nodiscard]] bool M_Open_Body(int ic, const MapHandle& map);

  TextReader& Text() { return text_.value(); }

 private:
  Io<> Open(const std::string& name);
  bool Make_Body(const std::string& name);
  bool WriteHeader(const std::string& name);

  FileSystem& files_;
  const Categories& categories_;
  ErrorReporter& errors_;
  std::optional<TextReader> text_;
};

}  // namespace kv

// TPLATES.TXT, and finding a table's template in it. Each template starts with a heading: "# NAME size".
#pragma once

#include <optional>
#include <string_view>

#include "common/sysdata.h"
#include "common/text_reader.h"
#include "screen/shadow_screen.h"
#include "tablestore/map_records.h"

namespace kv {

inline constexpr std::string_view kTemplateFileName = "TPLATES.TXT";

// A failure has been reported when a call returns.
class TemplateFile {
 public:
  enum class Heading { InPlace, Moved, NotFound };

  TemplateFile(FileSystem& files, Sysdata& sysdata, ShadowScreen& screen, ErrorReporter& errors)
      : files_(files), sysdata_(sysdata), screen_(screen), errors_(errors) {}

  // Opens the file.
  [[nodiscard]] bool Template();

  // Goes to the line behind the heading of the table's template, and brings the record's template position
  // and body size up to date.
  [[nodiscard]] Heading Check_Tplate(mtab_info& mtab);

  TextReader& Text() { return text_.value(); }

 private:
  bool Syntax_Check(mtab_info& mtab);
  bool Tpsearch(mtab_info& mtab);

  FileSystem& files_;
  Sysdata& sysdata_;
  ShadowScreen& screen_;
  ErrorReporter& errors_;
  std::optional<TextReader> text_;
};

}  // namespace kv

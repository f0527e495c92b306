/*
 * Opens the template file and places its reader on the first command of a table's template.
 * Check_Tplate first tries the position stored in the table's record; if the heading there does
 * not fit, Tpsearch looks for it by name, stores the new position and checks again. Template must
 * have succeeded before, because the rest works on the reader it opens.
 */
#include "tablestore/template_file.h"

#include "common/text.h"
#include "tablestore/tmd_error.h"

namespace kv {
namespace {

struct TemplateHeading {
  std::string t_id;
  int data_size;
};

// "# PIPE 40" gives the ID PIPE and the size 40. A line without the leading mark, or without a
// number behind the name, is no heading.
std::optional<TemplateHeading> ParseHeading(std::string line) {
  if (!line.starts_with('#')) return std::nullopt;
  line.erase(0, 1);
  std::string t_id = GetToken(line);
  const std::optional<int> size = GetIntToken(line);
  if (!size) return std::nullopt;
  return TemplateHeading{std::move(t_id), *size};
}

// Passes over the headings of longer names that begin with this one.
std::optional<FoundLine> FindHeading(std::string_view t_id, TextReader& text) {
  const std::string start = Concat("# ", t_id);
  // For PIPE, "# PIPE 40" is taken because a blank follows the name, while "# PIPES 12" is passed
  // over and the search goes on behind it.
  while (std::optional<FoundLine> found = LineSearch(start, text))
    if (found->text == start || found->text[start.size()] == ' ') return found;
  return std::nullopt;
}

}  // namespace

bool TemplateFile::Template() {
  const std::string name = Concat(sysdata_.GetPath("TPLATES"), kTemplateFileName);
  Io<TextReader> opened = TextReader::OpenText(files_, name);
  if (!opened) return TmdError(errors_, "Template: Cannot open ", name, " Ioresult = ", opened.Error());
  text_ = *std::move(opened);
  return true;
}

TemplateFile::Heading TemplateFile::Check_Tplate(mtab_info& mtab) {
  if (Syntax_Check(mtab)) return Heading::InPlace;
  if (Tpsearch(mtab)) return Heading::Moved;
  TmdError(errors_, "Check_Tplate: Error searching for template.");
  return Heading::NotFound;
}

// On success the heading has been read, so the reader stands where the command runner has to
// start. A failed seek also gives false, which sends Check_Tplate on to the search.
bool TemplateFile::Syntax_Check(mtab_info& mtab) {
  if (!Text().Seek(mtab.Get(mtab_info::template_pos)))
    return TmdError(errors_, "Syntax_Check: Error with TextSeek for Template check.");
  const std::optional<TemplateHeading> heading = ParseHeading(ReadTextLine(Text(), errors_));
  if (!heading || heading->t_id != mtab.Get(mtab_info::t_id)) return false;
  // An unknown size is taken from the heading. A known one must agree: a record with 40 against a
  // heading with 44 fails here, and fails again after the search, which ends in NotFound.
  if (mtab.Get(mtab_info::data_size) == mtab_info::kSizeUnknown)
    mtab.Set(mtab_info::data_size, heading->data_size);
  return mtab.Get(mtab_info::data_size) == heading->data_size;
}

bool TemplateFile::Tpsearch(mtab_info& mtab) {
  if (mtab.Get(mtab_info::data_size) != mtab_info::kSizeUnknown) {
    // The cursor is put back so that the dot on the status line does not shift what is written
    // next.
    const Point cursor = screen_.S_WhereXY();
    screen_.S_GotoXY(0, screen_.StatusLine());
    screen_.S_Write('.');
    screen_.S_GotoXY(cursor);
  }
  const std::string t_id = mtab.Get(mtab_info::t_id);
  Text().F_SkipCtrlZ();
  const std::optional<FoundLine> found = FindHeading(t_id, Text());
  if (!found) return TmdError(errors_, "Tpsearch: Couldn't find template ", t_id);
  mtab.Set(mtab_info::template_pos, found->position);
  // The check seeks to the position just stored, which both proves it and leaves the reader behind
  // the heading.
  return Syntax_Check(mtab) ||
         TmdError(errors_, "Tpsearch: Template ", t_id, " failed second syntax check.  Unable to recover.");
}

}  // namespace kv

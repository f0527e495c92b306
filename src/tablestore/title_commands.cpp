/*
 * Carries out the template commands that write title lines. Each handler takes its arguments from
 * the context in the order they stand on the line, refuses those out of range, and places its text
 * on the last title line, so several commands can fill one line until another is added. At least
 * one line must exist, which the ID command sees to.
 */
#include "tablestore/title_commands.h"

namespace kv::tplate {
namespace {

constexpr std::string_view kBadTextNumber = "Bad Integer Error in Procedure DisText";

bool IsColumn(std::optional<int> number) { return number && *number >= 0 && *number < TabLine::kWidth; }

bool AppendToLine(Context& c, int column, std::string_view text) {
  c.table.title_lines.back().Place(column, text);
  return true;
}

bool FailShowingPosition(Context& c, std::string_view message) {
  c.screen.LineMsg(Concat("pos= ", c.tpl.Position()), kDetailRow);
  return c.Fail(message);
}

}  // namespace

bool DisText(Context& c) {
  const std::optional<int> position = c.args.Number();
  if (!IsColumn(position)) return c.Fail(kBadTextNumber);
  // The indent is part of the text: position 5 puts five blanks ahead of the label, starting at
  // column 0.
  return AppendToLine(c, 0, Blanks(*position) + c.LabelText());
}

bool CentredText(Context& c) {
  const std::optional<int> width = c.args.Number();
  if (!width || *width >= TabLine::kWidth) return c.Fail(kBadTextNumber);
  const std::string text = c.LabelText();
  // This also refuses a negative width, which the check above lets through.
  if (*width < Length(text)) return c.Fail("Parser: Center width too small in DisText.");
  // Width 20 and a text of 5 give (20 - 5) / 2 = 7 blanks; the odd blank is left over on the
  // right.
  return AppendToLine(c, 0, Blanks((*width - Length(text)) / 2) + text);
}

bool HorizLn(Context& c) {
  const std::optional<int> position = c.args.Number();
  if (!IsColumn(position)) return FailShowingPosition(c, "Bad_integer Error in Procedure HorizLn (pos)");
  const std::optional<int> length = c.args.Number();
  if (!length || *position + *length >= TabLine::kWidth)
    return FailShowingPosition(c, "Bad_integer in Function HorizLn (len)");
  // A rule of no length succeeds and draws nothing, and its character is not even looked at.
  if (*length <= 0) return true;
  const std::string character = c.args.Word();
  if (character.size() != 1) return FailShowingPosition(c, "Parser HL char wrong length");
  return AppendToLine(c, *position, Repeat(character.front(), *length));
}

bool BlankLine(Context& c) {
  // BL 3 adds three lines, and later text goes on the third. A count of zero or less adds none.
  const std::optional<int> count = c.args.Number();
  if (!count) return c.Fail("Bad integer Error in BlankLine.");
  for (int i = 0; i < *count; ++i) c.table.title_lines.emplace_back();
  return true;
}

}  // namespace kv::tplate

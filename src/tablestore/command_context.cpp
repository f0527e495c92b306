#include "tablestore/command_context.h"

#include "common/paths.h"

namespace kv::tplate {

std::string LabourLabel(std::string text, std::string_view mark) {
  if (mark.empty()) return text;
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
    text.replace(at, mark.size(), " PHC ");
  return text;
}

std::string Context::GetTokenRead() {
  if (args.AtEnd()) {
    Io<std::string> line = tpl.ReadLine();
    if (!line) errors.FatalStop("GetTokenRead: trbl reading " + FNamePart(tpl.F_Title()), line.Error());
    args = Arguments(*std::move(line));
  }
  return args.Word();
}

std::optional<int> Context::NamedSection(std::string_view code, std::string_view bad_length) {
  const std::string name = args.Word();
  const std::optional<int> section = table.FindSection(name);
  if (section) return section;
  if (IsSectionName(name))
    Fail("Parser: Undefined Section name: '", name, "'in ", code, code == "CI" ? "'" : "");
  else if (bad_length.empty())
    Fail("Parser: section name has invalid length in '", code, '\'');
  else
    Fail(bad_length);
  return std::nullopt;
}

}  // namespace kv::tplate

#include "tablestore/column_commands.h"

#include <algorithm>
#include <array>

namespace kv::tplate {
namespace {

constexpr int kNoColumn = -1;  // as a start, it ends the section's columns
constexpr int kMostFrozen = 79;
constexpr int kMostKeywords = 255;
constexpr int kUsualKeyWidth = 8;
constexpr int kWidestKey = 15;
constexpr int kUsualDecimals = 2;

using Declared = Result<ColumnDataType>;

template <class Type>
Declared WithoutParameters(Arguments& /*args*/, Context& /*c*/) {
  return {Type{}};
}

// The keywords are on the template's next lines.
Declared InKey(Arguments& args, Context& c) {
  const std::optional<int> count = args.Number();
  if (!count) return Failure{"Parser: InKey: GetIntToken Error getting num_keys."};
  if (*count < 1 || *count > kMostKeywords)
    return Failure{Concat("Parser: InKey: num_keys out of range - ", *count)};
  const std::optional<int> width = args.NumberOr(kUsualKeyWidth);
  if (!width) return Failure{"Parser: InKey: GetIntToken Error getting key_wide."};
  if (*width < 1 || *width > kWidestKey) return Failure{"Parser: InKey: key wide out of range."};

  std::vector<std::string> keywords(*count);
  for (std::string& keyword : keywords) {
    if (c.tpl.Eof()) return Failure{"Parser: eof error in InKey"};
    keyword = Cut(c.NextLine(), *width);
  }
  return {column::Keyword{*width, std::move(keywords)}};
}

Declared Int_Type(Arguments& args, Context& /*c*/) {
  const std::optional<int> maximum = args.Number();
  if (!maximum) return Failure{"Parser: GetIntToken Error in Int_Type (max)."};
  const std::optional<int> minimum = args.Number();
  if (!minimum) return Failure{"Parser: GetIntToken Error in Int_Type (Min)."};
  return {column::Integer{*maximum, *minimum}};
}

Declared In_Dollar(Arguments& args, Context& /*c*/) {
  const std::optional<int> whole = args.Number();
  if (!whole) return Failure{"Parser: GetIntToken Error in In_Dollar (whole)."};
  const std::optional<int> decimals = args.Number();
  if (!decimals) return Failure{"Parser: GetIntToken Error in In_Dollar."};
  return {column::Dollar{*whole, *decimals}};
}

Declared InTxt(Arguments& args, Context& /*c*/) {
  const std::optional<int> width = args.Number();
  if (!width) return Failure{"Parser, InTxt: GetIntToken Error."};
  return {column::Txt{*width}};
}

Declared InFloat(Arguments& args, Context& /*c*/) {
  const std::optional<int> width = args.Number();
  if (!width) return Failure{"Parser: InFloat Error in field_width"};
  if (args.AtEnd()) return {column::Float{*width, kUsualDecimals}};
  const std::optional<int> decimals = args.Number();
  if (!decimals) return Failure{"Parser: InFloat: error getting num_dec"};
  if (*decimals <= 0 || *decimals >= *width)
    return Failure{Concat("Parser: InFloat: invalid num_dec = ", *decimals)};
  return {column::Float{*width, *decimals}};
}

Declared InTable(Arguments& args, Context& /*c*/) {
  const std::optional<int> argument = args.NumberOr(-1);
  if (!argument) return Failure{"Parser, InTable: GetIntToken Error."};
  return {column::Table{*argument}};
}

struct TypeReader {
  std::string_view word;
  Declared (*read)(Arguments&, Context&);
};

constexpr auto kTypeReaders = std::to_array<TypeReader>({
    {"INACTIVE", WithoutParameters<column::Inactive>},
    {"BOOLEAN", WithoutParameters<column::Boolean>},
    {"KEYWORD", InKey},
    {"INTEGER", Int_Type},
    {"DOLLAR", In_Dollar},
    {"TXT", InTxt},
    {"FRACTION", WithoutParameters<column::Fraction>},
    {"FLOAT", InFloat},
    {"TABLE", InTable},
});

Declared GetDataType(Arguments& args, Context& c) {
  const std::string word = args.Word();
  const auto* reader = std::ranges::find(kTypeReaders, word, &TypeReader::word);
  if (reader == kTypeReaders.end()) return Failure{Concat("Parser: Can't parse ", word, " as data type.")};
  return reader->read(args, c);
}

bool GetCol(Context& c, ColDecl& col) {
  Arguments declaration(c.NextLine());
  col.col_id = Cut(declaration.Word(), LoadedTable::kLongestId);
  Declared type = GetDataType(declaration, c);
  if (!type) return c.Fail(type.Message());
  col.data_type = *std::move(type);
  return true;
}

bool GetFrozen(Context& c, TabSection& section) {
  const std::optional<int> frozen = c.args.Number();
  if (!frozen) return c.Fail("Parser: DC: GetFrozen: error with GetIntToken");
  if (*frozen < 1 || *frozen > kMostFrozen) return c.Fail("Parser: DC: GetFrozen: argument out of range");
  section.frozen = *frozen;
  return true;
}

}  // namespace

bool SetTabs(Context& c) {
  constexpr std::string_view kNoNumber = "Parser:  GetIntToken Error in SetTabs.";
  TabSection section{.name = c.args.Word()};
  if (!IsSectionName(section.name)) return c.Fail("Parser: section name has invalid length in 'ST'");
  if (c.table.FindSection(section.name))
    return c.Fail("Parser: Duplicate section name '", section.name, '\'');
  const std::optional<int> count = c.args.Number();
  if (!count) return c.Fail(kNoNumber);
  if (*count > TabSection::kMostColumns) return c.Fail("Parser: too many start columns in 'ST'");

  while (section.CountCols() < *count) {
    const std::optional<int> start = c.args.Number();
    if (!start) return c.Fail(kNoNumber);
    if (*start < kNoColumn) return c.Fail("Parser: start column in 'ST' is out of range");
    section.cols.push_back({.start = *start});
  }
  section.cols.erase(std::ranges::find(section.cols, kNoColumn, &ColDecl::start), section.cols.end());
  c.table.sections.push_back(std::move(section));
  return true;
}

bool DefineColumns(Context& c) {
  const std::optional<int> named =
      c.NamedSection("DC", "Parser: Section Name illegal length in DefineColumns");
  if (!named) return false;
  TabSection& section = c.table.sections[*named];
  for (int k = 1; k <= section.CountCols(); ++k) {
    if (GetCol(c, section.cols[k - 1])) continue;
    c.Fail("Parser:  GetCol Error in DefineColumns.");
    return c.Fail("DefineColumns: while defining col ", k, " for section ", section.name);
  }
  return c.args.AtEnd() || GetFrozen(c, section);
}

}  // namespace kv::tplate

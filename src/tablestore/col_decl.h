// A declared column of a table: where it starts, and what kind of value it holds.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/error_reporter.h"

namespace kv {

// The length of a number's decimal text, at most 5.
int IntWidth(int number);

// The data types, each with its parameters and the width that it takes in a row.
namespace column {

struct Inactive {
  static int Width() { return 0; }
};
struct Boolean {
  static int Width() { return 3; }
};
struct Keyword {
  int Width() const { return key_wide; }
  int key_wide;
  std::vector<std::string> keywords;
};
struct Integer {
  int Width() const { return IntWidth(maximum); }
  int maximum;
  int minimum;
};
struct Dollar {
  int Width() const { return whole + 1 + decimals; }
  int whole;
  int decimals;
};
struct Txt {
  int Width() const { return width; }
  int width;
};
struct Fraction {
  static int Width() { return 5; }
};
struct Float {
  int Width() const { return field_width; }
  int field_width;
  int num_dec;
};
struct Table {
  static int Width() { return 7; }
  int argument;  // -1 for none
};

}  // namespace column

using ColumnDataType =
    std::variant<column::Inactive, column::Boolean, column::Keyword, column::Integer, column::Dollar,
                 column::Txt, column::Fraction, column::Float, column::Table>;

struct ColDecl {
  static constexpr std::string_view kNoId = "~~NOID";

  bool IsInactive() const { return std::holds_alternative<column::Inactive>(data_type); }

  int start = 0;  // in the row's text
  std::string col_id{kNoId};
  ColumnDataType data_type{};
};

// An inactive column has no width, and asking for it is reported.
int GetWidth(const ColDecl& col, ErrorReporter& errors);

}  // namespace kv

// The ways in which FILEEXAM takes a field's new value.
#pragma once

#include <span>
#include <variant>

#include "programs/recordtools/exam_record.h"
#include "programs/recordtools/exam_screen.h"

namespace kv::recordtools {

// With nothing typed, these keep the field's value.
struct LeftText {
  CharsField field;
};
struct RightText {
  CharsField field;
};
struct PaddedText {
  StringField field;
  int width;
};
struct Number {
  Int16 field;
  int width = 5;
  Limits limits{-32767, 32767};
};
struct NumberAtCursor {
  Int16 field;
};
struct WipNumber {
  int Wip::*value;
};
struct AccessDate {
  Number month, day, year;
};

// With nothing typed, this empties the field.
struct Text {
  StringField field;
  int width;
  FieldOptions options = kExamOptions;
};

// These take one key.
struct YesNo {
  Bool field;
};
struct TwoKeys {
  Bool field;
  KeyCode on;
  KeyCode off;
  FieldOptions options;
};
struct Digit {
  Byte field;
  KeyCode highest;
};
struct Letter {
  Char field;
};
struct ChangeStatus {};

// A key of an editor, and the field that it changes.
struct FieldKey {
  KeyCode key;
  std::variant<LeftText, RightText, PaddedText, Number, NumberAtCursor, WipNumber, AccessDate, Text, YesNo,
               TwoKeys, Digit, Letter, ChangeStatus>
      entry;
};

KeySet KeysOf(std::span<const FieldKey> fields);

// A record that is open for revision.
struct Revision {
  // Takes the new value of the key's field, if it has one. Texts and numbers are typed at the column.
  void Enter(std::span<const FieldKey> fields, KeyCode key, int column);

  void Show() { screen.ListLines(lines(number, record, wip)); }

  ExamScreen& screen;
  Wip& wip;
  Lines (*lines)(int number, const ExamRecord&, const Wip&);
  int number;
  ExamRecord record;
};

}  // namespace kv::recordtools

#include "screen/fields.h"

#include <algorithm>
#include <cmath>

#include "common/conv_unit.h"

namespace kv {
namespace {

constexpr int kLongestNumber = 10;
constexpr double kLargestInteger = 32767;
constexpr int kLastColumn = ShadowScreen::kColumns - 1;

enum class Align { Left, Right };

Align TextAlign(FieldOptions options) { return options.Has(Option::Realign) ? Align::Right : Align::Left; }
Align NumberAlign(FieldOptions options) { return options.Has(Option::Realign) ? Align::Left : Align::Right; }
char FieldFill(FieldOptions options) { return options.Has(Option::BlankFill) ? ' ' : '_'; }

KeySet NumKeys(NumberFormat format) { return {DigitKeys, format.whole ? "-" : "-."}; }

// The keys that end any field.
KeySet EndKeys(const KeySet& terminators, FieldOptions options) {
  return options.Has(Option::Backslash) ? KeySet{terminators, Key::Enter}
                                        : KeySet{terminators, Key::Enter, Key::Skip};
}

KeySet TextKeys(const KeySet& allowed, FieldOptions options) {
  return options.Has(Option::Backslash) ? KeySet{allowed, Key::Skip} : allowed;
}

// One field while it is being edited: its place, what it showed before, and what has been typed.
class Field {
 public:
  Field(ShadowScreen& screen, KeyInput& keys, Point place, int width, Align align, char fill,
        FieldOptions options, const KeySet& ends)
      : screen_(screen),
        keys_(keys),
        place_(place),
        width_(width),
        align_(align),
        fill_(fill),
        options_(options),
        ends_(ends),
        old_text_(screen.TextAt(place, width)) {}

  const std::string& Typed() const { return typed_; }
  const std::string& OldText() const { return old_text_; }
  bool IsFull() const { return Length(typed_) >= width_; }

  // Fields echo for themselves. Delete and Insert, which come as S and R, may end a field but never stand
  // for a character of its text.
  KeyCode ReadKey(const KeySet& allowed) {
    return keys_.GetCommandKey(allowed, ends_, options_ - Option::Echo);
  }
  bool IsCharacter(KeyCode key, const KeySet& characters) const {
    return characters.Has(key) && !keys_.ExtendedKey();
  }

  // Reads the key that starts an entry or ends the field. While the field shows a value, the clear key is
  // allowed too: it wipes the field and clears `holds_value`.
  KeyCode ReadFirstKey(const KeySet& allowed, bool& holds_value) {
    typed_.clear();
    MoveToEntry();
    const KeyCode key = ReadKey(holds_value ? KeySet{allowed, Key::Clear} : allowed);
    if (key != Key::Clear) return key;
    holds_value = false;
    FillField(0, fill_);
    return ReadKey(allowed);
  }

  // Makes way for an entry, unless the user is copying the old text.
  void BeginEntry() {
    if (!keys_.CopyKeyUsed()) FillField(1, fill_);
    MoveToEntry();
  }

  // Takes over a first character that the caller has already shown.
  void Adopt(char character) { typed_ = character; }

  void Append(char character) {
    typed_ += character;
    if (!options_.Has(Option::Echo)) return;
    if (align_ == Align::Right) return Show(typed_);
    screen_.S_GotoXY(place_.x + Length(typed_) - 1, place_.y);
    screen_.S_WriteChar(character);
  }

  // Takes back characters from the end.
  void Erase(int count) {
    count = std::min(count, Length(typed_));
    typed_.resize(typed_.size() - count);
    if (!options_.Has(Option::Echo)) return;
    if (align_ == Align::Right) return Show(Repeat(fill_, count) + typed_);
    WriteAt(place_.x + Length(typed_), Repeat(fill_, count));
    MoveToEntry();
  }

  // Obeys Backspace and the clear key. False for Backspace with nothing to erase, which leaves the field.
  bool Edit(KeyCode key) {
    if (key == Key::Backspace && typed_.empty()) return false;
    if (key == Key::Backspace) Erase(1);
    if (key == Key::Clear) Erase(Length(typed_));
    return true;
  }

  // Whether an end key may end the field now.
  bool MayEndOn(KeyCode key, bool holds_value) const {
    return !options_.Has(Option::Required) || !typed_.empty() || holds_value || key == Key::Skip;
  }

  // Leaves the entry without its fill, or else the old text, if that is still the field's value.
  void Finish(bool keep_old_text) {
    if (!FieldDiffers()) return;
    if (!typed_.empty() || !keep_old_text) return FillField(Length(typed_), ' ');
    WriteAt(place_.x, old_text_);
    MoveToEntry();
  }

 private:
  bool FieldDiffers() const { return screen_.TextAt(place_, width_) != old_text_; }

  // Fills all but the `count` cells that the entry takes.
  void FillField(int count, char fill) {
    if (count >= width_) return;
    WriteAt(align_ == Align::Left ? place_.x + count : place_.x, Repeat(fill, width_ - count));
    MoveToEntry();
  }

  void MoveToEntry() {
    screen_.S_GotoXY(place_.x + (align_ == Align::Left ? Length(typed_) : width_), place_.y);
  }

  // Writes a text so that it ends at the field's right end.
  void Show(std::string_view text) { WriteAt(place_.x + width_ - Length(text), text); }

  // Character by character, so that a "(" is never taken for the mark of a hot letter.
  void WriteAt(int column, std::string_view text) {
    screen_.S_GotoXY(column, place_.y);
    for (const char character : text) screen_.S_Write(character);
  }

  ShadowScreen& screen_;
  KeyInput& keys_;
  Point place_;
  int width_;
  Align align_;
  char fill_;
  FieldOptions options_;
  KeySet ends_;
  std::string old_text_;
  std::string typed_;
};

// Reads the rest of a text whose first character has been taken.
void EditText(Field& field, const KeySet& characters, const KeySet& ends, bool may_be_empty) {
  while (true) {
    const KeySet editing = field.Typed().empty() ? NoKeys : KeySet{Key::Backspace, Key::Clear};
    const KeyCode key = field.ReadKey({field.IsFull() ? NoKeys : characters, ends, editing});
    if (field.IsCharacter(key, characters) && !field.IsFull()) field.Append(key);
    if (!field.Edit(key)) return;
    if (ends.Has(key) && key != Key::Backspace && field.MayEndOn(key, may_be_empty)) return;
  }
}

// The keys that may follow what has been typed of a number.
KeySet NextNumberKeys(const Field& field, NumberFormat format, const KeySet& ends) {
  const std::string& typed = field.Typed();
  if (typed.empty()) return {NumKeys(format), ends};
  const KeySet closing{ends - Key::Skip, Key::Backspace, Key::Clear};
  const std::size_t point = typed.find('.');
  const bool has_point = point != std::string::npos;
  if (field.IsFull() || (has_point && Length(typed.substr(point + 1)) >= format.decimals)) return closing;
  return has_point ? KeySet{closing, DigitKeys} : KeySet{closing, DigitKeys, '.'};
}

std::optional<double> NumberOf(std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  return Find(typed).value;
}

// Reads a number, starting with a key that has already been read.
void EditNumber(Field& field, KeyCode key, NumberFormat format, const KeySet& ends, bool may_be_empty) {
  while (true) {
    if (NumKeys(format).Has(key) && Length(field.Typed()) < kLongestNumber) field.Append(key);
    if (!field.Edit(key)) return;
    key = field.ReadKey(NextNumberKeys(field, format, ends));
    const bool complete = field.Typed().empty() || std::ranges::any_of(field.Typed(), IsDigit);
    if (ends.Has(key) && key != Key::Backspace && complete && field.MayEndOn(key, may_be_empty)) return;
  }
}

// What is wrong with a value, or nothing.
std::string LimitFault(double value, Limits limits) {
  const auto fault = [](std::string_view which, double limit) {
    return Concat(which, RealStr(limit, 2), "; re-enter please. ");
  };
  if (limits.lower == 0 && limits.upper == 0) return {};
  if (value < limits.lower) return fault("Lower limit is ", limits.lower);
  if (value > limits.upper) return fault("Upper limit is ", limits.upper);
  return {};
}

std::optional<int> ToInteger(std::optional<double> value) {
  if (!value) return std::nullopt;
  return static_cast<int>(std::lround(std::clamp(*value, -kLargestInteger, kLargestInteger)));
}

// A field that grows from the right needs a column behind it for the cursor.
int FittedWidth(Point place, int width, Align align) {
  return std::max(std::min(width, (align == Align::Left ? ShadowScreen::kColumns : kLastColumn) - place.x),
                  1);
}

}  // namespace

std::string Fields::GetLineAt(Point place, int width, const KeySet& allowed, const KeySet& terminators,
                              FieldOptions options) {
  const Align align = TextAlign(options);
  const KeySet characters = TextKeys(allowed, options);
  const KeySet ends = EndKeys(terminators, options);
  Field field(screen_, keys_, place, FittedWidth(place, width, align), align, FieldFill(options), options,
              ends);
  bool holds_value = field.OldText().find_first_not_of(FieldFill(options)) != std::string::npos;
  while (true) {
    const KeyCode key = field.ReadFirstKey({characters, ends}, holds_value);
    if (field.IsCharacter(key, characters)) {
      field.BeginEntry();
      field.Append(key);
      EditText(field, characters, ends, true);
    }
    if (field.MayEndOn(keys_.LastKey(), holds_value)) break;
    keys_.FieldError(kEntryRequired);
  }
  field.Finish(holds_value);
  return entry_ = field.Typed();
}

std::string Fields::GetLine(int width, const KeySet& allowed, const KeySet& terminators,
                            FieldOptions options) {
  const Align align = TextAlign(options);
  const bool reads_first_key = options.Has(Option::ReadFirstKey);
  Point place = screen_.S_WhereXY();
  if (!reads_first_key) place.x = std::max(place.x - (align == Align::Left ? 1 : width), 0);
  const KeySet ends = EndKeys(terminators, options);
  Field field(screen_, keys_, place, width, align, ' ', options, ends);

  if (reads_first_key) {
    const KeySet writable = TextKeys(WritableKeys, options);
    bool holds_value = false;
    const KeyCode key = field.ReadFirstKey({writable, ends}, holds_value);
    if (!field.IsCharacter(key, writable)) return entry_ = "";
    field.Append(key);
  } else if (align == Align::Left) {
    field.Adopt(keys_.LastKey());
  } else {
    field.Append(keys_.LastKey());
  }
  EditText(field, TextKeys(allowed, options), ends, false);
  return entry_ = field.Typed();
}

std::optional<double> Fields::GetReal(Point place, int width, NumberFormat format, Limits limits,
                                      const KeySet& terminators, FieldOptions options) {
  const Align align = NumberAlign(options);
  width = std::min(FittedWidth(place, width, align), kLongestNumber);
  const KeySet ends = EndKeys(terminators, options);
  Field field(screen_, keys_, place, width, align, FieldFill(options), options, ends);
  bool holds_value = std::ranges::any_of(field.OldText(), IsDigit);
  while (true) {
    const KeyCode key = field.ReadFirstKey({NumKeys(format), ends}, holds_value);
    if (NumKeys(format).Has(key)) {
      field.BeginEntry();
      EditNumber(field, key, format, ends, true);
    }
    std::string fault;
    if (const std::optional<double> value = NumberOf(field.Typed())) fault = LimitFault(*value, limits);
    if (!field.MayEndOn(keys_.LastKey(), holds_value)) fault = kEntryRequired;
    if (fault.empty()) break;
    keys_.FieldError(fault);
  }
  field.Finish(true);
  entry_ = field.Typed();
  if (entry_.empty() && holds_value) return ParseReal(field.OldText()).value_or(0);
  return NumberOf(entry_);
}

std::optional<int> Fields::GetInteger(Point place, int width, Limits limits, const KeySet& terminators,
                                      FieldOptions options) {
  return ToInteger(GetReal(place, width, {}, limits, terminators, options));
}

std::optional<double> Fields::GetNumStr(int width, NumberFormat format, const KeySet& terminators,
                                        FieldOptions options) {
  const Align align = NumberAlign(options);
  Point place = screen_.S_WhereXY();
  if (align == Align::Right) place.x = std::max(place.x - width, 0);
  const KeySet ends = EndKeys(terminators, options);
  Field field(screen_, keys_, place, width, align, ' ', options, ends);

  const bool reads_first_key = options.Has(Option::ReadFirstKey);
  const KeyCode key =
      reads_first_key ? field.ReadKey(KeySet{WritableKeys, ends} - Key::Backspace) : keys_.LastKey();
  if (!reads_first_key || NumKeys(format).Has(key)) EditNumber(field, key, format, ends, false);
  entry_ = field.Typed();
  return NumberOf(entry_);
}

std::optional<int> Fields::GetIntAtCursor(int width, const KeySet& terminators, FieldOptions options) {
  return ToInteger(GetNumStr(width, {}, terminators, options));
}

}  // namespace kv

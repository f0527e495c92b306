/*
 * Asks for a field's new value in the way its table entry prescribes and stores it in the record
 * being revised. Revision::Enter finds the entry for the key and visits it with an Entering, whose
 * overload for that entry type does the asking and storing. Changes are made in place through
 * references, so they show at the next Show.
 */
#include "programs/recordtools/exam_entries.h"

#include <algorithm>

namespace kv::recordtools {
namespace {

// Made for a single visit, as column_ moves during a date. A type added to FieldKey's variant
// needs an overload here, or std::visit does not compile.
class Entering {
 public:
  Entering(Revision& revision, int column)
      : screen_(revision.screen), record_(revision.record), wip_(revision.wip), column_(column) {}

  void operator()(const LeftText& entry) {
    if (const std::string text = AskText(entry.field.size); !text.empty()) record_.Set(entry.field, text);
  }

  // Fills up on the left to the whole field, so "6" in a field of 4 is stored as three blanks and
  // the 6.
  void operator()(const RightText& entry) {
    if (const std::string text = AskText(entry.field.size); !text.empty())
      record_.Set(entry.field, PadLeft(text, entry.field.size));
  }

  void operator()(const PaddedText& entry) {
    if (const std::string text = AskText(entry.width); !text.empty())
      record_.Set(entry.field, PadRight(text, entry.width));
  }

  // Stores without a test for empty text, and so is the way to clear a field.
  void operator()(const Text& entry) { record_.Set(entry.field, AskText(entry.width, entry.options)); }

  void operator()(const Number& entry) {
    if (const auto number = screen_.AskNumber(column_, entry.width, entry.limits))
      record_.Set(entry.field, *number);
  }

  void operator()(const NumberAtCursor& entry) {
    if (const auto number = screen_.AskNumberAtCursor(Key::Enter, Option::Echo | Option::Beep))
      record_.Set(entry.field, *number);
  }

  void operator()(const WipNumber& entry) {
    // Borrows the default width of 5 and the default limits of Number, as a WipNumber has none of
    // its own.
    constexpr Number kAny{};
    if (const auto number = screen_.AskNumber(column_, kAny.width, kAny.limits)) wip_.*entry.value = *number;
  }

  void operator()(const AccessDate& entry) {
    (*this)(entry.month);
    for (const Number& part : {entry.day, entry.year}) {
      screen_.List("/");
      // Moves on by the two digits and the slash: from column 40, the day is asked for at 43 and
      // the year at 46.
      column_ += Length("mm/");
      (*this)(part);
    }
  }

  void operator()(const YesNo& entry) { record_.Set(entry.field, screen_.AskFlag()); }

  void operator()(const TwoKeys& entry) {
    // The key set has just two members, so a key other than entry.on is entry.off and stores
    // false.
    record_.Set(entry.field, screen_.AskKey({entry.on, entry.off}, entry.options) == entry.on);
  }

  void operator()(const Digit& entry) {
    // The range keeps the difference between 0 and the highest digit: the key '2' stores 2.
    record_.Set(entry.field, screen_.AskKey(KeySet::Range('0', entry.highest), Option::Beep) - '0');
  }

  void operator()(const Letter& entry) { record_.Set(entry.field, screen_.AskKey({WritableKeys, '\\'})); }

  void operator()(const ChangeStatus& /*entry*/) {
    // A key's position is the status it stores: Z gives 0, E gives 1, F gives 2. Reordering the
    // letters would change what is stored.
    constexpr std::string_view kKeysByStatus = "ZEF";
    screen_.SayLine();
    screen_.Say("Change status of record: empty,full,Zero,cr ");
    const KeyCode key = screen_.AskKey({kKeysByStatus, Key::Enter}, EchoUpperBeep);
    if (key != Key::Enter) record_.Set(BidDirRec::status, static_cast<int>(kKeysByStatus.find(key)));
  }

 private:
  std::string AskText(int width, FieldOptions options = kExamOptions) {
    return screen_.AskText(column_, width, WritableKeys, options);
  }

  ExamScreen& screen_;
  ExamRecord& record_;
  Wip& wip_;
  int column_;
};

}  // namespace

KeySet KeysOf(std::span<const FieldKey> fields) {
  KeySet keys;
  for (const FieldKey& field : fields) keys = {keys, field.key};
  return keys;
}

void Revision::Enter(std::span<const FieldKey> fields, KeyCode key, int column) {
  // The first entry with the key wins, so a key given twice in a table would hide its second
  // field.
  const auto field = std::ranges::find(fields, key, &FieldKey::key);
  if (field != fields.end()) std::visit(Entering(*this, column), field->entry);
}

}  // namespace kv::recordtools

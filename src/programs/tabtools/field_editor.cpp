/*
 * Changes one field of a map record, chosen by a letter. EditTableField finds the letter in a
 * table, and the kind of field stored there picks the EditField overload that asks for the value
 * and sets it. What some letters stand for depends on whether the record is a set head.
 */
#include "programs/tabtools/field_editor.h"

#include <array>
#include <variant>

namespace kv::tabtools {
namespace {

enum class Applies { Always, ToSetHead, ToTable };

// A type of its own, so that std::visit reaches the overload with the range check.
struct CategoryField : Byte {};

struct EditableField {
  KeyCode key;
  Applies applies;
  std::variant<StringField, Int16, Int32, Bool, CategoryField> field;
};

constexpr auto kEditableFields = std::to_array<EditableField>({
    {'A', Applies::Always, mtab_info::id},
    {'B', Applies::Always, mtab_info::title},
    {'C', Applies::Always, mtab_info::next_rec},
    {'D', Applies::Always, mtab_info::dg},
    {'E', Applies::Always, mtab_info::update},
    {'F', Applies::Always, mtab_info::set_num},
    {'G', Applies::Always, CategoryField{mtab_info::itm_c}},
    {'H', Applies::Always, mtab_info::protect},
    {'I', Applies::Always, mtab_info::element},
    {'J', Applies::Always, mtab_info::empty},
    {'K', Applies::Always, mtab_info::set_head},
    {'L', Applies::ToSetHead, mtab_info::num_els},
    {'M', Applies::ToSetHead, mtab_info::first},
    {'L', Applies::ToTable, mtab_info::t_id},
    {'M', Applies::ToTable, mtab_info::data_size},
    {'N', Applies::ToTable, mtab_info::template_pos},
    {'P', Applies::ToTable, mtab_info::file_pos},
});

void EditField(DebugConsole& input, MapRecord& record, StringField field) {
  record.Set(field, input.ReadText());
}

void EditField(DebugConsole& input, MapRecord& record, Bool field) { record.Set(field, input.ReadBool()); }

// A number outside 0 to kMostCategories - 1 leaves the record as it was.
void EditField(DebugConsole& input, MapRecord& record, CategoryField field) {
  if (const std::int64_t ic = input.ReadIntLine(); ic >= 0 && ic < kMostCategories) record.Set(field, ic);
}

}  // namespace

void EditTableField(DebugConsole& input, MapRecord& record, KeyCode key) {
  // L sets num_els in a set head and t_id in a table. Once K has changed set_head, the next L
  // follows the new kind. A letter with no fitting entry, such as N in a set head, does nothing.
  const Applies variant = record.Get(mtab_info::set_head) ? Applies::ToSetHead : Applies::ToTable;
  for (const EditableField& editable : kEditableFields)
    if (editable.key == key && (editable.applies == Applies::Always || editable.applies == variant))
      std::visit([&](auto field) { EditField(input, record, field); }, editable.field);
}

}  // namespace kv::tabtools

// Typing a new value into one field of a map record. A number that does not fit leaves its field as it was.
#pragma once

#include "programs/tabtools/debug_console.h"
#include "tablestore/map_records.h"

namespace kv::tabtools {

// The field is the one that the record's display marks with the key. Nothing is read if there is none.
void EditTableField(DebugConsole& input, MapRecord& record, KeyCode key);

template <class Stored>
void EditField(DebugConsole& input, MapRecord& record, IntegerField<Stored> field) {
  if (const std::int64_t value = input.ReadIntLine(); field.Fits(value)) record.Set(field, value);
}

}  // namespace kv::tabtools

// The template commands that make a section and declare its columns.
#pragma once

#include "tablestore/command_context.h"

namespace kv::tplate {

bool SetTabs(Context& c);        // ST section count start...
bool DefineColumns(Context& c);  // DC section [frozen], then a line for each column: ID TYPE parameter...

}  // namespace kv::tplate

// The template commands that make the rows, give each its section, and fill them from the body.
#pragma once

#include "tablestore/command_context.h"

namespace kv::tplate {

bool Rows(Context& c);       // RL count label-width, then a line with each row's label
bool Associate(Context& c);  // AT section row..., where "3 - 6" stands for 3 4 5 6
bool GetTable(Context& c);   // GT width

}  // namespace kv::tplate

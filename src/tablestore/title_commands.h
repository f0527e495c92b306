// The template commands that draw the title lines above a table.
#pragma once

#include "tablestore/command_context.h"

namespace kv::tplate {

bool DisText(Context& c);      // TN position text
bool CentredText(Context& c);  // TC width text
bool HorizLn(Context& c);      // HL position length character
bool BlankLine(Context& c);    // BL count

// A command that goes on to a new title line.
template <bool (*Command)(Context&)>
bool ThenNewLine(Context& c) {
  if (!Command(c)) return false;
  c.table.title_lines.emplace_back();
  return true;
}

}  // namespace kv::tplate

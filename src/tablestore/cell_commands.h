// The template commands that name cells, protect them, and write fixed texts into rows.
#pragma once

#include "tablestore/command_context.h"

namespace kv::tplate {

// The IDs go on over as many lines as they need.
bool ColIds(Context& c);  // CI section id...
bool RowIds(Context& c);  // RI id...

bool Protectrow(Context& c);     // PR row
bool ProtectSpot(Context& c);    // PS row column
bool ProtectColumn(Context& c);  // PY section column first-row last-row

// An "@" in these texts stands for a blank.
bool PutProtectedText(Context& c);    // PX row position text
bool PutCentredText(Context& c);      // PC row text
bool PutUnprotectedText(Context& c);  // PU row position text

bool TwoPartText(Context& c);  // TT L|R row start end
bool TI(Context& c);           // TI ROW|COL category...

}  // namespace kv::tplate

// FILEEXAM's editors. They change the record in memory, and return when it is to be written back.
#pragma once

#include "programs/recordtools/exam_entries.h"

namespace kv::recordtools {

// Any number of changes, until Enter.
void EditItm(Revision& revision);
void EditSys(Revision& revision);
void EditMsc(Revision& revision);
void EditMul(Revision& revision);

// One change.
void EditBidDir(Revision& revision);

}  // namespace kv::recordtools

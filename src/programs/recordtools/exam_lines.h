// FILEEXAM's column headings, and the lines that show a record under them. The capital letter in a column's
// name is the key that edits it.
#pragma once

#include "programs/recordtools/exam_record.h"
#include "programs/recordtools/exam_screen.h"

namespace kv::recordtools {

Lines ItmHeading(const Wip& wip);
Lines SysHeading(const Wip& wip);
Lines MscHeading(const Wip& wip);
Lines MulHeading(const Wip& wip);
Lines BidDirHeading(const Wip& wip);

Lines ItmLine(int number, const ExamRecord& record, const Wip& wip);
Lines SysLine(int number, const ExamRecord& record, const Wip& wip);
Lines MscLine(int number, const ExamRecord& record, const Wip& wip);
Lines MulLine(int number, const ExamRecord& record, const Wip& wip);
Lines BidDirLine(int number, const ExamRecord& record, const Wip& wip);

}  // namespace kv::recordtools

/*
 * Fills a new system record with its starting values in memory, and joins the record's bid fields
 * into file names; storing the record is left to the caller.
 */
#include "common/sys_info.h"

#include "kit/strings.h"

namespace kv {

SysInfoRec SysInfoRec::New() {
  SysInfoRec record;
  record.Set(SysRecVers, 101);
  record.Set(CompanyName, "UNKNOWN");
  record.Set(ProjName, "Contractor's Standards");
  record.Set(MenX, 600);
  record.Set(MenY, 60);
  record.Set(Reserved, 1);
  for (const int toggle : {10, 11, 40, 41, 47}) record.Set(Toggles[toggle], true);
  return record;
}

std::string SysInfoRec::BidFile(std::string_view prefix, std::string_view extension) const {
  return Concat(Get(CurWrkVol), prefix, Get(BidStr), extension);
}

}  // namespace kv

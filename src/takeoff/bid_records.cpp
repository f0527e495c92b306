/*
 * Builds record 0 of an empty take-off file, with a count of 1 because the header counts itself.
 */
#include "takeoff/bid_records.h"

namespace kv {

ItmHeader ItmHeader::New(bool metric) {
  ItmHeader header;
  // Goes first, as this field spans bytes 0 to 22 and overlaps Units at 4 and Version at 8.
  header.Set(Chars<Count.offset>{0}, kFormatMark);
  if (metric) header.Set(Units, kMetric);
  header.Set(Version, kVersion);
  header.Set(Count, 1);
  return header;
}

SysHeader SysHeader::New() {
  SysHeader header;
  header.Set(Chars<SysDataRec::estimator.offset>{0}, kFormatMark);
  header.Set(Version, kVersion);
  header.Set(SysDataRec::AltNo, "");
  header.Set(Count, 1);
  return header;
}

MiscHeader MiscHeader::New() {
  MiscHeader header;
  header.Set(m_Vers, kVersion);
  header.Set(m_nel, 1);
  return header;
}

MulHeader MulHeader::New() {
  MulHeader header;
  header.Set(Count, 1);
  return header;
}

}  // namespace kv

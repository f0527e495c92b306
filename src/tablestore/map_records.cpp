/*
 * Fills in the fixed fields that a new map and a new body file begin with.
 */
#include "tablestore/map_records.h"

namespace kv {

ReservedRecs ReservedRecs::New(int product_code) {
  ReservedRecs fresh;
  fresh.header.Set(MapHeader::b_sex, MapHeader::kByteOrder);
  fresh.header.Set(MapHeader::mr_size, MapRecord::kSize);
  fresh.header.Set(MapHeader::mti_size, mtab_info::kUsedSize);
  // The number of the last record, not a count: 1, as records 0 and 1 are there.
  fresh.header.Set(MapHeader::Num_recs, MapControl::kNumber);
  fresh.control.Set(MapControl::Major, MapControl::kMajor);
  fresh.control.Set(MapControl::ProductCode, product_code);
  return fresh;
}

BodyHeader BodyHeader::New() {
  BodyHeader header;
  header.Set(Mark, 1);
  header.Set(Flags[1], 1);
  header.Set(Flags[2], 1);
  return header;
}

}  // namespace kv

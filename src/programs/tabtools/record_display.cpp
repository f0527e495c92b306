/*
 * Turns a record into lines of text and does no input or output itself. RecordLines picks the
 * layout: records 0 and 1 get a heading and a table with one number per category, any other number
 * gets lettered fields. Among those, the set_head flag decides which of two groups of fields is
 * shown.
 */
#include "programs/tabtools/record_display.h"

#include "kit/strings.h"

namespace kv::tabtools {
namespace {

using Lines = std::vector<std::string>;
using PerCategory = Array<Int16, 0, kMostCategories - 1>;

// With 64 categories this makes four columns, starting at 0, 17, 34 and 51. Category 63 falls in
// row 12, so rows 13 to 16 have three entries. With the heading, a table takes 18 lines.
constexpr int kCategoryRows = 17;

std::string Aligned(int number, int width) { return PadLeft(IntToStr(number), width); }
std::string TF(bool flag) { return flag ? "T" : "F"; }

// `values` tells where the numbers lie in the record and doesn't hold them, so one routine serves
// both the chain heads of record 0 and the counts of record 1.
Lines WithCategoryTable(const std::string& heading, const MapRecord& record, PerCategory values) {
  Lines lines{heading};
  for (int row = 0; row < kCategoryRows; ++row) {
    std::string& line = lines.emplace_back();
    // Stepping by the number of rows makes the categories run down the columns: row 0 shows 0, 17,
    // 34 and 51.
    for (int ic = row; ic < kMostCategories; ic += kCategoryRows)
      line += Concat(Aligned(ic, 2), ") ", Aligned(record.Get(values[ic]), 5), Blanks(ic == row ? 6 : 5));
  }
  return lines;
}

Lines ShowRecord0(const MapRecord& r) {
  return WithCategoryTable(Concat("Record 0: B_Sex = ", Aligned(r.Get(MapHeader::b_sex), 2), ", mr_size = ",
                                  r.Get(MapHeader::mr_size), ", mti_size = ", r.Get(MapHeader::mti_size),
                                  ", Num_recs = ", Aligned(r.Get(MapHeader::Num_recs), 5)),
                           r, MapHeader::cat_head);
}

Lines ShowRecord1(const MapRecord& r) {
  return WithCategoryTable(
      Concat("Record 1: ", ", Empty = ", r.Get(MapControl::Empty), " Serial= ", r.Get(MapControl::Serial)), r,
      MapControl::cat_count);
}

// A set head has its element count and first element where another record has its template data,
// so the flag must be tested before either group is read. The letters L and M therefore stand for
// different fields in the two cases.
Lines VariantLines(const MapRecord& r) {
  if (r.Get(mtab_info::set_head))
    return {Concat("L)  num_els  = ", r.Get(mtab_info::num_els)),
            Concat("M)  first    = ", r.Get(mtab_info::first))};
  return {"    Template :",
          Concat("L)     t_id      = ", r.Get(mtab_info::t_id)),
          Concat("M)     data_size = ", r.Get(mtab_info::data_size)),
          Concat("N)     file_pos  = ", r.Get(mtab_info::template_pos)),
          "",
          Concat("P)  file_pos= ", r.Get(mtab_info::file_pos))};
}

// Gives 11 lines for a set head and 15 for any other record.
Lines TableLines(int number, const MapRecord& r) {
  const std::string gap = Blanks(6);
  Lines lines{
      Concat("A)  id       = ", r.Get(mtab_info::id)),
      Concat("B)  title    = ", r.Get(mtab_info::title)),
      Concat("C)  next_rec = ", Aligned(r.Get(mtab_info::next_rec), 5), gap,  //
             "D)  dg       = ", r.Get(mtab_info::dg), gap,                    //
             "E)  update   = ", r.Get(mtab_info::update)),
      Concat("F)  set_num  = ", r.Get(mtab_info::set_num)),
      Concat("G)  itm_c    = ", r.Get(mtab_info::itm_c)),
      Concat("H)  protect  = ", PadLeft(TF(r.Get(mtab_info::protect)), 5), gap,  //
             "I)  element  = ", TF(r.Get(mtab_info::element)), gap,              //
             "J)  empty    = ", TF(r.Get(mtab_info::empty))),
      Concat("K)  set_head = ", TF(r.Get(mtab_info::set_head))),
  };
  for (const std::string& line : VariantLines(r)) lines.push_back(line);
  // A record that is no element gets a blank line here, which keeps the line with the record
  // number in the same place.
  lines.push_back(r.Get(mtab_info::element) ? Concat("R)  ord_el   = ", r.Get(mtab_info::ord_el)) : "");
  lines.push_back(Concat("Current Record: #", number));
  return lines;
}

}  // namespace

// The number alone decides; nothing in the record is checked against it.
Lines RecordLines(int number, const MapRecord& record) {
  if (number == MapHeader::kNumber) return ShowRecord0(record);
  return number == MapControl::kNumber ? ShowRecord1(record) : TableLines(number, record);
}

}  // namespace kv::tabtools

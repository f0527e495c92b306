/*
 * Builds the table store in memory and then writes it out. StoreBuilder adds a map record for each
 * table and appends the table's body to one long string, so the order of the calls fixes numbers,
 * offsets and chains. A record belongs to one chain through next_rec: that of its category, of its
 * set, or of the empty records. Nothing reaches the disk before Write, so records can still be
 * altered through operator[] until then.
 */
#include "sample/table_store.h"

namespace kv::sample {
namespace {

constexpr int kProductCode = 0;  // of KV=XB

}  // namespace

void WriteCategories(const Installation& installation, const std::vector<CategoryEntry>& categories) {
  std::vector lines{IntToStr(std::ssize(categories))};
  // "BL" is padded to the width of "NOBL", so each name starts after nine characters.
  for (const auto& [name, bid, bl] : categories)
    lines.push_back(Concat(bid ? "BID " : "SYS ", bl ? "BL   " : "NOBL ", name));
  installation.Write(kCategoryFile, MarkedTextOf(lines));
}

TemplateRef TemplateBuilder::Add(const std::string& t_id, int body_size,
                                 const std::vector<std::string>& commands) {
  // The length is taken before the text grows, so the position is that of the template's own "# "
  // line.
  const TemplateRef added{t_id, Length(text_)};
  text_ += TextOf({Concat("# ", t_id, ' ', body_size)}) + TextOf(commands);
  return added;
}

StoreBuilder::StoreBuilder() : reserved_(ReservedRecs::New(kProductCode)), body_(BodyHeader::New().View()) {}

int StoreBuilder::AddTable(int ic, const Table& table) {
  const int number = AppendTable(ic, table);
  LinkToCategory(ic, number);
  return number;
}

int StoreBuilder::AddSet(int ic, const std::string& id, const std::string& title,
                         const std::vector<Table>& elements) {
  // Only the head joins the category. With head 4 and two elements, the head's first is 5, record
  // 5 has next_rec 6, and the elements' ord_el are 1 and 2.
  const int head = Append(ic, id, title);
  LinkToCategory(ic, head);
  (*this)[head].Set(mtab_info::set_head, true);
  (*this)[head].Set(mtab_info::num_els, std::ssize(elements));
  for (const Table& table : elements) {
    const int number = AppendTable(ic, table);
    (*this)[number].Set(mtab_info::element, true);
    (*this)[number].Set(mtab_info::ord_el, number - head);
    (*this)[number - 1].Set(number - 1 == head ? mtab_info::first : mtab_info::next_rec, number);
  }
  return head;
}

int StoreBuilder::AddDeleted(int ic, const Table& table) {
  const int number = AppendTable(ic, table);
  (*this)[number].Set(mtab_info::empty, true);
  // The record goes to the end of the empty chain and is not linked to its category; 0 means that
  // the chain has no record yet.
  if (last_free_ == 0)
    reserved_.control.Set(MapControl::Empty, number);
  else
    (*this)[last_free_].Set(mtab_info::next_rec, number);
  return last_free_ = number;
}

void StoreBuilder::Write(const Installation& installation, const std::string& store) const {
  installation.Write(store + ".MAP",
                     Concat(reserved_.header.View(), reserved_.control.View(), BytesOf(records_)));
  installation.Write(store + ".BOD", body_);
}

int StoreBuilder::Append(int ic, const std::string& id, const std::string& title) {
  const int number = mtab_info::kFirstNumber + static_cast<int>(records_.size());
  // Growing the vector can move the records, so this reference holds only until the next Append.
  // That is why the other methods keep numbers and look records up again.
  mtab_info& record = records_.emplace_back();
  record.Set(mtab_info::id, id);
  record.Set(mtab_info::title, title);
  record.Set(mtab_info::itm_c, ic);
  reserved_.header.Set(MapHeader::Num_recs, number);
  return number;
}

int StoreBuilder::AppendTable(int ic, const Table& table) {
  const int number = Append(ic, table.id, table.title);
  mtab_info& record = (*this)[number];
  record.Set(mtab_info::t_id, table.layout.t_id);
  record.Set(mtab_info::template_pos, table.layout.position);
  record.Set(mtab_info::data_size, Length(table.body));
  // Read before the body is appended: the length so far, with the body header in it, is where this
  // table's bytes begin.
  record.Set(mtab_info::file_pos, Length(body_));
  body_ += table.body;
  return number;
}

void StoreBuilder::LinkToCategory(int ic, int number) {
  // Set elements and deleted records do not come here, so cat_count counts live tables and set
  // heads. at() throws for a category out of range.
  int& last = last_of_category_.at(ic);
  if (last == 0)
    reserved_.header.Set(MapHeader::cat_head[ic], number);
  else
    (*this)[last].Set(mtab_info::next_rec, number);
  last = number;
  reserved_.control.Set(MapControl::cat_count[ic], reserved_.control.Get(MapControl::cat_count[ic]) + 1);
}

}  // namespace kv::sample

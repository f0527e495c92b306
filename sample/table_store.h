// Builders for the files of the table store: categories, templates, and a map with its body file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sample/installation.h"
#include "tablestore/categories.h"
#include "tablestore/map_records.h"

namespace kv::sample {

inline const std::string kCategoryFile = kDataDir + "TMCATNAM.TXT";
inline const std::string kTemplateFile = kDataDir + "TPLATES.TXT";

// A map and a body file, without the extensions.
inline const std::string kMasterStore = kMasterDir + "TM9999";
inline const std::string kBidStore = kBidDir + "TM0042";

inline const std::string kMasterMap = kMasterStore + ".MAP", kMasterBody = kMasterStore + ".BOD";
inline const std::string kBidMap = kBidStore + ".MAP", kBidBody = kBidStore + ".BOD";

void WriteCategories(const Installation& installation, const std::vector<CategoryEntry>& categories);

// What a map record keeps of a template.
struct TemplateRef {
  std::string t_id = "PLAIN";
  int position = 1;
};

class TemplateBuilder {
 public:
  TemplateRef Add(const std::string& t_id, int body_size, const std::vector<std::string>& commands);
  void Write(const Installation& installation) const { installation.Write(kTemplateFile, text_); }

 private:
  std::string text_ = MarkedTextOf({});
};

struct Table {
  std::string id;
  std::string title{};
  std::string body{};
  TemplateRef layout{};
};

// Records are numbered, chained and given their bodies in the order in which they are added. Each Add gives
// the number of its record; a set's elements follow its head.
class StoreBuilder {
 public:
  StoreBuilder();

  int AddTable(int ic, const Table& table);
  int AddSet(int ic, const std::string& id, const std::string& title, const std::vector<Table>& elements);

  // A record on the empty chain whose body is still in the file, and one that has never been used.
  int AddDeleted(int ic, const Table& table);
  int AddFree() { return AddDeleted(0, {.id = "", .layout = {"", 0}}); }

  // Bytes of the body file that no record accounts for.
  void AddGap(int size) { body_.append(size, '~'); }

  // For making a damaged store.
  mtab_info& operator[](int number) { return records_.at(number - mtab_info::kFirstNumber); }
  ReservedRecs& Reserved() { return reserved_; }

  void Write(const Installation& installation, const std::string& store) const;

 private:
  int Append(int ic, const std::string& id, const std::string& title);
  int AppendTable(int ic, const Table& table);
  void LinkToCategory(int ic, int number);

  ReservedRecs reserved_;
  std::vector<mtab_info> records_;
  std::string body_;
  std::array<int, kMostCategories> last_of_category_{};
  int last_free_ = 0;
};

}  // namespace kv::sample

#include "tablestore/categories.h"

#include "common/text.h"
#include "tablestore/map_records.h"
#include "tablestore/tmd_error.h"

namespace kv {
namespace {

constexpr int kLongestName = 13;

}  // namespace

bool Categories::I_Category() {
  return !entries_.empty() || Load_Cats() || TmdError(errors_, "I_Category: Unable to load category names.");
}

bool Categories::Bid_Specific(int ic) const {
  return Has(ic) ? entries_[ic].bid : TmdError(errors_, "Bad category in Bid_Specific");
}

bool Categories::Load_Cats() {
  const std::string name = Concat(sysdata_.GetPath("CATEGORY"), kCategoryFileName);
  Io<TextReader> text = TextReader::OpenText(files_, name, kLargestText);
  if (!text && text.Error() == IoError::NoMemory) memory_.OutOfMemory();
  if (!text) return TmdError(errors_, "Load_Cats: Error opening ", name, " Ioresult = ", text.Error());
  text->F_SkipCtrlZ();

  std::string line = ReadTextLine(*text, errors_);
  const std::optional<int> count = GetIntToken(line);
  if (!count) return TmdError(errors_, "Load_Cats: Error with PageGetint");
  if (*count < 1 || *count > kMostCategories)
    return TmdError(errors_, "Load_Cats: Invalid Number of Catagories");
  memory_.MustGetMem(*count * static_cast<int>(sizeof(CategoryEntry)));
  return Read_Cats(*text, *count) || TmdError(errors_, "Load_Cats: Error with Read_Cats.");
}

bool Categories::Read_Cats(TextReader& text, int count) {
  std::vector<CategoryEntry> entries;
  while (std::ssize(entries) < count) {
    std::string line = ReadTextLine(text, errors_);
    const std::optional<bool> bid = ReadFlag(line, "BID", "SYS");
    if (!bid) return false;
    const std::optional<bool> bl = ReadFlag(line, "BL", "NOBL");
    if (!bl) return false;
    entries.push_back({.name = Cut(Trim(line), kLongestName), .bid = *bid, .bl = *bl});
  }
  entries_ = std::move(entries);
  return true;
}

std::optional<bool> Categories::ReadFlag(std::string& line, std::string_view yes, std::string_view no) {
  const std::string word = GetToken(line);
  if (word == yes || word == no) return word == yes;
  TmdError(errors_, "Load_Cats: Syntax error in ", kCategoryFileName, ' ', word, " should be ", yes, " or ",
           no);
  return std::nullopt;
}

}  // namespace kv

/*
 * Searches the item categories from 0 upward for the first whose bid-specific flag has the wanted
 * value. Both public lookups share that scan and differ only in the flag they pass and the error
 * they report.
 */
#include "programs/tabtools/table_kind.h"

#include "tablestore/map_records.h"
#include "tablestore/tmd_error.h"

namespace kv::tabtools {
namespace {

// Category 0 is a valid result, so test the optional itself, not the number in it.
std::optional<int> FirstCategory(const Categories& categories, bool bid_specific) {
  for (int ic = 0; ic < kMostCategories; ++ic) {
    if (categories.Bid_Specific(ic) == bid_specific) return ic;
    if (!categories.Has(ic)) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> NonSpecificIC(const Categories& categories, ErrorReporter& errors) {
  const std::optional<int> ic = FirstCategory(categories, false);
  if (!ic) TmdError(errors, "NonSpecificIC couldn't find a non bid specific item category.");
  return ic;
}

std::optional<int> SpecificIC(const Categories& categories, ErrorReporter& errors) {
  const std::optional<int> ic = FirstCategory(categories, true);
  if (!ic) TmdError(errors, "SpecificIC couldn't find a bid specific item category.");
  return ic;
}

}  // namespace kv::tabtools

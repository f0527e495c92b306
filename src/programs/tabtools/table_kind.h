// The map unit opens a map by item category. These find a category that leads to the master map, and one that
// leads to the current bid's.
#pragma once

#include <optional>

#include "common/error_reporter.h"
#include "tablestore/categories.h"

namespace kv::tabtools {

// That there is no such category has been reported when these give nothing.
std::optional<int> NonSpecificIC(const Categories& categories, ErrorReporter& errors);
std::optional<int> SpecificIC(const Categories& categories, ErrorReporter& errors);

}  // namespace kv::tabtools

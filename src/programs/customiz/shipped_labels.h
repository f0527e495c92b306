// The row labels with which the master tables are shipped.
#pragma once

#include <span>
#include <string_view>

namespace kv::customiz {

// A set's labels, in the order of its elements.
using SetLabels = std::span<const std::string_view>;

// For the sets of a fitting category; none for any other category.
SetLabels LabelsOfCategory(int category);

// For a set of the fitting insulation category, which its size identifies; none for an unknown size.
SetLabels LabelsOfInsulationSet(int num_els);

}  // namespace kv::customiz

/*
 * Keeps the label rows in constant tables and picks one, either by category number or by the
 * number of rows in a set. The spans returned point into these tables, so they stay valid for the
 * whole run, and an empty span means that there are no labels to offer.
 */
#include "programs/customiz/shipped_labels.h"

#include <array>

namespace kv::customiz {
namespace {

// One string labels one element and mostly names two items side by side. The order of the rows
// matters, since moving one would put its text on another element.
constexpr auto kFittings = std::to_array<std::string_view>({
    "90 Elbow               Reducing 90 Elbow",
    "Street 90 Elbow        45 Elbow",
    "Tee                    Reducing Tee",
    "Concentric Reducer     Eccentric Reducer",
    "Coupling               Half Coupling",
    "Bushing                Fitting Reducer",
    "Plug                   Cap",
    "Male Adapter           Female Adapter",
    "Special Fitting 1      Special Fitting 2",
});

constexpr auto kAdditionalFittings = std::to_array<std::string_view>({
    "Sight Glass            Filter Dryer",
    "Vib. Eliminator        Additional Fitting 1",
    "Additional Fitting  2  Additional Fitting 3",
    "Additional Fitting  4  Additional Fitting 5",
    "Additional Fitting  6  Additional Fitting 7",
    "Additional Fitting  8  Additional Fitting 9",
    "Additional Fitting 10                      ",
});

constexpr auto kDwvFittings = std::to_array<std::string_view>({
    "1/4 Bend Long Sweep     1/4 Bend",
    "1/8 Bend                1/16 Bend",
    "Wye                     Reducing Wye",
    "Double Wye              Reducing Double Wye",
    "Comb Wye & 1/8          Reducing Comb Wye & 1/8",
    "Double Comb Wye & 1/8   Reducing Double Comb Wye & 1/8",
    "Sanitary Tee            Reducing Sanitary Tee",
    "Tapped San Tee          Tapped San Cross",
    "Sanitary Cross          Reducing San Cross",
    "Red Tap San Cross       Reducing Tap Sanitary Tee",
    "Reducer                 Test Tee w/ Plug",
    "IBCO w/ Plug            Plug",
    "Closet Bend             Closet Flange",
    "P Trap",
    "DWV Coupling            Special DWV Fitting",
});

constexpr auto kOutlets = std::to_array<std::string_view>({
    "Weld-O-Let         Thread-O-Let",
    "Sock-O-Let         Grooved Outlet",
});

constexpr auto kPoints = std::to_array<std::string_view>({
    "One Point          Two Points",
    "Three Points       Four Points",
});

}  // namespace

SetLabels LabelsOfCategory(int category) {
  switch (category) {
    case 2: return kFittings;
    case 3: return kAdditionalFittings;
    case 5: return kDwvFittings;
    case 9: return kOutlets;
    // An empty span, so the caller can test for it instead of handling an error.
    default: return {};
  }
}

SetLabels LabelsOfInsulationSet(int num_els) {
  // The sizes compared are 9, 15 and 2 rows, and they must stay different, because the first match
  // wins. kOutlets also has 2 rows.
  for (const SetLabels labels : std::to_array<SetLabels>({kFittings, kDwvFittings, kPoints}))
    if (std::ssize(labels) == num_els) return labels;
  return {};
}

}  // namespace kv::customiz

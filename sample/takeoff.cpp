/*
 * Holds the sample take-off as tables in code and writes it out as the item list, the window
 * texts, the take-off lines and two assembly libraries. Small functions each build one kind of
 * line. FromMaster and Under take such a line and return a copy with one more member set, so the
 * calls can be nested. The tables refer to each other by item code and assembly id, which have to
 * match.
 */
#include "sample/takeoff.h"

#include <numeric>

#include "kit/strings.h"

namespace kv::sample {
namespace {

std::vector<ItemData> Items() {
  // The codes ascend, digits before letters. The item codes used in the lines and assemblies below
  // have their rows here; the "A" of Use and the letters given to Misc do not.
  return {
      {"000", "No item"},
      {"100", "Fittings"},
      {"101", "Fittings, any"},
      {"102", "90 elbow", "qty", 2},
      {"103", "45 elbow", "qty", 2},
      {"104", "Tee", "qty", 3},
      {"105", "Reducing tee", "qty", 3},
      {"106", "Coupling", "qty", 2},
      {"107", "Reducer", "qty", 2},
      {"108", "Union", "qty", 2},
      {"109", "Cap", "qty", 1},
      {"110", "Male adapter", "qty", 1},
      {"200", "Drainage fittings"},
      {"202", "P-trap", "qty", 2, '2'},
      {"203", "Sanitary tee", "qty", 3, '2'},
      {"204", "Wye", "qty", 3, '2'},
      {"205", "Closet bend", "qty", 2, '2'},
      {"206", "Cleanout", "qty", 1, '2'},
      {"302", "Sheet lead flashing", "are", 0, '3'},
      {"P00", "Pipes"},
      {"P01", "Pipe", "lin"},
      {"P02", "Nipple", "qty", 2},
      {"V00", "Valves"},
      {"V01", "Gate valve", "qty", 2},
      {"V02", "Ball valve", "qty", 2},
      {"V03", "Check valve", "qty", 2},
      {"V04", "Angle stop", "qty", 1},
  };
}

std::string WindowTexts() {
  // A block's first string holds four numbers, and the rest are its texts. The second and fourth
  // numbers run on from block to block, 0 to 1, 2 to 3 and so on up to 22 to 23, so changing one
  // means changing its neighbour.
  const std::vector<std::vector<std::string>> blocks{
      {"0 0 79 1", "TakeOff: I(tem  A(ssembly  M(isc  E(dit  Q(uit"},
      {"0 2 79 3", "Bid Number =", "Line Item                 Size             Qty/Len"},
      {"0 4 79 5", PadRight("Blue Prt:        Zone:            Symbol:", 61) + "Mode: Cont.",
       "Piping system:         Estimator:"},
      {"0 6 79 6", "Joint Len:     Hanger Len:     Scale:"},
      {"0 7 79 7", "Alternate:     Corr:"},
      {"0 8 79 21"},
      {"0 22 79 23", "Touch the menu, or type an item code."},
  };
  std::vector<std::string> lines;
  for (const std::vector<std::string>& block : blocks) {
    lines.insert(lines.end(), block.begin(), block.end());
    // The mark closes each block, even the one without texts, which would otherwise run into the
    // next.
    lines.emplace_back("#");
  }
  return MarkedTextOf(lines);
}

// Members not named here keep the defaults of SystemData. Those that are named must stand in the
// order in which the struct declares them.
SystemData ColdWater() { return {.scale = 108}; }
SystemData HotWater() { return {.symbol = "HW", .correction = 110, .scale = 108}; }
SystemData Waste() { return {.blueprint = "P-2", .symbol = "SAN", .piping = "CI-NH", .scale = 104}; }
SystemData GymWater() { return {.blueprint = "P-3", .zone = "GYM", .alternate = "1", .scale = 108}; }

TakeOffLine Part(const std::string& code, const std::string& size, int quantity) {
  return {.code = code, .dim1 = size, .quantity = IntToStr(quantity)};
}

// Pipe, as the sum of its runs.
TakeOffLine Branch(const std::string& size, const std::vector<int>& runs) {
  // Runs of 40, 25 and 55 give a quantity of 120; an empty list gives 0.
  TakeOffLine line = Part("P01", size, std::accumulate(runs.begin(), runs.end(), 0));
  // The quantity alone already tells a single run, so multipliers then stays at its default.
  if (runs.size() > 1) line.multipliers = runs;
  return line;
}

// The same with a joint every 20 feet and a hanger every 8.
TakeOffLine Pipe(const std::string& size, const std::vector<int>& runs) {
  // The assemblies below use Branch instead, so their pipe keeps the default joint and hanger
  // settings.
  TakeOffLine line = Branch(size, runs);
  line.joint = 20;
  line.hanger = 8;
  line.auto_joint = line.auto_hanger = true;
  return line;
}

TakeOffLine Misc(const std::string& kind, const std::string& description, int quantity) {
  return {.code = kind, .quantity = IntToStr(quantity), .description = description};
}

TakeOffLine Use(const std::string& id, const std::string& dim1, const std::string& dim2, int quantity) {
  // The assembly's id travels in dim3, because dim1 and dim2 hold the two sizes.
  return {.code = "A", .dim1 = dim1, .dim2 = dim2, .dim3 = id, .quantity = IntToStr(quantity)};
}

TakeOffLine FromMaster(TakeOffLine line) {
  line.master = true;
  return line;
}

TakeOffLine Under(const SystemData& system, TakeOffLine line) {
  line.system = system;
  return line;
}

std::vector<TakeOffLine> Lines() {
  // Under is applied only where a new system starts. The lines after it leave system at its
  // default, so moving a line past one of these puts it in another stretch of the take-off.
  return {
      Under(ColdWater(), Pipe("2", {40, 25, 55})),
      Part("102", "2", 6),
      {.code = "105", .dim1 = "2", .dim2 = "2", .dim3 = "3/4", .quantity = "4"},
      Part("V01", "2", 1),
      Pipe("3/4", {12, 12, 18, 30}),
      Part("102", "3/4", 14),
      Part("108", "3/4", 0),
      FromMaster(Use("LAV", "1/2", "1-1/2", 6)),
      FromMaster(Use("WC", "1", "4", 8)),
      Use("DF", "1/2", "1-1/4", 2),
      Under(HotWater(), Pipe("1", {85})),
      Part("102", "1", 5),
      Part("V02", "1", 2),
      Part("V03", "1", 0),
      Misc("Y", "Water heater 80 gal", 1),
      Use("LABSK", "1/2", "2", 12),
      Under(Waste(), Pipe("4", {60, 35})),
      Part("204", "4", 8),
      Part("206", "4", 3),
      Misc("X", "Floor drain", 5),
      Misc("W", "Core drilling", 0),
      Under(GymWater(), Pipe("1-1/2", {70, 20})),
      FromMaster(Use("LAV", "3/4", "2", 4)),
      FromMaster(Use("WC", "1", "4", 3)),
      Use("DF", "1/2", "1-1/4", 1),
      Misc("Z", "Access panel 12x12", 4),
  };
}

std::vector<Assembly> MasterAssemblies() {
  // Most sizes are written D1 and D2 instead of figures, which lets one assembly be used at
  // several sizes: Lines has LAV with 1/2 and 1-1/2, and again with 3/4 and 2. An assembly can
  // also use another, as LAV does with STOP.
  return {
      {"WC",
       "Water closet",
       {Branch("D1", {3}), Part("102", "D1", 2), Part("205", "D2", 1), Misc("X", "Wall-hung closet", 1)}},
      {"LAV",
       "Lavatory",
       {Branch("D1", {4, 4}), Part("102", "D1", 4), FromMaster(Use("STOP", "D1", "", 2)),
        Part("202", "D2", 1), Misc("X", "Wall-hung lavatory", 1)}},
      {"STOP", "Supply stop", {Part("110", "D1", 1), Part("V04", "D1", 1)}},
      {"HB", "Hose bibb", {Branch("3/4", {6}), Part("102", "3/4", 2), Misc("Z", "Frost-proof bibb", 1)}},
  };
}

std::vector<Assembly> BidAssemblies() {
  // Applies to the one waste branch inside LABSK; the assembly's other lines set no system.
  const SystemData acid_waste{.piping = "ACID", .correction = 125};
  return {
      {"LABSK",
       "Lab sink",
       {Part("104", "D1+1", 1), Part("V02", "D1", 2), Under(acid_waste, Branch("D2", {5, 3})),
        Part("202", "D2", 1), Misc("X", "Epoxy resin sink", 1)}},
      {"DF", "Fountain", {Branch("D1", {5}), Part("V04", "D1", 1), Misc("X", "Drinking fountain", 1)}},
      {"EYE", "Eye wash", {Part("V02", "D1", 1), Misc("Y", "Eye wash station", 1)}},
  };
}

}  // namespace

void WriteTakeOffTexts(const Installation& installation) {
  installation.Write(kItemDataFile, ItemDataText(Items()));
  installation.Write(kWindowTextFile, WindowTexts());
}

void WriteTakeOffSample(const Installation& installation) {
  WriteTakeOffTexts(installation);
  WriteTakeOff(installation, Lines());
  // An assembly has to be in the library that its Use lines imply: LAV, WC and STOP are used
  // through FromMaster and are in this one, while DF and LABSK are used without it and are in the
  // bid's.
  installation.Write(kMasterLibraryFile, BytesOf(LibraryOf(MasterAssemblies())));
  installation.Write(kBidLibraryFile, BytesOf(LibraryOf(BidAssemblies())));
}

}  // namespace kv::sample

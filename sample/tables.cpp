/*
 * Makes up the sample's categories, templates and tables and writes them through the builders of
 * table_store.h. Price tables are text rows of fixed width, so one template with one body size
 * fits them all, while the discount table gets a template made from its own rows. WriteTables
 * hands the template references to the store builders, whose order of calls decides the record
 * numbers. The template file goes out last, once both templates have been added.
 */
#include "sample/tables.h"

#include "sample/table_store.h"

namespace kv::sample {
namespace {

// The categories that have tables.
enum Category {
  // Each value is the index of its name in SampleCategories, from Pipe at 0 to Discounts at 37. A
  // name inserted there shifts the indexes of all that follow, and the values here have to move
  // with them.
  kPipe = 0,
  kFittings = 2,
  kMoreFittings = 3,
  kDwvFittings = 5,
  kOutlets = 9,
  kHangers = 14,
  kFittingInsulation = 34,
  kLaborFactors = 35,
  kQuotes = 36,
  kDiscounts = 37,
};

std::vector<CategoryEntry> SampleCategories() {
  std::vector<CategoryEntry> categories;
  // The size before the push is the new entry's index, so bl is set for indexes 0 to 9, Pipe to
  // Outlets.
  for (const char* name :
       {"Pipe",        "Nipples",      "Fittings",    "More Fittings", "DWV Pipe",     "DWV Fittings",
        "Flanges",     "Unions",       "Joints",      "Outlets",       "Gate Valves",  "Globe Valves",
        "Ball Valves", "Check Valves", "Hangers",     "Rods",          "Inserts",      "Sleeves",
        "Strainers",   "Traps",        "Drains",      "Cleanouts",     "Fixtures",     "Carriers",
        "Pumps",       "Tanks",        "Gauges",      "Sprinklers",    "Bolt Sets",    "Gaskets",
        "Excavation",  "Testing",      "Pipe Insul.", "Valve Insul.",  "Fitting Insul"})
    categories.push_back({.name = name, .bl = std::ssize(categories) <= kOutlets});
  // These come after 35 names and so get the indexes 35 to 37. BidStore fills these three, and
  // MasterStore uses lower ones only.
  for (const char* name : {"Labor Factors", "Quotes", "Discounts"})
    categories.push_back({.name = name, .bid = true});
  return categories;
}

// A price and hours for each of four pipe sizes.
std::string Prices(double smallest) {
  std::vector<std::string> rows;
  // The prices scale with the first one, but the hours do not: 0.92 gives 0.92, 1.33, 1.93 and
  // 4.23, with hours of 0.120, 0.174, 0.252 and 0.552.
  for (const double factor : {1.0, 1.45, 2.1, 4.6})
    rows.push_back(PadLeft(RealStr(smallest * factor, 2), 8) + PadLeft(RealStr(0.12 * factor, 3), 10));
  return TextOf(rows);
}

TemplateRef AddPriceTemplate(TemplateBuilder& templates) {
  // As long as the figures fit their columns, the length is the same for any first price, so
  // Prices(1) can stand for all. The four labels after RL and the 4 in the AT line match the four
  // factors in Prices and have to change with them.
  return templates.Add("PRICES", Length(Prices(1)),
                       {"ID", "TX 0 Size         Price     Hours", "HC 0 28 -", "ST MAIN 2 10 22", "DC MAIN",
                        "PRICE DOLLAR 5 2", "HOURS FLOAT 6 3", "RL 4 8", "*1/2", "3/4", "1", "2",
                        "RI 4 6 8 16", "AT MAIN 1 - 4", "GT 28", "QU"});
}

Table DiscountGroups(TemplateBuilder& templates) {
  struct Group {
    const char *id, *label, *amount;
  };
  std::vector<std::string> rows, labels;
  // The first row names Group because the loop could not deduce a type from bare braces alone. The
  // blank last row counts too, which makes 12 rows.
  for (const auto& [id, label, amount] : {Group{"BLK", "BLACK STEEL PIPE", "38"},
                                          {"GALV", "GALVANIZED PIPE", "35.5"},
                                          {"MI", "MALLEABLE FITTINGS", "52"},
                                          {"CI", "CAST IRON SOIL PIPE", "41.25"},
                                          {"NH", "NO-HUB FITTINGS", "44"},
                                          {"PVC", "PVC DWV", "60"},
                                          {"CU", "COPPER PIPE", "12.5"},
                                          {"WROT", "WROT COPPER FITTINGS", "57.75"},
                                          {"BRZ", "BRONZE VALVES", "30"},
                                          {"HGR", "HANGERS AND RODS", "25"},
                                          {"INS", "INSULATION", "7.5"},
                                          {"", "", ""}}) {
    rows.push_back(PadRight(id, 8) + PadRight(label, 26) + PadLeft(amount, 6));
    // The row is already in the list, so the labels run from "1)" to "12)".
    labels.push_back(Concat(rows.size(), ')'));
  }
  const std::string body = TextOf(rows);

  std::vector<std::string> commands{"ID",
                                    "TC 46 Discount Groups",
                                    "TX 0 Row   ID      Label                     Amount",
                                    "HC 0 46 -",
                                    "ST MAIN 3 6 14 40",
                                    "DC MAIN",
                                    "ID TXT 5",
                                    "LABEL TXT 24",
                                    "AMOUNT FLOAT 6 2",
                                    Concat("RL ", rows.size(), " 5")};
  // The labels must follow the RL line directly, as they do in the price template. RL and AT both
  // take their 12 from the rows, so a new discount group needs no change here.
  commands.insert(commands.end(), labels.begin(), labels.end());
  commands.insert(commands.end(), {Concat("AT MAIN 1 - ", rows.size()), "GT 46", "QU"});
  return {"DISCGRP", "Northern Supply, spring 1994", body, templates.Add("DISCOUNT", Length(body), commands)};
}

std::vector<Table> Elements(const std::string& id, const std::string& label, int count,
                            const TemplateRef& layout) {
  std::vector<Table> elements;
  // Page 2 starts at 0.85 * 2 = 1.70. The pages share id and layout and differ in title and
  // prices.
  for (int place = 1; place <= count; ++place)
    elements.push_back({id, Concat(label, ", page ", place), Prices(0.85 * place), layout});
  return elements;
}

StoreBuilder MasterStore(const TemplateRef& prices) {
  // Deleted tables stand between live ones: the pipe chain goes from CU-L straight to BLK40, while
  // the empty chain runs through CU-M, STRAP, LEAD and the unused record. A set takes one record
  // for its head and one for each element, 10 for WROT, which brings the store to 47 records.
  StoreBuilder store;
  store.AddTable(kPipe, {"CU-L", "Copper tube, type L", Prices(0.92), prices});
  store.AddDeleted(kPipe, {"CU-M", "Copper tube, type M", Prices(0.71), prices});
  store.AddTable(kPipe, {"BLK40", "Black steel, schedule 40", Prices(0.64), prices});
  store.AddSet(kFittings, "WROT", "Wrot copper fittings", Elements("WROT", "Sweat fittings", 9, prices));
  store.AddSet(kMoreFittings, "ACR", "Refrigeration fittings", Elements("ACR", "Specialties", 7, prices));
  store.AddDeleted(kHangers, {"STRAP", "Perforated strap", Prices(0.18), prices});
  store.AddSet(kDwvFittings, "NOHUB", "No-hub cast iron", Elements("NOHUB", "Soil fittings", 15, prices));
  store.AddSet(kOutlets, "FORGED", "Forged outlets", Elements("FORGED", "Outlets", 2, prices));
  store.AddDeleted(kPipe, {"LEAD", "Lead waste pipe", Prices(3.4), prices});
  store.AddTable(kHangers, {"CLEVIS", "Clevis hangers", Prices(1.15), prices});
  store.AddSet(kFittingInsulation, "GLASS", "Fiberglass covers", Elements("GLASS", "Covers", 2, prices));
  store.AddFree();
  return store;
}

StoreBuilder BidStore(const TemplateRef& prices, const Table& discounts) {
  StoreBuilder store;
  store.AddTable(kLaborFactors, {"CRAWL", "Work in the crawl space", Prices(1.25), prices});
  store.AddDeleted(kQuotes, {"QUOTE1", "Valves, first quote", Prices(8.9), prices});
  store.AddSet(kQuotes, "VALVES", "Valves, final quote", Elements("VALVES", "Bronze valves", 3, prices));
  store.AddTable(kDiscounts, {"NETS", "Net prices", Prices(0.55), prices});
  // This deleted table has its own copy of the live table's body in the file. The discounts chain
  // passes it by and goes from NETS to DISCGRP.
  store.AddDeleted(kDiscounts, {"OLDDISC", "Northern Supply, 1993", discounts.body, discounts.layout});
  store.AddTable(kDiscounts, discounts);
  store.AddFree();
  return store;
}

}  // namespace

void WriteTables(const Installation& installation) {
  WriteCategories(installation, SampleCategories());
  TemplateBuilder templates;
  const TemplateRef prices = AddPriceTemplate(templates);
  MasterStore(prices).Write(installation, kMasterStore);
  // DiscountGroups adds its template while this line runs, so writing the templates any earlier
  // would leave DISCOUNT out.
  BidStore(prices, DiscountGroups(templates)).Write(installation, kBidStore);
  templates.Write(installation);
}

}  // namespace kv::sample

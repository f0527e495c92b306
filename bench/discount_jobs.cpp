/*
 * Times the discount listing over CHECK records and a bid store that grow together with the job's
 * size. PrepareListing adds the discount table after the filler tables, with a template that has
 * one command for each line of its body. The floor merely checksums the two input files, and its
 * ratio is shown but not judged.
 */
#include "bench/job.h"
#include "kit/strings.h"
#include "sample/check_output.h"
#include "sample/table_store.h"

namespace kv::bench {
namespace {

using namespace sample;

// The AT commands spell out 1 to 200 and 201 to 250, so they depend on this number.
constexpr int kGroups = 250;

// That many CHECK records, and that many map records with the discount table at the end of their chain.
void PrepareListing(const Installation& installation, int size) {
  std::vector<int> groups;
  // Groups start over after the last: n = 249 gives 250, and n = 250 gives 1.
  for (int n = 0; n < size; ++n) groups.push_back(n % kGroups + 1);
  WriteCheckOutput(installation, groups);

  const std::string body = TextOf(std::vector<std::string>(kGroups, "CU    COPPER PIPE 12.5"));
  std::vector<std::string> commands{"ID", "ST MAIN 3 0 6 18", Concat("RL ", kGroups, " 1")};
  commands.insert(commands.end(), kGroups, ".");
  commands.insert(commands.end(), {"AT MAIN 1 - 200", "AT MAIN 201 - 250", "GT 30"});
  TemplateBuilder templates;
  StoreBuilder store;
  for (int n = mtab_info::kFirstNumber; n < size; ++n) store.AddTable(0, {Concat('T', n)});
  store.AddTable(0, {"DISCGRP", "Discounts", body, templates.Add("DISCOUNT", Length(body), commands)});

  WriteCategories(installation, {{.name = "Discounts", .bid = true}});
  templates.Write(installation);
  store.Write(installation, kBidStore);
}

std::vector<std::string> ReadInputs(const Installation& installation) {
  return {"cksum", installation.HostPath(kRcFile), installation.HostPath(kBidMap)};
}

}  // namespace

std::vector<Job> DiscountJobs() {
  return {{.name = "list discounts",
           .program = "disclist",
           .keys = "Y",
           .size = 32767,
           .prepare = PrepareListing,
           .floor = ReadInputs}};
}

}  // namespace kv::bench

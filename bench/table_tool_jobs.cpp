#include "bench/job.h"
#include "sample/table_store.h"

namespace kv::bench {
namespace {

constexpr int kTypicalTables = 6000;
constexpr int kMostTables = 32766;
constexpr int kBodyFileSize = 15 << 20;

// The first table and every tenth are deleted, so that all the others move. The categories take turns, so
// that the walk meets the bodies out of order.
auto MasterTablesOf(int body_size) {
  return [body_size](const sample::Installation& installation, int tables) {
    constexpr int kCategories = 35;
    sample::StoreBuilder store;
    for (int n = 0; n < tables; ++n) {
      const sample::Table table{.id = IntToStr(n), .body = Repeat('9', body_size)};
      if (n % 10 == 0)
        store.AddDeleted(n % kCategories, table);
      else
        store.AddTable(n % kCategories, table);
    }
    store.Write(installation, sample::kMasterStore);
  };
}

Job Pack(const std::string& name, int tables, double allowed_ratio) {
  return {.name = name,
          .program = "tabpack",
          .keys = "YM\r",
          .size = tables,
          .prepare = MasterTablesOf(kBodyFileSize / tables),
          .floor = [](const sample::Installation& on) { return CopyAndSync(on, sample::kMasterBody); },
          .allowed_ratio = allowed_ratio};
}

}  // namespace

std::vector<Job> TableToolJobs() {
  return {Pack("TABPACK 15 MB", kTypicalTables, 4),
          Pack("TABPACK full map", kMostTables, 0),
          {.name = "TABCHECK",
           .program = "tabcheck",
           .keys = "SNM\r",
           .size = kMostTables,
           .prepare = MasterTablesOf(1),
           .floor = [](const sample::Installation& on) { return CopyAndSync(on, sample::kMasterMap); }}};
}

}  // namespace kv::bench

// The table store, put together for a program that loads tables.
#pragma once

#include "screen/services.h"
#include "tablestore/tab_unit.h"

namespace kv {

// Making it needs a current bid. Call categories.I_Category before anything else.
struct TableStore {
  explicit TableStore(Services& s)
      : categories(s.files, s.sysdata, s.memory, s.errors),
        map(s.files, s.sysdata, categories, s.errors),
        commands(s.sysdata, categories, s.memory, s.screen, s.errors),
        loader(s.files, s.sysdata, categories, map, commands, s.screen, s.errors),
        tables(categories, map, loader, s.screen, s.keys) {}
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  Categories categories;
  MapHandle map;
  TemplateCommands commands;
  TableLoader loader;
  TabUnit tables;
};

}  // namespace kv

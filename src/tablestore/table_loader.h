// Loading a table: its record from the map, then its template, run over its body.
#pragma once

#include "tablestore/body_file.h"
#include "tablestore/loaded_table.h"
#include "tablestore/map_file.h"
#include "tablestore/template_commands.h"
#include "tablestore/template_file.h"

namespace kv {

class TableLoader {
 public:
  TableLoader(FileSystem& files, Sysdata& sysdata, const Categories& categories, MapHandle& map,
              TemplateCommands& commands, ShadowScreen& screen, ErrorReporter& errors)
      : files_(files),
        sysdata_(sysdata),
        categories_(categories),
        map_(map),
        commands_(commands),
        screen_(screen),
        errors_(errors) {}

  // Loads record `rec` of the category's map, which stays open. If the template has moved, its new place is
  // saved in the map. After a failure, which has been reported, the table holds what there was of it.
  [[nodiscard]] bool LoadTable(LoadMode mode, int ic, int rec, LoadedTable& table);

 private:
  bool Load_Rec(int ic, int rec, TableRecord& record);
  bool Set_Files(int ic, TableRecord& record, TemplateFile& tpl, BodyFile& body);

  FileSystem& files_;
  Sysdata& sysdata_;
  const Categories& categories_;
  MapHandle& map_;
  TemplateCommands& commands_;
  ShadowScreen& screen_;
  ErrorReporter& errors_;
};

}  // namespace kv

/*
 * Loads one table: Load_Rec fetches its record from the category's map, Set_Files places the
 * template reader behind the right heading and opens the body, and the command runner builds the
 * table from both texts. Load_Rec has to come first, since it opens the map that Set_Files uses. A
 * step that fails reports it and returns false, and LoadTable adds its own report.
 */
#include "tablestore/table_loader.h"

#include "tablestore/tmd_error.h"

namespace kv {

bool TableLoader::LoadTable(LoadMode mode, int ic, int rec, LoadedTable& table) {
  // Drops what an earlier load left except the record, which Load_Rec replaces only once it has
  // read the new one.
  table = {.record = table.record};
  if (!Load_Rec(ic, rec, table.record)) return TmdError(errors_, "LoadTable: Error getting map record.");
  TemplateFile tpl(files_, sysdata_, screen_, errors_);
  BodyFile body(files_, categories_, errors_);
  if (!Set_Files(ic, table.record, tpl, body))
    return TmdError(errors_, "LoadTable: Error setting files with Set_Files.");

  screen_.StatusMessage("Loading Table: " + table.record.mtab.Get(mtab_info::id));
  const bool loaded = commands_.Run(mode, table, tpl.Text(), body.Text());
  screen_.StatusMessage(" ");
  return loaded;
}

bool TableLoader::Load_Rec(int ic, int rec, TableRecord& record) {
  if (!map_.M_OpenMap(ic)) return TmdError(errors_, "Load_Rec: Error with M_Open_Map on ic = ", ic);
  const std::optional<mtab_info> mtab = map_.MapGet(rec);
  if (!mtab) return TmdError(errors_, "Load_Rec: Error with Map_Get on rec_num = ", rec);
  record = {*mtab, rec};
  return true;
}

bool TableLoader::Set_Files(int ic, TableRecord& record, TemplateFile& tpl, BodyFile& body) {
  if (!tpl.Template()) return TmdError(errors_, "Set_Files: Error with Open_Tmplt");
  if (!body.M_Open_Body(ic, map_)) return TmdError(errors_, "Set_Files: Error with M_Open_Body.");
  const TemplateFile::Heading heading = tpl.Check_Tplate(record.mtab);
  if (heading == TemplateFile::Heading::NotFound)
    return TmdError(errors_, "Set_Files: Error checking template with Check_Tplate");
  if (heading == TemplateFile::Heading::InPlace) return true;
  // The new position is so far only in memory; unless it is put in the map, the next load has to
  // search again.
  return (map_.MapPut(record.rec_loc, record.mtab) && map_.Update_Reserved()) ||
         TmdError(errors_, "Set_Files: Error saving mtab with updated template.");
}

}  // namespace kv

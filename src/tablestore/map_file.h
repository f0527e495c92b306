// The map file unit: opening the map of an item category, and reading and writing its records.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "common/record_file.h"
#include "common/sysdata.h"
#include "tablestore/categories.h"
#include "tablestore/map_records.h"

namespace kv {

// Holds one map open at a time: the current bid's or the master map. A map is opened for writing only when
// something is written, so one that is only read may be read-only and is never touched. Every failure has
// been reported through TmdError when a call returns.
class MapHandle {
 public:
  MapHandle(FileSystem& files, Sysdata& sysdata, const Categories& categories, ErrorReporter& errors)
      : files_(files), sysdata_(sysdata), categories_(categories), errors_(errors) {}

  // Makes the category's map the open one, creating it if it is missing.
  [[nodiscard]] bool M_OpenMap(int ic);

  // The same for maps under other names than the store's own.
  [[nodiscard]] bool Strange_Map(int ic, std::string_view bid_name, std::string_view master_name);

  // Saves what has changed, and closes the map if one is open. False if the saving failed.
  bool M_Close_Map();

  // These need an open map. What MapPut writes is on the disk when it returns true.
  [[nodiscard]] std::optional<mtab_info> MapGet(int n);
  [[nodiscard]] bool MapPut(int n, const mtab_info& mtab);
  [[nodiscard]] bool Update_Reserved();

  // Writes and saves a whole map: the reserved records, and the others from record 2 on.
  [[nodiscard]] bool MapPutAll(const ReservedRecs& reserved, std::span<const mtab_info> records);

  // For a map that is being built, beyond Num_recs too. The record reaches the disk at the next Flush, or
  // when the map is saved.
  [[nodiscard]] bool MapWrite(int n, const mtab_info& mtab);

  // Hands what MapWrite has written to the system, so that it takes its room on the disk, and lets go of the
  // copy in memory, so that a map that is being built is not held twice.
  [[nodiscard]] bool Flush();

  // Makes free records of those that the file holds beyond Num_recs.
  [[nodiscard]] bool Add_new();

  const ReservedRecs& reserved_recs() const { return reserved_recs_; }
  int Num_recs() const { return reserved_recs_.header.Get(MapHeader::Num_recs); }

  // The change is saved, with a sync, by the next operation on the map.
  ReservedRecs& ChangeReserved();

  // No sound chain is longer, so a walk that gets further runs in a circle.
  int LongestChain() const { return Num_recs() - MapControl::kNumber; }

  // The paths, as M_OpenMap has built them.
  const std::string& MapName() const { return is_bid_ ? bid_map_name_ : master_map_name_; }
  const std::string& BodyName(int ic) const;

 private:
  enum class Kind { Map, Body };

  std::string MapFileName(bool bid, Kind kind);
  bool SameMapFile(std::string_view name) const { return file_ && file_->F_Title() == name; }
  bool Open_Map(int ic);
  bool ReadReserved();
  bool Map_Version();
  bool Create_New();
  bool BuildNew();
  bool Link_New();
  Io<> Reopen(OpenMode mode);
  Io<> Writable();
  Io<> Write(int n, const MapRecord& record);
  Io<> Put(int n, const MapRecord& record);
  bool MapIoError(std::string_view prefix, int n, int io_result = 0);

  FileSystem& files_;
  Sysdata& sysdata_;
  const Categories& categories_;
  ErrorReporter& errors_;

  std::optional<RecordFile<MapRecord>> file_;
  OpenMode mode_ = OpenMode::Read;
  ReservedRecs reserved_recs_;
  bool changed_ = false;  // the reserved records differ from those on the disk
  bool is_bid_ = false;
  std::string bid_map_name_;
  std::string bid_body_name_;
  std::string master_map_name_;
  std::string master_body_name_;
};

}  // namespace kv

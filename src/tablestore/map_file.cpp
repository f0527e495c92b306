/*
 * Keeps one map file open, with its two reserved records held in memory. Opening reads those
 * records and checks them, and a map that is not found is built from scratch first. Changes to the
 * reserved records only raise a flag; the next MapGet, MapPut, Update_Reserved or close writes
 * them out. A map is opened for reading, and the first write reopens it for update under the name
 * that MapName gives, so the names and is_bid_ must describe the open file for as long as anything
 * may be unsaved.
 */
#include "tablestore/map_file.h"

#include "common/paths.h"
#include "tablestore/tmd_error.h"

namespace kv {
namespace {

constexpr int kLastRecordOfNewMap = 20;
// 1 << 8 is 256, which is how a stored 1 reads when its two bytes are swapped.
constexpr int kInvertedByteOrder = MapHeader::kByteOrder << 8;

}  // namespace

bool MapHandle::M_OpenMap(int ic) {
  if (!categories_.Has(ic)) return TmdError(errors_, "M_OpenMap: Item Category ", ic, " is out of range.");
  if (SameMapFile(categories_.Bid_Specific(ic) ? bid_map_name_ : master_map_name_)) return true;
  // The names are rebuilt only while no map is open. Names given to Strange_Map therefore stay in
  // force through a switch between the bid's map and the master map, until M_Close_Map.
  if (!file_) {
    bid_map_name_ = MapFileName(true, Kind::Map);
    bid_body_name_ = MapFileName(true, Kind::Body);
    master_map_name_ = MapFileName(false, Kind::Map);
    master_body_name_ = MapFileName(false, Kind::Body);
  }
  return Open_Map(ic) || TmdError(errors_, "M_OpenMap: Error with Open_Map on ic = ", ic);
}

bool MapHandle::Strange_Map(int ic, std::string_view bid_name, std::string_view master_name) {
  const bool bid = categories_.Bid_Specific(ic);
  const bool open = SameMapFile(bid ? bid_name : master_name);
  // Must come before the names and is_bid_ change: saving may reopen the file through MapName, and
  // with the new names it would write the old map's reserved records into another file.
  if (!open) M_Close_Map();
  is_bid_ = bid;
  bid_map_name_ = bid_name;
  master_map_name_ = master_name;
  return open || Open_Map(ic) || TmdError(errors_, "Strange_Map: Error with Open_Map on ic = ", ic);
}

bool MapHandle::M_Close_Map() {
  // Update_Reserved runs even when the reserved records are unchanged, because it also commits
  // what MapWrite has written. With no map open there is nothing to save, and that counts as
  // success.
  const bool saved =
      !file_ || Update_Reserved() || TmdError(errors_, "M_Close_Map: Error Updating reserved_recs records.");
  // The file is let go even if the saving failed; the result is the only trace the caller gets
  // besides the message.
  file_.reset();
  return saved;
}

std::optional<mtab_info> MapHandle::MapGet(int n) {
  // The first check that fails is reported. Reading also saves pending changes to the reserved
  // records, and a record that was read well is still withheld if that saving fails.
  if (n > Num_recs())
    MapIoError("MapGet: out of range record: ", n);
  else if (n < 0)
    MapIoError("MapGet: Error seeking record: ", n, static_cast<int>(IoError::ReadPastEnd));
  else if (n < mtab_info::kFirstNumber)
    MapIoError("MapGet: Access violation on a reserved_recs record: ", n);
  else if (const Io<MapRecord> record = file_ ? file_->TryRead(n) : IoError::NotOpen; !record)
    MapIoError("MapGet: Error getting record. IOR= ", IOCheck(record), IOCheck(record));
  else if (changed_ && !Update_Reserved())
    TmdError(errors_, "MapGet: Error updating reserved_recs records");
  else
    return record->As<mtab_info>();
  return std::nullopt;
}

bool MapHandle::MapPut(int n, const mtab_info& mtab) {
  if (n > Num_recs()) return MapIoError("MapPut: out of range record: ", n);
  if (n < mtab_info::kFirstNumber)
    return MapIoError("MapPut: Access violation on a reserved_recs record: ", n);
  if (const int result = IOCheck(Put(n, mtab)))
    return MapIoError("MapPut: Error getting record. IOR= ", result, result);
  // The record itself is already written here, so false can also mean that only the reserved
  // records were not saved.
  return !changed_ || Update_Reserved() || TmdError(errors_, "MapPut: Error updating reserved_recs records.");
}

bool MapHandle::Update_Reserved() {
  // `stored` carries the first failure past the remaining steps, so nothing is committed after a
  // failed write.
  Io<> stored = file_ ? Io<>() : IoError::NotOpen;
  if (stored && changed_) stored = Write(MapHeader::kNumber, reserved_recs_.header);
  if (stored && changed_) stored = Write(MapControl::kNumber, reserved_recs_.control);
  if (stored) stored = file_->Commit();
  if (!stored)
    return TmdError(errors_,
                    "Update_Reserved: Error storing reserved_recs records, Ioresult = ", stored.Error());
  // Cleared only after the commit. After a failure the flag stays up, and the next operation that
  // saves tries again.
  changed_ = false;
  return true;
}

bool MapHandle::MapPutAll(const ReservedRecs& reserved, std::span<const mtab_info> records) {
  // Records are numbered by their place in the span: three of them become 2, 3 and 4. The reserved
  // records are replaced after the loop, so a write that fails leaves those in memory as they
  // were.
  for (int n = mtab_info::kFirstNumber; const mtab_info& record : records)
    if (!MapWrite(n++, record)) return false;
  ChangeReserved() = reserved;
  return Update_Reserved();
}

bool MapHandle::MapWrite(int n, const mtab_info& mtab) {
  if (n < mtab_info::kFirstNumber)
    return MapIoError("MapPut: Access violation on a reserved_recs record: ", n);
  if (const int result = IOCheck(Write(n, mtab)))
    return MapIoError("MapPut: Error getting record. IOR= ", result, result);
  return true;
}

bool MapHandle::Flush() {
  const Io<> flushed = file_ ? file_->Release() : IoError::NotOpen;
  return flushed || TmdError(errors_, "Error writing ", MapName(), ", Ioresult = ", flushed.Error());
}

bool MapHandle::Add_new() {
  // Records count from 0, so a file of 21 records ends with number 20. An open map is required;
  // `value` throws without one.
  const int last = static_cast<int>(file_.value().Count()) - 1;
  if (last <= Num_recs()) return true;
  // The new records are chained among themselves first. With Num_recs 1 and last 20, record 2
  // points to 3, and so on up to 20, which holds 0 and ends the chain.
  for (int n = Num_recs() + 1; n <= last; ++n) {
    mtab_info free;
    free.Set(mtab_info::empty, true);
    free.Set(mtab_info::next_rec, n < last ? n + 1 : 0);
    Checked(Write(n, free));
  }
  // Linking has to precede the new Num_recs, since Link_New takes Num_recs + 1 as the first new
  // record and Num_recs as the upper bound of the old chain.
  if (!Link_New()) return TmdError(errors_, "Add_new: Error linking in new records.");
  ChangeReserved().header.Set(MapHeader::Num_recs, last);
  return true;
}

ReservedRecs& MapHandle::ChangeReserved() {
  // The flag goes up before the caller has changed anything. A reference kept beyond the next save
  // would change the records without raising it again.
  changed_ = true;
  return reserved_recs_;
}

const std::string& MapHandle::BodyName(int ic) const {
  return categories_.Bid_Specific(ic) ? bid_body_name_ : master_body_name_;
}

std::string MapHandle::MapFileName(bool bid, Kind kind) {
  if (bid) return sysdata_.MustGetSys().BidFile("TM", kind == Kind::Map ? ".MAP" : ".BOD");
  return Concat(sysdata_.GetPath("MASTERTAB"), kind == Kind::Map ? kMasterMapName : kMasterBodyName);
}

bool MapHandle::Open_Map(int ic) {
  // The old map is closed while is_bid_ still selects its name, which the saving may need in order
  // to reopen it.
  M_Close_Map();
  is_bid_ = categories_.Bid_Specific(ic);
  const Io<> opened = Reopen(OpenMode::Read);
  if (opened) return ReadReserved();
  // Only a missing file leads to a new map. Any other error is reported, so a map that exists but
  // cannot be opened is not replaced by an empty one.
  if (opened.Error() == IoError::FileNotFound) return Create_New();
  return TmdError(errors_, "Error opening ", MapName(), ", Ioresult = ", opened.Error());
}

// A map that is refused does not stay open, or the next M_OpenMap would take it for sound.
bool MapHandle::ReadReserved() {
  reserved_recs_.header = file_->Read(MapHeader::kNumber).As<MapHeader>();
  reserved_recs_.control = file_->Read(MapControl::kNumber).As<MapControl>();
  // Memory and disk agree from here on. This also drops a flag left up by a previous map whose
  // saving failed.
  changed_ = false;
  if (Map_Version()) return true;
  file_.reset();
  return TmdError(errors_, "M_OpenMap: Your map file failed version check.");
}

bool MapHandle::Map_Version() {
  const auto& [header, control] = reserved_recs_;
  const std::string& path = MapName();
  // Num_recs and the chain links are two-byte numbers, so in a map of the other byte order they
  // would lead to wrong records, even though the one-byte sizes and versions checked below would
  // read correctly.
  if (header.Get(MapHeader::b_sex) == kInvertedByteOrder)
    return TmdError(errors_, "File ", path, " is in inverted word order format.");
  if (header.Get(MapHeader::b_sex) != MapHeader::kByteOrder)
    return TmdError(errors_, "File ", path, " b_sex variable corrupted.");
  if (const int size = header.Get(MapHeader::mr_size); size != MapRecord::kSize)
    return TmdError(errors_, "Map_Version: in \"", path, "\" map file record size = ", size,
                    ", should be = ", MapRecord::kSize);
  if (const int size = header.Get(MapHeader::mti_size); size != mtab_info::kUsedSize)
    return TmdError(errors_, "Map_Version: in \"", path, "\", mtab_info size = ", size, ", should be ",
                    mtab_info::kUsedSize);
  if (const int major = control.Get(MapControl::Major); major != MapControl::kMajor)
    return TmdError(errors_, "Map_Version: in \"", FNamePart(path), "\" Major = ", major, ", should be ",
                    MapControl::kMajor);
  if (const int code = control.Get(MapControl::ProductCode); code != sysdata_.GetProduct())
    return TmdError(errors_, "MapVersion in ", path, ": ProductCode = ", code, " should be ",
                    sysdata_.GetProduct());
  return true;
}

// The map appears whole or not at all: half of one would be refused by every later run.
bool MapHandle::Create_New() {
  if (const Io<> created = Reopen(OpenMode::Replace); !created)
    return TmdError(errors_, "Couldn't rewrite ", MapName(), ", Ioresult = ", created.Error());
  const bool built = BuildNew();
  // Closed whether or not the building worked. A finished map is then opened for reading and
  // passes the same version check as one that was already there.
  file_.reset();
  if (!built) return false;
  return (Reopen(OpenMode::Read) && ReadReserved()) ||
         TmdError(errors_, "Create_New: Error reopening file with \"Open_Map\".");
}

bool MapHandle::BuildNew() {
  // Writing the last record first stretches the file to records 0 to 20 in one step, and the flush
  // makes a lack of room show up here. Add_new then finds records 2 to 20 beyond Num_recs.
  Io<> expanded = Write(kLastRecordOfNewMap, {});
  if (expanded) expanded = file_->Flush();
  if (!expanded && expanded.Error() == IoError::FileNotFound)
    return TmdError(errors_, "No room to expand your map file. Please backup and erase a bid");
  if (!expanded)
    return TmdError(errors_, "Disk error while expanding your map file (", expanded.Error(), ')');

  // Until this line reserved_recs_ may still describe the map opened before. Add_new starts from
  // its Num_recs and Empty, so it can only run afterwards.
  ChangeReserved() = ReservedRecs::New(sysdata_.GetProduct());
  if (!Add_new()) return TmdError(errors_, "Create_New: Error adding new records.");
  return Update_Reserved() || TmdError(errors_, "Create_New: Error Updating reserved_recs records");
}

// Appends record Num_recs + 1 to the empty chain.
bool MapHandle::Link_New() {
  int n = reserved_recs_.control.Get(MapControl::Empty);
  if (n == 0) {
    ChangeReserved().control.Set(MapControl::Empty, Num_recs() + 1);
    return true;
  }
  // Walks to the record whose link is 0 and ties the new ones on there. With Num_recs 20 a chain
  // holds at most records 2 to 20, which is 19, so a 20th step proves a circle.
  for (int length = 1; n >= mtab_info::kFirstNumber && n <= Num_recs(); ++length) {
    if (length > LongestChain()) return TmdError(errors_, "Link_New: empty list runs in a circle.");
    auto free = file_->Read(n).As<mtab_info>();
    if (free.Get(mtab_info::next_rec) == 0) {
      free.Set(mtab_info::next_rec, Num_recs() + 1);
      Checked(Write(n, free));
      return true;
    }
    n = free.Get(mtab_info::next_rec);
  }
  // Reached when the chain's head or a link is neither 0 nor within 2 to Num_recs.
  return TmdError(errors_, "Link_New: empty list points out of bounds.");
}

// After a failure, the file that was open still is.
Io<> MapHandle::Reopen(OpenMode mode) {
  Io<RecordFile<MapRecord>> opened = RecordFile<MapRecord>::Open(files_, MapName(), mode);
  if (!opened) return opened.Error();
  file_ = *std::move(opened);
  mode_ = mode;
  return {};
}

Io<> MapHandle::Writable() {
  if (!file_) return IoError::NotOpen;
  // Only a map in Read mode is reopened. One opened with Replace is written as it is, and after an
  // upgrade mode_ is Update, so this happens once per opening.
  return mode_ == OpenMode::Read ? Reopen(OpenMode::Update) : Io<>();
}

Io<> MapHandle::Write(int n, const MapRecord& record) {
  const Io<> writable = Writable();
  return writable ? file_->TryWrite(n, record) : writable;
}

// A single record goes to the disk at once, so that a failure is reported by the step that wrote it and is
// not met again when the map is saved.
Io<> MapHandle::Put(int n, const MapRecord& record) {
  const Io<> writable = Writable();
  return writable ? file_->TryPut(n, record) : writable;
}

// The result stays 0 where the record number itself was refused, except for a negative one in
// MapGet, which is given the code of a read past the end.
bool MapHandle::MapIoError(std::string_view prefix, int n, int io_result) {
  return TmdError(errors_, prefix, ' ', n, " in ", FNamePart(MapName()), '(', io_result, ')');
}

}  // namespace kv

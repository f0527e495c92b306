#include "programs/tabtools/pack_store.h"

#include "common/whole_file.h"
#include "programs/tabtools/body_mover.h"

namespace kv::tabtools {
namespace {

// Its records are numbered by 16-bit integers.
constexpr std::int64_t kLargestMap = std::int64_t{1 << 15} * mtab_info::kSize;

// The work directory's copy is what is left to go by if the map cannot be replaced after all.
void SaveNewMap(Services& s, MapHandle& new_map, const NewMap& contents) {
  if (!new_map.MapPutAll(contents.Reserved(), contents.Records()) || !new_map.M_Close_Map())
    s.errors.FatalStop("Error in Update_Reserved for new map");
}

// Puts a copy of the new map safely on the old one's disk, wherever the work directory is. All that is left
// for Commit is to give it the old one's name.
Io<std::unique_ptr<File>> StageNewMap(FileSystem& files, std::string_view new_map, std::string_view old_map) {
  const Io<std::string> bytes = ReadWhole(files, new_map, kLargestMap);
  if (!bytes) return bytes.Error();
  Io<std::unique_ptr<File>> staged = files.Open(old_map, OpenMode::Replace);
  if (!staged) return staged;
  if (const Io<> written = (*staged)->WriteAt(0, *bytes); !written) return written.Error();
  if (const Io<> synced = (*staged)->Sync(); !synced) return synced.Error();
  return staged;
}

void RehearseMoves(Services& s, File& body, const PackPlan& plan) {
  BodyMover mover(body, s.memory);
  for (const BodyMove& move : plan.moves) {
    if (const Result<> possible = mover.Rehearse(move); !possible)
      Refuse(s.errors, possible.Message(), " (record ", plan.map.OldNumber(move.rec_loc), ')');
    s.console.KeepUp();
  }
}

Result<> MoveBodies(Services& s, File& body, const PackPlan& plan, PackProgress& progress) {
  BodyMover mover(body, s.memory);
  for (const BodyMove& move : plan.moves) {
    if (Result<> moved = mover.Move_Bod(move); !moved) return moved;
    progress.ShowMove(move);
  }
  return mover.Flush();
}

// The old map stays, because it is the one that fits the backup's bodies.
[[noreturn]] void StopWithBodiesLost(ErrorReporter& errors, std::string_view cause) {
  TmdError(errors, cause);
  errors.FatalStop("Error in Move_Bod.  Restore your table bodies from backup.");
}

void ReplaceMap(Services& s, File& staged, const std::string& new_map, const std::string& old_map) {
  if (const Io<> replaced = staged.Commit(); !replaced) {
    s.screen.S_WriteLn();
    s.screen.S_WriteLn("Before you run anything else, copy ", new_map);
    s.screen.S_WriteLn("over ", old_map);
    s.errors.FatalStop("Error Copying new map", replaced.Error());
  }
  // As with any move of a file, the source stays when it is on another drive.
  if (s.futil.GetDriveNum(new_map) == s.futil.GetDriveNum(old_map)) Ignore(s.futil.EraseFile(new_map));
}

}  // namespace

void PackStore(Services& s, PackFiles& files, const PackPlan& plan, PackProgress& progress) {
  const std::string& new_map = files.new_map.MapName();
  const std::string& old_map = files.old_map.MapName();
  File& body = *files.body;

  files.old_map.M_Close_Map();
  SaveNewMap(s, files.new_map, plan.map);
  const Io<std::unique_ptr<File>> staged = StageNewMap(s.files, new_map, old_map);
  if (!staged) Refuse(s.errors, "Cannot replace ", old_map, " (", staged.Error(), ')');
  RehearseMoves(s, body, plan);
  progress.BeginMoving();

  const DeferStop until_the_files_agree;
  if (const Result<> moved = MoveBodies(s, body, plan, progress); !moved)
    StopWithBodiesLost(s.errors, moved.Message());
  // A body file that stays too long does no harm, so that failure waits until the map is in place.
  const Io<> cut = body.Truncate(plan.PackedSize());
  if (!body.Commit()) StopWithBodiesLost(s.errors, "Move_Bod: Block write error.");
  ReplaceMap(s, **staged, new_map, old_map);
  Checked(cut);
}

}  // namespace kv::tabtools

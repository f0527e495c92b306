/*
 * Prints the assemblies of the master library or the bid's own, either all of them or just those
 * whose ID occurs in the bid's item file. AuditTrail asks both questions, gathers the used IDs if
 * they are needed, starts the report, and then has PrintLibrary walk the library. A wanted
 * assembly is extracted into a temporary bid, which PrintAsm opens, formats and prints line by
 * line. That one temporary set serves the next assembly too, so extracting and printing must take
 * turns.
 */
#include "programs/asmlist/audit_trail.h"

#include "programs/asmlist/listing.h"
#include "takeoff/extract_asm.h"
#include "takeoff/hash_dict.h"
#include "takeoff/line_formatter.h"
#include "takeoff/sys_repair.h"
#include "takeoff/takeoff_report.h"
#include "takeoff/takeoff_state.h"

namespace kv::asmlist {
namespace {

constexpr std::string_view kDictionaryError = "Error loading dictionary ";

// The IDs of the bid's assembly lines, whichever library they are from.
HashDict UsedIds(Services& s) {
  s.screen.S_ClrLine(s.screen.StatusLine());
  RecordFile<ItemRec> items = OpenItemFile(s, "Error reading: ");
  Outcome<HashDict, DictStatus> used = HashDict::DictInit(s.memory);
  if (!used) s.errors.FatalStop(kDictionaryError, static_cast<int>(used.Error()));
  ScanAssemblyLines(
      items, [&](int number) { ShowProgress(s.screen, Concat("Record: ", number)); },
      [&](const ItemRec& line, int /*number*/) {
        // Only a full dictionary is reported. Any other status is passed over, so an ID that
        // recurs on many lines needs no check beforehand.
        if (const DictStatus status = used->DictAdd(AssemblyId(line)); status == DictStatus::Full)
          s.errors.ErrorBox(kDictionaryError, Severity::Fatal, static_cast<int>(status));
      });
  return *std::move(used);
}

TakeOffState StartAudit(Services& s, TakeOffReport& report) {
  s.screen.S_ClrScr();
  // TakeOffInit comes first, as the report's start needs state.today.
  TakeOffState state = TakeOffInit(s);
  report.TOReportStart(s.sysdata.MustGetSys(), state.today);
  s.screen.S_ClrScr();
  return state;
}

void ShowLibraryTitle(Services& s, bool master) {
  s.screen.S_WriteLn();
  s.screen.S_WriteLn();
  if (master)
    s.screen.S_WriteLn("                 Listing Master Assemblies.");
  else
    s.screen.S_WriteLn("Listing assemblies for bid ", s.sysdata.MustGetSys().Get(SysInfoRec::BidNum));
  s.screen.S_WriteLn();
}

BidFileSet OpenTempBid(Services& s) { return OpenOldBid(s, BidFileNames(kTemporaryBid)); }

void PrintAsm(Services& s, AsmCore& library, const TakeOffReport::Assembly& assembly,
              const ItemDataTable& items, TakeOffReport& report) {
  // Opened afresh for each assembly, and out of scope on return, before the next one is extracted.
  BidFileSet bid = OpenTempBid(s);
  LineFormatter formatter(bid, items, library, s.errors);
  report.ForceNewPage(assembly);
  for (int number = 1; const std::optional<ItemRec> record = formatter.ReadNextItem(); ++number) {
    const std::optional<TOLine> line = formatter.FormatLine(*record, number);
    if (!line) SysRepair(s, bid);
    report.PrintTOLine(*line);
  }
}

// Every assembly printed passes through the temporary set, so TMP is held from the first: its files are then
// reached from there, without a walk to it for each. Where it cannot be held, each file finds out why.
std::unique_ptr<Folder> HoldTmp(Services& s) {
  Io<std::unique_ptr<Folder>> tmp = s.files.OpenFolder(s.sysdata.GetPath("TMP"));
  return tmp ? *std::move(tmp) : nullptr;
}

// Without a set of used IDs, every assembly is printed. An assembly to be printed is extracted as soon as
// the walk comes to it, before it is named on the screen.
void PrintLibrary(Services& s, AsmCore& library, const std::optional<HashDict>& used,
                  const ItemDataTable& items, TakeOffReport& report) {
  // AssemblyId trimmed the IDs that went into the dictionary, so the library's ID is trimmed too
  // before the lookup.
  const auto wanted = [&](const std::string& id) { return !used || used->DictHas(Trim(id)); };
  std::unique_ptr<Folder> tmp;
  // Belongs to the header handed out last: false if that assembly is not wanted or its extraction
  // failed.
  bool extracted = false;
  const auto hand_out = [&](std::optional<AsmHeader> header) {
    extracted = false;
    if (!header || !wanted(header->Get(AsmHeader::ID))) return header;
    // Tried at the first wanted assembly, so a walk that prints nothing never opens TMP; after a
    // refusal it is tried again at the next.
    if (!tmp) tmp = HoldTmp(s);
    const Result<> extraction = ExtractAsm(s, library, header->Get(AsmHeader::ID));
    if (!extraction) s.errors.ErrorBox(extraction.Message(), Severity::Fatal);
    extracted = static_cast<bool>(extraction);
    return header;
  };

  int row = s.screen.S_WhereY();
  std::optional<AsmHeader> header = library.FirstAsm();
  if (!header) s.errors.ErrorBox("There are no assemblies in that library ", Severity::Fatal);
  header = hand_out(header);
  while (header) {
    const std::string id = header->Get(AsmHeader::ID);
    const std::string name = header->Get(AsmHeader::Name);
    s.screen.S_GotoXY(0, row);
    if (wanted(id)) {
      s.screen.S_WriteLn("Printing assembly: ", name, " (", id, ')');
      if (extracted) PrintAsm(s, library, {id, name, library.IsMaster()}, items, report);
    } else {
      s.screen.S_WriteLn("Assembly ", id, " not used in TakeOff.");
    }
    // By now PrintAsm is done with the temporary set, so hand_out may extract the next assembly
    // into it.
    header = hand_out(library.NextAsm(id));
    // Once the last row is used, the screen is cleared and naming goes on at row 1, with row 0
    // left blank.
    if (++row == ShadowScreen::kRows) {
      s.screen.S_ClrScr();
      row = 1;
    }
  }
}

void EndAudit(TakeOffReport& report) {
  report.TOReportEject();
  report.TOReportClose();
}

}  // namespace

void AuditTrail(Services& s) {
  const bool master = Ask(s, "M(aster or B(id Specific? ", "BM", EchoUpperBeep) == 'M';
  const bool all =
      Ask(s, "Do you want A(ll assemblies, or J(ust those in the bid? ", "AJ", EchoUpperBeep) == 'A';
  // An empty optional means no filter, which is not the same as an empty dictionary: with that, no
  // assembly would be printed.
  const std::optional<HashDict> used = all ? std::nullopt : std::optional(UsedIds(s));

  TakeOffReport report(s.printing, s.screen, s.machine.clock);
  const TakeOffState state = StartAudit(s, report);
  ShowLibraryTitle(s, master);
  Outcome<AsmCore, LibFailure> library =
      AsmCore::ACoreOpen(s.files, s.memory, s.errors, LibraryPath(s.sysdata, master), master);
  if (library)
    PrintLibrary(s, *library, used, state.items, report);
  else
    s.errors.ErrorBox(library.Error().message, Severity::Fatal);
  EndAudit(report);
}

}  // namespace kv::asmlist

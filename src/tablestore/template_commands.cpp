/*
 * Runs a template line by line: GetCommand finds the line's first word in the command table,
 * Docommand runs its handler, and the handler changes the table through the shared context. The
 * run ends well at the quit command, or behind GT when the caller asks for that, and fails at the
 * first line or handler that goes wrong. The settings are read from the system record once, when
 * the runner is made, and serve each run.
 */
#include "tablestore/template_commands.h"

#include <algorithm>
#include <array>

#include "common/paths.h"
#include "tablestore/cell_commands.h"
#include "tablestore/column_commands.h"
#include "tablestore/row_commands.h"
#include "tablestore/title_commands.h"

namespace kv::tplate {
namespace {

constexpr std::string_view kQuit = "QU";
constexpr std::string_view kGetTable = "GT";

// Starts the table afresh but for its record. The one empty title line gives the text commands a
// line to write on, and also tells Docommand that ID has run.
bool InitTable(Context& c) {
  c.table = {.record = c.table.record, .title_lines = {TabLine()}};
  return true;
}

// QU: the loader stops behind it.
bool FinishUp(Context& /*c*/) { return true; }

bool DoNothing(Context& /*c*/) { return true; }

bool SetOppError(Context& c) { c.errors.FatalStop("Parser: unexpected Set Opp. command"); }

struct TemplateCommand {
  std::string_view code;
  bool (*run)(Context&);
  // True unless an entry says otherwise, so a new command is refused ahead of ID by default.
  bool needs_id = true;
};

// TX and TN share a handler, as do HC and HL. The wrapped form adds a title line afterwards, so TN
// leaves the next text on the same line and TX does not.
constexpr auto kCommands = std::to_array<TemplateCommand>({
    {kQuit, FinishUp},
    {"HL", HorizLn},
    {"ST", SetTabs},
    {kGetTable, GetTable},
    {"RL", Rows},
    {.code = "ID", .run = InitTable, .needs_id = false},
    {"BL", BlankLine},
    {"TX", ThenNewLine<DisText>},
    {"TN", DisText},
    {"TC", ThenNewLine<CentredText>},
    {"PR", Protectrow},
    {"PS", ProtectSpot},
    {"RI", RowIds},
    {"CI", ColIds},
    {.code = "SO", .run = SetOppError, .needs_id = false},
    {"HC", ThenNewLine<HorizLn>},
    {"DC", DefineColumns},
    {"AT", Associate},
    {"PX", PutProtectedText},
    {"PC", PutCentredText},
    {.code = "..", .run = DoNothing, .needs_id = false},
    {"PU", PutUnprotectedText},
    {"PY", ProtectColumn},
    {"TT", TwoPartText},
    {"TI", TI},
});

// The line is shown on the detail row while the box is up, then cleared. An unknown word of two
// letters is quoted, as "ZZ"; one of another length, as "ZZZ" or an empty one, is told of as
// "Token Length".
void CommandLineError(Context& c, std::string_view line, std::string_view word) {
  c.screen.LineMsg(Concat("Line: \"", line, '"'), kDetailRow);
  c.errors.ErrorBox(Concat("GetCommand Error: file ", FNamePart(c.tpl.F_Title()), " , at=", c.tpl.Position(),
                           " \"", word.size() == 2 ? word : "Token Length", '"'),
                    Severity::Warning);
  c.screen.LineMsg("", kDetailRow);
}

// Reads the next line and leaves its arguments in the context. The next template's heading ends this one.
// Null when the line is not a command.
const TemplateCommand* GetCommand(Context& c) {
  const std::string line = c.NextLine();
  c.args = Arguments(line);
  const std::string word = c.args.Word();
  // A heading such as "# PIPE 40" counts as QU, so a template that has no QU still ends before the
  // next one's commands are run.
  const std::string_view code = word.starts_with('#') ? kQuit : word;
  const auto* command = std::ranges::find(kCommands, code, &TemplateCommand::code);
  if (command != kCommands.end()) return command;
  CommandLineError(c, line, word);
  return nullptr;
}

bool Docommand(const TemplateCommand& command, Context& c) {
  // LoadTable empties the title lines before a run and InitTable adds the first, so none here
  // means that ID has not come yet.
  if (command.needs_id && c.table.title_lines.empty())
    return c.Fail("Parser: 'ID' must appear before '", command.code, '\'');
  return command.run(c);
}

}  // namespace
}  // namespace kv::tplate

namespace kv {

tplate::Settings TemplateCommands::InitCommands(Sysdata& sysdata) {
  const SysInfoRec sys = sysdata.MustGetSys();
  tplate::Settings settings;
  // With both toggles on, the MCA mark wins; with neither, the default mark stays.
  if (sys.IsOn(Toggle::PhcForMca))
    settings.labour_mark = " MCA ";
  else if (sys.IsOn(Toggle::PhcForStd))
    settings.labour_mark = " STD.";
  settings.titles_in_rows = sys.IsOn(Toggle::ItemDataLabels);
  return settings;
}

bool TemplateCommands::Run(LoadMode mode, LoadedTable& table, TextReader& tpl, TextReader& body) {
  using namespace tplate;
  Context c{table, tpl, body, settings_, categories_, screen_, errors_};
  while (const TemplateCommand* command = GetCommand(c)) {
    if (!Docommand(*command, c)) return c.Fail("Tabfile:  Error in Docommand in LoadTable.");
    // Checked after each command, with the size of the whole table so far, and ahead of the return
    // below, so that what the last command added is counted too.
    if (!memory_.TryGetMem(table.Footprint())) errors_.FatalStop("Out of memory in Parser");
    if (command->code == kQuit || (command->code == kGetTable && mode == LoadMode::StopAfterGT)) return true;
  }
  // Reached only when GetCommand gave null, after it has shown the offending line.
  return c.Fail("Tabfile:  Error in Getcommand in LoadTable");
}

}  // namespace kv

// Running a template: the short program of two-letter commands that lays a table out.
#pragma once

#include "common/fatal_and_memory.h"
#include "common/sysdata.h"
#include "tablestore/command_context.h"

namespace kv {

enum class LoadMode { WholeTemplate, StopAfterGT };

class TemplateCommands {
 public:
  // Reads the system record, so a program without a current bid stops here.
  TemplateCommands(Sysdata& sysdata, const Categories& categories, FatalAndMemory& memory,
                   ShadowScreen& screen, ErrorReporter& errors)
      : settings_(InitCommands(sysdata)),
        categories_(categories),
        memory_(memory),
        screen_(screen),
        errors_(errors) {}

  // Builds the table from the commands that follow the template's heading. A failure has been reported.
  [[nodiscard]] bool Run(LoadMode mode, LoadedTable& table, TextReader& tpl, TextReader& body);

 private:
  static tplate::Settings InitCommands(Sysdata& sysdata);

  tplate::Settings settings_;
  const Categories& categories_;
  FatalAndMemory& memory_;
  ShadowScreen& screen_;
  ErrorReporter& errors_;
};

}  // namespace kv

/*
 * Puts two fixed texts into the sample installation. Each is a braced list of lines that TextOf
 * joins into the contents of one file, and the two writes do not depend on each other. The note's
 * first line repeats the project name that the bid directory and the system record also spell out,
 * so the three change together.
 */
#include "sample/notepad.h"

namespace kv::sample {

void WriteNotePad(const Installation& installation) {
  installation.Write(kNoteFile, TextOf({
                                    "Lakeside Middle School",
                                    "  Addendum 2 moves the boiler room door: check the gas line.",
                                    "  Ask whether the kitchen's grease trap is ours.",
                                }));
  // The keys are typed in by hand, so a change of keys in the notepad has to be made here too.
  // Each line needs its comma: without one, the compiler joins two neighbouring strings into a
  // single line.
  installation.Write(kNoteHelpFile,
                     TextOf({
                         "                                 The NotePad",
                         "",
                         "  Each bid has one note. Lines wrap at the right edge and keep their indent.",
                         "",
                         "  Arrows, Home, End   move              Insert      insert or overwrite",
                         "  PgUp, PgDn          turn the page     Tab         next tab stop",
                         "  Backspace, Delete   erase             Ctrl-N      new line",
                         "",
                         "  F2   save and quit                    F5   copy the line you came from",
                         "  F3   quit without saving              F6   insert the date and time",
                         "  F4   print the note",
                         "",
                         "  Ctrl-K B   mark a block's start       Ctrl-K W   write the block to a file",
                         "  Ctrl-K K   mark its end               Ctrl-K R   read a file into the note",
                         "  Ctrl-K P   print the block",
                         "",
                         "  Ctrl-Q F   find a text                Ctrl-L     find it again",
                         "",
                     }));
}

}  // namespace kv::sample

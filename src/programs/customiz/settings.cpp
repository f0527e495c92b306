/*
 * Asks the user about options and stores the answers. Most toggles go through one helper, which
 * words its question by the present state and flips the toggle on a Y. The hanger option sets its
 * toggle directly from the answer. The display set-up does not use toggles at all: it writes a
 * line to the configuration file for each question.
 */
#include "programs/customiz/settings.h"

#include "programs/customiz/dialogue.h"

namespace kv::customiz {
namespace {

constexpr std::string_view kStillSelect = " \nDo you still want to select this option ? ";

struct DisplayQuestion {
  std::string_view question;
  std::string_view key;
  std::string_view yes_line;  // an empty line removes the key
  std::string_view no_line;
};

// For CURSOR and MONO the normal answer removes the key, so the file names only the exception: Y
// to the cursor question leaves no CURSOR line, and N writes CURSOR=NO. DIRECT and CHECKSNOW are
// written out for both answers.
constexpr auto kDisplayQuestions = std::to_array<DisplayQuestion>({
    {"Direct Video? (Normally Yes) (y/n) ", "DIRECT", "DIRECT=YES", "DIRECT=NO"},
    {"Check Snow? (Normally No) (y/n) ", "CHECKSNOW", "CHECKSNOW=YES", "CHECKSNOW=NO"},
    {"Set cursor to block? (Normally Yes) (y/n) ", "CURSOR", "", "CURSOR=NO"},
    {"Force mono modes (useful on some portables)? (Normally No) (y/n) ", "MONO", "MONO=YES", ""},
});

// `while_on` is the text for a toggle that is set now, and `then` is added to whichever text is
// chosen. Swapping the two texts would describe the opposite of what a Y does.
void OfferToSwitch(Services& s, Toggle toggle, std::string_view while_on, std::string_view while_off,
                   std::string_view then = {}, FieldOptions options = UpperBeep) {
  // Read once, so that the state the question describes is the one that gets reversed. Anything
  // but Y leaves the toggle as it is.
  const bool on = s.sysdata.GetToggle(toggle);
  if (AskYesNo(s, Concat(on ? while_on : while_off, then), options) == 'Y') s.sysdata.SetToggle(toggle, !on);
}

}  // namespace

void AutomaticCuts(Services& s) {
  // This toggle is negative: when it is set, cuts are not generated. The first text therefore
  // speaks of starting them.
  OfferToSwitch(s, Toggle::NoAutomaticCuts,
                "At this time Korvane is not generating automatic pipe cuts.\n"
                "Using this option will tell the system to start generating \n"
                "automatic pipe cuts.\n",
                "At this time Korvane is generating automatic pipe cuts.\n"
                "Using this option will discontinue generation of automatic\n"
                "pipe cuts.\n",
                kStillSelect);
}

void PreloadFes(Services& s) {
  // Here a set toggle means that the tables are pre-loaded, so the first text offers to stop.
  OfferToSwitch(s, Toggle::PreloadFes,
                "At this time TakeOff is automatically pre-loading the FES\n"
                "tables.  Using this option will discontinue automatic pre-\n"
                "loading of tables.\n",
                "At this time TakeOff is not pre-loading the FES tables.\n"
                "Using this option will tell the system to start pre-loading\n"
                "these tables.\n",
                kStillSelect);
}

void ItemDataLabels(Services& s) {
  // Both texts end in a question of their own, so nothing is passed to follow them.
  OfferToSwitch(s, Toggle::ItemDataLabels,
                "You are about to revert back to not using ITEMDATA labels in\n"
                "your tables.  In order for your table manager and TakeOff to\n"
                "have matching labels you should probably select options : \n"
                " \n"
                "    3. Restore ITEMDATA from floppy.\n"
                "                    and \n"
                "    6. Set Table Manager Labels back to origional labels.\n"
                " \n"
                "Do you still want to stop using itemdata in the Table Manager ?",
                "This in an option for the advanced user and should be used in \n"
                "conjunction with option 4 to change the labels through out the\n"
                "entire system.\n"
                " \n"
                "Do you still want to use this option ?");
}

void MetricTakeOff(Services& s) {
  // The two openings share one ending: with the toggle off, the user reads "Do you want to allow
  // metric TakeOff's?".
  OfferToSwitch(s, Toggle::MetricAllowed, "\nDo you want to prevent", "\nDo you want to allow",
                " metric TakeOff's? ", EchoUpperBeep);
}

void HangerSchedule(Services& s) {
  s.screen.S_ClrLine(3);
  WriteLines(s,
             "\n           Explanation of your choices:\n\n"
             "If your hanger size is increased for insulation, Korvane\n");
  s.screen.S_WriteHi("can use the hanger size, o(r( the pipe size when accessing the");
  WriteLines(s,
             "\nHanger Schedule to determine which Rods and Supports to use.\n\n"
             "Some types of Hangers require a particular rod size. For example\n"
             "Grinnell 104 AllThread must be sized according to the Hanger size,\n");
  s.screen.S_WriteHi("n(o(t( the pipe size.");
  WriteLines(s, "\n\n\n");
  s.screen.S_WriteHi("Normally, you should answer Y(es to the question below.");
  const KeyCode answer = AskYesNo(
      s, "\n\n\nDo you want to use pipe sizes to access the Hanger Schedule for Rods? ", EchoUpperBeep);
  // Y sets the toggle and N clears it, whatever it was before, so giving the same answer twice
  // changes nothing. Escape keeps the present setting.
  if (answer != Key::Escape) s.sysdata.SetToggle(Toggle::RodsByPipeSize, answer == 'Y');
}

void DisplaySetup(Services& s) {
  WriteLines(s, "\nThis utility is for adjusting the software for your display.\nContinue? (y/n) ");
  if (s.keys.GetCommandKey("NY", EchoUpperBeep) != 'Y') return;
  for (const auto& [question, key, yes_line, no_line] : kDisplayQuestions) {
    const KeyCode answer = AskYesNo(s, Concat('\n', question), EchoUpperBeep);
    // Each answer is written before the next question is asked, so the earlier ones stay in force:
    // Escape at the third question leaves DIRECT and CHECKSNOW already set.
    if (answer == Key::Escape) throw Halt{0};
    const Result<bool> set =
        s.config_writer.SetKeyLine(ConfigPath(s), key, answer == 'Y' ? yes_line : no_line);
    // A failed write ends the set-up, and the remaining questions are not asked.
    if (!set) return s.errors.ErrorBox(set.Message(), Severity::Fatal);
  }
}

}  // namespace kv::customiz

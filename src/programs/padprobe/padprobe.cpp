/*
 * Leads the user from the title through the choice of port and tablet to the menus, and starts the
 * chosen test. ProbeTablet fixes that order: the link needs the port, and IdentifyTablet needs the
 * link. ProbeMenu then loops until Quit, calling the coordinate display or, for a KRTZ tablet, the
 * diagnostic menu, which has a loop of its own.
 */
#include "programs/padprobe/padprobe.h"

#include "kit/run_on_console.h"
#include "platform/code_page.h"
#include "programs/padprobe/command_line.h"
#include "programs/padprobe/coordinates.h"
#include "programs/padprobe/diagnostics.h"
#include "programs/padprobe/identify.h"
#include "programs/padprobe/tablet_config.h"

namespace kv::padprobe {
namespace {

// False when the user would rather leave.
bool ShowTitle(ProbeScreen& screen) {
  screen.Clear();
  screen.High();
  const ProbeScreen::HiddenCursor hidden(screen);
  screen.WriteLines(19, 8,
                    {FromUtf8("╔═════════════════════════════════════════╗"),
                     FromUtf8("║                PADPROBE                 ║"),
                     FromUtf8("║      Digitizer Tablet Test Program      ║"),
                     FromUtf8("╚═════════════════════════════════════════╝")});
  screen.WriteAt(19, 14, "Type any key to continue or CTRL-X to exit.");
  // Ctrl-C counts as any other key here and goes on to the next step.
  return screen.ReadChar() != Key::Ctrl('X');
}

int ChoosePort(ProbeScreen& screen, std::string_view port_word) {
  // A usable first parameter spares the user the question.
  if (const std::optional<int> port = ParsePort(port_word)) return *port;
  screen.Clear();
  // AskKey returns nothing but '1' or '2', so the subtraction gives port 1 or 2.
  return screen.AskKey(8, 13, "Which communications port (1 or 2) is your tablet connected to? ", "12") - '0';
}

void ShowMenu(ProbeScreen& screen, int title_column, std::string_view title,
              std::initializer_list<std::string_view> choices) {
  screen.Clear();
  screen.High();
  screen.WriteAt(title_column, 5, title);
  for (int number = 1; const std::string_view choice : choices) {
    // Choices stand two rows apart: 1 on row 8, 2 on row 10, 3 on row 12. The questions on row 15
    // leave room for three.
    screen.WriteAt(28, 6 + 2 * number, Concat(number, ".  ", choice));
    ++number;
  }
}

void DiagnosticMenu(ProbeScreen& screen, TabletLink& link, const TabletGeom& geom) {
  for (;;) {
    ShowMenu(screen, 30, "Diagnostic Test Menu",
             {"Execute Diagnostics", "Read Configuration", "Return to Main Menu"});
    switch (screen.AskKey(30, 15, "Enter choice (1-3): ", "123")) {
      case '1': RunDiagnostics(screen, link, geom); break;
      case '2': ShowTabletConfig(screen, link); break;
      // Reached only by '3', as AskKey lets no other key through.
      default: return;
    }
  }
}

void ProbeMenu(ProbeScreen& screen, TabletLink& link, const Tablet& tablet) {
  const bool krtz = tablet.type == TabletType::Krtz;
  // Kept outside the loop, so the display opens again in the unit it was left in.
  Unit unit = Unit::Inches;
  for (;;) {
    ShowMenu(screen, 35, "Main Menu", {"Diagnostic Tests", "Display Coordinates", "Quit"});
    screen.WriteAt(5, 23, "PADPROBE tests a digitizer tablet and shows what its pen is reporting.");
    const char choice = screen.AskKey(30, 15, "Enter Choice (1-3): ", "123");
    if (choice == '3') break;
    if (choice == '2') {
      unit = ShowCoordinates(screen, link, tablet, unit);
    } else if (krtz) {
      DiagnosticMenu(screen, link, tablet.geom);
    } else {
      screen.WriteAt(13, 18, "Tablet diagnostics are not available for your tablet.");
      screen.Pause(24, 20, "Please press any key to continue ");
    }
  }
  // The exit command goes to KRTZ tablets alone, once, on leaving the main menu by Quit.
  if (krtz) link.SendString(tablet.record.commands.exit);
}

void ProbeTablet(Machine& machine, Console& console, Keyboard& keyboard) {
  ProbeScreen screen(console, keyboard);
  // Leaving at the title happens before the link is made.
  if (!ShowTitle(screen)) return;
  TabletLink link(machine, console, ChoosePort(screen, machine.environment.Parameter(1)));
  // Without a tablet there is no menu, and the program just clears the screen and ends.
  if (const std::optional<Tablet> tablet = IdentifyTablet(screen, link, machine.environment.Parameter(2)))
    ProbeMenu(screen, link, *tablet);
  screen.Clear();
}

}  // namespace
}  // namespace kv::padprobe

int kv::PadProbeMain(Machine& machine) {
  // Has to come before the console runs, because the screen code expects to read Ctrl-C as a key
  // and decides for itself what it does.
  machine.terminal.PassCtrlC();
  // std::ref makes the bound function use this very machine instead of a copy; the console and
  // keyboard are filled in by RunOnConsole.
  return RunOnConsole(machine, std::bind_front(padprobe::ProbeTablet, std::ref(machine)));
}

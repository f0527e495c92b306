/*
 * Shows the program's title and a menu, then runs the one listing that is chosen. AsmListMain
 * reads the TakeOff toggle before it clears the screen, reports a needed TakeOff in a fatal box,
 * and only then asks. No loop returns to the menu, so a run makes one listing at most.
 */
#include "programs/asmlist/asmlist.h"

#include "digitizer/port_guard.h"
#include "programs/asmlist/audit_trail.h"
#include "programs/asmlist/count_listing.h"
#include "programs/asmlist/id_listing.h"

namespace kv {
namespace {

KeyCode AskListing(Services& s) {
  s.screen.S_WriteLn("This program will list out assemblies in your current bid.");
  s.screen.S_WriteLn();
  for (const char* choice :
       {"I(D's from TakeOff", "A(udit trail of each assembly", "C(ount occurrences", "Q(uit"}) {
    s.screen.S_WriteHi(Blanks(14), choice);
    s.screen.S_WriteLn();
  }
  s.screen.S_WriteLn();
  s.screen.S_Write("Enter choice: ");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "ACIQ"}, EchoUpperBeep);
  s.screen.S_WriteLn();
  return key;
}

}  // namespace

void AsmListMain(Services& s) {
  const PortGuard port_guard(s);
  // Read first, so that a run without a current bid stops before the first screen.
  const bool take_off_needed = s.sysdata.GetToggle(Toggle::TakeOffNeeded);
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn(Centre("Korvane's Assembly Listing Program", ShadowScreen::kColumns));
  s.screen.S_WriteLn();
  if (take_off_needed) {
    // Saved before the box and restored after it, so that the menu starts where the title left
    // off.
    const Point menu = s.screen.S_WhereXY();
    s.errors.ErrorBox("You must run TakeOff before using this program", Severity::Fatal);
    s.screen.S_GotoXY(menu);
  }

  switch (AskListing(s)) {
    case 'I': return asmlist::ListIDs(s);
    case 'A': return asmlist::AuditTrail(s);
    case 'C': return asmlist::CountAsm(s);
    // Q and Escape both end here.
    default: return;
  }
}

}  // namespace kv

/*
 * Loads what take-off printing needs and draws the opening screen between the loads. One read of
 * the system record supplies both the pairs mode and the bid line. The title has to come first,
 * because it clears the screen and would wipe out the bid line.
 */
#include "takeoff/takeoff_state.h"

#include "common/text.h"

namespace kv {
namespace {

constexpr int kBidRow = 2;
constexpr int kTitleRow = 5;
constexpr int kStatusRow = 22;

void ShowTitle(ShadowScreen& screen, bool pairs) {
  screen.S_ClrScr();
  screen.S_GotoXY(0, kTitleRow);
  screen.S_WriteLn(Centre("KORVANE TakeOff", ShadowScreen::kColumns - 1));
  screen.S_WriteLn();
  screen.StatusMessage(pairs ? "Current TakeOff mode is: PAIRS" : "Current TakeOff mode is: CONTINUOUS");
  screen.SetStatusLine(kStatusRow);
}

void BidLine(ShadowScreen& screen, const SysInfoRec& sys) {
  screen.S_GotoXY(0, kBidRow);
  screen.S_Write("Bid Number = ", PadLeft(StripZeros(sys.Get(SysInfoRec::BidStr)), 1, '0'), ".  (",
                 sys.Get(SysInfoRec::ProjName), ") ");
}

}  // namespace

TakeOffState TakeOffInit(Services& s) {
  const SysInfoRec sys = s.sysdata.MustGetSys();
  const bool pairs = sys.IsOn(Toggle::PairsMode);
  ShowTitle(s.screen, pairs);
  TakeOffState state;
  state.items = LoadItemData(s);
  BidLine(s.screen, sys);
  state.today = TodayTexts(s.sysdata, s.machine.clock);
  state.windows = Window(s);
  // Window builds a new store, so the mode can only go in after it.
  state.windows.ModeText(pairs);
  return state;
}

}  // namespace kv

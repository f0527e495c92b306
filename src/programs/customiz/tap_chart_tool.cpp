/*
 * Runs a framed, full-screen tool that works on the file of the menu held in current_. Run reads a
 * command key and calls a method that asks its own questions, does the work and returns to the
 * same loop. These methods share the work area, rows 4 to 11, whose last row carries the outcome,
 * so they clear the area before they write the outcome. A chart being modified lives in a grid in
 * memory and goes to the file when the user chooses to save. The screen underneath is copied
 * beforehand and put back at the end.
 */
#include "programs/customiz/tap_chart_tool.h"

#include <algorithm>

#include "programs/customiz/dialogue.h"
#include "programs/customiz/listings.h"
#include "programs/customiz/tap_chart_grid.h"
#include "screen/box_chars.h"

namespace kv::customiz {
namespace {

constexpr int kLeft = 8, kRight = 70, kTop = 3, kBottom = 21;
constexpr int kTextColumn = 10;
constexpr int kFirstWorkRow = 4, kMessageRow = 11, kDividerRow = 12;
constexpr int kMenuNameRow = 20;

struct Menu {
  DgMode mode;
  // Within a table the names are padded to one length, because ShowCurrentMenu writes over the old
  // name without clearing the row. In the four-menu table that is 18 characters, the length of
  // "Piping [Imperial].".
  std::string_view name;
  std::string_view choice;
};

// In the order in which they are offered: where metric take-off is allowed, and where it is not.
constexpr auto kAllMenus = std::to_array<Menu>({
    {DgMode::PipingImperial, "Piping [Imperial].", "1. Piping [Imperial]."},
    {DgMode::DwvImperial, "Dwv [Imperial].   ", "2. DWV    [Imperial]."},
    {DgMode::PipingMetric, "Piping [Metric].  ", "3. Piping [Metric]."},
    {DgMode::DwvMetric, "Dwv [Metric].     ", "4. DWV    [Metric]."},
});
constexpr auto kImperialMenus = std::to_array<Menu>({
    {DgMode::PipingImperial, "Piping.", "1. Piping."},
    {DgMode::DwvImperial, "DWV.   ", "2. DWV."},
});

class Tool {
 public:
  Tool(Services& s, Dg& dg) : s_(s), dg_(dg) {
    if (s.sysdata.GetToggle(Toggle::MetricAllowed)) menus_ = kAllMenus;
    // The search result is dereferenced unchecked. That holds because DgMenuMode with false gives
    // one of the two imperial modes, and both tables contain both of them; a table without them
    // would break it.
    current_ = *std::ranges::find(menus_, DgMenuMode(s.sysdata, false), &Menu::mode);
  }

  void Run() {
    Draw();
    while (true) {
      ToolWrite(18, "Select Option (Q to quit) : ");
      const KeyCode key = s_.keys.GetCommandKey({EnterOrEscape, "1234Q"}, UpperBeep);
      // The previous command's outcome stays readable until a key has been pressed. Enter does no
      // more than clear it, while Q and Escape fall to the default and end the tool.
      Clear(kMessageRow, kMessageRow);
      switch (key) {
        case '1': Print(); break;
        case '2': ModifyTapChart(); break;
        case '3': BackupRestoreMenu(); break;
        case '4': SelectMenu(); break;
        case Key::Enter: break;
        default: return;
      }
    }
  }

 private:
  void Print() {
    ToolWrite(8, " PRINTING... Press any key to stop");
    PrintTapChart(s_, PathIn("DIGMENU"));
    // Takes away the PRINTING line on row 8. It has to come before the outcome, since row 11 is
    // part of the work area and would be wiped with it.
    ClearWorkArea();
    ToolWrite(kMessageRow, "Printing Completed");
  }

  void ModifyTapChart() {
    const std::string path = PathIn("DIGMENU");
    Result<TapChartGrid> grid = TapChartGrid::ReadTapChart(s_.files, path, s_.memory.MaxAvail());
    if (!grid) return s_.errors.ErrorBox(grid.Message(), Severity::Warning);
    KeyCode decision = 0;
    while (decision != 'S' && decision != 'A') {
      decision = ModifyOnce(*grid);
      ClearWorkArea();
    }
    // With A the condition stops before Save, so the file stays as it was and the edits vanish
    // with the grid. A failed save has already shown its own box and ends in the same message as
    // an abort.
    ToolWrite(kMessageRow, decision == 'S' && Save(*grid, path) ? "Save Completed" : "Changes not saved");
  }

  bool Save(const TapChartGrid& grid, const std::string& path) {
    const Io<> saved = grid.WriteTapChart(s_.files, path);
    if (!saved) s_.errors.ErrorBox("Unable to save " + path, Severity::Warning, saved.Error());
    return static_cast<bool>(saved);
  }

  // Gives S to save, A to abort, and anything else to go on.
  KeyCode ModifyOnce(TapChartGrid& grid) {
    ToolWrite(4, "S(ave, A(bort, row#, or touch TapChart box to modify: ");
    dg_.SetTouchRowCol(true);
    const std::optional<int> row = AskNumber({65, 4}, TapChartGrid::kRows, "AS");
    // Switched off before any of the returns below, so that the touch mode does not stay on for
    // later questions.
    dg_.SetTouchRowCol(false);
    Clear(kMessageRow, kMessageRow);
    // S and A end the number field as terminators, so they are looked for before the row is used:
    // a number typed ahead of S is dropped.
    if (const KeyCode key = s_.keys.LastKey(); key == 'S' || key == 'A') return key;
    if (!row) {
      ClearWorkArea();
      ToolWrite(10, "S(ave, A(bort, or C(ontinue? ");
      return s_.keys.GetCommandKey({Key::Escape, "ACS"}, EchoUpperBeep);
    }
    ToolWrite(5, "Enter the column to modify : ");
    const std::optional<int> column = AskNumber({41, 5}, TapChartGrid::kColumns, NoKeys);
    // Escape leaves the cell alone even if the field gave a number.
    if (column && s_.keys.LastKey() != Key::Escape) ChangeCell(grid, *row, *column);
    return 'C';
  }

  std::optional<int> AskNumber(Point place, double largest, const KeySet& terminators) {
    return s_.fields.GetInteger(place, 2, {1, largest}, {EnterOrEscape, terminators}, EchoUpperBeep);
  }

  void ChangeCell(TapChartGrid& grid, int row, int column) {
    ClearWorkArea();
    ToolWrite(4, Concat("Current instruction for row = ", row, ", col = ", column, " : "));
    WritePlain(s_, grid.Cell(row, column));
    ToolWrite(5, "Enter the new instruction (<cr> for same) : ");
    const std::string entry =
        s_.fields.GetLineAt(s_.screen.S_WhereXY(), TapChartGrid::kCellWidth, WritableKeys, EnterOrEscape,
                            Option::Echo | Option::NoHelp | Option::Backslash);
    // An empty line keeps the old instruction, so pressing Enter alone cannot blank a cell.
    if (entry.empty()) return;
    grid.SetCell(row, column, entry);
    ToolWrite(kMessageRow, "Change complete");
  }

  void BackupRestoreMenu() {
    ToolWrite(4, "B(ackup or R(estore current menu. ? ");
    s_.screen.S_GotoXY(48, 4);
    const KeyCode key = s_.keys.GetCommandKey({Key::Escape, "BR"}, EchoUpperBeep);
    if (key == Key::Escape) return ClearWorkArea();
    const Result<> copied = Transfer(key == 'R');
    if (!copied) ShowFailure(copied.Message());
    ClearWorkArea();
    if (copied) ToolWrite(kMessageRow, "Transfer Completed");
  }

  // Both directories use the same file name, so a restore has the current menu's own file as its
  // target. The FLOPPY directory is tested first in either direction, and without it nothing is
  // copied.
  Result<> Transfer(bool restore) {
    if (!s_.futil.DirExists(s_.sysdata.GetPath("FLOPPY")))
      return Failure{
          Concat("You must have a disk in the drive before ", restore ? "RESTORING" : "BACKING UP")};
    ToolWrite(kMessageRow, restore ? "RESTORING......" : "BACKING UP.....");
    return restore ? s_.futil.FCopy(PathIn("FLOPPY"), PathIn("DIGMENU"))
                   : s_.futil.FCopy(PathIn("DIGMENU"), PathIn("FLOPPY"));
  }

  // A long message runs over the frame, which is mended afterwards.
  void ShowFailure(std::string_view message) {
    constexpr int kRow = 8;
    ToolWrite(kRow, message);
    ToolWrite(kRow + 1, "  <cr> to continue.");
    WaitForEnter(s_);
    // Clears from the frame's right edge to the end of the row, which removes the overrun together
    // with the border there. DrawBox puts the border back, and the caller clears the inside.
    s_.screen.S_ClrEol(kRight, kRow);
    DrawBox(s_.crt, kLeft, kRight, kTop, kBottom);
  }

  void SelectMenu() {
    for (int row = kFirstWorkRow; const Menu& menu : menus_) ToolWrite(row++, menu.choice);
    ToolWrite(9, "Select Menu (<esc> for no change) : ");
    // The accepted digits are cut to the number of menus, which keeps the index below in range:
    // with two menus "12" is left, and '2' gives index 1.
    const KeyCode key = s_.keys.GetCommandKey({Key::Escape, Cut("1234", std::ssize(menus_))}, Option::Beep);
    if (key != Key::Escape) current_ = menus_[key - '1'];
    ShowCurrentMenu();
    ClearWorkArea();
  }

  void Draw() {
    Clear(kTop, kBottom);
    DrawBox(s_.crt, kLeft, kRight, kTop, kBottom);
    DrawHLine(s_.crt, kDividerRow, kLeft + 1, kRight - 1, true);
    ToolWrite(13, " 1(. Print current TapChart.");
    ToolWrite(14, " 2(. Modify current TapChart.");
    ToolWrite(15, " 3(. BackUp / Restore current menu.");
    ToolWrite(16, " 4(. Select a different menu.");
    ShowCurrentMenu();
  }

  void ShowCurrentMenu() { ToolWrite(kMenuNameRow, Concat("Current menu is : ", current_.name)); }

  void ToolWrite(int row, std::string_view text) {
    s_.screen.S_GotoXY(kTextColumn, row);
    s_.screen.S_WriteHi(text);
  }

  void Clear(int first_row, int last_row) {
    for (int row = first_row; row <= last_row; ++row) {
      s_.screen.S_GotoXY(kLeft + 1, row);
      // 70 - 8 - 1 gives 61 blanks, which fill columns 9 to 69 and leave both side borders
      // standing.
      s_.screen.S_Write(Blanks(kRight - kLeft - 1));
    }
  }

  void ClearWorkArea() { Clear(kFirstWorkRow, kMessageRow); }

  // The current menu's file in the directory of a key.
  std::string PathIn(std::string_view key) const {
    return Concat(s_.sysdata.GetPath(key), *MenuName(current_.mode), ".TXT");
  }

  Services& s_;
  Dg& dg_;
  std::span<const Menu> menus_ = kImperialMenus;
  Menu current_{};
};

}  // namespace

DgMode DgMenuMode(Sysdata& sysdata, bool metric) {
  // The toggle chooses the trade and the argument the units: with the toggle off and metric true,
  // the result is DwvMetric.
  if (sysdata.GetToggle(Toggle::PipingMenus)) return metric ? DgMode::PipingMetric : DgMode::PipingImperial;
  return metric ? DgMode::DwvMetric : DgMode::DwvImperial;
}

void TapChartTool(Services& s, PenInput& pen) {
  if (pen.dg.PadInUse()) return pen.kv_mouse.PadMenu();
  if (!s.memory.TryGetMem(ShadowScreen::kRows * ShadowScreen::kColumns))
    return s.errors.ErrorBox("Unable to save screen.", Severity::Warning);
  // Taken before Run draws its first line; later it would hold the tool's own screen.
  const ShadowScreen::Rows covered = s.screen.Copy();
  Tool(s, pen.dg).Run();
  // Here Copy serves as the place to write to: the saved rows go back into the shadow screen, and
  // Repaint brings them to the display.
  s.screen.Copy() = covered;
  s.screen.Repaint();
}

}  // namespace kv::customiz

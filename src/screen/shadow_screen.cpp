#include "screen/shadow_screen.h"

#include <algorithm>

namespace kv {
namespace {

constexpr int kLastRow = ShadowScreen::kRows - 1;
constexpr int kLastColumn = ShadowScreen::kColumns - 1;

// The last row never receives its last column.
int UsableColumns(int row) { return row == kLastRow ? kLastColumn : ShadowScreen::kColumns; }

Point OnScreen(Point place) {
  return {std::clamp(place.x, 0, kLastColumn), std::clamp(place.y, 0, kLastRow)};
}

struct MarkedText {
  std::string text;
  std::bitset<ShadowScreen::kColumns> hot;
};

MarkedText MarkHotLetters(std::string_view text) {
  MarkedText marked{std::string(text), {}};
  for (std::size_t i = 1; i < marked.text.size() && i <= marked.hot.size(); ++i) {
    if (marked.text[i] != '(' || marked.text[i - 1] == ' ') continue;
    marked.text.erase(i, 1);
    marked.hot.set(i - 1);
  }
  return marked;
}

}  // namespace

void ShadowScreen::S_GotoXY(int column, int row) {
  if (!tracking_) return;
  cursor_ = OnScreen({column, row});
  crt_.Crt_GotoXY(cursor_.x, cursor_.y);
}

void ShadowScreen::S_ClrScr() {
  crt_.Crt_ClrScr();
  rows_ = Rows();
  cursor_ = {};
}

void ShadowScreen::S_ClrLine(int row) {
  S_GotoXY(0, row);
  if (tracking_) crt_.Crt_ClrLine(cursor_.y);
  rows_[cursor_.y] = Row();
}

void ShadowScreen::S_ClrEol(int column, int row) {
  S_GotoXY(column, row);
  if (tracking_) console_.ClrEol();
  BlankCopyFromCursor();
}

void ShadowScreen::S_DelLine(int row) {
  S_GotoXY(0, row);
  std::shift_left(rows_.begin() + cursor_.y, rows_.end(), 1);
  rows_.back() = Row();
  console_.ScrollUp(cursor_.y + 1, kRows);
}

void ShadowScreen::S_InsLine(int row) {
  S_GotoXY(0, row);
  std::shift_right(rows_.begin() + cursor_.y, rows_.end(), 1);
  rows_[cursor_.y] = Row();
  console_.ScrollDown(cursor_.y + 1, kRows);
}

void ShadowScreen::S_WriteChar(char character) {
  if (character >= ' ' && character <= '~') Put({&character, 1}, {});
}

void ShadowScreen::S_WriteReal(double value, int decimals, int end_column) {
  const std::string text = RealStr(value, decimals);
  if (end_column > 0) S_GotoXY(end_column - Length(text), cursor_.y);
  S_Write(text);
}

void ShadowScreen::S_SetWindow(int top, int bottom) {
  window_ = ScrollWindow{std::max(top, 0), std::min(bottom, kLastRow)};
}

void ShadowScreen::LineMsg(std::string_view text, int row, bool beep) {
  const Point cursor = cursor_;
  S_ClrLine(row);
  S_Write(text);
  if (beep) Beep();
  S_GotoXY(cursor);
}

std::string ShadowScreen::TextAt(Point place, int width) const {
  const auto [x, y] = OnScreen(place);
  return Mid(rows_[y].Chars, x, width);
}

void ShadowScreen::RepaintRow(int row) {
  crt_.Crt_ClrEolAt(1, row);
  crt_.Crt_WriteRun(TrimRight(TextAt({0, row}, UsableColumns(row))));
}

void ShadowScreen::Repaint() {
  for (int row = 0; row < kRows; ++row) RepaintRow(row);
  S_GotoXY(cursor_);
}

void ShadowScreen::Write(std::string_view text, bool mark_hot_letters) {
  const MarkedText marked = mark_hot_letters ? MarkHotLetters(text) : MarkedText{std::string(text), {}};
  Put(std::string_view(marked.text).substr(0, UsableColumns(cursor_.y) - cursor_.x), marked.hot);
}

// The text fits the row. It is drawn in runs of one attribute.
void ShadowScreen::Put(std::string_view text, const std::bitset<kColumns>& hot) {
  Row& row = rows_[cursor_.y];
  row.Chars.replace(cursor_.x, text.size(), text);

  const TextAttr usual = console_.Attribute();
  const auto attribute_of = [&](std::size_t i) {
    if (hot[i]) return crt_.HotAttr(usual);
    return row.Highlight[cursor_.x + i] ? crt_.SwapAttr(usual) : usual;
  };
  for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
    while (end < text.size() && attribute_of(end) == attribute_of(start)) ++end;
    console_.SetAttribute(attribute_of(start));
    crt_.Crt_WriteRun(text.substr(start, end - start));
  }
  console_.SetAttribute(usual);
  cursor_.x = std::min(cursor_.x + Length(text), kLastColumn);
}

void ShadowScreen::NewLine() {
  const bool at_window_bottom = window_ && cursor_.y == window_->bottom;
  if (at_window_bottom && window_->top <= window_->bottom) {
    std::shift_left(rows_.begin() + window_->top, rows_.begin() + window_->bottom + 1, 1);
    rows_[window_->bottom] = Row();
    console_.ScrollUp(window_->top + 1, window_->bottom + 1);
  }
  cursor_.x = 0;
  if (at_window_bottom || cursor_.y == kLastRow)
    console_.BreakLine();
  else
    ++cursor_.y;
  S_GotoXY(cursor_);
}

void ShadowScreen::BlankCopyFromCursor() {
  Row& row = rows_[cursor_.y];
  std::fill(row.Chars.begin() + cursor_.x, row.Chars.end(), ' ');
  row.Highlight &= ~(std::bitset<kColumns>().set() << cursor_.x);
}

}  // namespace kv

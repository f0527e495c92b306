// One opening of the notepad: the note in the memo editor, and the commands around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/memo_editor.h"
#include "screen/services.h"

namespace kv::customiz {

class OpenNote {
 public:
  // `screen_line` is what F5 inserts.
  OpenNote(Services& s, std::string path, std::string screen_line, std::string& search_text);

  // Returns when the note is saved or abandoned, or cannot be read.
  void Edit();

 private:
  bool Load();
  void Obey(KeyWord key);
  void ShowLegend();

  void SaveAndQuit();
  void Abort();
  void NoteHelp();
  void InsertScreenLine();
  void InsertTimeAndDate();
  void InsertLineBreak() { editor_.TypeIn("\r"); }

  void MarkBegin() { begin_ = buffer_.Position(); }
  void MarkEnd() { end_ = buffer_.Position(); }
  bool BlockOk();
  std::string Block() const { return buffer_.Bytes(*begin_, *end_ - *begin_ + 1); }
  void ReadBlock();
  void WriteBlock();
  void PrintBlock();
  void PrintAll() { Print(buffer_.Bytes()); }
  void Print(std::string_view text);

  void SearchText();
  void SearchNext();
  bool Search(int from);

  void PromptClear() { PromptShow(""); }
  void PromptShow(std::string_view text);
  std::string PromptLine(std::string_view text);
  bool PromptYesNo(std::string_view text);
  void PromptWait(std::string_view text);

  Services& s_;
  std::string path_;
  std::string lead_;  // a leading Ctrl-Z, which a save keeps
  std::string screen_line_;
  std::string& search_text_;
  MemoBuffer buffer_;
  MemoEditor editor_;
  std::optional<int> begin_;  // the marked block, which includes the characters at both marks
  std::optional<int> end_;
  bool quit_ = false;
};

}  // namespace kv::customiz

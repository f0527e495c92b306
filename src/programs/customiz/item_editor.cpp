/*
 * Edits item lines through two temporary files, so that the data file changes only on S(ave.
 * ItemDataChange copies the data file to a work copy in TMP and then asks for ids. For each id
 * DoItmChange reads the work copy, edits its lines in memory, writes the whole text to an edit
 * file and copies that over the work copy. Later ids therefore see the earlier changes, and
 * SaveItemData finally copies the work copy back.
 */
#include "programs/customiz/item_editor.h"

#include "programs/customiz/dialogue.h"
#include "programs/customiz/marked_text.h"
#include "takeoff/item_data_file.h"

namespace kv::customiz {
namespace {

std::string DataPath(Services& s) { return Concat(s.sysdata.GetPath("DATA"), kItemDataFileName); }
std::string WorkPath(Services& s) { return Concat(s.sysdata.GetPath("TMP"), kItemDataFileName); }

// Reports a failure itself and waits for Enter, so callers need no message of their own.
bool Copy(Services& s, const std::string& source, const std::string& target) {
  const Result<> copied = s.futil.FCopy(source, target);
  if (!copied) ReportCopy(s, copied.Message());
  return static_cast<bool>(copied);
}

// A file too large to edit is not copied.
bool CopyItemDataToTmp(Services& s) {
  // Only a file that does not fit in memory is refused here. After another read error the copy is
  // still tried, and Copy reports its own failure.
  if (const Io<MarkedText> text = MarkedText::Read(s.files, DataPath(s), s.memory.MaxAvail());
      !text && text.Error() == IoError::NoMemory) {
    s.errors.ErrorBox(DataPath(s) + " is corrupted. ", Severity::Warning);
    return false;
  }
  return Copy(s, DataPath(s), WorkPath(s));
}
void StoreItemEdit(Services& s, const std::string& edit_path) { Copy(s, edit_path, WorkPath(s)); }
void SaveItemData(Services& s) { Copy(s, WorkPath(s), DataPath(s)); }

// An empty text changes nothing. A line that is too short is padded.
void PutColumn(std::string& line, ItemColumn column, std::string_view text) {
  if (text.empty()) return;
  // The line is padded up to the column first, because replace throws when its start lies past the
  // end. With a column at offset 10, a line of 4 characters gets 6 blanks. Padding the text to the
  // full width keeps the columns behind it in place and blanks out the rest of a longer old value.
  line = PadRight(line, column.offset).replace(column.offset, column.width, PadRight(text, column.width));
}

std::string LabelAndCount(std::string_view line) {
  return ItemColumns::Text.Of(line) + Blanks(6) + ItemColumns::JointCount.Of(line);
}

bool ConfirmLabelChange(Services& s) {
  // With the toggle on, the warning does not apply and the question is skipped.
  const bool confirmed = s.sysdata.GetToggle(Toggle::ItemDataLabels) ||
                         AskYesNo(s,
                                  " \n \n"
                                  "Changing this label will not effect the Table Manager or \n"
                                  "reporting unless you select option 5 to use itemdata in  \n"
                                  "the Table Manager.\n"
                                  " \n"
                                  "Do you still want to change the label ? (y/n) ") == 'Y';
  s.screen.S_WriteLn(" ");
  return confirmed;
}

void AskLabel(Services& s, std::string& line) {
  // Escape in the field gives an empty text, so the old label stays.
  PutColumn(line, ItemColumns::Text,
            AskText(s, " \nWhat is the new label ? ", ItemColumns::Text.width, WritableKeys, EchoUpperBeep));
}

void AskJointCount(Services& s, std::string& line) {
  PutColumn(line, ItemColumns::JointCount,
            AskText(s, " \nWhat is the new joint count ?  (0-9) or <esc>  ", 1, DigitKeys, EchoUpperBeep));
}

// False after Escape.
bool AskChanges(Services& s, std::string& line) {
  const KeyCode change_label = AskYesNo(s, "Change Label ?  (y/n) or esc  ");
  if (change_label == 'Y' && ConfirmLabelChange(s)) AskLabel(s, line);
  s.screen.S_WriteLn(" ");
  // Escape at either yes/no question gives up the whole line, including a label already typed.
  // Escape inside a field only leaves that one value as it was.
  if (change_label == Key::Escape) return false;

  const KeyCode change_count = AskYesNo(s, "Change Joint Count ?  (y/n) or esc  ");
  if (change_count == 'Y') AskJointCount(s, line);
  return change_count != Key::Escape;
}

void EditItemLine(Services& s, std::string& line) {
  s.screen.S_ClrScr();
  WriteLines(
      s, Concat("Label                Joint Count\n", Repeat('-', 32), '\n', LabelAndCount(line), "\n \n"));
  // The answers go into a copy; the caller's line is replaced only after Y at the last question.
  std::string work = line;
  const bool answered = AskChanges(s, work);
  s.screen.S_WriteLn(" ");
  if (answered) {
    WriteLines(s, Concat("New Data Line\n-------------\n", LabelAndCount(work), "\n \n"));
    if (AskYesNo(s, "Save New Line ?  (y/n) or esc  ", EchoUpperBeep) == 'Y') line = work;
  }
  WriteLines(s, " \nPlease Wait ...\n");
}

// Offers every line that holds the id anywhere, as far as the end mark. False when there is none.
bool EditItemLines(Services& s, std::vector<std::string>& lines, std::string_view id) {
  bool found = false;
  for (std::string& line : lines) {
    // The id may stand in any column, so "12" also finds a line with "12" in its label, and one id
    // can offer several lines.
    if (Contains(line, id)) {
      found = true;
      EditItemLine(s, line);
    }
    // Tested after the edit, so the end mark line itself is still searched, but nothing behind it.
    if (line.starts_with(kItemDataEndMark)) break;
  }
  return found;
}

void DoItmChange(Services& s, std::string_view id) {
  const auto refuse = [&](const std::string& path) {
    s.errors.ErrorBox("DoItmChange: unable to open " + path, Severity::Fatal);
  };
  Io<MarkedText> text = MarkedText::Read(s.files, WorkPath(s), s.memory.MaxAvail());
  if (!text) return refuse(WorkPath(s));
  const std::string edit_path = s.sysdata.GetPath("TMP") + "tempdata.txt";
  const Io<std::unique_ptr<File>> edit = s.files.Open(edit_path, OpenMode::Create);
  if (!edit) return refuse(edit_path);

  const bool found = EditItemLines(s, text->Lines(), id);
  // Set when a line was offered, even if each change was declined; the text is then stored
  // unchanged.
  if (found) {
    Checked((*edit)->WriteAt(0, text->Bytes()));
    StoreItemEdit(s, edit_path);
  }
  // The edit file is removed whether or not the id was found, and a failure to erase it is
  // ignored.
  Ignore(s.futil.EraseFile(edit_path));
  if (found) return;
  s.screen.S_Write(id, " not found.   (<cr> to continue)  ");
  WaitForEnter(s);
}

}  // namespace

void ItemDataChange(Services& s) {
  s.screen.S_ClrScr();
  if (AskYesNo(s, "Have you used option 2 to backup your ITEMDATA file ? (y/n)") != 'Y') return;
  if (!CopyItemDataToTmp(s)) return;
  while (true) {
    s.screen.S_ClrScr();
    const std::string id = AskText(s, "Enter the id of the item to change. <esc> to quit. ",
                                   ItemColumns::Code.width, {DigitKeys, "PVWXYZ"}, EchoUpperBeep);
    s.screen.S_WriteLn(" ");
    // An empty id comes from Escape or from Enter on an empty field, and leads to the closing
    // question.
    if (!id.empty()) {
      DoItmChange(s, id);
      continue;
    }
    s.screen.S_ClrScr();
    const KeyCode answer = Ask(s, "S(ave Changes, E(xit without saving, or C(ontinue ?", "CES", UpperBeep);
    if (answer == 'S') SaveItemData(s);
    // Only C goes on asking for ids. E and Escape leave without copying anything back.
    if (answer != 'C') return;
  }
}

}  // namespace kv::customiz

/*
 * Asks the questions that fill an ItemRequest, one after another in the scrolling window. Each
 * answer goes straight into the request through a reference, and the first question to give false
 * ends the sequence. A request half filled in that way is dropped, so the caller gets either a
 * complete one or nothing.
 */
#include "programs/recordtools/item_request.h"

#include "takeoff/bid_records.h"

namespace kv::recordtools {
namespace {

constexpr int kLineNumberWidth = 5;
constexpr FieldOptions kEchoUpper = Option::Echo | Option::Upper;

// Each question puts its answer into the request, or gives false for the user who wants to quit.
class Questions {
 public:
  explicit Questions(Services& s) : s_(s), screen_(s.screen) {}

  std::optional<ItemRequest> Ask(int lines) {
    ItemRequest request;
    screen_.S_WriteLn();
    // The order matters: the ending line's lower limit is the beginning line just typed. After 40
    // in a take-off of 200 lines, the ending line must be from 40 to 200.
    const bool answered =
        AskLine("Beginning audit trail line number? (esc to quit)", 1, lines, request.first_line) &&
        AskLine(Concat("Ending line number? (Maximum is ", lines, ") (esc to quit)"), request.first_line,
                lines, request.last_line) &&
        AskCode("What Item Code? (* = ALL, esc to quit)? ", request.code) &&
        AskText("What Psdt? (* for ALL, esc to quit) ", SysDataRec::pipesys.Capacity(), kEchoUpper,
                request.piping_system) &&
        AskSize("Starting", request.start_size) && AskSize("Stopping", request.stop_size) &&
        AskNoSize(request.include_no_size) && AskAction(request);
    if (!answered) return std::nullopt;
    return request;
  }

 private:
  bool AskLine(std::string_view question, int lowest, int highest, int& line) {
    screen_.S_Write(question);
    const Limits limits{static_cast<double>(lowest), static_cast<double>(highest)};
    const std::optional<int> typed = s_.fields.GetInteger(screen_.S_WhereXY(), kLineNumberWidth, limits,
                                                          EnterOrEscape, Option::Echo | Option::Beep);
    screen_.S_WriteLn();
    line = typed.value_or(0);
    // A number ended with Escape is refused too, although it has already been put into the
    // request.
    return typed && s_.keys.LastKey() != Key::Escape;
  }

  bool AskText(std::string_view question, int width, FieldOptions options, std::string& text) {
    screen_.S_Write(question);
    const std::string typed =
        s_.fields.GetLineAt(screen_.S_WhereXY(), width, WritableKeys, EnterOrEscape, options);
    screen_.S_WriteLn();
    text = Trim(typed);
    return !typed.empty() && s_.keys.LastKey() != Key::Escape;
  }

  bool AskCode(std::string_view question, std::string& code) {
    const bool answered = AskText(question, ItemRec::Id.size, kEchoUpper, code);
    // Padding with zero bytes lets the code compare equal to an item's whole Id field; a typed "*"
    // becomes the three bytes that CodeMatches takes for every code.
    code.resize(ItemRec::Id.size, '\0');
    return answered;
  }

  bool AskSize(std::string_view label, PipeSize& size) {
    std::string text;
    // A text that is no size shows its message and is asked for again; only Escape or an empty
    // answer leaves the loop without a size.
    while (
        AskText(Concat(label, " first dimension? (esc to quit) "), ItemRec::dim1.size, EchoUpperBeep, text)) {
      const Result<PipeSize> typed = StrToSize(text);
      if (typed) {
        size = *typed;
        return true;
      }
      screen_.S_WriteLn(typed.Message());
    }
    return false;
  }

  KeyCode AskKey(std::string_view question, const KeySet& choices) {
    screen_.S_WriteHi(question);
    // Escape is added to the choices here, so callers list only their own letters and must deal
    // with Escape themselves.
    const KeyCode key = s_.keys.GetCommandKey({choices, Key::Escape}, EchoUpperBeep);
    screen_.S_WriteLn();
    return key;
  }

  bool AskNoSize(bool& include) {
    const KeyCode key = AskKey("Do you want to include those FEMS items which have n(o( size? ", "YN");
    include = key == 'Y';
    // N is an answer like Y and lets the questions go on; only Escape ends them.
    return key != Key::Escape;
  }

  bool AskAction(ItemRequest& request) {
    switch (AskKey(" P(rint record numbers  Z(ero quantity/linear feet  C(hange item ID", "PZC")) {
      case 'P': request.action = ItemAction::Print; return true;
      case 'Z': request.action = ItemAction::Zero; return true;
      case 'C':
        request.action = ItemAction::Change;
        screen_.S_WriteLn("Warning: Assembly IDs will not be changed");
        // Leaving this question gives up the whole request, not just the change of ID.
        return AskCode("New ID? (esc to quit) ", request.new_code);
      default: return false;
    }
  }

  Services& s_;
  ShadowScreen& screen_;
};

}  // namespace

std::optional<ItemRequest> AskItemRequest(Services& s, int lines_in_take_off) {
  return Questions(s).Ask(lines_in_take_off);
}

}  // namespace kv::recordtools

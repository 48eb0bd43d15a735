// Who is legal: for one pairing occurrence, the employees who can take it under the rest rules (marked
// when it would give them a new exception) and the employees who bid for that pairing number; and
// assigning it to one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/findings.h"

namespace qm {

inline constexpr std::string_view kNoEmployeeSelectedText = "You have not Selected an Employee";

// Results of LegalityFor.
enum class Legality : int { kNotLegal = 0, kLegal = 1, kLegalWithException = 2 };
using enum Legality;

// Whether employee e can take pairing p starting on day d: 0 when the day is not empty, the employee bids
// reserve, or the rest before some duty of the month (720 minutes for cabin crew, 660 for pilots) would
// be too short; otherwise 2 when the block checks (current rules) of the block with p added mark more
// exception days (0..dayCount+5) than the block has now, else 1. The check runs on a scratch copy: the
// employee's record (lists and marks included) is left exactly as it was. Rows, pairings and days out of
// range give 0.
Legality LegalityFor(Schedule& doc, int e, int p, int d);

// Why employee e can or cannot take pairing p on day d: LegalityFor's answer, and the findings behind it:
// for 0 the one refusal (the day taken, bidding reserve, the first duty the rest walk finds short); for 1
// and 2 the exceptions the block checks find with p added that they did not find before (rule and day). The
// employee's record is left exactly as it was.
struct LegalityExplanation {
  Legality legality = kNotLegal;
  Findings why;
};
LegalityExplanation ExplainLegality(Schedule& doc, int e, int p, int d);

// For the dialog's findings column and `who-legal --why`: every employee the legal list could hold (not
// below the line, not bidding reserve) who is not legal, or legal with a new exception, in roster order,
// with "%03d %s" (roster position from 1, name) and the findings that stop or mark the assignment.
struct NotLegalEmployee {
  int employee = -1;
  Legality legality = kNotLegal;
  std::string line;
  Findings why;
};
std::vector<NotLegalEmployee> WhyNotLegal(Schedule& doc, int p, int d);

// The pairing numbers a bid text names: the characters before "TEXT" read as consecutive four-character
// numbers; none when the text holds no "TEXT".
std::vector<int32_t> BidNumbers(std::string_view bidText);

// The two lists of the dialog, and its caption "Quillmarshal - %04d on %02d %s" (number, day of month,
// month name).
struct WhoIsLegalLists {
  std::string caption;
  // "%03d %s" (roster position from 1, name), or "%03d Exception-> %s" for LegalityFor 2; employees
  // below the line or bidding reserve are never listed.
  std::vector<std::string> legal;
  // "%03d %s", or "%03d <<< %s" when the legal list holds the same position.
  std::vector<std::string> bidders;
};
WhoIsLegalLists WhoIsLegal(Schedule& doc, int p, int d);

// "Assign...": `selectedLine` is the selected line of the legal list (none when nothing is selected).
// Nothing selected: "You have not Selected an Employee"; otherwise AssignPairing(position - 1, p, d, not
// forced), and for results 1..5 its refusal text (AssignResultText); both shown with caption
// "Quillmarshal", OK and Cancel. Returns true when the dialog closes (any other result).
bool AssignFromWhoIsLegal(Schedule& doc, Ui& ui, int p, int d, std::optional<std::string_view> selectedLine);

}  // namespace qm

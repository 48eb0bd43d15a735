// The message lists of an employee's block (illegalities, warnings, carsResults) read as separate
// messages.
//
// The checks append each message to a list as one text ended by "+". Four message titles hold a "+" of
// their own (" 112+ Hours Hard in 28 on", " 300+ Hours Hard in 90 on", " 3+ 12 Hr Duty on",
// " 192h+/28d On"); cutting a list at every "+" would break those messages in two. The readers of the
// lists (the warnings report, the employee info lists, the status bar) split them here, where a "+" that
// is part of one of those titles does not end a message. The stored text form is unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The messages of a list, in order, each without its ending "+". Text after the last "+" (a list that
// does not end with one) is a message of its own when it is not empty. An empty list gives no messages;
// an empty message between two "+" is kept (as an empty text).
std::vector<std::string> SplitMessages(std::string_view list);
// The messages of a list as SplitMessages reads them, without their surrounding blanks, empty ones left out,
// sorted: two lists then compare as sets that may hold the same text more than once.
std::vector<std::string> MessageItems(std::string_view list);

}  // namespace qm

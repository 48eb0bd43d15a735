// The warnings and exceptions report: every exception and warning of the whole roster, first under the
// current rules and then under the old duty-period rules, as the lines of one list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

inline constexpr std::string_view kWarningsReportCaption = "Quillmarshal Exceptions and Warnings Report";
inline constexpr std::string_view kCopiedToClipboardText = "Copied to Clipboard.";
inline constexpr std::string_view kClipboardErrorText = "Error Copying to Clipboard.";

// Builds the report lines, rechecking every block on the way: "------- EXCEPTIONS -------", "", one line
// per exception (current rules), "", "------ WARNINGS  ------", "", one per warning, "", 50 "=", "",
// "------- EXCEPTIONS USING OLD RULE CHECKING -------", "", one per exception (old rules), "",
// "------ WARNINGS USING OLD RULE CHECKING ------", "", one per warning. A message line is "%d  %s: " (roster
// position from 1, name) and the message (SplitMessages). Captain schedules run the two-captain check in
// each section. At the end every block holds the current-rule results again. Does not set modified.
std::vector<std::string> WarningsReportLines(Schedule& doc, Ui& ui);

// The clipboard text: every line followed by a carriage return and a line feed.
std::string WarningsReportClipboardText(const std::vector<std::string>& lines);

}  // namespace qm

// Blocks as text for other programs: the calendar text of the employees marked for the clipboard
// (tab-separated weeks, one block after another) and the crew lines sheet of every block (fixed-pitch
// columns, one day per four characters, meant for a Courier font).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/schedule.h"

namespace qm {

// The text of a requested-day-off mark: "X1".."X9", "XA", "XP", "XM", "RGD", "RPD", "X%d" (value - 19) for
// 20..51; empty for anything else.
std::string RequestMarkText(int32_t mark);

// The calendar text of every employee whose clipSelected mark is set, in roster order, lines ended by CR
// LF: a title, then per employee its name line, the month heading, the weekday heading and per week a dates
// line, an assignments line ("P%04d" for a pairing starting that day, the code for a code day) and, with
// `includeXes`, the requests line in lower case; with `includePairings` the listing of every pairing the
// employee starts. Writes the trace lines "Copying Blocks To Clipboard" and "Adding Employee %s to
// Clipboard".
std::string SelectedBlocksText(const Schedule& doc, bool includeXes, bool includePairings);

// Marks exactly the employees of `rows` (roster rows, 0-based) for the clipboard and unmarks the others.
// Rows outside the roster are ignored. Returns the number marked.
int MarkBlocksForClipboard(Schedule& doc, const std::vector<int>& rows);

// The crew lines sheet of every employee: a title "Crew Lines for %s %s  %s\n" before every group of six
// employees, then per employee a name line with the days of the month, a weekday line and five rows (IN,
// OUT, OFF, C/I, DC) in which each day is a four-character column written downwards. `fileTitle` is the
// schedule file's name without folder and extension.
std::string CrewLinesText(const Schedule& doc, const std::string& fileTitle);

// The schedule file's name without folder and extension ("" for a new document).
std::string FileTitle(const std::string& path);

}  // namespace qm

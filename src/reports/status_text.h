// The status-bar texts the block grid shows while the pointer rests on a cell, built from the document
// alone so that the grid and the command-line tool show the same words. Each piece is its own function
// and the cell's text is their concatenation, so that further read-outs can be appended to a day's text
// without touching the others.
#pragma once

#include <string>

#include "model/schedule.h"

namespace qm {

// The timeline position of day index d: the checks' work arrays and the duty records put the 31 days
// before the month at 0..30 and day d at 31 + d.
constexpr int DayPosition(int d) {
  return kHistoryDays + d;
}

// " Duty %s %s %s": day d's duty, its 7-day and its 28-day sums (the duty records at the day's timeline
// position), each as FormatTime(value, true, true). Empty for a day without a timeline position.
std::string DutyStatusText(const TPilot& emp, int d);

// A pairing day: "Pair %04d  On %s  Off %s  Credit %s  Type %s " (number, on time, off time, credit as
// hh:mm, the copy's position).
std::string PairingStatusText(const TPair& pair);

// A code day d: "%s  On %s  TAFB %s  Credit %s  Hard %s " (code, start, hours at work, credit, hard time;
// start and hours empty when negative).
std::string CodeStatusText(const TPilot& emp, int d);

// Day d (0..61) of employee e, as the grid shows it: the pairing or code text followed by the duty text
// (a pairing day then adds two blanks and the day's predicted sleepiness, "KSS 7.8 at 04:25");
// another day of the month: the duty text alone; a day after the month up to dayCount + 29: the duty text
// when one of its three figures is not zero. Empty otherwise (and for a row or day out of range).
std::string DayStatusText(const Schedule& doc, int e, int d);

// The text the grid shows with the pointer on day d of employee e: DayStatusText followed by two blanks and
// the day's findings in sentences when it has some (the block's lists and marks are left as they are).
std::string CellStatusText(Schedule& doc, int e, int d);

// Last month's day in history slot s (0..30), while the grid shows last month: "%s  On %s  TAFB %s  Duty
// %s" (code, pairing start, pairing TAFB, "No"/"Yes"/"Res" for the worked value); empty when the slot
// holds no code.
std::string LastMonthStatusText(const TPilot& emp, int slot);

// The name column: the name, the exceptions list, and " WARN " with the warnings list when there are
// some.
std::string NameStatusText(const TPilot& emp);

}  // namespace qm

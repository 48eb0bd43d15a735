// Guess the Bid: reading a pilot's bid text for the days off and the pairings asked for in each numbered
// preference "(1)." .. "(8).", and turning that reading into day-off requests ("X1", "X2", ...) and into
// the employee's saved pairing filter (bidText). Also the text the bids window shows for a saved filter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// What Guess the Bid read from a bid text: for each preference 1..8 (index 0 = preference 1) the requested
// days (day-of-month numbers) and the requested pairing numbers, in order, after the repeat removal.
struct BidGuess {
  static constexpr int kPreferences = 8;
  static constexpr std::size_t kMaxDays = 32;       // days a preference can name; further ones are dropped
  static constexpr std::size_t kMaxPairings = 200;  // pairing numbers a preference can name
  static constexpr std::size_t kUsedPairings = 50;  // of which only the first places are shown and used
  std::array<std::vector<int>, kPreferences> days;
  std::array<std::vector<int>, kPreferences> pairings;

  bool operator==(const BidGuess&) const = default;
};

// Reads the bid text. For each preference n the first "(n)." starts its line, which runs from four
// characters after it to the next line feed (a line without a line feed after it, or shorter than two
// characters, is skipped). In upper case: a line holding "OFF" asks for days off (and, when it also holds
// "WEEKENDS", for every Saturday and Sunday of the month); its words (split at blanks and commas) give
// days of the month ("14") and ranges of days ("14-16", also across the month's end) that are days of the
// schedule; on any line a word of the first pairing's base letter and a pairing number ("V8101") asks for
// that pairing when at least two pairings are loaded. A value asked for in several preferences stays in
// the lowest one only; asked twice in one preference it stays at its last place. Only the first 32 days
// and the pairings in the first 50 of the 200 places a preference keeps are returned.
BidGuess GuessTheBid(const Schedule& schedule, std::string_view bidText);

// The GUESS pane text: "--- Requested Days Off ---\n", each preference's days as "%02d, " on a line,
// "\n--- Requested Pairings ---\n", each preference's pairings as "%04d, " on a line (preferences without
// any are left out).
std::string FormatBidGuess(const BidGuess& guess);

// The day index a requested day of the month lands on: the first day of the month (day indexes
// 0..dayCount-1) whose date has that day of the month, or -1 when there is none. `later` asks for the
// next such day after the first one (a day 1 that means the 1st of the following month).
int DayIndexOfRequest(const Schedule& schedule, int dayOfMonth, bool later = false);

// SET DAY OFF REQ for employee e: the requests an earlier run made (values 20 and up on day indexes
// 0..30) are cleared; then each preference's days, in order, get the next code, starting with X1 (value
// 20): one code per preference whose days ascend, one per run of consecutive dates otherwise. A day that
// already holds a request of any kind keeps it. In a February schedule a day 1 asks "Is this request Feb
// 1st Off" (No: the 1st of March); in a March schedule a day 1 is reported as not in the period and
// skipped. Marks the schedule modified and notes the employee's row and the header as changed. Returns
// false (changing nothing) when e is not a roster row.
bool SetDayOffRequests(Schedule& schedule, int e, const BidGuess& guess, Ui& ui);

// SET FILTERS for employee e: the first 50 pairing numbers of each preference that are numbers of loaded
// pairings, as "%04d", become the saved filter's numbers, followed by "TEXT" and the text filter kept from
// the old bidText (nothing at all when both are empty). Numbers that match no pairing are reported ("The
// following Pair Numbers were Not Found in the Pairings. ...") and left out. Marks the schedule modified.
// Returns false (changing nothing) when e is not a roster row. Re-applying the filter is the caller's.
bool SetBidFilters(Schedule& schedule, int e, const BidGuess& guess, Ui& ui);

// The FILTERS pane text for a saved filter (bidText): "--- Pairing Filters: ---\n", then either "No
// Filters. Click to Edit\n" or "Always Show:\n" with the numbers, and the text filter's inclusions ("Also
// Show Pairings Containing:\n") and exclusions ("But Not Containing:\n").
std::string FormatBidFilters(std::string_view bidText);

}  // namespace qm

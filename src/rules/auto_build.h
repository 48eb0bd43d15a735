// Auto-build: a proposed month for the whole crew group, for the scheduler to review.
//
// The builder works on a scratch copy of the schedule and puts open pairing occurrences on employees'
// blocks only through the assignment engine (AssignPairing, RemovePairing), so every refusal and check of
// the engine applies. It never assigns what would need the scheduler's yes (every question is answered No
// and counted), never keeps an assignment that adds an exception to any block or takes a block above its
// maximum credit, never puts work on a requested day off, an absence or a day already worked, and never
// touches what the blocks held before (locked pairings and existing assignments stay as they are).
//
// What it aims for, in this order: (a) the least open credit left; (b) the bids honoured in seniority
// order (roster order: a senior employee's higher preference first); (c) the fewest blocks below their
// minimum credit, then blocks near their target; (d) the fewest new warnings.
//
// Method: a construction in roster order (each employee takes the open occurrences it bid for, best
// preference first, then others up to its target credit, then up to its maximum), followed by an
// improvement search (free the new assignments of a few blocks, give them and the open occurrences out
// again, keep the result when it is not worse) within a time or step budget. The same seed and the same
// number of search steps give the same result.
//
// The result is a proposal: the list of assignments per employee. AcceptProposal puts the chosen ones on
// the real document through the engine and its undo list, as manual assignments.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// What an employee asked for, per numbered preference (1 = the first): days off (days of month) and
// pairing numbers.
struct BidPreferences {
  static constexpr int kPreferences = 8;
  std::array<std::vector<int>, kPreferences> days;
  std::array<std::vector<int>, kPreferences> pairings;
  // True when no preference names a day or a pairing.
  bool Empty() const;
};

// The preferences a bid summary text names, as the bids window's Guess the Bid reads its "(n)." lines
// (only the pairings in the first 50 places of a preference count).
BidPreferences ReadBidPreferences(const Schedule& doc, std::string_view bidSummary);

// The measures the builder improves, for the employees it fills.
struct AutoBuildObjectives {
  int64_t openCredit = 0;  // (a) minutes of open credit left in the month
  // (b) per employee with a bid, in roster order: the sum of 2^(8 - n) over the preferences n (1..8) met.
  std::vector<int32_t> bidPoints;
  int32_t belowMinimum = 0;  // (c) blocks below their minimum credit
  int64_t offTarget = 0;     // (c) minutes between the blocks' credit and their target, summed
  int32_t newWarnings = 0;   // (d) warning messages in the whole roster more than at the start
  // Lexicographic comparison in the order above.
  bool BetterThan(const AutoBuildObjectives& other) const;
};

struct AutoBuildAssignment {
  int32_t employee = 0;
  int32_t pairing = 0;
  int32_t day = 0;
  bool operator==(const AutoBuildAssignment&) const = default;
};

// One employee's part of the proposal.
struct AutoBuildEmployee {
  int32_t employee = 0;
  std::vector<AutoBuildAssignment> added;  // in day order
  int32_t creditBefore = 0;                // block credit, minutes
  int32_t creditAfter = 0;
  int32_t preferences = 0;  // preferences of the bid that name something
  int32_t metBefore = 0;    // of them met before and after
  int32_t metAfter = 0;
};

// What the builder did not do, and why.
struct AutoBuildRefusals {
  int32_t reserveQuestions = 0;    // "Employee Bidding Reserve..." answered No
  int32_t frenchQuestions = 0;     // French complement answered No
  int32_t shortRestQuestions = 0;  // short rest answered No
  int32_t otherQuestions = 0;
  int32_t exceptionsUndone = 0;  // assignments taken back because they added an exception
  int32_t aboveMaximumUndone = 0;
  int32_t reserveBidders = 0;  // rows to fill skipped: bidding reserve or leave all month
  int32_t fatigueUndone = 0;   // assignments taken back because a duty reached the fatigue limit
};

// A rule that keeps open time open: after the build, for every occurrence still open, each row to fill that
// could hold it (the days free, the credit within the block's maximum) and is stopped by a finding counts
// once for every rule among the findings that stop it (who-is-legal's, then the engine's refusals and
// questions).
struct AutoBuildStop {
  std::string_view rule;    // a finding rule identifier (rules/findings.h)
  int32_t stopped = 0;      // (employee, occurrence) pairs it stops
  int32_t occurrences = 0;  // open occurrences it stops for at least one employee
  int64_t openCredit = 0;   // their credit, minutes
};

struct AutoBuildProgress {
  bool constructing = false;  // false: improvement search
  int64_t step = 0;
  int64_t improvements = 0;
  AutoBuildObjectives best;
};

struct AutoBuildOptions {
  std::vector<int32_t> rows;  // roster rows to fill; empty: every row
  bool useBids = true;
  // Preferences by roster row (tests, callers that read bids themselves); empty: read from each
  // employee's bid summary when useBids is set.
  std::vector<BidPreferences> bids;
  uint64_t seed = 1;
  bool improve = true;          // false: the construction alone
  double seconds = 10.0;        // improvement search budget
  int64_t maxSteps = -1;        // improvement search steps; -1: only the time budget stops it
  bool greedyBaseline = false;  // instead of the builder: roster order, first legal open occurrence
  // When above 0: no assignment is kept whose duties reach this predicted KSS (rules/sleepiness.h).
  double fatigueLimit = 0;
  // Explain what keeps the open time open (AutoBuildResult::stops); without it nothing is explained.
  bool explainStops = false;
  // The clock the time budget is read from.
  std::function<std::chrono::steady_clock::time_point()> clock;
  // Called after the construction and after every search step; returning false stops the search,
  // keeping the best found so far.
  std::function<bool(const AutoBuildProgress&)> progress;
};

struct AutoBuildResult {
  AutoBuildObjectives before;
  AutoBuildObjectives constructed;
  AutoBuildObjectives after;
  std::vector<AutoBuildAssignment> assignments;  // roster order, then day order
  std::vector<AutoBuildEmployee> employees;      // the rows filled, roster order
  AutoBuildRefusals refusals;
  // With explainStops: the rules that keep occurrences open, the most open credit first (then the most
  // pairs stopped, then the rule's identifier).
  std::vector<AutoBuildStop> stops;
  int64_t steps = 0;
  int64_t improvements = 0;
  bool stopped = false;  // the progress callback stopped the search
  double constructionSeconds = 0;
  double searchSeconds = 0;
  // Share of the first three preferences of the five most senior employees with a bid that are met,
  // before and after (1 when none names anything).
  double seniorFirstBefore = 1.0;
  double seniorFirstAfter = 1.0;
};

// Builds a proposal for `doc`, which is not changed. Rows out of range are ignored.
AutoBuildResult AutoBuild(const Schedule& doc, const AutoBuildOptions& options);

// Puts the chosen assignments on `doc` through AssignPairing (not forced, so any question goes to `ui`),
// each recorded for undo. Returns the ones assigned; the others were refused by the engine (the document
// changed since the proposal).
std::vector<AutoBuildAssignment> AcceptProposal(Schedule& doc, Ui& ui,
                                                const std::vector<AutoBuildAssignment>& chosen);

// One line per measure: "open credit 123:45", "bid points ...", for reports.
std::string ObjectivesText(const AutoBuildObjectives& objectives);

// The first `most` stops in one line: "rest.legal 3 open (15:00 of credit, 4 stopped), ...", or "nothing"
// when none is listed.
std::string StopsText(const std::vector<AutoBuildStop>& stops, std::size_t most);

}  // namespace qm

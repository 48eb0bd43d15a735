/*
 * Produces the pairing validation report and runs the Build Blocks step over a Schedule.
 * PairingValidationLines validates each pairing in use and formats a summary, the warnings for
 * invalid pairings and a per-pairing credit report. PairingOfValidationLine maps a clicked report
 * line back to a pairing index. BuildBlocks repairs assignments and validates, possibly handing
 * off to the caller's dialog and editor. It then recomputes credit, the line, the legality checks
 * and coverage, and sets blocksBuilt. CloseBuiltView clears that flag and the view state, which is
 * what lets a later BuildBlocks run again.
 */
#include "rules/build_blocks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm {

namespace {

constexpr std::string_view kCaption = "Quillmarshal";

// Splits a minute count into hours and two-digit minutes, e.g. 125 gives "2:05" and 600 gives
// "10:00".
std::string HoursMinutes(int64_t minutes) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return buf;
}

// Credit of the occurrence of q starting on day i that falls inside the month.
int32_t CreditInsideMonth(const Schedule& doc, const TPair& q, int i) {
  // An occurrence wholly inside the month keeps its full credit; e.g. with dayCount 30, a 3-day
  // pairing starting on index 28 ends at 31 > 30, so only dayCredit[0] and dayCredit[1] are
  // summed.
  if (i + q.length <= doc.dayCount) return q.credit;
  int32_t sum = 0;
  int inside = std::min(doc.dayCount - i, TPair::kDays);
  for (int k = 0; k < inside; ++k) sum += q.dayCredit[k];
  return sum;
}

// Caps lastPairIndex to the array bound so loops stay inside pairings; a lastPairIndex of -1 makes
// every loop below run zero times.
int LastPairing(const Schedule& doc) {
  return std::min(doc.lastPairIndex, Schedule::kMaxPairings - 1);
}

// Validates every pairing in use; returns the first invalid one, or -1.
int32_t ValidateAll(Schedule& doc) {
  int32_t first = -1;
  // Validate runs on every pairing even after the first invalid one is found, so each valid flag
  // and message is refreshed.
  for (int p = 0; p <= LastPairing(doc); ++p) {
    doc.pairings[p].Validate(doc.dayCount, doc.airportTable);
    if (!doc.pairings[p].valid && first < 0) first = p;
  }
  return first;
}

}  // namespace

std::vector<std::string> PairingValidationLines(Schedule& doc) {
  std::vector<std::string> lines;
  const int days = MonthDays(doc);
  const int last = LastPairing(doc);
  char buf[256];

  // Every operating day (any nonzero status, marked or not) adds the pairing's full credit and
  // length, so the average is credit per pairing day; e.g. two occurrences of credit 600 and
  // length 2 give 1200/4 = 300, shown as "5:00".
  int64_t creditSum = 0, lengthSum = 0;
  for (int p = 0; p <= last; ++p) {
    const TPair& q = doc.pairings[p];
    for (int j = 0; j < days; ++j) {
      if (q.daysOfOp[j] == 0) continue;
      creditSum += q.credit;
      lengthSum += q.length;
    }
  }
  // The zero check keeps the division from running when no pairing operates.
  std::string average = lengthSum > 0 ? HoursMinutes(creditSum / lengthSum) : "0:00";
  std::snprintf(buf, sizeof buf, "Number of Pairings %d  Average Pairing Credit per day is %s",
                doc.lastPairIndex + 1, average.c_str());
  lines.emplace_back(buf);
  lines.insert(lines.end(), {"", "====== Pairing Warnings Report ======", ""});

  for (int p = 0; p <= last; ++p) {
    TPair& q = doc.pairings[p];
    // Validation is redone here so the warnings reflect the document as it is when the report is
    // built.
    q.Validate(doc.dayCount, doc.airportTable);
    if (q.valid) continue;
    std::snprintf(buf, sizeof buf, "Pair %04d  ", q.number);
    lines.push_back(buf + q.validationMsg);
  }

  lines.insert(lines.end(),
               {"", "====== End of Pairing Warnings ======", "", "====== Begin Pairing Report ======"});
  lines.push_back("Pairing Report for " + doc.monthShort + " " + doc.yearText +
                  " Carry Over Removed from Running Total");

  int64_t running = 0, total = 0;
  // running adds only the credit falling inside the month, while total adds full credit, so the
  // final total exceeds the last running figure by the carry-over into the next month.
  for (int p = 0; p <= last; ++p) {
    const TPair& q = doc.pairings[p];
    int32_t hard = 0;
    // Hard time is summed over the pairing's days, at most kDays of them.
    for (int k = 0; k < q.length && k < TPair::kDays; ++k) hard += q.hardTime[k];
    int oper = 0;
    for (int j = 0; j < days; ++j) {
      if (q.daysOfOp[j] == 0) continue;
      ++oper;
      running += CreditInsideMonth(doc, q, j);
      total += q.credit;
    }
    std::snprintf(buf, sizeof buf, "Pair %04d  Credit %s  Hard %s  OPER %02d  Running Total %s", q.number,
                  FormatTime(q.credit, false, true).c_str(), FormatTime(hard, false, true).c_str(), oper,
                  HoursMinutes(running).c_str());
    lines.emplace_back(buf);
  }
  lines.push_back("Total Hours including Carry Over " + HoursMinutes(total));
  return lines;
}

int32_t PairingOfValidationLine(const Schedule& doc, std::string_view line) {
  // Only the first 20 characters count; report rows start "Pair " so the number begins at index 5,
  // e.g. "Pair 0123  Credit ..." gives 123, while headers and blank lines fail the digit test and
  // return -1.
  line = line.substr(0, std::min<std::size_t>(line.size(), 20));
  if (line.size() <= 5 || !std::isdigit(static_cast<unsigned char>(line[5]))) return -1;
  int32_t number = 0;
  for (std::size_t i = 5; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
    number = number * 10 + (line[i] - '0');
  // The first pairing carrying that number wins; later pairings sharing the number are never
  // returned.
  for (int p = 0; p <= LastPairing(doc); ++p)
    if (doc.pairings[p].number == number) return p;
  return -1;
}

BuildResult BuildBlocks(Schedule& doc, Ui& ui, const BuildOptions& options) {
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc.figures.Invalidate();
  BuildResult result;
  // An already built document returns the default result, whose outcome is AlreadyBuilt.
  if (doc.blocksBuilt) return result;
  TraceLine("BuildBlocksBegin");
  result.repaired = RepairAssignments(doc, ui);

  int32_t firstInvalid = ValidateAll(doc);
  if (firstInvalid >= 0) {
    if (options.showValidation) options.showValidation(doc, ui);
    // Validation is repeated after the dialog so any edits made while it was open are taken into
    // account.
    firstInvalid = ValidateAll(doc);
    // Answering No, or having no invalid pairing left, falls through and the build goes on with
    // firstInvalid recorded.
    if (firstInvalid >= 0 && ui.Ask(kNotAllPairingsValidText, kCaption, Ui::Buttons::YesNo,
                                    Ui::Icon::Question) == Ui::Answer::Yes) {
      result.outcome = BuildResult::Outcome::EditRequested;
      result.firstInvalid = firstInvalid;
      if (options.editPairings) options.editPairings(doc, ui, firstInvalid);
      return result;
    }
  }
  result.firstInvalid = firstInvalid;

  doc.selPair = doc.selDay = doc.selRow = -1;
  doc.lastPair = doc.lastDay = doc.lastRow = -1;
  doc.toolboxActive = 1;
  RebuildOpenTimeBoard(doc, ui);
  // Only rows within the employees array are processed.
  const int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  for (int e = 0; e < count; ++e) ComputeCredit(doc, ui, e, doc.allCredits != 0);
  doc.blocksBuilt = 1;
  ComputeLine(doc, ui);

  if (!SetUpDaylightSaving(doc)) {
    result.daylightProblem = true;
    ui.Message(kDaylightSavingProblemText, kCaption, Ui::Icon::Info);
  }
  ExtendCalendar(doc);

  for (int e = 0; e < count; ++e) {
    TPilot& emp = doc.employees[e];
    // A previous-day slot with a duty start but no start at base takes its duty start as the base
    // value; slots with a base value already set keep it.
    for (auto& slot : emp.prevDay)
      if (slot[kPrevDutyStart] > 0 && slot[kPrevDutyStartAtBase] == 0)
        slot[kPrevDutyStartAtBase] = slot[kPrevDutyStart];
    emp.ParseLast89Hard();
    CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    emp.UpdateWholeMonthLeave(doc.dayCount);
  }
  CheckTwoCaptains(doc, ui);
  ComputeNetCoverage(doc, ui);

  const bool pilots = !IsCabinCrew(doc);
  doc.pairWindowOpen = options.showPairingWindow ? 1 : 0;
  doc.toolboxWindowOpen = options.showToolbox ? 1 : 0;
  // Bids are shown, and bidCheck kept, only when the schedule is not cabin crew.
  doc.bidsWindowOpen = options.showBids && pilots ? 1 : 0;
  result.view = options.view;
  result.view.bidCheck = options.view.bidCheck && pilots;

  ui.Changed(Ui::ChangeNote{});
  TraceLine("BuildBlocksEnd");
  result.outcome = BuildResult::Outcome::Built;
  return result;
}

bool CloseBuiltView(Schedule& doc, Ui& ui) {
  // Closing an unbuilt document changes nothing and sends no change note.
  if (!doc.blocksBuilt) return false;
  doc.blocksBuilt = 0;
  doc.pairWindowOpen = doc.toolboxWindowOpen = doc.bidsWindowOpen = 0;
  doc.selPair = doc.selDay = doc.selRow = -1;
  doc.lastPair = doc.lastDay = doc.lastRow = -1;
  ui.Changed(Ui::ChangeNote{});
  return true;
}

}  // namespace qm

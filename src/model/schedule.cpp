/*
 * Builds, resets and checks the schedule document. CreateSchedule allocates the whole document,
 * whose record arrays and pairing board are sized once. ZeroData clears those arrays, and
 * DeleteAll calls it before restoring rules, texts, flags and selections to their start values.
 * Both invalidate the cached block figures, because the records those figures describe have
 * changed. SetMonthDates checks a span, such as one from ProposeMonthDates, before handing it to
 * BuildMonthCalendar. CheckInvariants reports broken rules as text lines and changes nothing.
 */
#include "model/schedule.h"

#include <algorithm>
#include <new>

#include "model/trace_log.h"

namespace qm {

// The board's 36 × 6000 = 216000 cells sit in one row-major block, as At indexes them; Clear then
// marks each one free.
PairingBoard::PairingBoard() : cells_(new int32_t[static_cast<std::size_t>(kColumns) * kRows]) {
  Clear();
}

void PairingBoard::Clear() {
  std::fill(cells_.get(), cells_.get() + static_cast<std::size_t>(kColumns) * kRows, -1);
  rowCount = 0;
}

Schedule::Schedule() = default;

void Schedule::ZeroData(bool employeesToo, bool pairingsToo) {
  TraceLine("ZeroDataBegin");
  if (employeesToo) {
    for (TPilot& e : employees) e.Clear();
    employeeCount = 0;
  }
  if (pairingsToo) {
    // The spare slot too, so that nothing stale is left anywhere in the array.
    for (TPair& p : pairings) p.Clear();
    lastPairIndex = -1;
    lastBasePairIndex = -1;
  }
  // Runs even when both flags are false, so the next figure asked for is always recounted from the
  // records.
  figures.Invalidate();
  TraceLine("ZeroDataEnd");
}

void Schedule::DeleteAll() {
  TraceLine("BeginDeleteAll");
  ZeroData(true, true);
  viewKind = 0;
  reservedWords[0] = 1;
  blockAvg = kDefaultBlockAvg;
  blockMax = kDefaultBlockMax;
  blockMin = kDefaultBlockMin;
  reducedMax = kDefaultReducedMax;
  reducedMin = kDefaultReducedMin;
  reducedMinDaysOff = kDefaultReducedMinDaysOff;
  checkPilotMax = kDefaultCheckPilotMax;

  fileName.clear();
  groupCode.clear();
  for (std::string& s : reservedStrings) s.clear();
  routeSummary.clear();
  for (std::string& s : pairFilters) s.clear();
  reservedText1.clear();
  reservedText2.clear();

  undo.clear();
  autosaveCountdown = kAutosaveTicks;
  absenceCount = 0;

  // The other calendar tables keep their contents until the next month is set.
  dayCount = 0;
  firstWeekday = 0;
  prevDate.fill(DayDate{});

  showHeld = true;
  blocksBuilt = 0;
  modified = false;
  filterView = 0;
  pairWindowOpen = 0;
  toolboxWindowOpen = 0;
  bidsWindowOpen = 0;
  pairFilterOn = 0;
  allCredits = 0;
  toolboxActive = 0;

  selPair = selDay = selRow = -1;
  lastPair = lastDay = lastRow = -1;
  // The board refers to pairings that no longer exist.
  openBoard.Clear();
  netCoverage.fill(0);
  figures.Invalidate();
  assignsSinceReminder = 0;
  freshSchedule = 1;

  pairingFileName.clear();
  rosterFileName.clear();
  absencesFileName.clear();
  activityFileName.clear();
  priorPairingsFileName.clear();
  TraceLine("EndDeleteAll");
}

void Schedule::SetMonthDefaultsForCrew(int crew) {
  if (crew == kFlightAttendants) {
    daysOffBlockHolder = 10;
    daysOffReserve = 12;
    reducedMax = 3000;
    reducedMin = 2400;
    reducedMinDaysOff = 12;
  } else {
    daysOffBlockHolder = 12;
    daysOffReserve = 12;
    reducedMax = 2700;
    reducedMin = 2400;
    reducedMinDaysOff = 21;
  }
}

bool Schedule::SetMonthDates(Date first, Date last, Ui& ui) {
  // Both end dates count, so 1 to 31 March gives 31. The length is tested before validity, so an
  // impossible date that yields 32 or more days gets the 31-day message.
  const int32_t n = last - first + 1;
  if (n >= 32) {
    ui.Message("The new Month cannot contain more than 31 days.", "Quillmarshal", Ui::Icon::Info);
    return false;
  }
  if (n < 1 || !first.IsValid() || !last.IsValid()) {
    ui.Message("The new Month must end on or after its first day.", "Quillmarshal", Ui::Icon::Info);
    return false;
  }
  return BuildMonthCalendar(*this, first, last);
}

std::string Schedule::Base() const {
  // A code shorter than three characters, e.g. "AB", gives an empty base rather than a partial
  // one.
  return groupCode.size() >= 3 ? groupCode.substr(0, 3) : std::string();
}

std::unique_ptr<Schedule> CreateSchedule(Ui& ui) {
  // make_unique runs the constructor that allocates every record array and the board; a bad_alloc
  // from any of them is caught here.
  try {
    return std::make_unique<Schedule>();
  } catch (const std::bad_alloc&) {
    ui.Message("Not Enough Memory in TPilot constructor.", "Fatal Error", Ui::Icon::Stop);
    return nullptr;
  }
}

std::vector<std::string> CheckInvariants(const Schedule& doc) {
  using std::to_string;
  std::vector<std::string> broken;
  if (doc.employeeCount < 0 || doc.employeeCount > Schedule::kMaxEmployees) {
    broken.push_back("employeeCount " + to_string(doc.employeeCount) + " outside 0.." +
                     to_string(Schedule::kMaxEmployees));
  }
  if (doc.lastPairIndex < -1 || doc.lastPairIndex > Schedule::kMaxPairings - 1) {
    broken.push_back("lastPairIndex " + to_string(doc.lastPairIndex) + " outside -1.." +
                     to_string(Schedule::kMaxPairings - 1));
  }
  if (doc.lastBasePairIndex > doc.lastPairIndex) {
    broken.push_back("lastBasePairIndex " + to_string(doc.lastBasePairIndex) + " above lastPairIndex " +
                     to_string(doc.lastPairIndex));
  }
  if (doc.absenceCount < 0 || doc.absenceCount > Schedule::kMaxAbsences) {
    broken.push_back("absenceCount " + to_string(doc.absenceCount) + " outside 0.." +
                     to_string(Schedule::kMaxAbsences));
  }
  // Every slot up to kMaxEmployees is checked, not only rows below employeeCount, so a stale
  // assignment left in a freed row is reported too.
  for (int e = 0; e < Schedule::kMaxEmployees; ++e) {
    const TPilot& emp = doc.employees[e];
    for (int d = 0; d < kDaySlots; ++d) {
      const int32_t p = emp.dayAssign[d];
      if (p < 0) continue;
      const std::string where =
          "employee " + to_string(e) + " day " + to_string(d) + " holds pairing " + to_string(p);
      // Tested first so that pairings[p], and then HeldOn(d), are read only with indexes in range;
      // each assignment reports at most one broken rule.
      if (p > doc.lastPairIndex || p >= Schedule::kPairingSlots) {
        broken.push_back(where + " above lastPairIndex " + to_string(doc.lastPairIndex));
      } else if (d >= TPair::kDays) {
        broken.push_back(where + " outside its operating days");
      } else if (!doc.pairings[p].HeldOn(d)) {
        broken.push_back(where + " whose daysOfOp is " + to_string(doc.pairings[p].daysOfOp[d]));
      }
    }
  }
  return broken;
}

MonthSpan ProposeMonthDates(int month, int year) {
  MonthSpan span;
  span.first = Date::Make(1, month, year);
  const int nextMonth = month == 12 ? 1 : month + 1;
  const int nextYear = month == 12 ? year + 1 : year;
  // The day before the 1st of the next month: for month 12 that is 1 January of year + 1, less one
  // day, giving 31 December. The cases below then override one end for January to March.
  span.last = Date::Make(1, nextMonth, nextYear) - 1;
  if (month == 1) {
    span.last = Date::Make(30, 1, year);
  } else if (month == 2) {
    span.first = Date::Make(31, 1, year);
    span.last = Date::Make(1, 3, year);
  } else if (month == 3) {
    span.first = Date::Make(2, 3, year);
  }
  return span;
}

MonthSpan ProposeNextMonth(Date today) {
  const int month = today.Month();
  return month == 12 ? ProposeMonthDates(1, today.Year() + 1) : ProposeMonthDates(month + 1, today.Year());
}

}  // namespace qm

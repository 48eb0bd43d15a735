/*
 * Compares two Schedule documents of one crew group and month and turns their differences into
 * ScheduleChange records, then formats them. Differ holds both documents and four index maps. Run
 * first refuses mismatched documents, then MatchPairings and MatchEmployees fill the maps. The
 * comparisons run only after that, because SameDay translates old pairing indices through
 * oldToNewPair_. Every record passes through Add into changes_, which Run moves into the result.
 * ChangeText, DiffSummary and ChangesOfEmployee read the records afterwards; the last two rely on
 * the enum order, in which the employee kinds end at kWarningRemoved.
 */
#include "rules/schedule_diff.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "rules/block_totals.h"
#include "rules/message_list.h"

namespace qm {

namespace {

// The sign is written on its own and the division uses the magnitude, so -90 gives "-1:30", not
// "-1:-30".
std::string Minutes(int64_t minutes) {
  char buf[48];
  const int64_t whole = minutes < 0 ? -minutes : minutes;
  std::snprintf(buf, sizeof buf, "%s%lld:%02lld", minutes < 0 ? "-" : "", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return buf;
}

std::string Number(int32_t n) {
  return std::to_string(n);
}

std::string EmployeeSubject(const TPilot& pilot) {
  return pilot.name + " (" + Number(pilot.empNumber) + ")";
}

std::string PairingSubject(const TPair& pair) {
  return pair.Name() + " " + pair.position;
}

std::string DateText(const Schedule& doc, int d) {
  const DayDate& date = doc.dayDate[d];
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buf;
}

// Marks 1 to 14 are looked up by position in kNames; 20 to 51 are numbered (20 gives "X1", 51
// gives "X32"); any other value, 15 to 19 included, shows as "mark N".
std::string RequestText(int32_t mark) {
  static constexpr const char* kNames[] = {"X1", "X2", "X3", "X4", "X5", "X6",  "X7",
                                           "X8", "X9", "XA", "XP", "XM", "RGD", "RPD"};
  if (mark == 0) return "-";
  if (mark >= 1 && mark <= 14) return kNames[mark - 1];
  if (mark >= 20 && mark <= 51) return "X" + Number(mark - 19);
  return "mark " + Number(mark);
}

class Differ {
 public:
  Differ(const Schedule& before, const Schedule& after) : old_(before), new_(after) {}

  ScheduleDiff Run() {
    ScheduleDiff diff;
    // The documents are refused when the crew type, group, day count or first date differ; with
    // dayCount 0 no date is compared.
    if (old_.crewType != new_.crewType || old_.groupCode != new_.groupCode ||
        old_.dayCount != new_.dayCount || (old_.dayCount > 0 && !(old_.dayDate[0] == new_.dayDate[0]))) {
      diff.refused = true;
      diff.refusal = "Not the same crew group and month: " + MonthLabel(old_) + " and " + MonthLabel(new_);
      return diff;
    }
    MatchPairings();
    MatchEmployees();
    // New rows are walked first so the changes follow the new roster order; removed old rows are
    // added afterwards.
    for (int32_t r = 0; r < new_.employeeCount; ++r) {
      const int32_t o = newToOldRow_[r];
      if (o < 0) {
        Add(ChangeKind::kEmployeeAdded, -1, r, EmployeeSubject(new_.employees[r]), "-", "");
      } else {
        CompareEmployee(o, r);
      }
    }
    for (int32_t o = 0; o < old_.employeeCount; ++o) {
      if (oldToNewRow_[o] < 0)
        Add(ChangeKind::kEmployeeRemoved, o, -1, EmployeeSubject(old_.employees[o]), "", "-");
    }
    ComparePairings();
    // Open time is compared only as the month's total from MeasureOpenTime.
    const int64_t openBefore = MeasureOpenTime(old_).open;
    const int64_t openAfter = MeasureOpenTime(new_).open;
    if (openBefore != openAfter)
      Add(ChangeKind::kOpenTime, -1, -1, "", Minutes(openBefore), Minutes(openAfter));
    diff.changes = std::move(changes_);
    return diff;
  }

 private:
  static std::string MonthLabel(const Schedule& doc) {
    return (doc.groupCode.empty() ? std::string("-") : doc.groupCode) + " " +
           (doc.monthShort.empty() ? std::string("-") : doc.monthShort) + " " + Number(doc.yearNumber);
  }

  ScheduleChange& Add(ChangeKind kind, int32_t oldRow, int32_t newRow, std::string subject,
                      std::string before, std::string after) {
    ScheduleChange& c = changes_.emplace_back();
    c.kind = kind;
    c.oldRow = oldRow;
    c.newRow = newRow;
    c.subject = std::move(subject);
    c.before = std::move(before);
    c.after = std::move(after);
    return c;
  }

  // The key is name plus position. New indices are pushed from the last down, so back() gives the
  // lowest unused one: old copies at 2 and 7 and new copies at 4 and 9 pair 2 with 4 and 7 with 9.
  // Surplus copies on either side stay at -1.
  void MatchPairings() {
    oldToNewPair_.assign(static_cast<std::size_t>(std::max(old_.PairingCount(), 0)), -1);
    newToOldPair_.assign(static_cast<std::size_t>(std::max(new_.PairingCount(), 0)), -1);
    std::unordered_map<std::string, std::vector<int32_t>> byKey;
    for (int32_t p = new_.PairingCount() - 1; p >= 0; --p)
      byKey[PairingSubject(new_.pairings[p])].push_back(p);
    for (int32_t p = 0; p < old_.PairingCount(); ++p) {
      auto it = byKey.find(PairingSubject(old_.pairings[p]));
      if (it == byKey.end() || it->second.empty()) continue;
      const int32_t q = it->second.back();
      it->second.pop_back();
      oldToNewPair_[p] = q;
      newToOldPair_[q] = p;
    }
  }

  // There are two passes. The first matches by employee number above 0; the second matches by name
  // among rows still unmatched on both sides. Because byNumber is filled from the last row
  // backwards, a number repeated in the new roster maps to its first row. A second old row with
  // that number finds the new row taken and falls to the name pass.
  void MatchEmployees() {
    oldToNewRow_.assign(static_cast<std::size_t>(std::max(old_.employeeCount, 0)), -1);
    newToOldRow_.assign(static_cast<std::size_t>(std::max(new_.employeeCount, 0)), -1);
    std::unordered_map<int32_t, int32_t> byNumber;
    for (int32_t r = new_.employeeCount - 1; r >= 0; --r) {
      if (new_.employees[r].empNumber > 0) byNumber[new_.employees[r].empNumber] = r;
    }
    for (int32_t o = 0; o < old_.employeeCount; ++o) {
      const int32_t number = old_.employees[o].empNumber;
      if (number <= 0) continue;
      auto it = byNumber.find(number);
      if (it == byNumber.end() || newToOldRow_[it->second] >= 0) continue;
      oldToNewRow_[o] = it->second;
      newToOldRow_[it->second] = o;
    }
    // The string_view keys point into new_'s employee names and are used only within this call.
    std::unordered_map<std::string_view, std::vector<int32_t>> byName;
    for (int32_t r = new_.employeeCount - 1; r >= 0; --r) {
      if (newToOldRow_[r] < 0) byName[new_.employees[r].name].push_back(r);
    }
    for (int32_t o = 0; o < old_.employeeCount; ++o) {
      if (oldToNewRow_[o] >= 0) continue;
      auto it = byName.find(old_.employees[o].name);
      if (it == byName.end() || it->second.empty()) continue;
      const int32_t r = it->second.back();
      it->second.pop_back();
      oldToNewRow_[o] = r;
      newToOldRow_[r] = o;
    }
  }

  // What day d of an employee holds: the pairing's name, the code (with its details when `details`), or "-".
  static std::string DayText(const Schedule& doc, const TPilot& pilot, int d, bool details) {
    const int32_t a = pilot.dayAssign[d];
    // A code day shows its code text, or "code" when the text is empty.
    if (a == kDayCode) {
      std::string text = pilot.dayCode[d].empty() ? std::string("code") : pilot.dayCode[d];
      if (details) {
        const auto& x = pilot.dayDetail[d];
        text += " start " + Minutes(x[kDetailStart]) + " work " + Minutes(x[kDetailDuration]) + " credit " +
                Minutes(x[kDetailCredit]);
      }
      return text;
    }
    // A non-negative assignment outside the pairing table shows as "pairing N".
    if (a >= 0) return doc.IsPairingIndex(a) ? doc.pairings[a].Name() : "pairing " + Number(a);
    return "-";
  }

  // Old pairing indices are translated through oldToNewPair_: old 3 matched to new 5 counts as the
  // same day when the new side holds 5, while an unmatched old pairing never does. An index
  // outside the old table is compared as a raw number. Negative values must be equal, and for code
  // days the code, company code and details must match too.
  bool SameDay(const TPilot& a, const TPilot& b, int d) const {
    const int32_t x = a.dayAssign[d];
    const int32_t y = b.dayAssign[d];
    if (x >= 0) {
      if (!old_.IsPairingIndex(x)) return x == y;
      const int32_t q = oldToNewPair_[static_cast<std::size_t>(x)];
      return q >= 0 && q == y;
    }
    if (y >= 0 || x != y) return false;
    if (x != kDayCode) return true;
    return a.dayCode[d] == b.dayCode[d] && a.dayCompanyCode[d] == b.dayCompanyCode[d] &&
           a.dayDetail[d] == b.dayDetail[d];
  }

  void CompareEmployee(int32_t o, int32_t r) {
    const TPilot& a = old_.employees[o];
    const TPilot& b = new_.employees[r];
    const std::string subject = EmployeeSubject(b);
    // Days 0 to dayCount+30 are compared, capped at the last slot, so days past the month's end
    // also count: dayCount 30 covers 0 to 60 when slots allow.
    const int lastDay = std::min(new_.dayCount + 30, kDaySlots - 1);
    for (int d = 0; d <= lastDay; ++d) {
      if (!SameDay(a, b, d)) {
        // When both days hold the same code text, the details are added so the before and after
        // texts show what differs.
        const bool sameCode =
            a.dayAssign[d] == kDayCode && b.dayAssign[d] == kDayCode && a.dayCode[d] == b.dayCode[d];
        DayChange(ChangeKind::kAssignment, o, r, subject, d, DayText(old_, a, d, sameCode),
                  DayText(new_, b, d, sameCode));
      }
      if (a.dayOffRequest[d] != b.dayOffRequest[d]) {
        DayChange(ChangeKind::kRequest, o, r, subject, d, RequestText(a.dayOffRequest[d]),
                  RequestText(b.dayOffRequest[d]));
      }
      // Locks are compared as on or off; a change between two non-zero values is not reported.
      if ((a.dayLocked[d] != 0) != (b.dayLocked[d] != 0)) {
        DayChange(ChangeKind::kLock, o, r, subject, d, a.dayLocked[d] ? "locked" : "-",
                  b.dayLocked[d] ? "locked" : "-");
      }
    }
    // BlockCredit is read as stored, so both documents must have their credit computed beforehand.
    if (a.BlockCredit() != b.BlockCredit()) {
      Add(ChangeKind::kCredit, o, r, subject, Minutes(a.BlockCredit()), Minutes(b.BlockCredit()));
    }
    CompareMessages(a.illegalities, b.illegalities, ChangeKind::kExceptionAdded,
                    ChangeKind::kExceptionRemoved, o, r, subject);
    CompareMessages(a.warnings, b.warnings, ChangeKind::kWarningAdded, ChangeKind::kWarningRemoved, o, r,
                    subject);
  }

  // The date comes from the new document's dayDate; Run has already required both documents to
  // start on the same date.
  void DayChange(ChangeKind kind, int32_t o, int32_t r, const std::string& subject, int d, std::string before,
                 std::string after) {
    ScheduleChange& c = Add(kind, o, r, subject, std::move(before), std::move(after));
    c.day = d;
    c.date = DateText(new_, d);
  }

  // Identical texts return at once. std::set_difference expects both item lists sorted in the same
  // order and counts duplicates per copy. Added items are listed before removed ones.
  void CompareMessages(std::string_view before, std::string_view after, ChangeKind added, ChangeKind removed,
                       int32_t o, int32_t r, const std::string& subject) {
    if (before == after) return;
    const std::vector<std::string> a = MessageItems(before);
    const std::vector<std::string> b = MessageItems(after);
    std::vector<std::string> gone;
    std::vector<std::string> come;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(come));
    for (std::string& text : come) Add(added, o, r, subject, "", std::move(text));
    for (std::string& text : gone) Add(removed, o, r, subject, std::move(text), "");
  }

  // Operating days are listed by calendar day number, "-" when there are none.
  std::string OperatingDays(const Schedule& doc, const TPair& pair) const {
    std::string days;
    for (int d = 0; d < doc.dayCount && d < TPair::kDays; ++d) {
      if (pair.daysOfOp[d] == 0) continue;
      if (!days.empty()) days += ",";
      days += Number(doc.dayDate[d].day);
    }
    return days.empty() ? std::string("-") : days;
  }

  static std::string Times(const TPair& pair) {
    return Minutes(pair.onTime) + "-" + Minutes(pair.offTime) + " tafb " + Minutes(pair.tafb);
  }

  void PairingChange(ChangeKind kind, int32_t p, int32_t q, std::string subject, std::string before,
                     std::string after) {
    ScheduleChange& c = Add(kind, -1, -1, std::move(subject), std::move(before), std::move(after));
    c.oldPairing = p;
    c.newPairing = q;
  }

  // A matched pairing can yield up to three records: times, credit and days. Days are compared
  // only as operating or not, and only within the new month's day count and kDays.
  void ComparePairings() {
    for (int32_t q = 0; q < new_.PairingCount(); ++q) {
      const TPair& b = new_.pairings[q];
      const int32_t p = newToOldPair_[q];
      if (p < 0) {
        PairingChange(ChangeKind::kPairingAdded, -1, q, PairingSubject(b), "-", "");
        continue;
      }
      const TPair& a = old_.pairings[p];
      if (a.onTime != b.onTime || a.offTime != b.offTime || a.tafb != b.tafb)
        PairingChange(ChangeKind::kPairingTimes, p, q, PairingSubject(b), Times(a), Times(b));
      if (a.credit != b.credit)
        PairingChange(ChangeKind::kPairingCredit, p, q, PairingSubject(b), Minutes(a.credit),
                      Minutes(b.credit));
      bool sameDays = true;
      for (int d = 0; d < new_.dayCount && d < TPair::kDays; ++d)
        sameDays = sameDays && ((a.daysOfOp[d] == 0) == (b.daysOfOp[d] == 0));
      if (!sameDays)
        PairingChange(ChangeKind::kPairingDays, p, q, PairingSubject(b), OperatingDays(old_, a),
                      OperatingDays(new_, b));
    }
    // Removed pairings come after every pairing of the new table.
    for (int32_t p = 0; p < old_.PairingCount(); ++p) {
      if (oldToNewPair_[p] < 0)
        PairingChange(ChangeKind::kPairingRemoved, p, -1, PairingSubject(old_.pairings[p]), "", "-");
    }
  }

  const Schedule& old_;
  const Schedule& new_;
  std::vector<int32_t> oldToNewPair_, newToOldPair_;
  std::vector<int32_t> oldToNewRow_, newToOldRow_;
  std::vector<ScheduleChange> changes_;
};

// This relies on the enum order: every kind from kEmployeeAdded through kWarningRemoved belongs to
// an employee.
bool IsEmployeeKind(ChangeKind kind) {
  return kind <= ChangeKind::kWarningRemoved;
}

}  // namespace

std::string_view ChangeKindName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kEmployeeAdded:
      return "employee added";
    case ChangeKind::kEmployeeRemoved:
      return "employee removed";
    case ChangeKind::kAssignment:
      return "assignment";
    case ChangeKind::kRequest:
      return "request";
    case ChangeKind::kLock:
      return "lock";
    case ChangeKind::kCredit:
      return "credit";
    case ChangeKind::kExceptionAdded:
      return "exception added";
    case ChangeKind::kExceptionRemoved:
      return "exception removed";
    case ChangeKind::kWarningAdded:
      return "warning added";
    case ChangeKind::kWarningRemoved:
      return "warning removed";
    case ChangeKind::kPairingAdded:
      return "pairing added";
    case ChangeKind::kPairingRemoved:
      return "pairing removed";
    case ChangeKind::kPairingTimes:
      return "times";
    case ChangeKind::kPairingCredit:
      return "pairing credit";
    case ChangeKind::kPairingDays:
      return "days";
    case ChangeKind::kOpenTime:
      return "open time";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

ScheduleDiff DiffSchedules(const Schedule& before, const Schedule& after) {
  return Differ(before, after).Run();
}

// Added and removed records show only the subject and kind; message records show their one text;
// open time has no subject. Every other kind reads "SUBJECT DATE: kind before -> after", with the
// date present only on day changes.
std::string ChangeText(const ScheduleChange& c) {
  const std::string kind(ChangeKindName(c.kind));
  switch (c.kind) {
    case ChangeKind::kEmployeeAdded:
    case ChangeKind::kEmployeeRemoved:
    case ChangeKind::kPairingAdded:
    case ChangeKind::kPairingRemoved:
      return c.subject + ": " + kind;
    case ChangeKind::kExceptionAdded:
    case ChangeKind::kWarningAdded:
      return c.subject + ": " + kind + ": " + c.after;
    case ChangeKind::kExceptionRemoved:
    case ChangeKind::kWarningRemoved:
      return c.subject + ": " + kind + ": " + c.before;
    case ChangeKind::kOpenTime:
      return kind + " " + c.before + " -> " + c.after;
    default:
      break;
  }
  std::string head = c.subject;
  if (!c.date.empty()) head += " " + c.date;
  return head + ": " + kind + " " + c.before + " -> " + c.after;
}

std::string DiffSummary(const ScheduleDiff& diff) {
  if (diff.refused) return diff.refusal;
  if (diff.changes.empty()) return "No changes";
  int changedEmployees = 0, addedEmployees = 0, removedEmployees = 0;
  int changedPairings = 0, addedPairings = 0, removedPairings = 0;
  std::string open;
  // One employee's changes come as one run, so a row is counted only when it differs from the
  // previous change's: rows 4, 4, 7 count 2. The -2 start makes the first change count.
  int32_t lastRow = -2;
  int32_t lastPairing = -2;
  for (const ScheduleChange& c : diff.changes) {
    if (c.kind == ChangeKind::kEmployeeAdded) {
      ++addedEmployees;
    } else if (c.kind == ChangeKind::kEmployeeRemoved) {
      ++removedEmployees;
    } else if (IsEmployeeKind(c.kind)) {
      if (c.newRow != lastRow) ++changedEmployees;
      lastRow = c.newRow;
    } else if (c.kind == ChangeKind::kPairingAdded) {
      ++addedPairings;
    } else if (c.kind == ChangeKind::kPairingRemoved) {
      ++removedPairings;
    } else if (c.kind == ChangeKind::kOpenTime) {
      open = "; open time " + c.before + " -> " + c.after;
    } else {
      // Pairing times, credit and days records end up here and are counted per pairing the same
      // way.
      if (c.newPairing != lastPairing) ++changedPairings;
      lastPairing = c.newPairing;
    }
  }
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "%zu changes: %d employees changed, %d added, %d removed; %d pairings changed, %d added, %d "
                "removed",
                diff.changes.size(), changedEmployees, addedEmployees, removedEmployees, changedPairings,
                addedPairings, removedPairings);
  // buf is truncated at 199 characters by snprintf before the open-time part is appended.
  return buf + open;
}

// Pass false to search by oldRow: removed employees carry newRow -1 and are found only that way.
std::vector<const ScheduleChange*> ChangesOfEmployee(const ScheduleDiff& diff, int32_t row, bool newRow) {
  std::vector<const ScheduleChange*> found;
  for (const ScheduleChange& c : diff.changes) {
    if (IsEmployeeKind(c.kind) && (newRow ? c.newRow : c.oldRow) == row) found.push_back(&c);
  }
  return found;
}

}  // namespace qm

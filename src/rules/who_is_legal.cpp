#include "rules/who_is_legal.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/contract_limits.h"

namespace qm {

namespace {

// Exception days of a block: days 0..dayCount+5 with dayIllegal set.
int ExceptionDays(const Schedule& doc, const TPilot& emp) {
  const int last = std::min(doc.dayCount + 5, kDaySlots - 1);
  int n = 0;
  for (int i = 0; i <= last; ++i) n += emp.dayIllegal[i] != 0;
  return n;
}

// The rest walk over the month of a block with the new pairing on it: false when a duty starts before the
// rest after the previous one has run out. `why`, when given, receives the finding of the first such duty.
bool RestHolds(const Schedule& doc, const TPilot& emp, Finding* why = nullptr) {
  const int32_t rest = IsCabinCrew(doc) ? kCabinRest : kPilotMinRest;
  int64_t earliest = emp.legalForCheckin;
  const int days = std::min(doc.dayCount, kDaySlots);
  auto fail = [&](int i, int64_t start) {
    if (why) {
      why->rule = "rest.legal";
      why->kind = FindingKind::kRefusal;
      why->unit = FindingUnit::kMinutes;
      why->day = why->last = i;
      why->from = static_cast<int32_t>(earliest - rest);
      why->to = static_cast<int32_t>(start);
      why->first = why->from >= 0 ? why->from / kMinutesPerDay : -1 - (-why->from - 1) / kMinutesPerDay;
      why->actual = start - why->from;
      why->limit = rest;
      why->margin = why->actual - rest;
      why->pairing = PairingIndexOn(doc, emp, i);
    }
    return false;
  };
  for (int i = 0; i < days; ++i) {
    const int64_t dayStart = int64_t{i} * kMinutesPerDay;
    if (IsCodeDay(emp, i)) {
      const auto& detail = emp.dayDetail[i];
      if (detail[kDetailContainsDuty]) {
        const int64_t start = dayStart + detail[kDetailStart];
        if (start < earliest) return fail(i, start);
        earliest = start + detail[kDetailDuration] + rest;
      } else if (dayStart < earliest - rest) {
        return fail(i, dayStart);
      }
    } else if (const TPair* q = PairingOn(doc, emp, i)) {
      const int64_t report = dayStart + q->onTime;
      if (report < earliest) return fail(i, report);
      earliest = report + q->tafb + rest;
    }
  }
  return true;
}

}  // namespace

Legality LegalityFor(Schedule& doc, int e, int p, int d) {
  if (!doc.IsEmployeeRow(e) || !doc.IsPairingIndex(p) || d < 0 || d >= MonthDays(doc)) return kNotLegal;
  TPilot& emp = doc.employees[e];
  if (emp.dayAssign[d] != kDayEmpty || emp.bidReserveOrLOA) return kNotLegal;
  const int before = ExceptionDays(doc, emp);

  emp.dayAssign[d] = p;
  const bool rested = RestHolds(doc, emp);
  emp.dayAssign[d] = kDayEmpty;
  if (!rested) return kNotLegal;
  // The checks leave a pairing line untouched: its exception days stay as they are.
  if (emp.empNumber == -1) return kLegal;
  // The checks run on the employee's own row (they read it through the document) with p added; what they
  // write (the three lists, the two mark arrays and the duty records) is kept aside beforehand and put
  // back afterwards, and nothing is repainted. The lists are swapped, so they keep their storage.
  thread_local CheckResults kept;
  std::swap(emp.illegalities, kept.illegalities);
  std::swap(emp.carsResults, kept.carsResults);
  std::swap(emp.warnings, kept.warnings);
  kept.dayIllegal = emp.dayIllegal;
  kept.dayWarn = emp.dayWarn;
  kept.dutyRecords = emp.dutyRecords;
  emp.dayAssign[d] = p;
  SilentUi quiet;
  CheckBlockWithoutCarsText(doc, quiet, e, DutyRuleSet::kCurrent);
  const Legality result = ExceptionDays(doc, emp) > before ? kLegalWithException : kLegal;
  emp.dayAssign[d] = kDayEmpty;
  std::swap(emp.illegalities, kept.illegalities);
  std::swap(emp.carsResults, kept.carsResults);
  std::swap(emp.warnings, kept.warnings);
  emp.dayIllegal = kept.dayIllegal;
  emp.dayWarn = kept.dayWarn;
  emp.dutyRecords = kept.dutyRecords;
  return result;
}

LegalityExplanation ExplainLegality(Schedule& doc, int e, int p, int d) {
  LegalityExplanation out;
  auto refuse = [&](std::string_view rule) {
    Finding f;
    f.rule = rule;
    f.kind = FindingKind::kRefusal;
    f.day = f.first = f.last = d;
    f.pairing = doc.IsPairingIndex(p) ? p : -1;
    out.why.push_back(f);
    return out;
  };
  if (!doc.IsEmployeeRow(e)) return refuse("engine.row-range");
  if (!doc.IsPairingIndex(p)) return refuse("engine.pairing-range");
  if (d < 0 || d >= MonthDays(doc)) return refuse("engine.not-operating");
  TPilot& emp = doc.employees[e];
  if (emp.dayAssign[d] != kDayEmpty) {
    refuse("engine.day-taken");
    out.why.back().pairing = PairingIndexOn(doc, emp, d);
    return out;
  }
  if (emp.bidReserveOrLOA) return refuse("engine.reserve-bid");
  emp.dayAssign[d] = p;
  Finding rest;
  const bool rested = RestHolds(doc, emp, &rest);
  emp.dayAssign[d] = kDayEmpty;
  if (!rested) {
    out.why.push_back(rest);
    return out;
  }
  out.legality = kLegal;
  if (emp.empNumber == -1) return out;
  // The block's findings now and with p added, on the employee's own row; its results are put back after.
  CheckResults kept;
  SwapCheckResults(emp, kept);
  SilentUi quiet;
  Findings before, after;
  CheckBlock(doc, quiet, e, DutyRuleSet::kCurrent, before);
  const int exceptionsBefore = ExceptionDays(doc, emp);
  emp.dayAssign[d] = p;
  CheckBlock(doc, quiet, e, DutyRuleSet::kCurrent, after);
  const int exceptionsAfter = ExceptionDays(doc, emp);
  emp.dayAssign[d] = kDayEmpty;
  SwapCheckResults(emp, kept);
  if (exceptionsAfter > exceptionsBefore) out.legality = kLegalWithException;
  // The exceptions the pairing brings: those whose rule and day the block had not found before.
  for (const Finding& f : after) {
    if (f.kind != FindingKind::kException) continue;
    const bool known = std::any_of(before.begin(), before.end(), [&f](const Finding& b) {
      return b.kind == f.kind && b.rule == f.rule && b.day == f.day;
    });
    if (!known) out.why.push_back(f);
  }
  return out;
}

std::vector<NotLegalEmployee> WhyNotLegal(Schedule& doc, int p, int d) {
  std::vector<NotLegalEmployee> out;
  char buf[16];
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.belowLine || emp.bidReserveOrLOA) continue;
    LegalityExplanation legal = ExplainLegality(doc, e, p, d);
    if (legal.legality == kLegal) continue;
    std::snprintf(buf, sizeof buf, "%03d ", e + 1);
    out.push_back({e, legal.legality, buf + emp.name, std::move(legal.why)});
  }
  return out;
}

std::vector<int32_t> BidNumbers(std::string_view bidText) {
  std::vector<int32_t> numbers;
  const std::size_t text = bidText.find("TEXT");
  if (text == std::string_view::npos) return numbers;
  for (std::size_t i = 0; i + 4 <= text; i += 4) numbers.push_back(GetInt(bidText, i, 4));
  return numbers;
}

WhoIsLegalLists WhoIsLegal(Schedule& doc, int p, int d) {
  WhoIsLegalLists lists;
  if (!doc.IsPairingIndex(p) || d < 0 || d >= MonthDays(doc)) return lists;
  const TPair& q = doc.pairings[p];
  char buf[160];
  const Date date = DateOfDay(doc, d);
  std::snprintf(buf, sizeof buf, "Quillmarshal - %04d on %02d %s", q.number, date.Day(),
                date.MonthName().c_str());
  lists.caption = buf;
  const int rows = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  std::vector<bool> legal(static_cast<std::size_t>(std::max(rows, 0)), false);
  for (int e = 0; e < rows; ++e) {
    const TPilot& emp = doc.employees[e];
    if (!emp.belowLine && !emp.bidReserveOrLOA) {
      const Legality l = LegalityFor(doc, e, p, d);
      if (l != kNotLegal) {
        legal[e] = true;
        std::snprintf(buf, sizeof buf, l == kLegalWithException ? "%03d Exception-> " : "%03d ", e + 1);
        lists.legal.push_back(buf + emp.name);
      }
    }
    const std::vector<int32_t> bids = BidNumbers(emp.bidText);
    if (std::find(bids.begin(), bids.end(), q.number) == bids.end()) continue;
    std::snprintf(buf, sizeof buf, legal[e] ? "%03d <<< " : "%03d ", e + 1);
    lists.bidders.push_back(buf + emp.name);
  }
  return lists;
}

bool AssignFromWhoIsLegal(Schedule& doc, Ui& ui, int p, int d, std::optional<std::string_view> selectedLine) {
  if (!selectedLine) {
    ui.Ask(kNoEmployeeSelectedText, "Quillmarshal", Ui::Buttons::OkCancel, Ui::Icon::None);
    return false;
  }
  const int position = GetInt(*selectedLine, 0, 3);
  const AssignResult result = AssignPairing(doc, ui, position - 1, p, d, false);
  if (result != kAssigned && result != kAssignReserveRefused) {
    ui.Ask(AssignResultText(result), "Quillmarshal", Ui::Buttons::OkCancel, Ui::Icon::None);
    return false;
  }
  return true;
}

}  // namespace qm

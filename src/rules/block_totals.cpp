#include "rules/block_totals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "rules/block_access.h"

namespace qm {

namespace {

// Credit of a pairing starting on day i that counts inside the month: the whole credit, or only the
// dayCredit of its days inside the month when it runs past the month's end.
int32_t CreditInsideMonth(const Schedule& doc, const TPair& q, int i) {
  if (i + q.length > doc.dayCount) {
    int32_t sum = 0;
    int inside = std::min(doc.dayCount - i, TPair::kDays);
    for (int k = 0; k < inside; ++k) sum += q.dayCredit[k];
    return sum;
  }
  return q.credit;
}

bool IsPilotCrew(const Schedule& doc) {
  return doc.crewType == kCaptains || doc.crewType == kFirstOfficers;
}

}  // namespace

int32_t ComputeCredit(Schedule& doc, Ui& ui, int e, bool allCredits) {
  if (!doc.IsEmployeeRow(e)) return 0;
  TPilot& emp = doc.employees[e];
  int32_t total = emp.creditCarriedIn + emp.draftCredit + emp.extraCredit + emp.timeBank;
  if (allCredits || !emp.outsideWindow) total += emp.trainingAtHome;
  emp.timeBankCredit = 0;
  emp.albCredit = 0;
  int32_t leave = 0;
  int days = std::min(doc.dayCount, static_cast<int32_t>(kDaySlots));
  for (int i = 0; i < days; ++i) {
    int32_t v = emp.dayAssign[i];
    if (v >= 0) {
      if (!doc.IsPairingIndex(v)) {
        ui.Message("Pairing Number out of RANGE", "Internal Error", Ui::Icon::Error);
        break;
      }
      const TPair& q = doc.pairings[v];
      total += CreditInsideMonth(doc, q, i);
      if (!allCredits && i < TPair::kDays) total -= q.excludedCredit[i];
    } else if (v == kDayCode) {
      int32_t credit = emp.dayDetail[i][kDetailCredit];
      if (allCredits || emp.dayDetail[i][kDetailExcludeCredit] == 0) total += credit;
      const std::string& code = emp.dayCode[i];
      if (code == "LOA" || code == "MED" || code == "MAT") leave += credit;
      if (code == "TBB") emp.timeBankCredit += credit;
      if (code == "ALB") emp.albCredit += credit;
    }
  }
  emp.SetBlockCredit(total);
  Ui::ChangeNote rows;
  rows.what = Ui::ChangeNote::Rows;
  rows.rows = {e};
  ui.Changed(rows);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  return total - leave;
}

void ComputeAllCredits(Schedule& doc, Ui& ui, bool allCredits) {
  doc.allCredits = allCredits ? 1 : 0;
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e)
    ComputeCredit(doc, ui, e, allCredits);
}

int32_t TimeBankTotal(const Schedule& doc) {
  int32_t sum = 0;
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e)
    sum += doc.employees[e].timeBank + doc.employees[e].timeBankCredit;
  return sum;
}

namespace {

// Hours and minutes of a minute count through `format` ("%s" sign, "%lld" hours, "%02lld" minutes); the
// sign is shown once in front, so -90 reads "-1:30" rather than "-1:-30".
std::string SignedHoursMinutes(const char* format, int64_t minutes) {
  const int64_t magnitude = minutes < 0 ? -minutes : minutes;
  char buf[48];
  std::snprintf(buf, sizeof buf, format, minutes < 0 ? "-" : "", static_cast<long long>(magnitude / 60),
                static_cast<long long>(magnitude % 60));
  return buf;
}

}  // namespace

std::string TimeBankText(int32_t minutes) {
  return SignedHoursMinutes(" TB %s%lld:%02lld", minutes);
}

std::string GaugeCaption(int64_t minutes) {
  return SignedHoursMinutes("%s%04lld:%02lld", minutes);
}

std::string TimeBankTotalText(const Schedule& doc) {
  return TimeBankText(TimeBankTotal(doc));
}

int32_t CountDaysOff(const Schedule& doc, int e) {
  if (!doc.IsEmployeeRow(e)) return 0;
  const TPilot& emp = doc.employees[e];
  int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  std::array<bool, kMaxMonthDays> worked{};
  auto markFrom = [&](int first, int following) {
    for (int k = 0; k <= following; ++k) {
      int x = first + k;
      if (x >= 0 && x < days) worked[x] = true;
    }
  };
  for (int i = 0; i < days; ++i) {
    if (const TPair* q = PairingOn(doc, emp, i)) {
      markFrom(i, (q->onTime + q->tafb - 120) / kMinutesPerDay);
    } else if (IsCodeDay(emp, i) && emp.dayDetail[i][kDetailContainsDuty]) {
      markFrom(i,
               (emp.dayDetail[i][kDetailStart] + emp.dayDetail[i][kDetailDuration] - 121) / kMinutesPerDay);
    }
    if (emp.prevDay[kHistoryDays + i][kPrevWorked] != 0) worked[i] = true;
  }
  int32_t off = 0;
  for (int i = 0; i < days; ++i)
    if (!worked[i]) ++off;
  if (IsPilotCrew(doc)) {
    for (int i = 0; i < days; ++i) {
      if (!IsCodeDay(emp, i) || emp.dayDetail[i][kDetailContainsDuty]) continue;
      const std::string& code = emp.dayCode[i];
      int32_t credit = emp.dayDetail[i][kDetailCredit];
      if (code == "STT" || code == "VAC" || code == "VAU")
        off -= 1;
      else if (code == "VCI" || code == "SCI")
        off -= credit / 240;
      else if (code == "VTP" || code == "STP")
        off -= credit / 318;
    }
  }
  return off;
}

std::string OpenTime::GaugeText() const {
  return GaugeCaption(open);
}

OpenTime MeasureOpenTime(const Schedule& doc) {
  OpenTime t;
  int days = MonthDays(doc);
  for (int p = 0; p <= doc.lastPairIndex && p < Schedule::kMaxPairings; ++p) {
    const TPair& q = doc.pairings[p];
    for (int j = 0; j < days; ++j) {
      int32_t s = q.daysOfOp[j];
      if (s == 0) continue;
      t.total += q.credit;
      if (s == kPairOpen || s == -kPairOpen) t.open += CreditInsideMonth(doc, q, j);
    }
  }
  return t;
}

int32_t ComputeOpenTime(Schedule& doc, Ui& ui) {
  OpenTime t = MeasureOpenTime(doc);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  return static_cast<int32_t>(t.open);
}

void ComputeNetCoverage(Schedule& doc, Ui& ui) {
  std::array<int32_t, kMaxMonthDays> net{};
  int days = MonthDays(doc);
  // The pairing lengths, gathered on the way, so the walk over the blocks below need not visit the
  // pairing records again.
  std::vector<uint8_t> lengths(Schedule::kMaxPairings, 0);
  for (int p = 0; p <= doc.lastPairIndex && p < Schedule::kMaxPairings; ++p) {
    const TPair& q = doc.pairings[p];
    lengths[p] = q.length;
    for (int j = 0; j < days; ++j) {
      int32_t s = q.daysOfOp[j];
      if (s != kPairOpen && s != -kPairOpen) continue;
      for (int k = j; k < j + q.length && k < days; ++k) --net[k];
    }
  }
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.belowLine || emp.bidReserveOrLOA) continue;
    int32_t minCredit = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
    int32_t maxCredit = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
    int32_t credit = emp.BlockCredit();
    if (credit > minCredit && credit < maxCredit) continue;
    int start = emp.legalForCheckin / kMinutesPerDay;
    int32_t timeOfDay = emp.legalForCheckin;
    while (timeOfDay > kMinutesPerDay) timeOfDay -= kMinutesPerDay;
    if (timeOfDay > 840) ++start;
    if (start < 0) start = 0;
    for (int j = start; j < days;) {
      if (int32_t p = PairingIndexOn(doc, emp, j); p >= 0) {
        j += std::max<int>(lengths[p], 1);
        continue;
      }
      if (emp.dayAssign[j] == kDayEmpty && !(emp.dayOffRequest[j] >= 1 && emp.dayOffRequest[j] <= 51))
        ++net[j];
      ++j;
    }
  }
  Ui::ChangeNote header;
  header.what = Ui::ChangeNote::Header;
  for (int j = 0; j < kMaxMonthDays; ++j) {
    if (doc.netCoverage[j] != net[j]) header.days.push_back(j);
    doc.netCoverage[j] = net[j];
  }
  if (!header.days.empty()) ui.Changed(header);
}

int32_t ComputeLine(Schedule& doc, Ui& ui) {
  int64_t open = ComputeOpenTime(doc, ui);
  int count = std::min<int>(doc.employeeCount, Schedule::kMaxEmployees);
  int run = 0;
  int stop = count;
  for (int e = 0; e < count; ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.bidReserveOrLOA) {
      ++run;
      continue;
    }
    run = 0;
    int32_t minCredit = doc.blockMin, maxCredit = doc.blockMax, target = doc.blockAvg;
    if (emp.minBlockOverride > 0) minCredit = emp.minBlockOverride;
    if (emp.maxBlockOverride > 0) maxCredit = emp.maxBlockOverride;
    if (emp.minBlockOverride > 0 || emp.maxBlockOverride > 0) target = (minCredit + maxCredit) / 2;
    int32_t credit = emp.BlockCredit();
    if (credit > maxCredit) {
      open += credit - target;
    } else if (credit < minCredit) {
      if (open < minCredit - credit) {
        stop = e;
        break;
      }
      open -= target - credit;
    }
  }
  int32_t line = stop - run - 1;
  bool changed = line != doc.lineIndex;
  doc.lineIndex = line;
  for (int e = 0; e < count; ++e) {
    uint8_t below = e > line ? 1 : 0;
    if (doc.employees[e].belowLine != below) changed = true;
    doc.employees[e].belowLine = below;
  }
  if (changed) {
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Rows | Ui::ChangeNote::Status;
    ui.Changed(note);
  }
  return line;
}

}  // namespace qm

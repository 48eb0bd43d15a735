/*
 * Derives block credit, days off, the month's open time, per-day net coverage and the line from
 * the schedule's records. A BlockFigureCache inside the Schedule keeps the open credit, coverage
 * counts and one summary row per employee. Figures recounts the cache from every record whenever
 * its scalar keys differ from the document; edits keep it current in place through
 * RefreshFigureRow and NoteOccurrenceChange. ComputeOpenTime, ComputeNetCoverage and ComputeLine
 * read the kept figures and send Ui change notes, and debug builds check each read against a full
 * recount.
 */
#include "rules/block_totals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rules/block_access.h"

namespace qm {

namespace {

// Credit of a pairing starting on day i that counts inside the month: the whole credit, or only the
// dayCredit of its days inside the month when it runs past the month's end.
int32_t CreditInsideMonth(const Schedule& doc, const TPair& q, int i) {
  // Example: with dayCount 30, a 4-day pairing starting on index 28 counts only dayCredit[0] +
  // dayCredit[1]; inside is also capped at kDays.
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

using FigureRow = BlockFigureCache::Row;

// The days of an employee's block that the coverage counts: from the day of legalForCheckin (one day later
// when its time of day is after 14:00), every empty, unrequested day outside the pairings' spans.
uint32_t FreeDayMask(const Schedule& doc, const TPilot& emp) {
  const int days = MonthDays(doc);
  // Example: 3780 minutes is day 2 at 900 minutes into the day, which is after 840, so counting
  // starts on day 3.
  int start = emp.legalForCheckin / kMinutesPerDay;
  int32_t timeOfDay = emp.legalForCheckin;
  while (timeOfDay > kMinutesPerDay) timeOfDay -= kMinutesPerDay;
  if (timeOfDay > 840) ++start;
  // A negative legalForCheckin starts the count at day 0.
  if (start < 0) start = 0;
  uint32_t mask = 0;
  for (int j = start; j < days;) {
    if (int32_t p = PairingIndexOn(doc, emp, j); p >= 0) {
      // The walk skips the pairing's whole span, at least one day, so the loop always advances.
      j += std::max<int>(doc.pairings[p].length, 1);
      continue;
    }
    // A dayOffRequest of 1..51 marks the day as requested, so it is not free.
    if (emp.dayAssign[j] == kDayEmpty && !(emp.dayOffRequest[j] >= 1 && emp.dayOffRequest[j] <= 51))
      mask |= uint32_t{1} << j;
    ++j;
  }
  return mask;
}

FigureRow RowOf(const Schedule& doc, const TPilot& emp) {
  FigureRow row;
  row.credit = emp.BlockCredit();
  row.minCredit = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
  row.maxCredit = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
  // With either override, the target is the midpoint of the row's own min and max (4500 and 5500
  // give 5000); otherwise it is the document's average.
  row.target = emp.minBlockOverride > 0 || emp.maxBlockOverride > 0 ? (row.minCredit + row.maxCredit) / 2
                                                                    : doc.blockAvg;
  row.freeDays = FreeDayMask(doc, emp);
  row.reserve = emp.bidReserveOrLOA;
  row.below = emp.belowLine;
  return row;
}

// Whether a row's free days count in the coverage: above the line, not bidding reserve, and a credit not
// strictly between the minimum and the maximum.
bool CountsInCoverage(const FigureRow& row) {
  if (row.below || row.reserve) return false;
  // A credit equal to the min or the max still counts; only rows strictly inside the range leave
  // their free days out.
  return !(row.credit > row.minCredit && row.credit < row.maxCredit);
}

void AddRowCover(BlockFigureCache& figures, const FigureRow& row, int sign) {
  if (!CountsInCoverage(row)) return;
  // m &= m - 1 clears the lowest set bit, and countr_zero gives its day. A -1 pass undoes an
  // earlier +1 only if the row did not change in between, so callers subtract before changing a
  // row.
  for (uint32_t m = row.freeDays; m != 0; m &= m - 1) figures.employeeCover[std::countr_zero(m)] += sign;
}

// The figures recounted from every record.
void RecountFigures(const Schedule& doc, BlockFigureCache& figures) {
  figures.openTotal = 0;
  figures.openCredit = 0;
  figures.openCover.fill(0);
  figures.employeeCover.fill(0);
  const int days = MonthDays(doc);
  // openTotal takes each occurrence's full credit, even past the month's end. Only open
  // occurrences (either sign) add inside-month credit and take one from openCover on each month
  // day they cover.
  for (int p = 0; p <= doc.lastPairIndex && p < Schedule::kMaxPairings; ++p) {
    const TPair& q = doc.pairings[p];
    for (int j = 0; j < days; ++j) {
      const int32_t s = q.daysOfOp[j];
      if (s == 0) continue;
      figures.openTotal += q.credit;
      if (s != kPairOpen && s != -kPairOpen) continue;
      figures.openCredit += CreditInsideMonth(doc, q, j);
      for (int k = j; k < j + q.length && k < days; ++k) --figures.openCover[k];
    }
  }
  const int count = std::clamp<int>(doc.employeeCount, 0, Schedule::kMaxEmployees);
  figures.rows.resize(static_cast<std::size_t>(count));
  for (int e = 0; e < count; ++e) {
    figures.rows[static_cast<std::size_t>(e)] = RowOf(doc, doc.employees[e]);
    AddRowCover(figures, figures.rows[static_cast<std::size_t>(e)], 1);
  }
  // These are the keys FiguresMatchDocument compares; a change to any of them forces a recount.
  figures.dayCount = doc.dayCount;
  figures.lastPairIndex = doc.lastPairIndex;
  figures.employeeCount = doc.employeeCount;
  figures.blockMin = doc.blockMin;
  figures.blockMax = doc.blockMax;
  figures.blockAvg = doc.blockAvg;
  figures.crewType = doc.crewType;
}

bool FiguresMatchDocument(const Schedule& doc) {
  const BlockFigureCache& f = doc.figures;
  // Only scalar keys are compared, so a change inside a record is seen only through Invalidate or
  // the in-place updates.
  return f.valid && f.dayCount == doc.dayCount && f.lastPairIndex == doc.lastPairIndex &&
         f.employeeCount == doc.employeeCount && f.blockMin == doc.blockMin && f.blockMax == doc.blockMax &&
         f.blockAvg == doc.blockAvg && f.crewType == doc.crewType;
}

int64_t mismatches = 0;

// In debug builds every read of the kept figures is compared with a full recount: a difference (a change
// made behind the engine's back without Invalidate, or a fault of the kept figures) is counted, reported
// once on standard error, and the recount replaces the kept figures.
void VerifyFigures([[maybe_unused]] Schedule& doc) {
#ifndef NDEBUG
  BlockFigureCache recount;
  RecountFigures(doc, recount);
  BlockFigureCache& kept = doc.figures;
  const char* what = nullptr;
  // Later checks overwrite what, so a coverage difference is reported over an open-time one; rows
  // are compared only when both agree.
  if (recount.openTotal != kept.openTotal || recount.openCredit != kept.openCredit) what = "open time";
  if (recount.openCover != kept.openCover || recount.employeeCover != kept.employeeCover) what = "coverage";
  for (std::size_t e = 0; e < recount.rows.size() && !what; ++e) {
    const FigureRow &a = recount.rows[e], &b = kept.rows[e];
    if (a.credit != b.credit || a.minCredit != b.minCredit || a.maxCredit != b.maxCredit ||
        a.target != b.target || a.freeDays != b.freeDays || a.reserve != b.reserve || a.below != b.below)
      what = "employee row";
  }
  if (what) {
    NoteFigureMismatch(what);
    recount.valid = true;
    // A fresh recount has no board state, so the board state is carried over from the kept
    // figures.
    recount.boardCurrent = kept.boardCurrent;
    recount.boardLastPairIndex = kept.boardLastPairIndex;
    recount.boardDayCount = kept.boardDayCount;
    recount.boardShowHeld = kept.boardShowHeld;
    recount.boardFilterOn = kept.boardFilterOn;
    kept = std::move(recount);
  }
#endif
}

// The kept figures, recounted first when they are not valid for the document.
BlockFigureCache& Figures(Schedule& doc) {
  if (!FiguresMatchDocument(doc)) {
    RecountFigures(doc, doc.figures);
    doc.figures.valid = true;
  } else {
    VerifyFigures(doc);
  }
  return doc.figures;
}

}  // namespace

void NoteFigureMismatch(const char* what) {
  // Because of the post-increment, only the first mismatch in the process is printed, while every
  // one is counted.
  if (mismatches++ == 0)
    std::fprintf(
        stderr, "Kept %s out of step with the records (a change did not invalidate them); recounted\n", what);
}

int64_t FigureMismatches() {
  return mismatches;
}

void RefreshFigureRow(Schedule& doc, int e) {
  // When the figures are not valid nothing is updated, since the next read recounts anyway.
  if (!FiguresMatchDocument(doc) || !doc.IsEmployeeRow(e)) return;
  BlockFigureCache& figures = doc.figures;
  if (static_cast<std::size_t>(e) >= figures.rows.size()) return;
  FigureRow& row = figures.rows[static_cast<std::size_t>(e)];
  // The old row's cover is taken out and the new row's put in, so coverage stays a sum over rows.
  AddRowCover(figures, row, -1);
  row = RowOf(doc, doc.employees[e]);
  AddRowCover(figures, row, 1);
}

void NoteOccurrenceChange(Schedule& doc, int p, int d, bool held) {
  if (!FiguresMatchDocument(doc) || !doc.IsPairingIndex(p) || d < 0 || d >= MonthDays(doc)) return;
  BlockFigureCache& figures = doc.figures;
  const TPair& q = doc.pairings[p];
  const int sign = held ? -1 : 1;  // held: one open occurrence fewer
  // Example: holding a 3-day occurrence with 900 minutes inside the month takes 900 from
  // openCredit and adds 1 to openCover on each of its 3 days; openTotal is unchanged.
  figures.openCredit += sign * int64_t{CreditInsideMonth(doc, q, d)};
  const int days = MonthDays(doc);
  for (int k = d; k < d + q.length && k < days; ++k) figures.openCover[k] -= sign;
}

int32_t ComputeCredit(Schedule& doc, Ui& ui, int e, bool allCredits) {
  if (!doc.IsEmployeeRow(e)) return 0;
  TPilot& emp = doc.employees[e];
  // Month-independent credits come first; training at home counts only in allCredits mode or when
  // outsideWindow is clear.
  int32_t total = emp.creditCarriedIn + emp.DraftCreditMinutes() + emp.extraCredit + emp.timeBank;
  if (allCredits || !emp.outsideWindow) total += emp.trainingAtHome;
  // Both are summed by the loop below, so each call starts them from zero.
  emp.timeBankCredit = 0;
  emp.albCredit = 0;
  int32_t leave = 0;
  int days = std::min(doc.dayCount, static_cast<int32_t>(kDaySlots));
  for (int i = 0; i < days; ++i) {
    int32_t v = emp.dayAssign[i];
    if (v >= 0) {
      if (!doc.IsPairingIndex(v)) {
        ui.Message("Pairing Number out of RANGE", "Internal Error", Ui::Icon::Error);
        // Summing stops here, but the partial total is still stored below.
        break;
      }
      const TPair& q = doc.pairings[v];
      total += CreditInsideMonth(doc, q, i);
      if (!allCredits && i < TPair::kDays) total -= q.excludedCredit[i];
    } else if (v == kDayCode) {
      int32_t credit = emp.dayDetail[i][kDetailCredit];
      if (allCredits || emp.dayDetail[i][kDetailExcludeCredit] == 0) total += credit;
      const std::string& code = emp.dayCode[i];
      // Leave is collected even when it is excluded from the block, and it reduces only the return
      // value, not the stored credit.
      if (code == "LOA" || code == "MED" || code == "MAT") leave += credit;
      if (code == "TBB") emp.timeBankCredit += credit;
      if (code == "ALB") emp.albCredit += credit;
    }
  }
  emp.SetBlockCredit(total);
  RefreshFigureRow(doc, e);
  Ui::ChangeNote rows;
  rows.what = Ui::ChangeNote::Rows;
  rows.rows = {e};
  ui.Changed(rows);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  // Example: a stored total of 5400 that includes a 360-minute LOA day returns 5040.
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
  // Examples: GaugeCaption(125) gives "0002:05", and TimeBankText(-90) gives " TB -1:30".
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
  // Marks the first day and the `following` days after it, clipped to the month.
  auto markFrom = [&](int first, int following) {
    for (int k = 0; k <= following; ++k) {
      int x = first + k;
      if (x >= 0 && x < days) worked[x] = true;
    }
  };
  for (int i = 0; i < days; ++i) {
    if (const TPair* q = PairingOn(doc, emp, i)) {
      // Example: onTime 360 and tafb 3000 give 3240 / 1440 = 2, so the start day and the next two
      // are worked.
      markFrom(i, (q->onTime + q->tafb - 120) / kMinutesPerDay);
    } else if (IsCodeDay(emp, i) && emp.dayDetail[i][kDetailContainsDuty]) {
      markFrom(i,
               (emp.dayDetail[i][kDetailStart] + emp.dayDetail[i][kDetailDuration] - 121) / kMinutesPerDay);
    }
    // A worked history entry marks the day even without a pairing or duty code.
    if (emp.prevDay[kHistoryDays + i][kPrevWorked] != 0) worked[i] = true;
  }
  int32_t off = 0;
  for (int i = 0; i < days; ++i)
    if (!worked[i]) ++off;
  // Pilots only: code days without duty reduce days off, so a 480-minute VCI takes 2 and a
  // 636-minute VTP takes 2. Nothing clamps the result at zero.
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

OpenTime KeptOpenTime(const Schedule& doc) {
  // Figures that are not valid are measured here without being recounted, since the document is
  // const.
  if (!FiguresMatchDocument(doc)) return MeasureOpenTime(doc);
  OpenTime kept;
  kept.total = doc.figures.openTotal;
  kept.open = doc.figures.openCredit;
#ifndef NDEBUG
  // Debug builds measure too, and show the measured figures where they differ (see FigureMismatches).
  const OpenTime measured = MeasureOpenTime(doc);
  if (measured.total != kept.total || measured.open != kept.open) {
    NoteFigureMismatch("open time");
    return measured;
  }
#endif
  return kept;
}

int32_t ComputeOpenTime(Schedule& doc, Ui& ui) {
  // Figures recounts first when the kept figures are not valid, and the value is cut to int32.
  const int64_t open = Figures(doc).openCredit;
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  return static_cast<int32_t>(open);
}

void ComputeNetCoverage(Schedule& doc, Ui& ui) {
  const BlockFigureCache& figures = Figures(doc);
  std::array<int32_t, kMaxMonthDays> net{};
  // Free employee days count plus one and open occurrences minus one, so the net for each day is
  // their difference.
  for (int j = 0; j < kMaxMonthDays; ++j) net[j] = figures.openCover[j] + figures.employeeCover[j];
  Ui::ChangeNote header;
  header.what = Ui::ChangeNote::Header;
  for (int j = 0; j < kMaxMonthDays; ++j) {
    // Every day is written, but only changed days go into the note, and no note is sent when none
    // changed.
    if (doc.netCoverage[j] != net[j]) header.days.push_back(j);
    doc.netCoverage[j] = net[j];
  }
  if (!header.days.empty()) ui.Changed(header);
}

int32_t ComputeLine(Schedule& doc, Ui& ui) {
  // The open time as ComputeOpenTime gives it, with its Status note.
  BlockFigureCache& figures = Figures(doc);
  int64_t open = static_cast<int32_t>(figures.openCredit);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  const int count = static_cast<int>(figures.rows.size());
  int run = 0;
  int stop = count;
  for (int e = 0; e < count; ++e) {
    const FigureRow& row = figures.rows[static_cast<std::size_t>(e)];
    // Bidding-reserve rows take no open time; their run is counted so it moves below the line when
    // the walk stops right after them.
    if (row.reserve) {
      ++run;
      continue;
    }
    run = 0;
    if (row.credit > row.maxCredit) {
      // Above the maximum, the excess over target goes back to the pool.
      open += row.credit - row.target;
    } else if (row.credit < row.minCredit) {
      // The walk stops when the pool cannot bring this row up to its minimum; otherwise the row
      // gets enough to reach target, which can take open below zero.
      if (open < row.minCredit - row.credit) {
        stop = e;
        break;
      }
      open -= row.target - row.credit;
    }
  }
  // Example: open 600. Row 0 at 4000 (min 4500, target 5000) takes 1000, leaving -400. Row 1 is
  // reserve, so run is 1. Row 2 at 4200 needs 300, more than -400, so stop is 2 and line = 2 - 1 -
  // 1 = 0.
  int32_t line = stop - run - 1;
  bool changed = line != doc.lineIndex;
  doc.lineIndex = line;
  // Only the rows whose side of the line changes are written (the kept rows mirror belowLine).
  for (int e = 0; e < count; ++e) {
    FigureRow& row = figures.rows[static_cast<std::size_t>(e)];
    uint8_t below = e > line ? 1 : 0;
    if (row.below == below) continue;
    changed = true;
    // The below flag changes CountsInCoverage, so the row's cover is taken out before the flip and
    // put back after it.
    AddRowCover(figures, row, -1);
    row.below = below;
    doc.employees[e].belowLine = below;
    AddRowCover(figures, row, 1);
  }
  // A single Rows and Status note with no row list is sent when the line or any row moved.
  if (changed) {
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Rows | Ui::ChangeNote::Status;
    ui.Changed(note);
  }
  return line;
}

}  // namespace qm

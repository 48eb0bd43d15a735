#include "rules/duty_timeline.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "model/airport_table.h"
#include "rules/contract_limits.h"

namespace qm {

namespace {

constexpr int kLastPosition = kTimelinePositions - 1;  // 92
constexpr int kHistoryScanSlots = 60;                  // activity slots 0..59
constexpr int kFirstCheckedPosition = 27;
constexpr int kOver48LastPosition = 69;
constexpr int64_t kOver48FirstMinute = 2880;
constexpr int64_t kOver48EndMinute = 100800;
constexpr int kNoDuty = -1;

// Adds duty minutes to a position, saturating at the int32 range.
void AddMinutes(DutyTimeline& tl, int pos, int64_t minutes) {
  if (pos < 0 || pos >= DutyTimeline::kSize) return;
  tl.dutyMinutes[pos] =
      static_cast<int32_t>(std::clamp<int64_t>(tl.dutyMinutes[pos] + minutes, INT32_MIN, INT32_MAX));
}

// Duty minutes a day of a period falls on, split at midnight: the part after midnight goes to the next
// position. A reserve duty counts a third of each part.
void AddSplitMinutes(DutyTimeline& tl, int pos, int64_t start, int64_t length, bool third) {
  int64_t first = length;
  int64_t second = 0;
  if (start + length > kMinutesPerDay) {
    first = kMinutesPerDay - start;
    second = start + length - kMinutesPerDay;
  }
  if (third) {
    first /= 3;
    second /= 3;
  }
  AddMinutes(tl, pos, first);
  if (second != 0) AddMinutes(tl, pos + 1, second);
}

// The smallest n of at least 1 with end <= n x 1440, capped at the timeline's length.
int DaysSpanned(int64_t end) {
  if (end <= kMinutesPerDay) return 1;
  const int64_t n = (end + kMinutesPerDay - 1) / kMinutesPerDay;
  return static_cast<int>(std::min<int64_t>(n, kTimelinePositions));
}

// The end of a period for counting its days: raised by dstShift when the month's daylight-saving change
// falls after the period's start and not after its end.
int64_t EndForDayCounting(const MonthCalendar& cal, int pos, int64_t start, int64_t length) {
  int64_t end = start + length;
  if (cal.dstShift != 0) {
    const int64_t change = int64_t{kTimelineMonthStart} * kMinutesPerDay + cal.dstChangeMinute;
    const int64_t from = int64_t{pos} * kMinutesPerDay + start;
    if (change > from && change <= from + length) end += cal.dstShift;
  }
  return end;
}

// The 4-digit number at `offset` of the pairing's header record (the first line of detailText); 0 when
// the record is shorter.
int32_t HeaderNumber(std::string_view detailText, std::size_t offset) {
  std::string_view header = detailText.substr(0, detailText.find('\n'));
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  if (header.size() < offset + 4) return 0;
  return GetInt(header, offset, 4);
}

void BuildHistory(const Schedule& doc, const TPilot& pilot, DutyRuleSet rules, DutyTimeline& tl) {
  for (int s = 0; s < kHistoryScanSlots; ++s) {
    const auto& slot = pilot.prevDay[s];
    if (slot[kPrevPairingTafb] > 0) {
      const int64_t start = slot[kPrevPairingStart];
      const int64_t tafb = slot[kPrevPairingTafb];
      tl.periodStart[s] = slot[kPrevPairingStart];
      tl.periodLength[s] = slot[kPrevPairingTafb];
      const int days = DaysSpanned(EndForDayCounting(doc, s, start, tafb));
      for (int k = 0; k < days; ++k) {
        const int p = s + k;
        if (p >= kHistoryScanSlots) break;
        if (k > 0 && pilot.prevDay[p][kPrevPairingTafb] > 0) break;  // the next pairing starts here
        const auto& day = pilot.prevDay[p];
        const int32_t dayStart = rules == DutyRuleSet::kOld ? day[kPrevDutyStart] : day[kPrevDutyStartAtBase];
        tl.duty[p] = 1;
        tl.dayStart[p] = dayStart;
        tl.dayLength[p] = day[kPrevTimeOnDuty];
        tl.spanCopy[p] = 0;
        AddSplitMinutes(tl, p, dayStart, day[kPrevTimeOnDuty], false);
      }
    } else if (slot[kPrevWorked] != 0 && slot[kPrevCarsDuty] != 0 && !pilot.prevDayCode[s].empty()) {
      const int64_t start = slot[kPrevDutyStart];
      const int64_t length = slot[kPrevTimeOnDuty];
      const bool reserve = slot[kPrevWorked] == 2;
      tl.periodStart[s] = slot[kPrevDutyStart];
      tl.periodLength[s] = slot[kPrevTimeOnDuty];
      if (reserve) tl.reserve[s] = 1;
      AddSplitMinutes(tl, s, start, length, reserve);
      const int days = DaysSpanned(EndForDayCounting(doc, s, start, length));
      for (int k = 0; k < days && s + k <= kLastPosition; ++k) {
        tl.duty[s + k] = 1;
        tl.dayStart[s + k] = slot[kPrevDutyStart];
        tl.dayLength[s + k] = slot[kPrevTimeOnDuty];
        tl.spanCopy[s + k] = k > 0 ? 1 : 0;
      }
    }
  }
}

void BuildMonth(const Schedule& doc, const TPilot& pilot, DutyRuleSet rules, DutyTimeline& tl) {
  // Only the month's own days start periods; code days after it (next month's absences) are not duty
  // of this month's timeline. A pairing of the month's last days still runs on past its end.
  const int monthDays = std::min(MonthDays(doc), kDaySlots);
  for (int d = 0; d < monthDays && kTimelineMonthStart + d <= kLastPosition; ++d) {
    const int t = kTimelineMonthStart + d;
    const int32_t assigned = pilot.dayAssign[d];
    if (assigned >= 0) {
      if (!doc.IsPairingIndex(assigned)) continue;
      const TPair& q = doc.pairings[static_cast<std::size_t>(assigned)];
      tl.periodStart[t] = q.onTime;
      tl.periodLength[t] = q.tafb;
      const int64_t end = rules == DutyRuleSet::kOld ? int64_t{q.onTime} + q.tafb
                                                     : EndForDayCounting(doc, t, q.onTime, q.tafb);
      const int days = DaysSpanned(end);
      for (int k = 0; k < days && k < TPair::kDays; ++k) {
        const int p = t + k;
        if (p > kLastPosition) break;
        tl.duty[p] = 1;
        tl.dayLength[p] = q.dutyTime[k];
        tl.spanCopy[p] = 0;
        if (rules == DutyRuleSet::kOld) {
          tl.dayStart[p] = q.startTime[k];
          AddMinutes(tl, p, HeaderNumber(q.detailText, 343 + 4 * static_cast<std::size_t>(k)));
          if (k == days - 1) {
            const int32_t extra = HeaderNumber(q.detailText, 347 + 4 * static_cast<std::size_t>(k));
            if (extra > 0) AddMinutes(tl, p, extra);
          }
        } else {
          tl.dayStart[p] = q.startTimeAtBase[k];
          AddSplitMinutes(tl, p, q.startTimeAtBase[k], q.dutyTime[k], false);
          if (q.onDutyBreak[k] >= 180) tl.split[p] = 1;
        }
      }
    } else if (assigned == kDayCode) {
      const auto& detail = pilot.dayDetail[d];
      if (detail[kDetailContainsDuty] == 0 || detail[kDetailCarsDuty] == 0) continue;
      const int64_t start = detail[kDetailStart];
      const int64_t length = detail[kDetailDuration];
      const bool reserve = detail[kDetailReserve] != 0;
      tl.periodStart[t] = detail[kDetailStart];
      tl.periodLength[t] = detail[kDetailDuration];
      tl.dayStart[t] = detail[kDetailStart];
      tl.dayLength[t] = detail[kDetailDuration];
      tl.spanCopy[t] = 0;
      if (reserve) tl.reserve[t] = 1;
      AddSplitMinutes(tl, t, start, length, reserve);
      const int days = DaysSpanned(EndForDayCounting(doc, t, start, length));
      for (int k = 0; k < days && t + k <= kLastPosition; ++k) tl.duty[t + k] = 1;
    }
  }
}

bool AnySdfd(const DutyTimeline& tl, int from, int to) {
  for (int p = std::max(from, 0); p <= to; ++p) {
    if (tl.sdfd[p]) return true;
  }
  return false;
}

// The check state of the day walk.
struct DayWalk {
  CarsForm form = CarsForm::k60in7;
  CarsForm formBeforeChange = CarsForm::k60in7;
  bool changeAllowed = true;
  bool changePending = false;
  int failurePos = 0;
  int lowestChange = 0;
};

}  // namespace

void MarkOver48(DutyTimeline& tl) {
  constexpr int kMapDays = kOver48MapMinutes / kMinutesPerDay;  // 75
  std::vector<uint8_t> map(kOver48MapMinutes, 0);
  for (int pos = 0; pos <= kOver48LastPosition; ++pos) {
    if (tl.dayStart[pos] < 0 || tl.dayLength[pos] <= 0) continue;
    const int64_t begin = int64_t{pos} * kMinutesPerDay + tl.dayStart[pos];
    const int64_t end = std::min<int64_t>(begin + tl.dayLength[pos], kOver48MapMinutes);
    if (begin >= end) continue;
    if (tl.reserve[pos]) {
      for (int64_t m = begin; m < end; m += 3) map[static_cast<std::size_t>(m)] = 1;
    } else {
      std::fill(map.begin() + begin, map.begin() + end, uint8_t{1});
    }
  }
  // Set minutes of the eight map bytes (each 0 or 1) from minute m: multiplying the word by 0x0101...01 adds
  // its bytes into the top byte, and eight ones cannot carry past it.
  const auto eightAt = [&map](int64_t m) {
    uint64_t word;
    std::memcpy(&word, map.data() + m, sizeof word);
    return static_cast<int32_t>((word * 0x0101010101010101ULL) >> 56);
  };
  static_assert(kMinutesPerDay % 8 == 0);
  std::array<int32_t, kMapDays> perDay{};
  for (int day = 0; day < kMapDays; ++day) {
    const int64_t first = int64_t{day} * kMinutesPerDay;
    for (int64_t m = first; m < first + kMinutesPerDay; m += 8) perDay[day] += eightAt(m);
  }
  // A set minute m from 2880 on marks its day when more than 1440 of the 2880 minutes ending at m are set.
  // The window of a minute of day P lies inside days P-2..P, so days whose three counts cannot exceed 1440
  // are skipped; the others slide the window across the day.
  const auto at = [&map](int64_t m) { return int32_t{map[static_cast<std::size_t>(m)]}; };
  for (int day = static_cast<int>(kOver48FirstMinute / kMinutesPerDay);
       int64_t{day} * kMinutesPerDay < kOver48EndMinute; ++day) {
    if (perDay[day] == 0 || perDay[day - 2] + perDay[day - 1] + perDay[day] <= kMinutesPerDay) continue;
    const int64_t first = int64_t{day} * kMinutesPerDay;
    // Set minutes among first-2879 .. first-1.
    int32_t inWindow = perDay[day - 2] - at(first - 2 * kMinutesPerDay) + perDay[day - 1];
    const int64_t stop = std::min<int64_t>(first + kMinutesPerDay, kOver48EndMinute);
    for (int64_t m = first; m < stop; ++m) {
      // While even eight more set minutes would not lift the window above 1440, slide it eight at a time.
      while (m + 8 <= stop && inWindow + 8 <= kMinutesPerDay) {
        inWindow += eightAt(m) - eightAt(m - (kOver48FirstMinute - 1));
        m += 8;
      }
      if (m >= stop) break;
      inWindow += at(m);
      if (at(m) && inWindow > kMinutesPerDay) {
        tl.over48[static_cast<std::size_t>(day)] = 1;
        break;
      }
      inWindow -= at(m - (kOver48FirstMinute - 1));
    }
  }
  ++tl.over48Builds;
}

namespace {

// A finding of the day checks at position t over positions first..last (day indexes are positions - 31).
Finding CarsFinding(std::string_view rule, int t, int first, int last, FindingUnit unit, int64_t actual,
                    int64_t limit, bool maximum) {
  Finding f;
  f.rule = rule;
  f.unit = unit;
  f.day = t - kTimelineMonthStart;
  f.first = first - kTimelineMonthStart;
  f.last = last - kTimelineMonthStart;
  f.actual = actual;
  f.limit = limit;
  f.margin = maximum ? limit - actual : actual - limit;
  return f;
}

// For a 24-in-48 finding on position p: the most duty minutes (as the 48-hour map counts them, a reserve
// duty's every third minute) in a 48-hour window ending at a duty minute of day p, and the minute after
// that window's end. Counts the way MarkOver48 does, over the few days the windows reach.
int32_t MostDutyIn48(const DutyTimeline& tl, int p, int64_t& windowEnd) {
  const int64_t lo = std::max<int64_t>(int64_t{p} * kMinutesPerDay - (kOver48FirstMinute - 1), 0);
  const int64_t hi = std::min<int64_t>(int64_t{p + 1} * kMinutesPerDay, kOver48EndMinute);
  windowEnd = hi;
  if (hi <= lo) return 0;
  std::vector<uint8_t> map(static_cast<std::size_t>(hi - lo), 0);
  for (int pos = 0; pos <= std::min(p, kOver48LastPosition); ++pos) {
    if (tl.dayStart[pos] < 0 || tl.dayLength[pos] <= 0) continue;
    const int64_t begin = int64_t{pos} * kMinutesPerDay + tl.dayStart[pos];
    const int64_t end = std::min<int64_t>({begin + tl.dayLength[pos], kOver48MapMinutes, hi});
    const int64_t step = tl.reserve[pos] ? 3 : 1;
    for (int64_t m = begin; m < end; m += step)
      if (m >= lo) map[static_cast<std::size_t>(m - lo)] = 1;
  }
  int32_t most = 0, inWindow = 0;
  for (int64_t m = lo; m < hi; ++m) {
    inWindow += map[static_cast<std::size_t>(m - lo)];
    if (m - (kOver48FirstMinute - 1) > lo)
      inWindow -= map[static_cast<std::size_t>(m - kOver48FirstMinute - lo)];
    if (m >= int64_t{p} * kMinutesPerDay && m >= kOver48FirstMinute &&
        map[static_cast<std::size_t>(m - lo)] && inWindow > most) {
      most = inWindow;
      windowEnd = m + 1;
    }
  }
  return most;
}

// The 70/7 tests of day t; returns true when the day passes. Appends the first failure's text, and its
// finding to `why` when given.
bool Check70in7(DutyTimeline& tl, const TPilot& pilot, int t, bool& mapBuilt, std::string& out,
                Findings* why) {
  // The most recent run of five consecutive SDFD within the 21 positions ending at t.
  int last = -1;
  int run = 0;
  for (int p = t; p >= std::max(t - 20, 0); --p) {
    run = tl.sdfd[p] ? run + 1 : 0;
    if (run == 5) {
      last = p + 4;
      break;
    }
  }
  if (last < 0) {
    out += " FAIL 5LNR/21";
    if (why) {
      int longest = 0;
      for (int p = t, r = 0; p >= std::max(t - 20, 0); --p)
        longest = std::max(longest, r = tl.sdfd[p] ? r + 1 : 0);
      why->push_back(
          CarsFinding("cars.70in7.5lnr", t, std::max(t - 20, 0), t, FindingUnit::kDays, longest, 5, false));
    }
    return false;
  }
  for (int p = t; p >= last; --p) {
    if (pilot.dutyRecords[p][0] > kLongDuty) {
      out += " FAIL 12HR DUTY";
      if (why)
        why->push_back(CarsFinding("cars.70in7.12h", t, p, p, FindingUnit::kMinutes, pilot.dutyRecords[p][0],
                                   kLongDuty, true));
      return false;
    }
  }
  for (int p = t; p >= last; --p) {
    const int64_t start = tl.dayStart[p];
    if (start != kNoDuty && (start < kSeventyFormEarliestStart || start + tl.dayLength[p] > kMinutesPerDay)) {
      out += " FAIL EARLY/LATE DUTY";
      if (why) {
        const bool early = start < kSeventyFormEarliestStart;
        why->push_back(CarsFinding("cars.70in7.early-late", t, p, p, FindingUnit::kMinutes,
                                   early ? start : start + tl.dayLength[p],
                                   early ? kSeventyFormEarliestStart : kMinutesPerDay, !early));
      }
      return false;
    }
  }
  if (!mapBuilt) {
    MarkOver48(tl);
    mapBuilt = true;
  }
  for (int p = t; p >= last; --p) {
    if (tl.over48[p]) {
      out += " FAIL 24DUTY in 48HR";
      if (why) {
        int64_t end = 0;
        const int32_t most = MostDutyIn48(tl, p, end);
        Finding f =
            CarsFinding("cars.70in7.24in48", t, p - 2, p, FindingUnit::kMinutes, most, kMinutesPerDay, true);
        // The window as moments after day 0's midnight.
        f.to = static_cast<int32_t>(end - int64_t{kTimelineMonthStart} * kMinutesPerDay);
        f.from = f.to - static_cast<int32_t>(kOver48FirstMinute);
        f.first = f.from >= 0 ? f.from / kMinutesPerDay : -1 - (-f.from - 1) / kMinutesPerDay;
        why->push_back(f);
      }
      return false;
    }
  }
  return true;
}

}  // namespace

void DutyTimeline::Reset() {
  periodStart.fill(kNoDuty);
  periodLength.fill(kNoDuty);
  dayStart.fill(kNoDuty);
  dayLength.fill(kNoDuty);
  dutyMinutes.fill(0);
  duty.fill(0);
  reserve.fill(0);
  lnr.fill(0);
  sdfd.fill(0);
  fiveLnr.fill(0);
  over48.fill(0);
  failed.fill(0);
  split.fill(0);
  spanCopy.fill(0);
  over48Builds = 0;
}

DayDate PositionDate(const MonthCalendar& cal, int t) {
  if (t < 0 || t > kLastPosition) return DayDate{};
  if (t < kTimelineMonthStart) return cal.prevDate[static_cast<std::size_t>(t)];
  return cal.dayDate[static_cast<std::size_t>(t - kTimelineMonthStart)];
}

int MonthDays(const MonthCalendar& cal) {
  return std::clamp(cal.dayCount, 0, kMaxMonthDays);
}

void AppendNumber(std::string& out, int64_t value, int width) {
  char buf[24];
  const bool negative = value < 0;
  // The magnitude as unsigned, so that the smallest value has one too.
  uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // printf's zero padding counts the sign inside the width.
  const int digits = static_cast<int>(end - p);
  const int pad = width - digits - (negative ? 1 : 0);
  if (negative) out += '-';
  if (pad > 0) out.append(static_cast<std::size_t>(pad), '0');
  out.append(p, end);
}

void AppendDayDate(std::string& out, const DayDate& date) {
  AppendNumber(out, date.day, 2);
  out += '/';
  AppendNumber(out, date.month, 2);
  out += '/';
  AppendNumber(out, date.year, 4);
}

std::string FormatDayDate(const DayDate& date) {
  std::string out;
  AppendDayDate(out, date);
  return out;
}

namespace {

// The "%02d/%02d/%04d" texts of the timeline's dates, formatted once for a calendar: the checks write the
// same dates into every block's trace and table, so they are kept while the calendar's dates stay the same
// (one copy per thread).
class PositionDateTexts {
 public:
  static const PositionDateTexts& For(const MonthCalendar& cal) {
    thread_local PositionDateTexts texts;
    // The dates are the calendar's history dates, then its month dates: two runs of plain bytes.
    static_assert(std::has_unique_object_representations_v<DayDate>);
    static_assert(kTimelineMonthStart <= kHistoryDays &&
                  kTimelinePositions - kTimelineMonthStart <= kDaySlots);
    const bool same =
        texts.filled_ &&
        std::memcmp(texts.dates_.data(), cal.prevDate.data(), kTimelineMonthStart * sizeof(DayDate)) == 0 &&
        std::memcmp(texts.dates_.data() + kTimelineMonthStart, cal.dayDate.data(),
                    (kTimelinePositions - kTimelineMonthStart) * sizeof(DayDate)) == 0;
    if (!same) {
      for (int t = 0; t < kTimelinePositions; ++t) {
        const auto i = static_cast<std::size_t>(t);
        texts.dates_[i] = PositionDate(cal, t);
        texts.texts_[i].clear();
        AppendDayDate(texts.texts_[i], texts.dates_[i]);
      }
      texts.filled_ = true;
    }
    return texts;
  }
  const std::string& operator[](int t) const { return texts_[static_cast<std::size_t>(t)]; }

 private:
  bool filled_ = false;
  std::array<DayDate, kTimelinePositions> dates_{};
  std::array<std::string, kTimelinePositions> texts_{};
};

}  // namespace

void BuildDutyTimeline(const Schedule& doc, const TPilot& pilot, DutyRuleSet rules, DutyTimeline& tl) {
  tl.Reset();
  BuildHistory(doc, pilot, rules, tl);
  BuildMonth(doc, pilot, rules, tl);
}

void FillDutyRecords(const DutyTimeline& tl, TPilot& pilot) {
  // Running sums: sums[t + 1] is the minutes of positions 0..t.
  std::array<int64_t, kTimelinePositions + 1> sums{};
  for (int t = 0; t < kTimelinePositions; ++t) sums[t + 1] = sums[t] + tl.dutyMinutes[t];
  for (int t = 0; t < kTimelinePositions; ++t) {
    auto& rec = pilot.dutyRecords[static_cast<std::size_t>(t)];
    rec[0] = tl.dutyMinutes[t];
    const int64_t week = t > 6 ? sums[t + 1] - sums[t - 6] : 0;
    const int64_t month = t > 28 ? sums[t + 1] - sums[t - 27] : 0;
    rec[1] = static_cast<int32_t>(std::clamp<int64_t>(week, INT32_MIN, INT32_MAX));
    rec[2] = static_cast<int32_t>(std::clamp<int64_t>(month, INT32_MIN, INT32_MAX));
  }
}

void MarkLocalNightRests(DutyTimeline& tl) {
  int64_t previousEnd = 0;
  for (int t = 0; t < kTimelinePositions; ++t) {
    if (tl.periodStart[t] == kNoDuty) continue;
    const int64_t dayBegin = int64_t{t} * kMinutesPerDay;
    const int64_t report = std::min<int64_t>(tl.periodStart[t], kLnrReportCap);
    if (report >= kLnrReportFrom && dayBegin + report >= previousEnd + kLnrRest) tl.lnr[t] = 1;
    int64_t gap = dayBegin + kDayStartGrace - previousEnd;
    for (int v = t - 1; gap >= kMinutesPerDay && v >= 0; --v) {
      gap -= kMinutesPerDay;
      tl.lnr[v] = 1;
    }
    previousEnd = dayBegin + tl.periodStart[t] + tl.periodLength[t];
  }
}

void MarkSingleDaysFree(DutyTimeline& tl) {
  constexpr int kAlwaysExamined = 76;
  int64_t previousEnd = 0;
  for (int t = 0; t < kTimelinePositions; ++t) {
    const bool hasPeriod = tl.periodStart[t] != kNoDuty;
    if (!hasPeriod && t != kAlwaysExamined) continue;
    const int64_t dayBegin = int64_t{t} * kMinutesPerDay;
    const int64_t gap = dayBegin - previousEnd;
    previousEnd = hasPeriod ? dayBegin + tl.periodStart[t] + tl.periodLength[t] : dayBegin;
    // Whole days free in the gap: each 1440 minutes above 1409 counts one.
    constexpr int64_t kFreeDayGap = kMinutesPerDay - kDayStartGrace;
    int64_t free = gap >= kFreeDayGap ? (gap - kFreeDayGap) / kMinutesPerDay + 1 : 0;
    if (t == kAlwaysExamined) free = std::min<int64_t>(free, 1);
    for (int64_t i = 0; i < free; ++i) {
      const int v = t - static_cast<int>(i);
      if (v - 1 < 0) break;
      if (tl.lnr[v] && tl.lnr[v - 1]) tl.sdfd[v - 1] = 1;
    }
  }
}

void MarkFiveRestDays(DutyTimeline& tl, int dayCount) {
  int run = 0;
  const int last = std::min(std::clamp(dayCount, 0, kMaxMonthDays) + 36, kLastPosition);
  for (int t = 0; t <= last; ++t) {
    run = tl.sdfd[t] ? run + 1 : 0;
    if (run >= 5) tl.fiveLnr[t] = 1;
  }
}

void RunCarsDayChecks(const Schedule& doc, TPilot& pilot, DutyTimeline& tl, DutyRuleSet rules) {
  const bool autumnTest = rules == DutyRuleSet::kCurrent && doc.dstShift == -60 &&
                          BaseObservesDaylightSaving(doc.airportTable, doc.groupCode);
  const int64_t change = int64_t{kTimelineMonthStart} * kMinutesPerDay + doc.dstChangeMinute;
  const int last = std::min(MonthDays(doc) + 37, kLastPosition);
  DayWalk walk;
  bool mapBuilt = false;
  // Without the texts the short verdicts still go somewhere, a scratch text that keeps its storage; the
  // dated lines are left out altogether.
  thread_local std::string unused;
  unused.clear();
  std::string& out = tl.carsText ? pilot.carsResults : unused;
  const PositionDateTexts* dateTexts = tl.carsText ? &PositionDateTexts::For(doc) : nullptr;

  // Findings, when asked for: those of the day being checked, those of the day where the current failure
  // was found, and those of each failed position.
  Findings* const sink = tl.findings;
  Findings current, atFailure;
  std::vector<Findings> failedWhy(sink ? DutyTimeline::kSize : 0);
  Findings* why = sink ? &current : nullptr;

  int t = kFirstCheckedPosition;
  while (t <= last) {
    if (why) current.clear();
    if (!tl.duty[t]) {
      ++t;
      continue;
    }
    const int64_t dayBegin = int64_t{t} * kMinutesPerDay;

    // A day without duty of its own that the previous period reaches into (ending at most 30 minutes
    // after its midnight) is exempt from the rest-day tests.
    bool exempt = false;
    int64_t previousEnd = -1;
    if (tl.dayStart[t] < 1 && tl.dayLength[t] < 1) {
      for (int p = t - 1; p >= 11; --p) {
        if (tl.periodStart[p] == kNoDuty) continue;
        previousEnd = int64_t{p} * kMinutesPerDay + tl.periodStart[p] + tl.periodLength[p];
        exempt = previousEnd >= dayBegin && previousEnd <= dayBegin + kDayStartGrace;
        break;
      }
    }

    if (dateTexts != nullptr) {
      out += "Checking ";
      out += (*dateTexts)[t];
    }
    bool passed = true;
    if (walk.form == CarsForm::k60in7) {
      if (pilot.dutyRecords[t][1] > kDuty60in7Limit) {
        out += " FAIL 60HR/7D";
        passed = false;
        if (why)
          why->push_back(CarsFinding("cars.60in7.hours", t, t - 6, t, FindingUnit::kMinutes,
                                     pilot.dutyRecords[t][1], kDuty60in7Limit, true));
      }
      if (!exempt) {
        if (!AnySdfd(tl, t - 6, t)) {
          out += " FAIL 2LNR";
          passed = false;
          if (why)
            why->push_back(
                CarsFinding("cars.60in7.lnr", t, std::max(t - 6, 0), t, FindingUnit::kDays, 0, 1, false));
        }
      } else if (autumnTest && change >= std::max<int64_t>(previousEnd - kWeekMinutes, 0) &&
                 change <= previousEnd) {
        // Across the autumn change the extra hour does not make the day exempt.
        if (!AnySdfd(tl, t - 6, t - 1)) {
          out += " FAIL 2LNR";
          passed = false;
          if (why)
            why->push_back(
                CarsFinding("cars.60in7.lnr", t, std::max(t - 6, 0), t - 1, FindingUnit::kDays, 0, 1, false));
        }
      }
      if (!exempt) {
        int count = 0;
        for (int p = t - 27; p <= t; ++p) count += tl.sdfd[p];
        if (count < kSdfdIn28Minimum) {
          out += " FAIL 4SDFD";
          passed = false;
          if (why)
            why->push_back(CarsFinding("cars.60in7.sdfd28", t, t - 27, t, FindingUnit::kDays, count,
                                       kSdfdIn28Minimum, false));
        }
      }
      if (passed) out += " PASSED 2LNR 60/7 4SDFD";
      out += "+";
    } else {
      passed = Check70in7(tl, pilot, t, mapBuilt, out, why);
      out += passed ? " PASSED 70/7.+" : " FAILED 70/7.+";
    }

    if (!passed) {
      if (walk.changeAllowed) {
        walk.changeAllowed = false;
        walk.failurePos = t;
        if (why) atFailure = current;
        int from = -1;
        for (int p = t; p > walk.lowestChange; --p) {
          if (tl.fiveLnr[p]) {
            from = p;
            break;
          }
        }
        if (from >= 0) {
          walk.formBeforeChange = walk.form;
          walk.form = walk.form == CarsForm::k60in7 ? CarsForm::k70in7 : CarsForm::k60in7;
          walk.lowestChange = from + 1;
          walk.changePending = true;
          out += "ATTEMPT LOGIC CHANGE to";
          out += walk.form == CarsForm::k70in7 ? " 70/7 " : " 60/7 ";
          if (from > MonthDays(doc) + 30) {
            out += "Next Month";
          } else {
            const DayDate date = PositionDate(doc, from);
            char buf[48];
            std::snprintf(buf, sizeof buf, "on %d/%d/%d", date.day, date.month, date.year);
            out += buf;
          }
          out += ".+";
          // Recheck from the day after the rest run (never before the first day the walk examines).
          t = std::max(from + 1, kFirstCheckedPosition);
          continue;
        }
      }
      // No change made: the first failure stands and the earlier form returns.
      if (t < walk.failurePos) t = walk.failurePos;
      tl.failed[t] = 1;
      if (why) failedWhy[static_cast<std::size_t>(t)] = t == walk.failurePos ? atFailure : current;
      walk.form = walk.formBeforeChange;
      if (walk.changePending) {
        out += "ATTEMPT LOGIC CHANGE FAIL. +";
        walk.changePending = false;
      }
    }
    walk.changeAllowed = true;
    ++t;
  }
  if (!sink) return;
  // The failed days in the order the summary lists them (AppendCarsSummary).
  for (int p = 17; p <= 68; ++p) {
    if (!tl.failed[p]) continue;
    for (Finding f : failedWhy[static_cast<std::size_t>(p)]) {
      f.day = p - kTimelineMonthStart;
      sink->push_back(f);
    }
    if (p >= kTimelineMonthStart && p > MonthDays(doc) + 30) break;
  }
}

void AppendCarsSummary(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl) {
  bool any = false;
  for (int t = 0; t < kTimelinePositions; ++t) any = any || tl.failed[t];
  if (!any) return;
  std::string& out = pilot.illegalities;
  out += " 60h/7d 2LNR Rules";
  for (int t = 17; t <= 68; ++t) {
    if (!tl.failed[t]) continue;
    if (t < kTimelineMonthStart) {
      AppendDayDate(out, PositionDate(doc, t));
      out += ".";
      continue;
    }
    const int d = t - kTimelineMonthStart;
    pilot.dayIllegal[static_cast<std::size_t>(d)] = 1;
    if (t > MonthDays(doc) + 30) {
      out += " C/Out";
      break;
    }
    out += ' ';
    AppendNumber(out, PositionDate(doc, t).day);
  }
  out += "+";
}

void AppendDataArraysDump(const Schedule& doc, TPilot& pilot, const DutyTimeline& tl,
                          const std::array<uint8_t, DutyTimeline::kSize>* earlyAfterLate) {
  if (!tl.carsText) return;
  static const std::string kHeader = [] {
    const std::string dashLine = std::string(80, '-') + "+";
    return dashLine + "RULE CHECKING DATA ARRAYS+" + dashLine + "DUTY IS ANY QUALIFING DUTY THAT DAY+" +
           "LNR IS LOCAL NIGHT REST PROCEEDING NIGHT+2LNR&SDFD IS A SDFFD WITH A LNR ON EACH SIDE+" +
           "5LNR IS 5 LNR AND 5 DAYS OFF TO SWAP 70/7 OR 60/6+" +
           "BELOW POPULATED IF 70/7 AND DUTY <= 12 PASS+>2448 IS OVER 24 HR DUTY IN 48.+" +
           "ELN IS EARLY LATE OT NIGHT DUTY" + "+" + dashLine;
  }();
  std::string& out = pilot.carsResults;
  out += kHeader;
  const PositionDateTexts& dateTexts = PositionDateTexts::For(doc);
  // The lines are put together in one buffer and appended at once: a line is its date text (three numbers
  // of at most 24 characters and two slashes) and at most 45 characters of marks.
  constexpr std::size_t kLineMost = 3 * 24 + 2 + 45;
  std::array<char, kTimelinePositions * kLineMost> lines;
  std::size_t n = 0;
  auto put = [&](std::string_view text) {
    std::memcpy(lines.data() + n, text.data(), text.size());
    n += text.size();
  };
  for (int t = 0; t < kTimelinePositions; ++t) {
    put(dateTexts[t]);
    put("  ");
    if (tl.duty[t]) put("DUTY   ");
    if (tl.lnr[t]) put("LNR   ");
    if (tl.sdfd[t]) put("2LNSDFD  ");
    if (tl.fiveLnr[t]) put("5LNR   ");
    if (tl.over48[t]) put(">2448  ");
    if (earlyAfterLate != nullptr && (*earlyAfterLate)[static_cast<std::size_t>(t)]) put("ELN   ");
    put("+");
  }
  out.append(lines.data(), n);
}

}  // namespace qm

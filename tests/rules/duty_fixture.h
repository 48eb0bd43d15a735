// A small hand-built month for the duty-period and fatigue rule tests: one pilot in row 0, duty put on
// timeline positions (t = 0..30 the days before the month, t = 31 + d day index d), and a few ways of
// reading the results back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/time_values.h"
#include "rules/duty_timeline.h"

namespace qm::testing {

class DutyMonth {
 public:
  // The month first..last (inclusive), calendar extended past its end.
  DutyMonth(Date first, Date last) : doc_(std::make_unique<Schedule>()) {
    BuildMonthCalendar(*doc_, first, last);
    ExtendCalendar(*doc_);
    doc_->employeeCount = 1;
    doc_->crewType = kCaptains;
    doc_->groupCode = "YYZ320CAY";
    Pilot().empNumber = 4711;
    Pilot().name = "PILOT";
  }
  // April 2024: 30 days, no daylight-saving change; position 31 is 1 April, position t is April t - 30.
  static DutyMonth April2024() { return DutyMonth(Date::Make(1, 4, 2024), Date::Make(30, 4, 2024)); }

  Schedule& Doc() { return *doc_; }
  TPilot& Pilot() { return doc_->employees[0]; }

  // A duty code with CARS duty on timeline position t: a history slot (worked 1 or 2, code "SIM") for
  // t <= 30, else a month code day.
  void Duty(int t, int start, int length, bool reserve = false) {
    TPilot& p = Pilot();
    if (t <= 30) {
      auto& slot = p.prevDay[t];
      slot[kPrevDutyStart] = start;
      slot[kPrevTimeOnDuty] = length;
      slot[kPrevWorked] = reserve ? 2 : 1;
      slot[kPrevCarsDuty] = 1;
      p.prevDayCode[t] = reserve ? "RSV" : "SIM";
      return;
    }
    const int d = t - 31;
    p.dayAssign[d] = kDayCode;
    p.dayCode[d] = reserve ? "R" : "SIM";
    auto& detail = p.dayDetail[d];
    detail[kDetailStart] = start;
    detail[kDetailDuration] = length;
    detail[kDetailReserve] = reserve ? 1 : 0;
    detail[kDetailContainsDuty] = 1;
    detail[kDetailCarsDuty] = 1;
  }

  // A new pairing record: one duty day per entry of `days` (start at base = local start, duty time); the
  // calendar days past the duty days get no duty start at base, as the validation pass leaves them.
  struct PairDay {
    int start;
    int duty;
    int dutyBreak = 0;
  };
  int Pairing(int onTime, int tafb, const std::vector<PairDay>& days, std::string header = "") {
    Schedule& doc = Doc();
    const int index = ++doc.lastPairIndex;
    TPair& q = doc.pairings[static_cast<std::size_t>(index)];
    q.Clear();
    q.number = 1000 + index;
    q.prefix = "Y3";
    q.onTime = onTime;
    q.tafb = tafb;
    q.length = static_cast<uint8_t>(days.size());
    q.startTimeAtBase.fill(-1);
    for (std::size_t k = 0; k < days.size(); ++k) {
      q.startTime[k] = days[k].start;
      q.startTimeAtBase[k] = days[k].start;
      q.dutyTime[k] = days[k].duty;
      q.onDutyBreak[k] = days[k].dutyBreak;
    }
    q.detailText = header.empty() ? "" : header + "\n";
    return index;
  }
  // Holds pairing `index` starting on timeline position t (a day of the month).
  void Assign(int t, int index) {
    Doc().pairings[static_cast<std::size_t>(index)].daysOfOp[t - 31] = kPairHeld;
    Pilot().dayAssign[t - 31] = index;
  }

  // The built timeline of the current state, with LNR, SDFD and 5LNR marked.
  DutyTimeline Timeline(DutyRuleSet rules) {
    DutyTimeline tl;
    BuildDutyTimeline(Doc(), Pilot(), rules, tl);
    FillDutyRecords(tl, Pilot());
    MarkLocalNightRests(tl);
    MarkSingleDaysFree(tl);
    MarkFiveRestDays(tl, Doc().dayCount);
    return tl;
  }

 private:
  std::unique_ptr<Schedule> doc_;
};

// The messages of a list (each ended by "+"), without their "+".
inline std::vector<std::string> Messages(const std::string& list) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at = list.find('+'); at != std::string::npos; at = list.find('+', from)) {
    out.push_back(list.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

// carsResults up to the data arrays dump (the per-day trace and the change-of-form texts).
inline std::string TraceBeforeDump(const std::string& carsResults) {
  return carsResults.substr(0, carsResults.find(std::string(80, '-')));
}

// The dump's header as the rules write it.
inline std::string DumpHeader() {
  const std::string dash = std::string(80, '-') + "+";
  return dash + "RULE CHECKING DATA ARRAYS+" + dash + "DUTY IS ANY QUALIFING DUTY THAT DAY+" +
         "LNR IS LOCAL NIGHT REST PROCEEDING NIGHT+2LNR&SDFD IS A SDFFD WITH A LNR ON EACH SIDE+" +
         "5LNR IS 5 LNR AND 5 DAYS OFF TO SWAP 70/7 OR 60/6+" +
         "BELOW POPULATED IF 70/7 AND DUTY <= 12 PASS+>2448 IS OVER 24 HR DUTY IN 48.+" +
         "ELN IS EARLY LATE OT NIGHT DUTY+" + dash;
}

}  // namespace qm::testing

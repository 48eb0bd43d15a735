#include "full_schedule.h"

#include <array>
#include <string>
#include <vector>

#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm::bench {

std::unique_ptr<Schedule> FullSchedule() {
  auto doc = std::make_unique<Schedule>();
  BuildMonthCalendar(*doc, Date::Make(1, 4, 2026), Date::Make(30, 4, 2026));
  ExtendCalendar(*doc);
  doc->crewType = kCaptains;
  const std::string listing(400, 'x');
  for (int p = 0; p < kPairings; ++p) {
    TPair& q = doc->pairings[p];
    q.Clear();
    q.number = 1000 + p;
    q.length = static_cast<uint8_t>(1 + p % 4);
    q.adjLength = q.length;
    q.onTime = 360 + (p % 7) * 60;
    q.tafb = (q.length - 1) * 1440 + 600;
    q.credit = 0;
    for (int k = 0; k < q.length; ++k) {
      q.dayCredit[k] = 330;
      q.hardTime[k] = 300;
      q.dutyTime[k] = 600;
      q.startTime[k] = k == 0 ? q.onTime : 480;
      q.credit += 330;
    }
    q.fatUnits = 1200 * q.length;
    q.prefix = "V8";
    q.position = "CA";
    q.listingText = listing + (p % 50 == 0 ? " YTZ USA SEGMENT" : "");
    // Each pairing operates on three days of the month.
    for (int j = 0; j < 3; ++j) q.daysOfOp[(p + j * 10) % 30] = kPairOpen;
  }
  doc->lastPairIndex = kPairings - 1;
  doc->lastBasePairIndex = kPairings - 1;
  for (int e = 0; e < kEmployees; ++e) {
    TPilot& emp = doc->employees[e];
    emp.Clear();
    emp.name = "EMPLOYEE " + std::to_string(e);
    emp.empNumber = 10000 + e;
    emp.noTZ = e % 10 == 0;
    emp.ageMedFlags = e % 17 == 0 ? 1 : 0;
    emp.last89HardText = std::string(356, '0');
    emp.last89HardText.replace(0, 4, "0300");
    emp.ParseLast89Hard();
    for (int s = 0; s < 31; ++s) {
      emp.prevDay[s][kPrevWorked] = s % 3 != 0;
      emp.prevDay[s][kPrevHardTime] = s % 3 != 0 ? 300 : 0;
      emp.prevDay[s][kPrevPairingStart] = s % 3 == 1 ? 480 : 0;
      emp.prevDay[s][kPrevPairingTafb] = s % 3 == 1 ? 2040 : 0;
      emp.prevDay[s][kPrevDutyStart] = 480;
      emp.prevDay[s][kPrevTimeOnDuty] = 600;
    }
    emp.dayAssign.fill(kDayEmpty);
  }
  doc->employeeCount = kEmployees;
  // Hand out occurrences in pairing order to the next employee whose days are free, with a day off before
  // and after each pairing: about 8 pairings and 20 working days per employee.
  std::vector<std::array<bool, 32>> busy(kEmployees);
  int e = 0;
  for (int p = 0; p < kPairings; ++p) {
    TPair& q = doc->pairings[p];
    for (int d = 0; d < 30; ++d) {
      if (q.daysOfOp[d] != kPairOpen || d + q.length > 30) continue;
      for (int tries = 0; tries < kEmployees - 1; ++tries, e = (e + 1) % (kEmployees - 1)) {
        bool free = true;
        for (int k = d - 1; k <= d + q.length; ++k) free = free && (k < 0 || !busy[e][k]);
        if (!free) continue;
        doc->employees[e].dayAssign[d] = p;
        q.daysOfOp[d] = kPairHeld;
        for (int k = d; k < d + q.length; ++k) busy[e][k] = true;
        e = (e + 1) % (kEmployees - 1);
        break;
      }
    }
  }
  // Every block is then filled up: the days a pairing covers are taken, two free days carry codes (a
  // vacation day and a training day) and the others mostly a day-off request, and last month's history
  // names an activity on the days worked.
  static const char* const kRequestedCodes[] = {"VAC", "TRG"};
  for (int r = 0; r < kEmployees - 1; ++r) {
    TPilot& emp = doc->employees[r];
    int codes = 0;
    for (int d = 0; d < 30; ++d) {
      if (emp.dayAssign[d] != kDayEmpty || busy[r][d]) continue;
      if (codes < 2 && (d + r) % 3 == 0) {
        emp.dayAssign[d] = kDayCode;
        emp.dayCode[d] = kRequestedCodes[codes];
        emp.dayCompanyCode[d] = codes == 0 ? "VC" : "TR";
        emp.dayDetail[d] = {codes == 0 ? 720 : 540, 240, 170, codes == 0 ? 0 : 60, 0, codes, 0, 0, 0, 0};
        ++codes;
      } else if ((d + r) % 4 != 0) {
        emp.dayOffRequest[d] = static_cast<int8_t>(1 + (d + r) % 9);
      }
    }
    emp.quals = r % 5 == 0 ? "RB" : "";
    for (int s = 0; s < 31; ++s)
      if (emp.prevDay[s][kPrevWorked] != 0)
        emp.prevDayCode[s] = s % 3 == 1 ? "V8" + std::to_string(1000 + s) : "";
  }
  SilentUi ui;
  for (int r = 0; r < kEmployees; ++r) ComputeCredit(*doc, ui, r, false);
  for (int r = 0; r < kEmployees; ++r) CheckBlock(*doc, ui, r, DutyRuleSet::kCurrent);
  ComputeLine(*doc, ui);
  return doc;
}

Schedule& SharedFullSchedule() {
  static std::unique_ptr<Schedule> doc = FullSchedule();
  return *doc;
}

}  // namespace qm::bench

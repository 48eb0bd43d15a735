/*
 * Builds a pilot and a pairing with values set in many fields, most of them distinct from one
 * another and from their defaults, so that a test comparing a stored and reloaded copy against
 * them sees a field that was lost or swapped.
 */
#include "support/record_samples.h"

#include <string>

namespace qm::test {

TPilot FilledPilot() {
  TPilot p;
  p.name = "TREMBLAY J";
  p.bidNote1 = "416-555-0101";
  p.bidNote2 = "416-555-0102";
  p.notes = "quick note";
  p.illegalities = "exception+";
  p.carsResults = "cars+";
  p.warnings = "warning+";
  // Per-day values follow the index: day 7 gets code "C7", company code "K7" and assignment 7,
  // while every fifth day (0, 5, 10) holds kDayCode instead.
  for (int i = 0; i < kDaySlots; ++i) {
    p.dayCode[i] = "C" + std::to_string(i);
    p.dayCompanyCode[i] = "K" + std::to_string(i);
    p.prevDayCode[i] = "P" + std::to_string(i);
    p.dayAssign[i] = i % 5 == 0 ? kDayCode : i;
    p.dayOffRequest[i] = static_cast<int8_t>(i % 52);
    p.dayLocked[i] = static_cast<uint8_t>(i % 2);
    p.dayIllegal[i] = 1;
    p.dayWarn[i] = 1;
    // Details are 1000 times the day plus the detail index, negated in dayDetail, so day 2 detail
    // 3 is 2003 in prevDay and -2003 in dayDetail.
    for (int j = 0; j < kPilotDetails; ++j) {
      p.prevDay[i][j] = 1000 * i + j;
      p.dayDetail[i][j] = -(1000 * i + j);
    }
  }
  p.bidText = "01230456TEXTYVR,!YTZ;";
  p.bidSummary = "bid summary";
  p.quals = "RB";
  p.last89HardText = std::string(356, '1');
  p.empNumber = 123456789;
  p.reservedD = 44;
  p.wholeMonthLeave = 1;
  p.dutyRecords[7] = {1, 2, 3};
  p.last89Hard.fill(7);
  p.filterMarks.fill(1);
  p.draftCredit = 11;
  p.reservedA = 12;
  p.extraCredit = 13;
  p.timeBank = 14;
  p.timeBankCredit = 15;
  p.albCredit = 16;
  p.trainingAtHome = 17;
  p.outsideWindow = 1;
  p.creditCarriedIn = 101;
  p.legalForCheckin = 102;
  p.fatigueUnitsIn = 103;
  p.reservedB = 104;
  p.blockComplete = 105;
  p.minBlockOverride = 106;
  p.maxBlockOverride = 107;
  p.minDaysOffOverride = 108;
  p.specialQual = 109;
  p.ageMedFlags = 110;
  p.trn = 111;
  p.noTZ = 112;
  p.noYCG = 113;
  for (int i = 0; i < 7; ++i) p.reservedC[i] = 114 + i;
  p.bidReserveOrLOA = 1;
  p.belowLine = 1;
  p.SetBlockCredit(75 * 60 + 30);
  p.clipSelected = 1;
  p.frenchUpToDate = 0;
  p.exported = 0;
  return p;
}

TPair StoredPairSample() {
  TPair p;
  p.onTime = 425;
  p.offTime = 1390;
  p.credit = 1234;
  p.length = 3;
  p.tafb = 3456;
  p.number = 8101;
  p.valid = 1;
  // Operating status cycles 0, 1, 2 and day property 0 to 3, while per-day times are fixed bases
  // plus the day, so day 4 has start 204 and credit 404.
  for (int d = 0; d < TPair::kDays; ++d) {
    p.daysOfOp[d] = d % 3;
    p.excludedCredit[d] = 100 + d;
    p.dayProperty[d] = d % 4;
    p.startTime[d] = 200 + d;
    p.dutyTime[d] = 300 + d;
    p.dayCredit[d] = 400 + d;
    p.hardTime[d] = 500 + d;
  }
  p.listingText = "V8101 YYZ YVR\nUSA SEGMENTS";
  p.layovers = "YVRYUL";
  p.fatUnits = 17;
  p.prefix = "V8";
  p.created = Date::Make(2, 3, 2009);
  p.position = "FO";
  p.restAfter = 780;
  p.detailText = "1 first line\n3 duty line\n";
  return p;
}

}  // namespace qm::test

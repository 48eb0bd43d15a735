/*
 * Fills pairings, employees, absences and a whole Schedule with sample values so that tests of the
 * schedule file can compare every field after a round trip. Each record takes an index i, and
 * every number or text in it is built from i. Records made with different indexes therefore
 * differ, and a field that is mixed up, shifted or dropped shows as a mismatch. FillSampleSchedule
 * calls the three record fillers for each slot it counts in, then sets the month rules, texts and
 * reserved items to fixed values.
 */
#include "support/sample_schedule.h"

#include <string>

namespace qm::test {

void FillSamplePairing(TPair& p, int i) {
  // Clear comes first, so that fields not named below are at their reset values and not left from
  // an earlier fill.
  p.Clear();
  p.onTime = 400 + i;
  p.offTime = 1100 + i;
  p.credit = 700 + i;
  // 1 + i % 4 keeps the length within 1..4; for example, i = 6 gives 3.
  p.length = static_cast<uint8_t>(1 + i % 4);
  p.tafb = 2000 + i;
  p.number = 8101 + i;
  p.position = i % 2 == 0 ? "FO" : "CA";
  for (int d = 0; d < TPair::kDays; ++d) {
    p.daysOfOp[d] = (d + i) % 3;  // 0, 1 and 2
    p.excludedCredit[d] = d * 10 + i;
    p.dayProperty[d] = (d + i) % 4;
    p.startTime[d] = 300 + d;
    p.dutyTime[d] = 500 + d + i;
    p.hardTime[d] = 200 + d;
    p.dayCredit[d] = 250 + d;
  }
  p.fatUnits = 17 + i;
  p.restAfter = 780;
  // Valid alternates between 0 for even i and 1 for odd i, so both states are tested.
  p.valid = static_cast<uint8_t>(i % 2);
  p.listingText = "V" + std::to_string(8101 + i) + " listing\nline two \xE9t\xE9";
  p.detailText = "1V" + std::to_string(8101 + i) + "\n3 duty\n";
  p.layovers = "YYZYOW";
  p.prefix = "V1";
  p.created = Date::Make(15, 2, 2009) + i;
}

void FillSampleEmployee(TPilot& e, int i) {
  // Clear first, as for pairings, so computed fields start at their reset values.
  e.Clear();
  e.name = "\xC9MILE " + std::to_string(i);
  e.bidNote1 = "514-555-0" + std::to_string(100 + i);
  e.bidNote2 = "438-555-0199";
  e.notes = "Quick note\nfor " + std::to_string(i);
  e.empNumber = 100000 + i;
  e.reservedD = 3 + i;
  for (int d = 0; d < TPilot::kSlots; ++d) {
    // The d % 5 test comes first: day 35, a multiple of both 5 and 7, gets kDayCode. Day 7 gets
    // the value i, and the other days get kDayEmpty.
    e.dayAssign[d] = d % 5 == 0 ? kDayCode : (d % 7 == 0 ? i : kDayEmpty);
    e.dayOffRequest[d] = static_cast<int8_t>(d % 15);
    e.dayLocked[d] = static_cast<uint8_t>(d % 2);
    // Code texts are set only on d % 5 days, the same days that dayAssign marks kDayCode above.
    e.dayCode[d] = d % 5 == 0 ? "VAC" : "";
    e.dayCompanyCode[d] = d % 5 == 0 ? "VC" : "";
    e.prevDayCode[d] = d % 6 == 0 ? "SIM" : "";
    for (int j = 0; j < TPilot::kDetails; ++j) {
      // d * 100 + j + i gives each slot and detail its own value; for example, d = 2, j = 1, i = 3
      // gives 204.
      e.prevDay[d][j] = d * 100 + j + i;
      e.dayDetail[d][j] = d * 10 + j;
    }
  }
  e.bidText = "81018102TEXTYYZ";
  e.bidSummary = "Bid summary " + std::to_string(i);
  e.quals = "RB FR";
  e.creditCarriedIn = 1;
  e.legalForCheckin = 2;
  e.fatigueUnitsIn = 3;
  e.reservedB = 4;
  e.blockComplete = 1;
  e.minBlockOverride = 4000;
  e.maxBlockOverride = 5000;
  e.minDaysOffOverride = 11;
  e.specialQual = 2;
  e.ageMedFlags = 3;
  e.trn = 1;
  e.noTZ = 1;
  e.noYCG = 1;
  for (int k = 0; k < 7; ++k) e.reservedC[k] = 40 + k;
  e.bidReserveOrLOA = 1;
  // Block credit goes through SetBlockCredit rather than a direct field assignment.
  e.SetBlockCredit(4650 + i);
  e.draftCredit = 60 + i;
  e.reservedA = 5;
  e.extraCredit = 90;
  e.timeBank = 120;
  e.trainingAtHome = 30;
  e.outsideWindow = 1;
  e.last89HardText = std::string(356, '1');
}

TAbsence SampleAbsence(int i) {
  TAbsence a;
  // Even indexes give VAC/VC and odd ones give RA/RA, while carsDuty and showInToolbox alternate
  // in opposite phase.
  a.code = i % 2 == 0 ? "VAC" : "RA";
  a.companyCode = i % 2 == 0 ? "VC" : "RA";
  a.caption = "Caption " + std::to_string(i);
  a.startTime = 720 + i;
  a.endTime = 960;
  a.credit = 170;
  a.hardTime = 5 + i;
  a.containsDuty = 1;
  a.carsDuty = static_cast<uint8_t>(i % 2);
  a.includeCredit = 0;
  a.showInToolbox = static_cast<uint8_t>(1 - i % 2);
  return a;
}

void FillSampleSchedule(Schedule& doc, int pairings, int employees, int absences) {
  // DeleteAll clears any earlier content, then SetMonthDefaultsForCrew runs before the calendar is
  // built for 2..31 March.
  doc.DeleteAll();
  doc.SetMonthDefaultsForCrew(kFirstOfficers);
  BuildMonthCalendar(doc, Date::Make(2, 3, 2009), Date::Make(31, 3, 2009));
  for (int s = 0; s < kHistoryDays; ++s)
    doc.prevDate[s] = DayDateOf(Date::Make(2, 3, 2009) - (kHistoryDays - s));
  doc.crewType = kFirstOfficers;
  doc.groupCode = "YULE75FOM";
  // With 5 pairings, lastPairIndex is 4 and lastBasePairIndex is 3. With 0 pairings, lastPairIndex
  // is -1.
  doc.lastPairIndex = pairings - 1;
  for (int p = 0; p < pairings; ++p) FillSamplePairing(doc.pairings[p], p);
  doc.lastBasePairIndex = pairings > 1 ? pairings - 2 : pairings - 1;
  doc.employeeCount = employees;
  for (int e = 0; e < employees; ++e) FillSampleEmployee(doc.employees[e], e);
  doc.absenceCount = absences;
  for (int a = 0; a < absences; ++a) doc.absences[a] = SampleAbsence(a);

  doc.blockAvg = 4700;
  doc.blockMax = 4860;
  doc.blockMin = 4440;
  doc.daysOffBlockHolder = 13;
  doc.daysOffReserve = 11;
  doc.reducedMax = 2760;
  doc.reducedMin = 2460;
  doc.reducedMinDaysOff = 20;
  doc.checkPilotMax = 5460;
  doc.reservedWords = {1, 2, 3, 4, 5};
  for (int f = 0; f < Schedule::kPairFilters; ++f) doc.pairFilters[f] = "filter " + std::to_string(f);
  doc.toolboxDate = "Feb 15 2009";
  doc.routeSummary = "YUL-YYZ 12\nYUL-YOW 3";
  doc.sharedNotes = "Shared\nnotes \xE0 tous";
  doc.airportTable = "YUL 0:45\nYYZ 1:00\n";
  doc.reservedFlags = {1, 0, 1, 1, 0, 0, 1, 0, 0, 1};
  doc.reservedStrings = {"r one", "r two", "r three"};
  doc.reservedWord = 77;
  doc.reservedText1 = "abcde";
  doc.reservedText2 = "xyz";
  for (int t = 0; t < Schedule::kReservedTexts; ++t) doc.reservedTail[t] = "tail " + std::to_string(t);
  // The view and state flags are zeroed and docState is set to kDocLoaded, so the sample reads as
  // a freshly loaded, unmodified document.
  doc.showHeld = 0;
  doc.filterView = 0;
  doc.blocksBuilt = 0;
  doc.modified = 0;
  doc.neverSaved = 0;
  doc.docState = kDocLoaded;
}

}  // namespace qm::test

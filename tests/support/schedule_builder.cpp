/*
 * Builds a small Schedule by hand for tests. The constructor makes the month calendar, and the Add
 * methods append pairings and employees and return their indexes. Hold and Code then use those
 * indexes to write day assignments directly into the document. Each of those two calls invalidates
 * the kept figures first.
 */
#include "support/schedule_builder.h"

#include <stdexcept>

namespace qm::test {

ScheduleBuilder::ScheduleBuilder(int8_t crewType, Date first, Date last)
    : doc_(std::make_unique<Schedule>()) {
  // BuildMonthCalendar reports failure by returning false, which becomes std::invalid_argument.
  // ExtendCalendar runs only after it succeeds.
  if (!BuildMonthCalendar(*doc_, first, last)) throw std::invalid_argument("month dates");
  ExtendCalendar(*doc_);
  doc_->crewType = crewType;
  doc_->docState = kDocLoaded;
}

int ScheduleBuilder::AddPairing(const PairingSpec& wanted) {
  // The capacity is checked before lastPairIndex is incremented, so a throw leaves the count
  // unchanged.
  if (doc_->lastPairIndex + 1 >= Schedule::kMaxPairings) throw std::length_error("pairings");
  int p = ++doc_->lastPairIndex;
  doc_->lastBasePairIndex = p;
  TPair& q = doc_->pairings[p];
  q.Clear();
  q.number = wanted.number;
  q.onTime = wanted.onTime;
  q.tafb = wanted.tafb;
  // The release time wraps past midnight by taking the remainder modulo kMinutesPerDay.
  q.offTime = (wanted.onTime + wanted.tafb) % kMinutesPerDay;
  q.length = static_cast<uint8_t>(wanted.length);
  q.adjLength = q.length;
  q.credit = wanted.credit;
  // A length of 0 still fills one day. Credit 301 over 2 days gives 151 on day 0 and 150 on day 1.
  int n = wanted.length > 0 ? wanted.length : 1;
  for (int k = 0; k < n && k < TPair::kDays; ++k) {
    q.dayCredit[k] = wanted.credit / n + (k == 0 ? wanted.credit % n : 0);
    q.hardTime[k] = wanted.hardPerDay;
    q.dutyTime[k] = wanted.dutyPerDay;
    // Day 0 starts at onTime within the day, and every later day starts at 480.
    q.startTime[k] = k == 0 ? wanted.onTime % kMinutesPerDay : 480;
  }
  // at() throws std::out_of_range for a day index outside the table.
  for (int d : wanted.days) q.daysOfOp.at(static_cast<std::size_t>(d)) = kPairOpen;
  q.prefix = wanted.prefix;
  q.position = wanted.position;
  q.listingText = wanted.listing;
  q.restAfter = wanted.restAfter;
  q.fatUnits = wanted.fatUnits;
  q.spillsOvernight = wanted.spillsOvernight;
  q.valid = 1;
  return p;
}

// Unlike AddPairing, this leaves lastBasePairIndex where it was.
int ScheduleBuilder::AddCopy(int p, std::string position) {
  if (doc_->lastPairIndex + 1 >= Schedule::kMaxPairings) throw std::length_error("pairings");
  int c = ++doc_->lastPairIndex;
  TPair& copy = doc_->pairings[c];
  const TPair& from = doc_->pairings[p];
  copy.Clear();
  copy.number = from.number;
  copy.onTime = from.onTime;
  copy.offTime = from.offTime;
  copy.tafb = from.tafb;
  copy.length = from.length;
  copy.adjLength = from.adjLength;
  copy.credit = from.credit;
  copy.dayCredit = from.dayCredit;
  copy.hardTime = from.hardTime;
  copy.dutyTime = from.dutyTime;
  copy.startTime = from.startTime;
  copy.prefix = from.prefix;
  copy.listingText = from.listingText;
  copy.restAfter = from.restAfter;
  copy.fatUnits = from.fatUnits;
  copy.spillsOvernight = from.spillsOvernight;
  copy.valid = 1;
  copy.position = std::move(position);
  // Any nonzero day on the original, whether held or open, becomes kPairOpen, so holds are not
  // copied.
  for (int d = 0; d < TPair::kDays; ++d) copy.daysOfOp[d] = from.daysOfOp[d] != 0 ? kPairOpen : 0;
  return c;
}

int ScheduleBuilder::AddEmployee(const std::string& name, int32_t empNumber) {
  if (doc_->employeeCount >= Schedule::kMaxEmployees) throw std::length_error("employees");
  int e = doc_->employeeCount++;
  TPilot& emp = doc_->employees[e];
  emp.Clear();
  emp.name = name;
  // An empNumber of 0 gives 1000 + row; for example, the third employee, at row 2, gets 1002.
  emp.empNumber = empNumber != 0 ? empNumber : 1000 + e;
  emp.belowLine = 0;
  emp.warnings.clear();
  return e;
}

void ScheduleBuilder::Hold(int e, int p, int d) {
  // Written without the engine: its kept figures are recounted next time.
  doc_->figures.Invalidate();
  doc_->employees[e].dayAssign.at(static_cast<std::size_t>(d)) = p;
  int32_t& s = doc_->pairings[p].daysOfOp.at(static_cast<std::size_t>(d));
  // Only the magnitude changes to kPairHeld, and a negative day state stays negative.
  s = s < 0 ? -kPairHeld : kPairHeld;
}

void ScheduleBuilder::Code(int e, int d, const CodeSpec& wanted) {
  doc_->figures.Invalidate();
  TPilot& emp = doc_->employees[e];
  emp.dayAssign.at(static_cast<std::size_t>(d)) = kDayCode;
  auto& detail = emp.dayDetail[d];
  // All detail items are zeroed first, so items not set below read 0.
  detail = {};
  detail[kDetailStart] = wanted.start;
  detail[kDetailDuration] = wanted.duration;
  detail[kDetailCredit] = wanted.credit;
  detail[kDetailHardTime] = wanted.hardTime;
  detail[kDetailReserve] = wanted.reserve ? 1 : 0;
  detail[kDetailContainsDuty] = wanted.containsDuty ? 1 : 0;
  detail[kDetailExcludeCredit] = wanted.excludeCredit ? 1 : 0;
  detail[kDetailCarsDuty] = wanted.carsDuty ? 1 : 0;
  emp.dayCode[d] = wanted.code;
  emp.dayCompanyCode[d] = wanted.companyCode;
}

}  // namespace qm::test

#include "support/schedule_builder.h"

#include <stdexcept>

namespace qm::test {

ScheduleBuilder::ScheduleBuilder(int8_t crewType, Date first, Date last)
    : doc_(std::make_unique<Schedule>()) {
  if (!BuildMonthCalendar(*doc_, first, last)) throw std::invalid_argument("month dates");
  ExtendCalendar(*doc_);
  doc_->crewType = crewType;
  doc_->docState = kDocLoaded;
}

int ScheduleBuilder::AddPairing(const PairingSpec& spec) {
  if (doc_->lastPairIndex + 1 >= Schedule::kMaxPairings) throw std::length_error("pairings");
  int p = ++doc_->lastPairIndex;
  doc_->lastBasePairIndex = p;
  TPair& q = doc_->pairings[p];
  q.Clear();
  q.number = spec.number;
  q.onTime = spec.onTime;
  q.tafb = spec.tafb;
  q.offTime = (spec.onTime + spec.tafb) % kMinutesPerDay;
  q.length = static_cast<uint8_t>(spec.length);
  q.adjLength = q.length;
  q.credit = spec.credit;
  int n = spec.length > 0 ? spec.length : 1;
  for (int k = 0; k < n && k < TPair::kDays; ++k) {
    q.dayCredit[k] = spec.credit / n + (k == 0 ? spec.credit % n : 0);
    q.hardTime[k] = spec.hardPerDay;
    q.dutyTime[k] = spec.dutyPerDay;
    q.startTime[k] = k == 0 ? spec.onTime % kMinutesPerDay : 480;
  }
  for (int d : spec.days) q.daysOfOp.at(static_cast<std::size_t>(d)) = kPairOpen;
  q.prefix = spec.prefix;
  q.position = spec.position;
  q.listingText = spec.listing;
  q.restAfter = spec.restAfter;
  q.fatUnits = spec.fatUnits;
  q.spillsOvernight = spec.spillsOvernight;
  q.valid = 1;
  return p;
}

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
  for (int d = 0; d < TPair::kDays; ++d) copy.daysOfOp[d] = from.daysOfOp[d] != 0 ? kPairOpen : 0;
  return c;
}

int ScheduleBuilder::AddEmployee(const std::string& name, int32_t empNumber) {
  if (doc_->employeeCount >= Schedule::kMaxEmployees) throw std::length_error("employees");
  int e = doc_->employeeCount++;
  TPilot& emp = doc_->employees[e];
  emp.Clear();
  emp.name = name;
  emp.empNumber = empNumber != 0 ? empNumber : 1000 + e;
  emp.belowLine = 0;
  emp.warnings.clear();
  return e;
}

void ScheduleBuilder::Hold(int e, int p, int d) {
  doc_->employees[e].dayAssign.at(static_cast<std::size_t>(d)) = p;
  int32_t& s = doc_->pairings[p].daysOfOp.at(static_cast<std::size_t>(d));
  s = s < 0 ? -kPairHeld : kPairHeld;
}

void ScheduleBuilder::Code(int e, int d, const CodeSpec& spec) {
  TPilot& emp = doc_->employees[e];
  emp.dayAssign.at(static_cast<std::size_t>(d)) = kDayCode;
  auto& detail = emp.dayDetail[d];
  detail = {};
  detail[kDetailStart] = spec.start;
  detail[kDetailDuration] = spec.duration;
  detail[kDetailCredit] = spec.credit;
  detail[kDetailHardTime] = spec.hardTime;
  detail[kDetailReserve] = spec.reserve ? 1 : 0;
  detail[kDetailContainsDuty] = spec.containsDuty ? 1 : 0;
  detail[kDetailExcludeCredit] = spec.excludeCredit ? 1 : 0;
  detail[kDetailCarsDuty] = spec.carsDuty ? 1 : 0;
  emp.dayCode[d] = spec.code;
  emp.dayCompanyCode[d] = spec.companyCode;
}

}  // namespace qm::test

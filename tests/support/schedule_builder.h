// Small hand-built schedules for tests: a month, a few pairings and employees in a few lines.
//
//   ScheduleBuilder b;                                   // captains, 1..30 April 2026
//   int p = b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {3, 4}});
//   int e = b.AddEmployee("ALPHA");
//   b.Hold(e, p, 3);                                     // held without going through the engine
//   Schedule& doc = b.doc();
//
// Pairings get their per-day tables filled evenly (credit, hard time, duty time, duty start) so that the
// totals and checks have something real to read; every field can be changed afterwards on doc().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/schedule.h"

// The specs below (and the engine's ToolboxSelection) are written with designated initializers naming only
// the fields a test cares about; GCC's -Wextra would flag every field left at its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace qm::test {

struct PairingSpec {
  int32_t number = 1001;
  int32_t onTime = 480;  // 08:00
  int32_t tafb = 600;    // report to release
  int length = 1;        // calendar days
  int32_t credit = 300;  // split evenly over the days, the remainder on the first day
  int32_t hardPerDay = 240;
  int32_t dutyPerDay = 600;
  std::vector<int> days;  // days of operation (day indexes), open
  std::string prefix = "V8";
  std::string position = "CA";
  std::string listing;
  int32_t restAfter = 660;
  int32_t fatUnits = 0;
  uint8_t spillsOvernight = 0;
};

struct CodeSpec {
  std::string code = "VAC";
  std::string companyCode = "VC";
  int32_t start = 720;
  int32_t duration = 240;
  int32_t credit = 0;
  int32_t hardTime = 0;
  bool reserve = false;
  bool containsDuty = false;
  bool excludeCredit = false;
  bool carsDuty = false;
};

class ScheduleBuilder {
 public:
  // A month of the given crew type from `first` to `last` (at most 31 days), calendar extended.
  explicit ScheduleBuilder(int8_t crewType = kCaptains, Date first = Date::Make(1, 4, 2026),
                           Date last = Date::Make(30, 4, 2026));

  Schedule& doc() { return *doc_; }

  // Adds a pairing (lastBasePairIndex follows it); returns its index.
  int AddPairing(const PairingSpec& wanted);
  // Adds a copy of pairing p (another crew position of the same pairing), open on the same days.
  int AddCopy(int p, std::string position);
  // Adds an employee at the end of the roster; empNumber 0 gives 1000 + row. Returns the row.
  int AddEmployee(const std::string& name, int32_t empNumber = 0);
  // Holds the occurrence of p on day d for employee e, without the engine.
  void Hold(int e, int p, int d);
  // Puts a code on day d of employee e, without the engine.
  void Code(int e, int d, const CodeSpec& wanted);

 private:
  std::unique_ptr<Schedule> doc_;
};

}  // namespace qm::test

// Helpers shared by the import tests: a schedule of a given month and crew group, fixture paths, and
// fixed-column records built field by field.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "model/schedule.h"
#include "model/time_values.h"

namespace qm::test {

inline std::string ImportData(const std::string& name) {
  return std::string(QM_TEST_DATA) + "/imports/" + name;
}

// A schedule of the days first..last for a crew group.
inline std::unique_ptr<Schedule> MakeSchedule(const std::string& groupCode, int crewType, Date first,
                                              Date last) {
  auto doc = std::make_unique<Schedule>();
  doc->groupCode = groupCode;
  doc->crewType = static_cast<int8_t>(crewType);
  BuildMonthCalendar(*doc, first, last);
  return doc;
}

// April 2026 (30 days) for the captains of YYZ on the DH8, pairings named Z.
inline std::unique_ptr<Schedule> AprilCaptains(int crewType = kCaptains) {
  static const char* kGroups[3] = {"YYZDH8CAZ", "YYZDH8FOZ", "YYZDH8FAZ"};
  return MakeSchedule(kGroups[crewType], crewType, Date::Make(1, 4, 2026), Date::Make(30, 4, 2026));
}

// A record of `length` blanks with the given texts written from the given columns (counted from 0).
inline std::string Record(std::size_t length,
                          std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string line(length, ' ');
  for (const auto& [column, text] : fields) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
  }
  return line;
}

// A number written in `width` digits with leading zeros.
inline std::string Num(long value, int width) {
  std::string digits = std::to_string(value);
  return digits.size() >= static_cast<std::size_t>(width) ? digits
                                                          : std::string(width - digits.size(), '0') + digits;
}

}  // namespace qm::test

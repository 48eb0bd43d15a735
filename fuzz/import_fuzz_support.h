// Shared pieces of the import fuzz targets: the input written to a temporary file, one schedule document
// kept across inputs, and the consistency check every import must leave true.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/schedule.h"
#include "model/time_values.h"

namespace qm::fuzz {

// Writes the bytes to this process's temporary file and returns its path.
inline std::string WriteInput(const char* name, const uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/qm_fuzz_" + std::to_string(getpid()) + "_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

// The document every input is imported into: April 2026 for the crew group of `crewType`.
inline Schedule& Document(int crewType) {
  static std::unique_ptr<Schedule> doc = std::make_unique<Schedule>();
  static const char* kGroups[3] = {"YYZDH8CAZ", "YULCRJFOM", "YYZDH8FAZ"};
  doc->groupCode = kGroups[crewType];
  doc->crewType = static_cast<int8_t>(crewType);
  BuildMonthCalendar(*doc, Date::Make(1, 4, 2026), Date::Make(30, 4, 2026));
  doc->absenceCount = 0;
  return *doc;
}

// A few employees, the first holding pairing 0 on day index 2.
inline void SmallRoster(Schedule& doc) {
  doc.ZeroData(false, true);
  doc.lastPairIndex = 0;
  doc.pairings[0].daysOfOp[2] = 2;
  doc.employeeCount = 3;
  const int32_t numbers[3] = {1, 2, 99999};
  for (int i = 0; i < 3; ++i) {
    doc.employees[i].Clear();
    doc.employees[i].empNumber = numbers[i];
    doc.employees[i].name = "A NAME";
  }
  doc.employees[0].dayAssign[2] = 0;
}

// Stops the fuzzer when the document breaks a consistency rule.
inline void CheckDocument(const Schedule& doc) {
  const auto broken = CheckInvariants(doc);
  if (!broken.empty()) {
    std::fprintf(stderr, "inconsistent document: %s\n", broken.front().c_str());
    std::abort();
  }
}

}  // namespace qm::fuzz

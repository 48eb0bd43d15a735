// Shared pieces of the import fuzz targets: the input written to a temporary file, one schedule document
// kept across inputs, and the consistency check every import must leave true.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/schedule.h"
#include "model/time_values.h"

namespace qm::fuzz {

// Hands the bytes to a loader that takes a path: they go into an anonymous file in memory (one per name,
// kept for the process) and its /proc/self/fd path is returned, so no input touches the disk.
inline std::string WriteInput(const char* name, const uint8_t* data, std::size_t size) {
  static std::map<std::string, int> files;
  int& fd = files[name];
  if (fd == 0) {
    fd = static_cast<int>(::syscall(SYS_memfd_create, name, 0u));
    if (fd < 0) std::abort();
  }
  if (::ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  return "/proc/self/fd/" + std::to_string(fd);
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
//
// Only the records an earlier input can have used are reset (resetting all 1000 employees and 3001
// pairings for every input would make the targets too slow to explore): those up to the counts the
// previous input left, and the slot just past them that an import fills before it counts it.
inline void SmallRoster(Schedule& doc) {
  const int employees = std::clamp(doc.employeeCount + 1, 3, Schedule::kMaxEmployees);
  for (int e = 0; e < employees; ++e) doc.employees[e].Clear();
  const int pairings = std::clamp(doc.lastPairIndex + 2, 4, Schedule::kPairingSlots);
  for (int p = 0; p < pairings; ++p) doc.pairings[p].Clear();
  doc.lastBasePairIndex = -1;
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

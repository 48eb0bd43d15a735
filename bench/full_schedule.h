// A schedule at full capacity for the benchmarks, the worst case a user meets: 1000 captains, each with a
// full block (pairings on about 20 days, two coded days, day-off requests and last month's history), and
// 3000 pairings of which most occurrences are held; credits, checks and the line computed. The last row is
// kept empty, for benchmarks that assign to it.
#pragma once

#include <memory>

#include "model/schedule.h"

namespace qm::bench {

constexpr int kEmployees = 1000;
constexpr int kPairings = 3000;
constexpr int kFreeRow = kEmployees - 1;

std::unique_ptr<Schedule> FullSchedule();

// One schedule made on first use and shared by a program's benchmarks.
Schedule& SharedFullSchedule();

}  // namespace qm::bench

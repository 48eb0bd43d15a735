// The predicted sleepiness of one block as the block keeps it: every duty of its duty timeline with the
// Karolinska Sleepiness Scale (KSS) figures the alertness model gives it, and the sleep inferred from the
// duties. Times are minutes on the duty timeline (position t x 1440 + minutes after that day's midnight in
// the base's local time; position 31 is day index 0). Computed by rules/sleepiness.h, never stored in a
// file.
#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// One piece of inferred sleep, [start, end).
struct SleepPiece {
  int32_t start = 0;
  int32_t end = 0;
  bool operator==(const SleepPiece&) const = default;
};

// One duty and its predicted sleepiness.
struct DutySleepiness {
  int32_t report = 0;
  int32_t release = 0;
  double kssReport = 0;
  double kssMax = 0;  // the largest of report, every 5 minutes after it, and release
  int32_t maxAt = 0;  // when kssMax is first reached
  double kssRelease = 0;
  bool operator==(const DutySleepiness&) const = default;
};

struct BlockSleepiness {
  std::vector<DutySleepiness> duties;  // in report order
  std::vector<SleepPiece> sleeps;      // in time order, none overlapping or meeting
  bool operator==(const BlockSleepiness&) const = default;
};

}  // namespace qm

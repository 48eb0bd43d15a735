// The sleepiness prediction's preferences: the limit a duty's sleepiness is measured against and the colour
// that marks the duties at or above it.
#pragma once

#include "files/preferences.h"
#include "files/profile_file.h"

namespace qm::app {

// The preferences of the prediction, section "QM": "SleepinessLimit" (decimal text, 1..9, default 7.0) and
// "SleepinessColor" ("%03d,%03d,%03d", default 230,120,0).
struct SleepinessSettings {
  double limit = 7.0;
  Rgb mark{230, 120, 0};
};
SleepinessSettings ReadSleepinessSettings(const ProfileFile& prefs);
void WriteSleepinessSettings(ProfileFile& prefs, const SleepinessSettings& settings);

}  // namespace qm::app

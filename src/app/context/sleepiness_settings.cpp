/*
 * Reads and writes the two sleepiness preferences as text in section "QM". Any value that is
 * missing or does not parse keeps the struct's default.
 */
#include "app/context/sleepiness_settings.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qm::app {

namespace {
constexpr std::string_view kLimitKey = "SleepinessLimit";
constexpr std::string_view kColorKey = "SleepinessColor";
}  // namespace

SleepinessSettings ReadSleepinessSettings(const ProfileFile& prefs) {
  SleepinessSettings s;
  const std::string limit = prefs.ReadString(pref::kQM, kLimitKey, "", 20);
  if (!limit.empty()) {
    char* end = nullptr;
    const double v = std::strtod(limit.c_str(), &end);
    // A limit that does not parse, or lies outside 1..9, keeps the default 7.0; for example, "9.5"
    // keeps 7.0.
    if (end != limit.c_str() && v >= 1.0 && v <= 9.0) s.limit = v;
  }
  const std::string color = prefs.ReadString(pref::kQM, kColorKey, "", 20);
  int r = 0, g = 0, b = 0;
  // Each component is masked to its low eight bits, so 256 reads as 0. Fewer than three numbers
  // keep the default colour.
  if (std::sscanf(color.c_str(), "%d,%d,%d", &r, &g, &b) == 3)
    s.mark = Rgb{static_cast<uint8_t>(r & 255), static_cast<uint8_t>(g & 255), static_cast<uint8_t>(b & 255)};
  return s;
}

void WriteSleepinessSettings(ProfileFile& prefs, const SleepinessSettings& settings) {
  char buf[40];
  // Written with one decimal, so a limit of 6.84 is stored as "6.8".
  std::snprintf(buf, sizeof buf, "%.1f", settings.limit);
  prefs.WriteString(pref::kQM, kLimitKey, buf);
  // Zero-padded, so 230,120,0 is written as "230,120,000", which the reader's %d reads back as 0.
  std::snprintf(buf, sizeof buf, "%03d,%03d,%03d", settings.mark.red, settings.mark.green,
                settings.mark.blue);
  prefs.WriteString(pref::kQM, kColorKey, buf);
}

}  // namespace qm::app

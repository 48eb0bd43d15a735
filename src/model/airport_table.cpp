#include "model/airport_table.h"

namespace qm {

namespace {

constexpr int32_t kDefaultTransit = 30;
constexpr std::size_t kCodeWidth = 3;
constexpr std::size_t kOffsetDistance = 4;  // characters after the airport code
constexpr std::size_t kTransitDistance = 10;
constexpr std::size_t kFlagDistance = 16;
constexpr std::size_t kTimeWidth = 5;
constexpr int32_t kChangeMinute = 120;  // the daylight-saving change happens at 02:00

// Where `code` stands in the table, or npos.
std::size_t Find(std::string_view table, std::string_view code) {
  return code.size() == kCodeWidth ? table.find(code) : std::string_view::npos;
}

// The time of day `distance` characters after the code found at `at`, or -1 when the table ends before
// the field or the field is not a time.
int32_t TimeAt(std::string_view table, std::size_t at, std::size_t distance) {
  const std::size_t field = at + distance;
  if (field > table.size() || table.size() - field < kTimeWidth) return -1;
  return ParseTime(table.substr(field, kTimeWidth), true);
}

// Whether the airport found at `at` observes daylight saving (its flag is not "N"; a table cut short
// before the flag counts as observing).
bool ObservesAt(std::string_view table, std::size_t at) {
  const std::size_t flag = at + kFlagDistance;
  return flag >= table.size() || table[flag] != 'N';
}

}  // namespace

int32_t AirportTransitTime(std::string_view airportTable, std::string_view station) {
  const std::size_t at = Find(airportTable, station);
  if (at == std::string_view::npos) return kDefaultTransit;
  const int32_t t = TimeAt(airportTable, at, kTransitDistance);
  return t < 0 ? kDefaultTransit : t;
}

bool BaseObservesDaylightSaving(std::string_view airportTable, std::string_view groupCode) {
  if (groupCode.size() < kCodeWidth) return true;
  const std::size_t at = Find(airportTable, groupCode.substr(0, kCodeWidth));
  return at == std::string_view::npos || ObservesAt(airportTable, at);
}

bool InDaylightSavingPeriod(const MonthCalendar& cal, Date date, int32_t timeOfDay) {
  if (date > cal.dstSpringDate && date < cal.dstFallDate) return true;
  if (date == cal.dstSpringDate && timeOfDay >= kChangeMinute) return true;
  return date == cal.dstFallDate && timeOfDay < kChangeMinute;
}

std::optional<int32_t> TimeZoneDifference(std::string_view airportTable, std::string_view station,
                                          std::string_view homeBase, const MonthCalendar& cal, Date date,
                                          int32_t timeOfDay) {
  const std::size_t stationAt = Find(airportTable, station);
  const std::size_t baseAt = Find(airportTable, homeBase);
  if (stationAt == std::string_view::npos || baseAt == std::string_view::npos) return std::nullopt;
  const int32_t stationOffset = TimeAt(airportTable, stationAt, kOffsetDistance);
  const int32_t baseOffset = TimeAt(airportTable, baseAt, kOffsetDistance);
  if (stationOffset < 0 || baseOffset < 0) return std::nullopt;
  int32_t diff = stationOffset - baseOffset;
  if (InDaylightSavingPeriod(cal, date, timeOfDay)) {
    const bool stationObserves = ObservesAt(airportTable, stationAt);
    const bool baseObserves = ObservesAt(airportTable, baseAt);
    // Offsets count hours behind UTC (Toronto 05:00); an airport that observes daylight saving is an hour
    // less behind in that period, so the difference grows when only the base observes it and shrinks when
    // only the station does.
    if (!stationObserves && baseObserves) diff += 60;
    if (stationObserves && !baseObserves) diff -= 60;
  }
  return diff;
}

}  // namespace qm

// The schedule's airport table and its lookups: transit time of a station, whether the home base observes
// daylight saving, and the time-zone difference of a station against a home base.
//
// The table is a text of the schedule document that the toolbox definition file writes: for every airport
// its code (3 characters), time-zone offset (5, "05:00"), transit time (5, "00:30") and daylight-saving
// flag (1, "N" = not observed), each followed by a comma. A lookup finds a code anywhere in the text and
// reads the fields at fixed distances from it: the offset 4 characters after it, the transit time 10 and
// the flag 16; the widths are therefore binding.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/time_values.h"

namespace qm {

// Transit time of `station` in minutes: 30 when the station is not exactly three characters, is not in
// the table, or its transit field does not hold a time of day (hours 0..23).
int32_t AirportTransitTime(std::string_view airportTable, std::string_view station);

// Whether the home base (the first three characters of groupCode) observes daylight saving: it does
// unless its flag in the table is "N". A base missing from the table, or a group code shorter than three
// characters, observes it.
bool BaseObservesDaylightSaving(std::string_view airportTable, std::string_view groupCode);

// Whether `date` at `timeOfDay` lies in the daylight-saving period: after the spring change date and
// before the fall change date, or on the spring date from 02:00, or on the fall date before 02:00.
bool InDaylightSavingPeriod(const MonthCalendar& cal, Date date, int32_t timeOfDay);

// Time-zone difference in minutes of `station` against `homeBase` (station offset - base offset) at the
// moment `date`/`timeOfDay`; added to a station's local time it gives the home base's time. In the
// daylight-saving period it is corrected by 60 minutes when exactly one of the two observes it (+60 when
// the station does not and the base does, -60 in the opposite case).
// Nothing when either code is not three characters, either is not in the table, or an offset field does
// not hold a time (hours 0..23).
std::optional<int32_t> TimeZoneDifference(std::string_view airportTable, std::string_view station,
                                          std::string_view homeBase, const MonthCalendar& cal, Date date,
                                          int32_t timeOfDay);

}  // namespace qm

// The contract limits the assignment engine and the block checks apply, one name per limit. Times are in
// minutes; clock times are minutes after the day's midnight (1440 and on reach into the next day).
#pragma once

#include <cstdint>

#include "model/pairing.h"
#include "model/time_values.h"

namespace qm {

// --- Rest between duties ---
constexpr int32_t kPilotMinRest = 11 * 60;     // pilots: rest after a duty
constexpr int32_t kCabinMinRest = 10 * 60;     // cabin crew: the engine refuses a rest below this
constexpr int32_t kCabinRest = 12 * 60;        // cabin crew: the rest the checks and who-is-legal require
constexpr int32_t kRestNoteBelow = 12 * 60;    // a rest below this is noted on the assignment, every crew
constexpr int32_t kRestWarnMargin = 60;        // a report within this of the rest's end is warned
constexpr int32_t kReserveRest = 8 * 60 + 59;  // rest after a pilot's reserve duty
constexpr int32_t kReserveEarlyReport = 121;   // a reserve may report this much before its rest has run out
constexpr int32_t kDayOffRestExtra = 2 * 60;   // a no-duty day off counts from the rest's end plus this
constexpr int32_t kCabinChainStart = 18 * 60;  // cabin: an overnight pairing reporting after 18:00 ...
constexpr int32_t kCabinChainTafb = 8 * 60;    // ... and away longer than this starts a chain ...
constexpr int32_t kCabinChainRelief = 2 * 60;  // ... whose next overnight pairing's rest is this shorter

// The record's default rest after a pairing is the pilots' rest.
static_assert(kPairDefaultRestAfter == kPilotMinRest);

// --- Flight and duty time ---
constexpr int32_t kFatigueUnitLimit = 100 * 60;  // "100 Plus Fatigue Units"
constexpr int32_t kHard28Limit = 112 * 60;       // hard time in any 28 days
constexpr int32_t kHard90Limit = 300 * 60;       // hard time in any 90 days
constexpr int32_t kDuty28Limit = 192 * 60;       // duty time in any 28 days
constexpr int32_t kLongDuty = 12 * 60;           // a duty this long or longer is a 12-hour duty
constexpr int kLongDutyRunLimit = 3;             // more 12-hour duties than this in a row are illegal
constexpr int32_t kDuty60in7Limit = 60 * 60;     // the 60/7 form: duty in any 7 days
constexpr int32_t kWeekMinutes = 7 * kMinutesPerDay;
constexpr int32_t kReducedBlockMaxCredit = 70 * 60;    // a reduced block's maximum credit, at most
constexpr int32_t kNewPeriodGap = kMinutesPerDay - 1;  // a gap longer than this starts a new duty period

// --- Days on and off ---
constexpr int kPilotDaysOnWarn = 7;         // this many days on in a row is warned
constexpr int kReserveDaysOnLimit = 7;      // more reserve days in a row than this are illegal
constexpr int kCabinDaysOnLimit = 6;        // cabin crew: more days on in a row than this are warned
constexpr int kCabinStrictDaysOnLimit = 5;  // the same for reserve or LOA bids and blocks below the line
constexpr int kSdfdIn28Minimum = 4;         // the 60/7 form: single days free in any 28 days

// --- Times of day ---
constexpr int32_t kNextDayEarly = kMinutesPerDay + 2 * 60;  // a duty ending after 26:00 works the next day
constexpr int32_t kEarlyDutyStart = 2 * 60;                 // early duty: starts 02:00 ..
constexpr int32_t kEarlyDutyLastStart = 6 * 60 + 59;        // .. 06:59
constexpr int32_t kLateDutyLastEnd = kMinutesPerDay + 2 * 60 - 1;  // late duty: ends 24:00 .. 25:59
constexpr int32_t kNightDutyStart = 13 * 60;                       // night duty: starts 13:00 or later and
                                              // ends 26:00 or later, or starts before 02:00
constexpr int32_t kWoclStart = 2 * 60;          // window of circadian low: 02:00 ..
constexpr int32_t kWoclEnd = 5 * 60 + 59;       // .. 05:59
constexpr int64_t kRestAfterWoclRun = 56 * 60;  // rest after a run of WOCL intrusions
constexpr int kWoclRunLimit = 3;      // a run of more intrusions than this needs the rest or key in hand
constexpr int kWoclRunHardLimit = 5;  // a run of more intrusions than this is always marked
constexpr int32_t kSeventyFormEarliestStart = 7 * 60;  // the 70/7 form: no duty before 07:00
constexpr int32_t kLnrReportFrom = 7 * 60 + 30;        // local night rest: report at 07:30 ..
constexpr int32_t kLnrReportCap = 9 * 60 + 30;         // .. counted at most as 09:30 ..
constexpr int32_t kLnrRest = 9 * 60;                   // .. after at least this rest
constexpr int32_t kDayStartGrace = 30;  // a duty ending this soon after midnight leaves the day free

}  // namespace qm

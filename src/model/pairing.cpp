/*
 * Validates a pairing record and fills the fields derived from it. Clear resets the record from
 * one default-constructed record but keeps creditClass and created. Validate checks the daily
 * credits and ranges, sets adjLength and spillsOvernight, then reads the duty records of
 * detailText to fill startTimeAtBase and onDutyBreak. CreditPerDay and ComputeCreditClass read
 * adjLength and spillsOvernight, so they give current results only after Validate has run.
 */
#include "model/pairing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

// Columns of a duty record line (a detail line that starts with "3").
constexpr std::size_t kDutyMinutesColumn = 47;  // 4 characters
constexpr std::size_t kDutyMinutesWidth = 4;
constexpr std::size_t kBreakColumn = 51;  // 5 characters
constexpr std::size_t kBreakWidth = 5;
constexpr std::size_t kStationColumn = 56;  // 3 characters
// The overnight flag of the pairing's first line.
constexpr std::size_t kOvernightFlagColumn = 112;
constexpr std::size_t kOvernightFlagMinText = 114;

// The text goes through a 96-byte buffer, and snprintf cuts off anything longer.
void Append(std::string& msg, const char* format, int value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, value);
  msg += buf;
}

}  // namespace

void TPair::Clear() {
  // The assignment below overwrites every field, so these two are saved first and put back after
  // it.
  const uint8_t keepClass = creditClass;
  const Date keepCreated = created;
  // Copied from one reset record, as TPilot::Clear does.
  static const TPair kReset;
  *this = kReset;
  creditClass = keepClass;
  created = keepCreated;
}

uint8_t TPair::AdjustedLength() const {
  // A multi-day pairing released before 02:00 loses its last grid day. For example, length 3 with
  // offTime 90 gives 2. An offTime of 0 also counts here, because Validate calls this before it
  // turns 0 into 1440.
  if (offTime < 120 && length > 1) return static_cast<uint8_t>(length - 1);
  return length;
}

bool TPair::SpillsOvernightByRule() const {
  if (spillsOvernight) return true;
  // The flag sits at column 112 of the first line, so the text needs at least 114 characters
  // before the flag is read.
  if (detailText.size() >= kOvernightFlagMinText) return detailText[kOvernightFlagColumn] == 'Y';
  // For example, onTime 1200, offTime 300 and tafb 600 spill overnight.
  return tafb < 900 && offTime < onTime && offTime >= 120;
}

void TPair::Validate(int32_t dayCount, std::string_view airportTable) {
  validationMsg.clear();
  valid = 1;
  startTimeAtBase.fill(-1);

  adjLength = AdjustedLength();
  if (SpillsOvernightByRule()) spillsOvernight = 1;

  // Only the duty days the arrays hold are looked at; a length above 31 is reported below.
  const int days = std::min<int>(length, kDays);
  // The sum is 64-bit, so 31 large daily credits cannot overflow before the comparison.
  int64_t creditSum = 0;
  for (int k = 0; k < days; ++k) creditSum += dayCredit[k];
  if (creditSum != credit) {
    validationMsg += "Credit for each Day does not add up to Total Credit\n";
    valid = 0;
  }

  // This runs after the overnight and length checks, so both of those see the offTime of 0 as it
  // stands.
  if (offTime == 0) offTime = kMinutesPerDay;

  if (onTime < 0 || onTime > kMinutesPerDay) {
    validationMsg += "Duty Start Time < 00:01 or > 24:00. ";
    valid = 0;
  }
  if (length < 1 || length > 31) {
    validationMsg += "Pairing Length < 1 day or > 31 days. ";
    valid = 0;
  }

  bool operates = false;
  // Only the month's days count, capped at the 31 entries of daysOfOp.
  for (int d = 0; d < std::min<int32_t>(dayCount, kDays); ++d) {
    if (daysOfOp[d] != 0) operates = true;
  }
  if (!operates) {
    validationMsg += "Never Operates ";
    valid = 0;
  }

  for (int k = 0; k < days; ++k) {
    if (dayCredit[k] < 0) {
      Append(validationMsg, "Daily Credit < 00:00 on Day %d. ", k + 1);
      valid = 0;
    }
    if (hardTime[k] < 0) {
      Append(validationMsg, "Daily HardTime < 00:00 on Day %d. ", k + 1);
      valid = 0;
    }
    if (startTime[k] < 0 || startTime[k] > 1439) {
      Append(validationMsg, "Daily Start Time < 00:00 or > 23:59 on Day %d. ", k + 1);
      valid = 0;
    }
    if (dutyTime[k] < 0) {
      Append(validationMsg, "Daily Duty Time < 00:00 on Day %d. ", k + 1);
      valid = 0;
    }
  }

  usaSegments = (listingText.find("USA SEGMENTS") != std::string::npos ||
                 listingText.find(kUsaScanMarker) != std::string::npos)
                    ? 1
                    : 0;

  // Start times at base and split-duty breaks from the duty records of the detail text.
  startTimeAtBase[0] = onTime;
  // elapsed adds each duty record's duty and break minutes. For example, onTime 480 with duty 600
  // and break 720 gives elapsed 1320 and moment 1800, so startTimeAtBase[1] = 360.
  int64_t elapsed = 0;
  const std::string_view text = detailText;
  // Only lines that follow a line feed and begin with "3" are read.
  for (std::size_t at = text.find("\n3"); at != std::string_view::npos; at = text.find("\n3", at + 1)) {
    const std::size_t begin = at + 1;
    // A last line with no line feed runs to the end of the text.
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    const int32_t duty = GetInt(line, kDutyMinutesColumn, kDutyMinutesWidth);
    const int32_t brk = GetInt(line, kBreakColumn, kBreakWidth);
    if (duty != 0) {
      elapsed += static_cast<int64_t>(duty) + brk;
      // Once elapsed reaches tafb, the time is the release, not a new duty start.
      if (elapsed >= tafb) break;
      const int64_t moment = onTime + elapsed;
      const int64_t day = moment / kMinutesPerDay;
      // The day is capped at 30, which keeps the index inside the 31 entries.
      if (day > 30 || moment < 0) break;
      startTimeAtBase[static_cast<std::size_t>(day)] = static_cast<int32_t>(moment % kMinutesPerDay);
    } else {
      // A record with zero duty minutes is a split-duty break at the station in columns 56..58.
      const std::string_view station =
          line.size() > kStationColumn ? line.substr(kStationColumn, 3) : std::string_view();
      const int32_t transit = AirportTransitTime(airportTable, station);
      const int64_t moment = onTime + elapsed;
      const int64_t day = moment / kMinutesPerDay;
      if (moment >= 0 && day <= 30) {
        // The usable break is the break less 60 minutes and a transit each way. For example, a
        // break of 300 with transit 30 gives 180.
        onDutyBreak[static_cast<std::size_t>(day)] = brk - 60 - 2 * transit;
      }
    }
  }
}

int32_t TPair::CreditPerDay() const {
  // A pairing that spills overnight counts its whole credit as the credit per day.
  if (spillsOvernight == 1) return credit;
  return adjLength == 0 ? 0 : credit / adjLength;
}

void TPair::ComputeCreditClass() {
  const int32_t c = CreditPerDay();
  // The thresholds are 300, 360 and 420 minutes.
  if (c < 300) {
    creditClass = 0;
  } else if (c < 360) {
    creditClass = 1;
  } else if (c >= 420) {
    creditClass = 3;
  } else {
    creditClass = 2;
  }
}

std::string TPair::Name() const {
  char buf[32];
  // For example, prefix "B7" and number 42 give "B0042".
  std::snprintf(buf, sizeof buf, "%c%04d", prefix.empty() ? ' ' : prefix[0], number);
  return buf;
}

}  // namespace qm

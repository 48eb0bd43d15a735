// TPair: one crew position on one pairing of the month (a trip of one or more duty days that leaves and
// returns to the crew base). The pairing import makes one record per required crew member, so two
// employees holding the same pairing hold two records with the same number. The schedule keeps them in
// one array and everything else refers to a pairing by its index there.
//
// Times and durations are minutes. Duty day k counts from the pairing's first day; day index d counts from
// the schedule month's first day. An occurrence is (pairing index, d) with daysOfOp[d] != 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/airport_table.h"
#include "model/time_values.h"

namespace qm {

// Operating status of one day (daysOfOp); a negative value is the same state carrying the crew-complement
// mark.
enum : int32_t { kPairNotOperating = 0, kPairOpen = 1, kPairHeld = 2 };

// Day property of an occurrence (dayProperty).
enum : int32_t { kDayNormal = 0, kDayLineIndoc = 1, kDayLineCheck = 2, kDayRecurrentLck = 3 };

constexpr int kPairDays = 31;  // per-day and per-duty-day arrays of a pairing
constexpr int32_t kPairDefaultRestAfter = 660;

struct TPair {
  static constexpr int kDays = kPairDays;
  static constexpr int32_t kDefaultRestAfter = kPairDefaultRestAfter;
  static constexpr int32_t kMarkedRestAfter = 780;  // rest after pairings marked by the import

  // The stored and computed fields, in declaration order, with their reset values.
  int32_t onTime = 0;                               // duty start of the first day, 0..1440
  int32_t offTime = 0;                              // release of the last day; 0 is read as 1440 by Validate
  int32_t credit = 0;                               // total credit
  uint8_t length = 0;                               // calendar days, 1..31
  uint8_t adjLength = 0;                            // days the pairing occupies on the grid; set by Validate
  int32_t tafb = 0;                                 // time away from base
  int32_t number = 0;                               // 1..9999
  std::string position;                             // "CA", "FO", "PU" or "FA"
  std::array<int32_t, kPairDays> daysOfOp{};        // per day index: 0 / 1 open / 2 held (negative: marked)
  std::array<int32_t, kPairDays> excludedCredit{};  // per day index: credit kept out of the holder's block
  std::array<int32_t, kPairDays> dayProperty{};     // per day index: kDayNormal .. kDayRecurrentLck
  std::array<int32_t, kPairDays> startTime{};       // per duty day: duty start, 0..1439
  std::array<int32_t, kPairDays>
      startTimeAtBase{};  // per calendar day: start of the duty beginning then; -1 none
  std::array<int32_t, kPairDays> onDutyBreak{};  // per calendar day: usable break inside a split duty
  std::array<int32_t, kPairDays> dutyTime{};     // per duty day
  std::array<int32_t, kPairDays> hardTime{};     // per duty day: flying time
  std::array<int32_t, kPairDays> dayCredit{};    // per duty day; the sum over length equals credit
  int32_t fatUnits = 0;
  int32_t restAfter = kPairDefaultRestAfter;
  uint8_t spillsOvernight = 0;
  uint8_t usaSegments = 0;
  uint8_t filterMark = 0;   // 0 not selected, 1 by number, 2 by text filter
  uint8_t valid = 0;        // result of the last validation: 1 valid
  uint8_t creditClass = 0;  // 0..3
  std::string validationMsg;
  std::string listingText;
  std::string detailText;  // raw file lines, each ended by a line feed
  std::string layovers;    // overnight stations, three letters each
  std::string prefix;      // base letter and equipment digit
  Date created;            // the date the record was constructed

  // Reset as by Clear, created = today.
  TPair() : created(Date::Today()) {}

  // onTime, offTime, credit, length, adjLength, tafb, number, fatUnits, the nine per-day arrays and the
  // flags spillsOvernight, filterMark, valid, usaSegments = 0; texts empty; restAfter = 660.
  // creditClass and created keep their values.
  void Clear();

  // The validation pass run before blocks are built and after pairing edits: sets validationMsg, valid,
  // adjLength, spillsOvernight (never back to 0), usaSegments, startTimeAtBase and onDutyBreak, and turns
  // an offTime of 0 into 1440. `dayCount` is the schedule month's; `airportTable` is the schedule's table of
  // airports, from which the transit time of split-duty break stations is looked up.
  //
  // usaSegments is set when listingText contains "USA SEGMENTS" or the marker "   USA SEGMENT " that the
  // PRG listing's USA-segment scan appends (kUsaScanMarker), so a pairing marked by the scan keeps its flag.
  void Validate(int32_t dayCount, std::string_view airportTable);

  // The adjusted length the validation pass sets, read from length and offTime alone so that it holds
  // before any validation: length, one less for a pairing of more than one day released before 02:00.
  uint8_t AdjustedLength() const;
  // Whether the validation pass would find the pairing spilling overnight: already marked, marked by the
  // overnight flag of its first detail line, or (without detail lines) released after 02:00 but before its
  // report time with a time away below 15:00. offTime 0 counts as it stands, as in the pass.
  bool SpillsOvernightByRule() const;

  // creditClass from the credit per day: credit when the pairing spills overnight, else credit / adjLength
  // (0 when adjLength is 0); class 0 below 5:00, 1 below 6:00, 3 from 7:00, else 2.
  void ComputeCreditClass();
  // The credit per day used by ComputeCreditClass.
  int32_t CreditPerDay() const;

  // The pairing's name: prefix[0] and the number in four digits ("%c%04d"); a blank prefix letter when
  // prefix is empty.
  std::string Name() const;

  // Whether the pairing can be flown starting on day index d (0 outside 0..30).
  bool Operates(int d) const { return d >= 0 && d < kDays && daysOfOp[d] != 0; }
  // Whether the occurrence starting on d is held (2 or -2).
  bool HeldOn(int d) const { return d >= 0 && d < kDays && (daysOfOp[d] == 2 || daysOfOp[d] == -2); }

  bool operator==(const TPair&) const = default;
};

// The marker text the USA-segment scan of the PRG listing appends to a pairing's listingText.
inline constexpr std::string_view kUsaScanMarker = "   USA SEGMENT ";

}  // namespace qm

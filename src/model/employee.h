// TPilot: one row of the block grid, one employee's month: identity and qualifications, the pairings and
// other assignments day by day, the duty history of the 31 days before the month, credits carried in,
// overrides of the month's blocking rules, and the computed results of the legality checks.
//
// Per-day arrays (62 entries) are indexed by day index d; d = 0..dayCount+30 are used, the part past the
// month's end holding work that runs over it. Per-history-slot arrays (62 entries) are indexed by slot s:
// 0..30 are the 31 days before day 0, 31 + d is day d. A row whose empNumber is -1 is a placeholder that
// holds captain pairing lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/sleepiness_figures.h"
#include "model/time_values.h"

namespace qm {

// dayAssign values other than a pairing index.
enum : int32_t { kDayEmpty = -1, kDayCode = -2 };

// Entries of dayDetail[d].
enum DayDetailItem : int {
  kDetailStart = 0,     // "Time starting Work", time of day
  kDetailDuration = 1,  // "Hours:Mins at Work"
  kDetailCredit = 2,
  kDetailHardTime = 3,
  kDetailReserve = 4,        // 0/1
  kDetailContainsDuty = 5,   // 0/1
  kDetailExcludeCredit = 6,  // 0/1: credit kept out of the block
  kDetailCarsDuty = 7,       // 0/1
};

// Entries of prevDay[s].
enum PrevDayItem : int {
  kPrevPairingStart = 0,  // time of day
  kPrevPairingTafb = 1,
  kPrevDutyStart = 2,
  kPrevTimeOnDuty = 3,
  kPrevCredit = 4,
  kPrevHardTime = 5,
  kPrevWorked = 6,           // 0 no, 1 yes, 2 reserve
  kPrevCarsDuty = 8,         // 0/1
  kPrevDutyStartAtBase = 9,  // time of day
};

// Entries of filterMarks used by the block search.
enum FilterMarkItem : int {
  kMarkName = 93,
  kMarkEmpNumber = 94,
  kMarkBidSummary = 95,
  kMarkPairingOrCode = 96,
  kMarkEmptySearch = 98,
  kMarkPasses = 99,
};

constexpr int kPilotDetails = 10;
constexpr int kPilotDutyRecords = 93;
constexpr int kLast89Days = 89;
constexpr int kPilotFilterMarks = 100;

// Every day empty: the reset value of dayAssign.
constexpr std::array<int32_t, kDaySlots> EmptyDays() {
  std::array<int32_t, kDaySlots> days{};
  days.fill(kDayEmpty);
  return days;
}

// The computed warnings of a block belong to the row they were computed for: a copy of a record starts
// without them and an assignment keeps the destination's own, while every other field is copied.
struct RowWarnings {
  std::string warnings;  // computed warnings, each ended by "+"

  RowWarnings() = default;
  RowWarnings(const RowWarnings&) {}
  RowWarnings& operator=(const RowWarnings&) { return *this; }
  bool operator==(const RowWarnings&) const = default;
};

struct TPilot : RowWarnings {
  static constexpr int kSlots = kDaySlots;  // 62
  static constexpr int kDetails = kPilotDetails;
  static constexpr int kDutyRecords = kPilotDutyRecords;
  static constexpr std::size_t kLast89TextLength = 356;
  static constexpr int kFilterMarks = kPilotFilterMarks;
  static constexpr std::size_t kNotesLimit = 499;

  // The stored and computed fields, with their reset values (warnings: RowWarnings).
  // Identity and texts.
  std::string name;
  std::string bidNote1, bidNote2;                // telephone numbers given with the bid (personal data)
  std::string notes;                             // "Quick Notes for this month", at most 499 characters
  std::string illegalities;                      // computed exception messages, each ended by "+"
  std::string carsResults;                       // computed CARs results, each ended by "+"
  std::array<std::string, kDaySlots> dayCode{};  // per day: toolbox code of the other assignment
  std::array<std::string, kDaySlots>
      dayCompanyCode{};  // per day: the company system's code ("Bornemann Code")
  std::string bidText;   // saved pairing filter: "%04d" numbers, "TEXT", the text filter
  std::string bidSummary;
  std::string quals;            // qualification codes, e.g. containing "RB"
  std::string last89HardText;   // 89 four-digit minute counts, no separators
  int32_t empNumber = 0;        // -1 placeholder row, 0 none
  int32_t reservedD = 0;        // stored, never read; kept by Clear
  int32_t wholeMonthLeave = 0;  // computed

  // Per-day assignment state.
  std::array<int32_t, kDaySlots> dayAssign =
      EmptyDays();                                // pairing index starting on d, kDayCode, or kDayEmpty
  std::array<int8_t, kDaySlots> dayOffRequest{};  // 0 none; 1..9 X1..X9, 10 XA, 11 XP, 12 XM, 13 RGD, 14 RPD,
                                                  // 20..51 "X%d" of value - 19
  std::array<std::array<int32_t, kPilotDetails>, kDaySlots> dayDetail{};  // per day: DayDetailItem
  std::array<std::array<int32_t, kPilotDetails>, kDaySlots> prevDay{};    // per history slot: PrevDayItem
  std::array<std::string, kDaySlots> prevDayCode{};                       // per history slot: activity code
  std::array<std::array<int32_t, 3>, kPilotDutyRecords> dutyRecords{};  // duty-period work table, not stored
  std::array<uint8_t, kDaySlots> dayLocked{};
  std::array<uint8_t, kDaySlots> dayIllegal{};  // computed
  std::array<uint8_t, kDaySlots> dayWarn{};     // computed
  std::array<int32_t, kLast89Days> last89Hard{};
  std::array<uint8_t, kPilotFilterMarks> filterMarks{};  // FilterMarkItem

  // Credits and settings (minutes).
  int32_t draftCredit = 0;  // -1 (or any negative value): not set, an entry the dialog could not read
  int32_t reservedA = 0;
  int32_t extraCredit = 0;
  int32_t timeBank = 0;
  int32_t timeBankCredit = 0;  // computed
  int32_t albCredit = 0;       // computed
  int32_t trainingAtHome = 0;
  uint8_t outsideWindow = 0;

  // The twenty-word block, in stored order (version 1 stores the first ten).
  int32_t creditCarriedIn = 0;
  int32_t legalForCheckin = 0;  // (D - 1) x 1440 + H x 60 + M
  int32_t fatigueUnitsIn = 0;
  int32_t reservedB = 0;
  int32_t blockComplete = 0;
  int32_t minBlockOverride = 0;  // 0 = month default
  int32_t maxBlockOverride = 0;  // 0 = month default
  int32_t minDaysOffOverride = 0;
  int32_t specialQual = 0;  // 0 None, 1 LTC, 2 Check B / No Fams, 3 Checker, 4 LTC and TP
  int32_t ageMedFlags = 0;  // pilots: 1 65+, 2 Med, 3 both; flight attendants: 1 French qualified
  int32_t trn = 0;
  int32_t noTZ = 0;
  int32_t noYCG = 0;
  std::array<int32_t, 7> reservedC{};

  uint8_t bidReserveOrLOA = 0;
  uint8_t belowLine = 0;   // computed; kept by Clear
  int8_t creditHours = 0;  // stored form of the block credit (see BlockCredit)
  int8_t creditMinutes = 0;
  uint8_t clipSelected = 0;
  uint8_t frenchUpToDate = 1;
  uint8_t exported = 1;

  // The whole block credit in minutes (computed, not stored; see BlockCredit).
  int32_t blockCredit = 0;

  // Predicted sleepiness of every duty of the block and the inferred sleep (computed by the checks, not
  // stored).
  BlockSleepiness sleepiness;

  // Empties the texts (name, bidNote1, bidNote2, notes, bidText, bidSummary, last89HardText, illegalities,
  // carsResults, quals) and every per-day and per-slot array (dayAssign = -1), zeroes empNumber,
  // wholeMonthLeave, dutyRecords, last89Hard, filterMarks, the twenty-word block, the credits and the
  // flags outsideWindow, bidReserveOrLOA, clipSelected; frenchUpToDate = exported = 1. reservedD, warnings
  // and belowLine keep their values.
  void Clear();

  // wholeMonthLeave = 1 when every day 0..dayCount-1 holds one of the leave codes "LOA", "PSD", "UTF",
  // "MAT", "MED", "WCB", "LTD", "PWC", "MOD", else 0; returns it.
  int32_t UpdateWholeMonthLeave(int32_t dayCount);
  // True when dayDetail[d][4] (reserve) is set on some day 0..dayCount-1.
  bool HasReserveDay(int32_t dayCount) const;
  // Splits last89HardText into last89Hard (89 four-digit numbers); text shorter than 356 characters
  // leaves last89Hard unchanged.
  void ParseLast89Hard();

  // Whether a draft credit is set: a negative draftCredit (-1 from an unreadable entry) is none.
  bool HasDraftCredit() const { return draftCredit >= 0; }
  // The draft credit as it enters a sum: 0 when not set.
  int32_t DraftCreditMinutes() const { return HasDraftCredit() ? draftCredit : 0; }

  // The block credit of the month in minutes, as computed by the credit computation. It is kept whole in
  // memory; creditHours and creditMinutes hold it in the signed bytes the schedule file stores, whose hour
  // byte cannot hold more than 127 hours, so nothing reads the credit back from those bytes.
  int32_t BlockCredit() const { return blockCredit; }
  // Stores the block credit: blockCredit, and creditHours / creditMinutes as total / 60 and the remainder
  // (the hour byte keeps the low 8 bits of the hours, as the file stores it).
  void SetBlockCredit(int32_t minutes);

  // Every field, warnings included.
  bool operator==(const TPilot&) const = default;
};

// True when `code` is one of the leave codes that make a whole-month leave.
bool IsLeaveCode(std::string_view code);

}  // namespace qm

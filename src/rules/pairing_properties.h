// The pairing detail window's texts and the pairing properties of one day of operation: the pairing type
// (normal, line indoc, line check, recurrent line check) and the credit excluded from the holder's block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The detail window's caption for pairing p: "ON %s OFF %s CREDIT %s LEGAL AT %s Type %s Fat Unit %s Duty
// %s" with onTime, offTime, credit, the time the crew is legal again (offTime + 720 on flight-attendant
// schedules, else offTime + restAfter, less 1440 once when above 1440), position, fatUnits and the duty
// time of duty days 1 to 6, every time "%02d:%02d".
std::string PairDetailCaption(const Schedule& doc, int32_t p);

// The hint the detail window shows under the listing.
inline constexpr std::string_view kPairDetailHint =
    "Right Click to Enter Pairing Parameters for this Day of Operation";

// The properties dialog as it opens for pairing p on day index d.
struct PairPropsSetup {
  std::string caption;           // "Properties for %c%04d on %s %02d" (group letter, number, month, day)
  int32_t type = kDayNormal;     // the day's dayProperty
  bool excludedAllowed = false;  // the hundreds digit of the number is 3 or 4, not a cabin schedule
  int32_t shownExcluded = 0;     // the day's excludedCredit when allowed
  std::string excludedText;      // "%02d:%02d" of shownExcluded when allowed, else empty
};
PairPropsSetup SetUpPairProps(const Schedule& doc, int32_t p, int32_t d);

// The pairing's credit that falls in the month for the occurrence starting on day d: the dayCredit of its
// duty days inside the month when it runs past the month's end, else its credit.
int32_t CreditInMonth(const Schedule& doc, int32_t p, int32_t d);

// OK of the properties dialog. Stores `type` in dayProperty[d] at once (the radio buttons are read Line
// Check, Line Indoc, Recurrent LCK, else Normal; any value outside 0..3 is stored as Normal). When the
// excluded credit may be edited: the first 5 characters of `excludedText` read with ParseTime (no hour
// limit); -1 shows "Invalid Excluded Credits Entry. Please Correct" and returns false (the dialog stays
// open). A value that differs from the one shown: above CreditInMonth shows "Excluded Credits is More Than
// Total Pairing Credits in this Month. Please Correct Entry" and returns false; otherwise asks "Confirm -
// Total Pairing Credit %s.  Excluded %s.  Included %s" (Yes/No): No returns false, Yes stores the value in
// excludedCredit[d], sets modified and recomputes every employee's block credit. Returns true when the
// dialog may close. Every message has the caption "Quillmarshal".
bool ApplyPairProps(Schedule& doc, Ui& ui, int32_t p, int32_t d, const PairPropsSetup& setup, int32_t type,
                    std::string_view excludedText);

// The names of the pairing types, "Normal", "Line Indoc", "Line Check", "Recurrent LCK" (any other value:
// "Recurrent LCK", as the dialog shows it).
std::string_view PairTypeName(int32_t type);

}  // namespace qm

// The pairing editor: the month's pairings shown one at a time and, once unlocked with the pairing-edit
// password, corrected: number, duty start, credit, time away from base, days of operation and the daily
// data of each duty day.
//
// The editor works on texts, as typed into its fields; these functions turn a pairing into those texts,
// check them and store them. In view mode nothing is stored. The validation pass of the pairing record is
// not run here; the caller runs it afterwards (the validation report, or PairingEdited in the rules).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The password dialog.
inline constexpr std::string_view kPairEditPasswordText =
    "Enter Password to Edit Pairings\nOR\nLeave Password Empty to View Pairings";
inline constexpr std::string_view kWrongPairEditPasswordText =
    "Incorrect Password, Leave Password Field Blank or Enter Correct Password";
inline constexpr std::size_t kPairEditPasswordLimit = 6;
// Shown (caption "Pairing Editor Error") when the schedule has no pairing.
inline constexpr std::string_view kNoPairingsText =
    "You must have a minimum of 1 Pairing! Set up Month first";
// Window titles of the editor.
inline constexpr std::string_view kEditPairingsTitle = "Edit Pairings - Caution No Cancel";
inline constexpr std::string_view kViewPairingsTitle = "View Pairings Only - Changes Discarded";
inline constexpr std::string_view kDailyDataInvalidText = "Daily Data Invalid. Please Correct the Data";

// What the password dialog's entry unlocks: an empty entry views, the password (all lower or all upper
// case, nothing else) edits, anything else is refused.
enum class PairEditAccess { View, Edit, Wrong };
PairEditAccess CheckPairEditPassword(std::string_view entry);

// The texts of the editor's fields for one pairing.
struct PairEditTexts {
  std::string number;                      // edit 299
  std::string on;                          // 292
  std::string off;                         // 293, read only
  std::string credit;                      // 294
  std::string tafb;                        // 350
  std::string length;                      // 295, read only
  std::array<bool, kMaxMonthDays> days{};  // the day boxes, per day index
};

// The four daily values of one duty day: Start Time, Time On Duty, Hard Time, Credit Hours.
using DailyTexts = std::array<std::string, 4>;

// The texts ShowPairing puts in the fields: number "%04d" ("0" for 0); when credit < 1 every other text
// empty and no day checked; else On, Off, Credit "%02d:%02d", TAFB "%03d:%02d", Len "%d" and the days the
// pairing operates (daysOfOp != 0).
PairEditTexts PairingTexts(const Schedule& doc, int32_t p);
// The daily texts of duty day k (FormatTime(value, false, true)); empty texts when the pairing's credit is
// below 1 or k is outside the duty days.
DailyTexts DailyTextsOf(const TPair& pair, int k);
// The number of duty days the day scroll bar offers: length, or 6 when length is below 1.
int DutyDayCount(const TPair& pair);

// Stores the daily texts into duty day k of pairing `pair` (ParseTime with the 23-hour limit). The data are
// invalid, and nothing is stored, when Start Time is outside 0..1439, Time On Duty outside 0..1080, Hard
// Time or Credit Hours negative, or k is not a duty day. In view mode nothing is stored and the step counts
// as valid. Returns whether the data were valid.
bool StoreDailyData(TPair& pair, int k, const DailyTexts& texts, bool unlocked);

// The outcome of storing a pairing's fields.
struct PairStoreResult {
  enum class Outcome {
    Stored,     // the fields were stored (or view mode: nothing to store)
    Unchanged,  // problems, and the person chose to go on without fixing: nothing stored
    FixNow,     // problems, and the person chose to fix them: the editor stays on the pairing
  };
  Outcome outcome = Outcome::Stored;
  std::string problems;              // the problem texts found, empty when none
  std::vector<int32_t> removedFrom;  // employees whose block lost the pairing (a held day unchecked)
  // Whether moving to another pairing (or closing) may go on.
  bool MayLeave() const { return outcome != Outcome::FixNow; }
};

// StorePairInfo. Only when unlocked (view mode succeeds at once). Checks the texts: On hours 0..23 and
// minutes 0..59 ("Time On ? "), Credit hours 0..85 ("Credit ? "), TAFB hours 0..144 ("TAFB?  "), a text of
// 3 characters or fewer failing each; some day of the month checked ("Never Operates? "); a number 1..9999
// ("Pair Number Not Valid 1-9999"); the length (on + tafb - 1) / 1440 + 1 in 1..6 ("Calculated Length?").
// With problems the question problems + "- Fix Now?" (caption "Errors in this Pairing at Index %03d!",
// Yes/No) decides: Yes FixNow, No Unchanged. Without problems: modified = 1, onTime, offTime (on + tafb
// brought to 1440 or below), credit, valid = 1, number, tafb and length are stored; a checked day turns
// daysOfOp 0 into 1; an unchecked held day first takes the pairing off the first employee who holds it
// ("Removing Pairing %04d from %s", caption "Change made to Days of Operation!"; nobody: "MisMatch in Dops
// and Block?", caption "Internal Error in PairDialog::StorePairInfo"); an unchecked day becomes 0.
PairStoreResult StorePairInfo(Schedule& doc, Ui& ui, int32_t p, const PairEditTexts& texts, bool unlocked);

}  // namespace qm

// Crew complement: occurrences that need one crew member more than the pairing file provides.
//
// Captain schedules give each marked occurrence a second-captain copy (a pairing record of its own that
// operates on that one day); first-officer schedules park each marked occurrence on a pairing line, a
// roster row named "CAPT PAIRINGS" with empNumber -1 at the end of the roster; cabin schedules give each
// marked purser occurrence an extra flight-attendant copy (position "FA"). Pairings 0..lastBasePairIndex
// are the base pairings, the ones above are the copies. A marked occurrence carries a negative daysOfOp
// (-1 open, -2 held) and its base pairing's listing text ends in " TWO CAPTS ON" or " EXTRA FA ON" and the
// marked days of month.
//
// The crew-complement dialog works on a CrewComplementSession: opening it detaches the copies and pairing
// lines into a list of selectable lines (setup); Done builds them again from the selected lines; Cancel
// (Esc) puts the schedule back exactly as it was before the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/build_blocks.h"

namespace qm {

inline constexpr std::string_view kTwoCaptsSuffix = " TWO CAPTS ON";
inline constexpr std::string_view kExtraFaSuffix = " EXTRA FA ON";
inline constexpr std::string_view kPairingLineName = "CAPT PAIRINGS";

// The dialogs' texts: captain and first-officer schedules (DIALOG_34, CrewRequiredDialog), cabin
// schedules (DIALOG_50, CrewRequiredDialogFA).
inline constexpr std::string_view kCrewRequiredCaption = "Change Crew Required for Pairings";
inline constexpr std::string_view kCrewRequiredPrompt = "Select All Pairings that have 2 Captains";
inline constexpr std::string_view kCrewRequiredFACaption = "Change FA Crew Required for Pairings";
inline constexpr std::string_view kCrewRequiredFAPrompt =
    "Select All PU Pairings that have an additional Flight Attendant";

// The crew-complement pass run after every load: trace "FlagTwoCaptPairsBegin"; ExtendCalendar;
// first-officer schedules: every pairing held by a pairing line gets the mark on that day; captain
// schedules: each copy's first operating day and the same day of the first base pairing with its number
// get the mark; cabin schedules: nothing; trace "FlagTwoCaptPairsEnd". Pairing indexes read from the
// blocks are checked; a copy without an operating day is left alone.
void FlagTwoCaptPairs(Schedule& doc);

// One line of the dialog's list and what it stands for.
struct CrewComplementLine {
  std::string text;     // " %c%04d   %-30s%03d%02d", then "%03d" with the holder of the copy when held
  int32_t pairing = 0;  // base pairing index
  int32_t day = 0;      // day index
  int32_t holder = -1;  // roster row that held the copy (captain and cabin schedules), -1 none
  bool selected = false;
};

// The dialog's working state. The constructor takes a snapshot of everything setup changes and then runs
// setup for the document's crew type; the dialog shows Lines(), lets the person toggle lines (several may
// be selected), and ends with Done() or Cancel(). A session destroyed without either is cancelled.
//
// Lines map to pairings and rows through their fields, not through the digits of their text, so pairing
// indexes and roster rows above 999 work.
class CrewComplementSession {
 public:
  explicit CrewComplementSession(Schedule& doc);
  ~CrewComplementSession();
  CrewComplementSession(const CrewComplementSession&) = delete;
  CrewComplementSession& operator=(const CrewComplementSession&) = delete;

  // Whether this is the cabin dialog (DIALOG_50); its caption and prompt.
  bool Cabin() const { return cabin_; }
  std::string_view Caption() const { return cabin_ ? kCrewRequiredFACaption : kCrewRequiredCaption; }
  std::string_view Prompt() const { return cabin_ ? kCrewRequiredFAPrompt : kCrewRequiredPrompt; }

  const std::vector<CrewComplementLine>& Lines() const { return lines_; }
  // Selects or deselects line i (ignored outside the list); Toggle flips it.
  void Select(std::size_t i, bool on);
  void Toggle(std::size_t i);

  // Done: builds the copies (captain, cabin) or the pairing lines (first officers) from the selected lines
  // in list order, with their marks and listing suffixes. Pairing lines take their occurrences through the
  // assignment engine (the first line that accepts it, a new line when none does); a first officer who
  // held a selected occurrence loses it (day unlocked, no message, no undo record). A copy that cannot be
  // made because the pairing table is full is not made, and an occurrence no pairing line takes while the
  // roster is full stays open (marked). Returns false (and does nothing) after Done or
  // Cancel.
  bool Done(Ui& ui);
  // Esc: puts back the pairings, lastPairIndex, the roster rows, employeeCount and every block's day
  // assignments as they were when the session began. Returns false (and does nothing) after Done or
  // Cancel.
  bool Cancel();

 private:
  void SetupCopies(std::string_view marker, bool pursersOnly);
  void SetupPairingLines();
  void DoneCopies(Ui& ui);
  void DonePairingLines(Ui& ui);

  Schedule& doc_;
  bool cabin_ = false;
  bool finished_ = false;
  std::vector<CrewComplementLine> lines_;
  // Snapshot of what setup changes: the pairings in use, lastPairIndex, employeeCount and the day
  // assignments of every row (setup detaches holders and drops pairing lines, whose rows keep their data).
  std::vector<TPair> savedPairings_;
  int32_t savedLastPairIndex_ = -1;
  int32_t savedEmployeeCount_ = 0;
  std::vector<std::array<int32_t, kDaySlots>> savedDayAssign_;
};

// The whole command (Edit, "Change Pairing Crew Complement..."): closes the built view, opens a session
// and lets `dialog` run it (the dialog calls Done or Cancel; returning without either cancels), then
// builds the blocks again with `build` (showPairingWindow and showToolbox true, showBids false).
void ChangeCrewComplement(Schedule& doc, Ui& ui, const std::function<void(CrewComplementSession&)>& dialog,
                          BuildOptions build);

}  // namespace qm

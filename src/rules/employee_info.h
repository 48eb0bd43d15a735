// The Employee Info dialog's work on one employee, without the dialog: the texts and states its controls
// show, the validation of what was typed (the history slot on every scroll, everything on OK) and the
// rechecking that follows. The desktop dialog and the command-line tool both go through it, so an edit is
// accepted or refused the same way in both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The history slots the dialog's scroll bar reaches: the 31 days before the month and its first 8 days.
constexpr int kInfoFirstSlot = 0;
constexpr int kInfoLastSlot = 38;
constexpr int kInfoOpeningSlot = 31;  // day 0

// The special qualifications as the radio buttons give them (specialQual values).
enum SpecialQual : int32_t {
  kQualNone = 0,
  kQualLtc = 1,
  kQualCheckB = 2,
  kQualChecker = 3,
  kQualLtcAndTp = 4
};

// Check pilots' block limits.
constexpr int32_t kCheckerMinBlock = 4800;  // 80:00
constexpr int32_t kCheckerMaxBlock = 5100;  // 85:00
// Ranges of the override scroll bars.
constexpr int32_t kMinDaysOffLow = 8, kMinDaysOffHigh = 30;
constexpr int32_t kBlockLow = 1, kBlockHigh = 7200;

// One history slot as the dialog shows it: six "HH:MM" texts and two states.
struct HistoryEntries {
  std::string dutyStart, dutyStartAtBase, timeOnDuty, hardTime, pairingStart, pairingTafb;
  int32_t worked = 0;  // 0 no, 1 yes, 2 reserve (the grey state)
  bool carsDuty = false;
  bool operator==(const HistoryEntries&) const = default;
};

// Everything the dialog edits, as typed.
struct EmployeeInfoEntries {
  std::string name;
  std::string empNumber;
  std::string legalForCheckin;  // "D:HH:MM", day counted from 1
  std::string creditCarriedIn, extraCredit, draftCredit, timeBank, trainingAtHome;  // "HH:MM"
  std::string notes;
  bool outsideWindow = false;
  bool bidReserveOrLOA = false;
  int32_t specialQual = kQualNone;  // the selected radio button
  bool age65 = false, med = false;  // "65+" ("FR" on cabin schedules) and "Med"
  bool trn = false, noTZ = false, noYCG = false, blockComplete = false;
  int32_t minDaysOff = 0, minBlock = 0, maxBlock = 0;  // scroll bar positions
  int32_t historySlot = kInfoOpeningSlot;              // the slot shown
  HistoryEntries history;                              // its entries
};

// "%02d:%02d" of a minute count.
std::string InfoTimeText(int32_t minutes);
// legalForCheckin as "%01d:%02d:%02d": day (value / 1440 + 1), hours, minutes.
std::string CheckinText(int32_t legalForCheckin);

// The dialog's controls on opening for employee e (a roster row): the record's values, each scroll bar
// at the override when it is 1 or more, else the month's value; a specialQual outside 1..4 selects None.
EmployeeInfoEntries EmployeeInfoOf(const Schedule& doc, int e);
// History slot s (0..61) of an employee as the dialog shows it.
HistoryEntries HistoryEntriesOf(const TPilot& pilot, int slot);
// The date the dialog shows above a history slot: prevDate for slots 0..30, dayDate after.
std::string HistorySlotDate(const Schedule& doc, int slot);

// Validates and stores the entries of history slot `slot`. Every time but the TAFB is read with the
// 23-hour limit, "Time on Duty" only when `limitDuty` (scrolling; OK reads it without). Failures make one
// message ("Hard Time Error", " ,Duty Start Time Error", ...) shown with caption "Quillmarshal"; then
// nothing is stored and false is returned. A slot outside 0..61 stores nothing.
bool StoreHistoryEntries(TPilot& pilot, int slot, const HistoryEntries& entries, bool limitDuty, Ui& ui);

// The block limits the qualification radio buttons (pilot schedules only: the caller asks for them) and
// "Reset to Default" (every schedule) set: 4800 / 5100 with "Checker" selected, else the month's blockMin /
// blockMax. On a cabin schedule OK stores the check limits for a checker as well, so the reset shows what
// OK keeps.
void DefaultBlockLimits(const Schedule& doc, int32_t specialQual, int32_t& minBlock, int32_t& maxBlock);

// The dialog's OK for employee e, step by step: marks the schedule modified; the name (at most 15
// characters, refused when empty: "Pilot Name Error"); the history slot shown; the draft credit; the
// credits and the check-in (refused with "C/I Days > 5 or Hr:Min not correct on one field"); the employee
// number (refused outside -1..999999999 or when another employee holds it, asked about when changed); the
// flags; the overrides (a position equal to the month's value stores 0); the check pilot's limits (asked
// about when other overrides are set); the notes; then ComputeLine and, on captain schedules,
// CheckTwoCaptains. A refusal shows its message and returns false, with what the earlier steps stored
// kept. Returns false without a change when e is not a roster row.
bool ApplyEmployeeInfo(Schedule& doc, int e, const EmployeeInfoEntries& entries, Ui& ui);

// What follows every use of the dialog, OK or not: the credit recomputed, the block checked again, the
// two-captain check on captain schedules, the schedule marked modified.
void AfterEmployeeInfo(Schedule& doc, int e, Ui& ui);

// The messages of a list (illegalities, warnings, carsResults), each without its closing "+", sorted
// when asked.
std::vector<std::string> InfoMessages(std::string_view list, bool sorted);

}  // namespace qm

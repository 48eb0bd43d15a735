// Build Blocks: the step that turns a loaded schedule into a workable one, and the pairing validation
// report it shows.
//
// Building repairs the assignments against the pairings' occurrence statuses, validates every pairing
// (showing the validation report when one is invalid and asking whether to edit them), computes every
// block's credit, the line, every legality check and the net coverage, and sets blocksBuilt. A built
// schedule is not built again; CloseBuiltView is the way back.
//
// The windows the build shows are the caller's: BuildBlocks records in the document which ones are to be
// open (pairWindowOpen, toolboxWindowOpen, bidsWindowOpen) and returns the block-view settings read from
// the preferences, and the desktop program shows the windows and applies the settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_view_setup.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The question asked when pairings stay invalid after the validation report (Yes/No, caption
// "Quillmarshal").
inline constexpr std::string_view kNotAllPairingsValidText =
    "Not all Pairings are Valid. Do you want to edit the pairings to correct the errors as noted.";
// Shown (information icon, caption "Quillmarshal") when the daylight-saving change of the month cannot be
// set up; the build goes on.
inline constexpr std::string_view kDaylightSavingProblemText =
    "Problem occured in Setting up Daylight Savings Time Data. Please contact support. You may continue to "
    "Build Blocks";
// The pairing validation dialog's caption and note.
inline constexpr std::string_view kPairingValidationCaption = "Pairing Warnings and Report";
inline constexpr std::string_view kPairingValidationNote =
    "DoubleClick on any one of the pairings to edit it.";

// The lines of the pairing validation report, built from the document as it is now. Runs Validate on
// every pairing (which updates each pairing's valid flag and validation message):
//   "Number of Pairings %d  Average Pairing Credit per day is %s", "", "====== Pairing Warnings Report
//   ======", "", one "Pair %04d  %s" (number, validationMsg) per invalid pairing, "", "====== End of
//   Pairing Warnings ======", "", "====== Begin Pairing Report ======", "Pairing Report for %s %s Carry
//   Over Removed from Running Total", one "Pair %04d  Credit %s  Hard %s  OPER %02d  Running Total
//   %d:%02d" per pairing, "Total Hours including Carry Over %d:%02d".
std::vector<std::string> PairingValidationLines(Schedule& doc);

// A double-click on a report line: the number that starts at character 5 of the line's first 20
// characters, and the first pairing with that number. Returns the pairing index, or -1 when the line names
// no pairing (the dialog then beeps).
int32_t PairingOfValidationLine(const Schedule& doc, std::string_view line);

// What the build needs from its caller.
struct BuildOptions {
  bool showPairingWindow = true;
  bool showToolbox = true;
  bool showBids = false;  // only on pilot schedules
  // Shows the pairing validation dialog modally (it builds its lines with PairingValidationLines) and
  // returns when it is closed. Empty: no dialog is shown (the command-line tool prints the lines itself).
  std::function<void(Schedule& doc, Ui& ui)> showValidation;
  // After Yes to kNotAllPairingsValidText: starts the pairing editing command at pairing `first` (the
  // first invalid one). Empty: nothing is started (the build has ended unbuilt either way).
  std::function<void(Schedule& doc, Ui& ui, int32_t first)> editPairings;
  // The view settings the caller read from its preferences (ReadBlockViewSetup); the build hands them
  // back in its result, with bidCheck cleared on cabin schedules.
  BlockViewSetup view;
};

struct BuildResult {
  enum class Outcome {
    AlreadyBuilt,   // blocksBuilt was set: nothing was done
    Built,          // blocksBuilt is now set
    EditRequested,  // Yes to kNotAllPairingsValidText: blocksBuilt stays clear
  };
  Outcome outcome = Outcome::AlreadyBuilt;
  int repaired = 0;              // days mended by RepairAssignments
  int32_t firstInvalid = -1;     // the first invalid pairing after validation, -1 when all are valid
  bool daylightProblem = false;  // the daylight-saving message was shown
  BlockViewSetup view;           // Built: the view settings to apply
};

// Build Blocks. Does nothing when blocksBuilt is set. Otherwise, in order: trace "BuildBlocksBegin";
// RepairAssignments; validation (at the first invalid pairing the validation dialog, then all pairings
// validated again; still invalid: kNotAllPairingsValidText, where Yes ends the build unbuilt and calls
// editPairings, No goes on); clears the pairing selection and the last-touched pairing, sets
// toolboxActive, RebuildOpenTimeBoard, ComputeCredit of every employee, blocksBuilt = 1, ComputeLine;
// SetUpDaylightSaving (kDaylightSavingProblemText when it fails); ExtendCalendar; for every employee the
// history fix-up (a slot with a duty start but no duty start at base gets the duty start there),
// ParseLast89Hard, CheckBlock (current rules) and UpdateWholeMonthLeave; CheckTwoCaptains (captain
// schedules); ComputeNetCoverage; the window flags from the options (bids only on pilot schedules); the
// view settings; an Everything change note; trace "BuildBlocksEnd".
BuildResult BuildBlocks(Schedule& doc, Ui& ui, const BuildOptions& options);

// Closes the built view, the document's half: when blocks are built, clears blocksBuilt, the three
// window-open flags, the pairing selection and the last-touched pairing and sends an Everything note;
// returns whether blocks had been built (the desktop program saves its view settings and hides its
// windows first). Does nothing and returns false otherwise.
bool CloseBuiltView(Schedule& doc, Ui& ui);

}  // namespace qm

// The PRG pairing file import: the month's pairings from the company crew system's fixed-column pairing
// file, kept for the open schedule's base and aircraft type, one pairing entry per required crew member of
// the schedule's crew position, with their operating days, duty days, credits, listing texts, held
// assignments re-linked and the daylight-saving change applied.
//
// The caller chooses the file (the desktop program with its file dialog, the command-line tool from its
// arguments) and passes the path; questions and messages go through the Ui port.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The settings of the "Load Bornemann Pairings" dialog. A default value is the new-file wizard's call:
// the schedule's own base and equipment.
struct PrgLoadOptions {
  // "Use these Manual Settings instead of previously designated".
  bool useManualSettings = false;
  // "Base Code": the first letter of the pairing names to load (one of A-Z).
  std::string baseCode;
  // "Eqp Code": the second character of the pairing names (one of 0-9); empty for flight attendants or
  // to load every equipment of the base.
  std::string eqpCode;
  // Runs the pairing validation (with its report) after the held assignments are re-linked and before the
  // daylight-saving adjustment. Left empty, the load goes on without it and Build Blocks validates later.
  std::function<void(Schedule&)> validate;
};

// The override text and ignore-equipment flag a load works with: with manual settings, the base code
// and the equipment code typed (ignore equipment when that is empty); otherwise no override, and the
// equipment ignored for flight-attendant schedules.
struct PrgSelection {
  std::string overrideCode;  // empty, or base letter followed by an optional equipment digit
  bool ignoreEquipment = false;
};
PrgSelection SelectionFor(const PrgLoadOptions& options, int crewType);

// What the dialog's OK checks before a file is chosen: manual settings without a base code show "You have
// not entered a Base Code." (caption "Quillmarshal") and give false.
bool CheckPrgLoadOptions(const PrgLoadOptions& options, Ui& ui);

// The three characters a record's columns 1 and 2 are compared with. equipment 0 matches nothing.
struct PrgRecordKeys {
  char base = 0;
  char equipment = 0;
  char alternate = 'X';
  bool ignoreEquipment = false;

  // The selection test: column 1 is the base letter and, unless the equipment is ignored, column 2 is
  // the equipment or alternate equipment digit.
  bool Takes(std::string_view record) const;
};

// Works out the keys from the schedule's groupCode and the selection: the base from the override or from
// the base table (YYJ J, YVR V, YYC C, YXE S, YYZ Z, YXU U, YUL M, YQB Q, YHZ H; another base keeps
// character 8 of the group code), the equipment from the override or, unless it is ignored, from the
// equipment table (DH8 8, E75 5, DH4 4, CRJ 7 with alternate 2).
PrgRecordKeys ResolvePrgKeys(std::string_view groupCode, const PrgSelection& selection);

// The most pairing entries the table keeps.
constexpr int kMaxPrgEntries = Schedule::kMaxPairings;

// Loads the PRG file at `path` into the schedule's pairing table, replacing it. Returns true when the file
// was read. Returns false, with the messages of each case:
// - the file holds no pairing of the group ("Unable to load pairings from this file"): the schedule is
//   unchanged;
// - the file cannot be opened (message: the path and the system's reason, caption "Unable to Open File"), or
// its first character
//   is not "1" ("This does not appear to be a valid PRG file. The first char should be 1"): the schedule
//   is unchanged;
// - manual settings without a base code (as CheckPrgLoadOptions): unchanged;
// - the table is full ("Maximum Number of Pairings Reached. Not all Pairings Loaded"): the first 3000
//   entries are kept and finished like a complete load (credits, held assignments, validation,
//   daylight-saving change, USA segments, route summary) and the schedule is marked modified;
// - the file cannot be read to its end (a record too short for one of its text fields, a read error):
//   "File Error - Unable to Load Pairings from this file. See Next Message Box for Progress" and then the
//   numbers of the pairing headers taken (caption "Pair Loading Progress"); the table then reports one
//   entry (index 0: the first stored, or a cleared entry) and held assignments that do not match it are
//   dropped, so the document stays consistent.
bool LoadPrgPairings(Schedule& doc, const std::string& path, const PrgLoadOptions& options, Ui& ui);

}  // namespace qm

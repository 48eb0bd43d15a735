// The crew roster extract import: the employees of the schedule's crew group from the company crew
// system's employee record extract, in file order, with their names and the flags and block-credit
// overrides their qualification codes give.
//
// The caller chooses the file and passes the path; the question and messages go through the Ui port.
#pragma once

#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The key a line's columns 31.. must equal: the first 8 characters of the group code (base, equipment,
// status) for captain and first-officer schedules, the first 3 (base) for flight attendants. Empty when
// the group code is not 9 characters long.
std::string RosterGroupKey(std::string_view groupCode, int crewType);

// The flags and overrides of one employee's qualification codes (columns 77-88 of the extract), for the
// schedule's crew type. A code counts as present wherever its two letters occur in the field. Reduced
// block ("RB") takes its overrides from the schedule's reduced-block defaults.
void ApplyQualifications(TPilot& employee, std::string_view quals, const Schedule& doc);

// Builds the roster from the extract at `path`: every line of the group (upper-cased) becomes the next
// employee, its record cleared and filled, in file order. Reading stops at the first line shorter than 50
// characters or at the end of the file. The employees are read aside and replace the roster only when the
// file gave at least one employee of the group. Returns true when the file was read; an employee number
// listed twice is kept twice and reported ("Warnings from Roster Extract Load"). False, the roster
// unchanged: a group code that is not 9 characters; a file that cannot be opened (message: the path and
// the system's reason, caption "Unable to Open File"); the validity question (asked when the second line
// is neither 102 nor 147 characters long) answered No; no employee of the group in the file (message
// naming the group and the groups the file lists). False after a taken line too short for its
// qualification field ("File Error - Unable to Load Roster from this file.") or a 1001st employee of the
// group ("Maximum Number of Employees Reached. Not all Employees Loaded"): the employees read before it
// (at most 1000) replace the roster.
bool ImportRoster(Schedule& doc, const std::string& path, Ui& ui);

}  // namespace qm

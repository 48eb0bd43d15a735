// Internet publishing: the month's blocks as one HTML page and three comma-separated files beside the
// schedule file (B = the schedule file's name without its extension):
//   B.htm                         the blocks table as a web page
//   B.csv                         one line per employee with dated assignments
//   B_Month_Layout.csv            a day-by-day table of all blocks
//   B CT Planned Absences.csv     one line per toolbox-code day, for the company crew system
// and, unless left out, one iCalendar file per employee in the folder B_ics (see crew_calendar.h).
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/schedule_diff.h"

namespace qm {

// The contents of the four files.
std::string PublishHtml(const Schedule& doc);
std::string PublishCsv(const Schedule& doc);
std::string PublishMonthLayoutCsv(const Schedule& doc);
std::string PublishPlannedAbsencesCsv(const Schedule& doc);

struct PublishOptions {
  bool calendars = true;  // also write the crew calendars
  // Also write, per employee, what changed in the month since the last publish (PublishChanges).
  bool changes = false;
  std::string stamp;  // DTSTAMP of the calendars, "YYYYMMDDTHHMMSSZ"; empty: the current time
};

struct PublishResult {
  bool done = false;
  std::vector<std::string> files;  // every file written, in order
  std::string folder;              // the schedule file's folder
};

// Writes the files. A schedule file name without an extension shows "File Must be Named First, Select
// Save As" (caption "File Error"); a file that cannot be written shows "Cant create file for Internet
// Publishing" (the page) or "Cant create CSV file" (the CSV files), caption "File Error", and ends the
// publishing there (each file is whole or untouched). Done: "HTML and Various CVS Files Saved to folder
// %s" (caption "Quillmarshal").
PublishResult PublishForInternet(const Schedule& doc, Ui& ui, const PublishOptions& options);

// "What changed in your month" for employee e of `now`, from a diff whose new document is `now`: a title
// line "What changed in your month, MON YEAR: NAME", then per changed day "YYYY-MM-DD: BEFORE -> AFTER"
// (the pairing or code; request marks as "request X1 -> -"), then "Credit BEFORE -> AFTER"; lines end with
// LF. Empty when nothing of that employee's month changed.
std::string WhatChangedText(const Schedule& now, const ScheduleDiff& diff, int e);

// The changes since the last publish: the copy of the schedule kept by the last publish (B +
// "_last_publish.qm2", built in memory) is compared with `doc`, and one text per employee whose month
// changed is written into the folder B + "_changes" (named as the crew calendar, with ".txt"); then the copy
// is replaced by `doc` as it is now. The first publish writes only the copy. A copy of another group or
// month writes no texts. Returns false, with "Cant create file %s" (caption "File Error") shown, when a
// file cannot be written; the files written are added to `written`.
bool PublishChanges(const Schedule& doc, const std::string& base, Ui& ui, std::vector<std::string>& written);

// B: the schedule file name up to its extension's ".", or empty when its name has no extension.
std::string PublishBaseName(const std::string& fileName);

}  // namespace qm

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

namespace qm {

// The contents of the four files.
std::string PublishHtml(const Schedule& doc);
std::string PublishCsv(const Schedule& doc);
std::string PublishMonthLayoutCsv(const Schedule& doc);
std::string PublishPlannedAbsencesCsv(const Schedule& doc);

struct PublishOptions {
  bool calendars = true;  // also write the crew calendars
  std::string stamp;      // DTSTAMP of the calendars, "YYYYMMDDTHHMMSSZ"; empty: the current time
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

// B: the schedule file name up to its extension's ".", or empty when its name has no extension.
std::string PublishBaseName(const std::string& fileName);

}  // namespace qm

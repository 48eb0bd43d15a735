// Starting the trace log: the check whether the previous run ended normally, the setting aside of its log
// under a dated name, and the opening of the new log.
//
// Every orderly shutdown ends the log with "Quillmarshal Termination Normal". At start-up a previous log
// longer than one character without the word "Termination" anywhere in it is the log of a run that did not
// end normally; it is renamed "QMDebug <day> <MON> <year> at <hhmm>.txt" in the same folder and the person
// is told where it is. Then "QMDebug.txt" is opened, emptied, for the new run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/trace_log.h"
#include "model/ui.h"

namespace qm {

// A local date and time, as far as the kept log's name needs it.
struct LogClock {
  int day = 1;    // 1..31
  int month = 1;  // 1..12
  int year = 2000;
  int hour = 0;
  int minute = 0;

  static LogClock Now();
};

inline constexpr char kTraceFileName[] = "QMDebug.txt";
inline constexpr char kTraceTermination[] = "Quillmarshal Termination Normal";

// "QMDebug 9 MAR 2026 at 0705.txt": the day not padded, hour and minute two digits each.
std::string KeptLogName(const LogClock& when);

// True when a previous log with this content must be set aside: longer than one character and without
// "Termination".
bool PreviousRunFailed(std::string_view previousLog);

// Creates `folder` (an existing one is fine), sets a failed run's log aside (telling `ui`) and opens
// folder/QMDebug.txt in `log`. Returns the path of the kept log, or "" when none was kept. When the folder
// or file cannot be made the log stays closed and nothing is shown.
//
// A kept log never replaces another: when the dated name is taken (two failed runs in one minute) " (2)",
// " (3)" ... is added before ".txt". When the old log cannot be renamed it is left as it is and the new log
// stays closed for this run, so that the record of the failed run is not emptied.
std::string StartTraceLog(const std::filesystem::path& folder, const LogClock& now, Ui& ui, TraceLog& log);

// Ends the log with the termination line and closes it.
void EndTraceLog(TraceLog& log);

}  // namespace qm

// What the commands that change blocks (assign, remove, code, undo) share: opening the schedule at one
// employee's day and reporting an engine result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli_support.h"

namespace qm::cli {

// One employee's day of the opened schedule.
struct EmployeeDay {
  int32_t row = 0;
  int32_t day = 0;
};

// Opens `path` for writing to `outPath` (or back to `path`; OpenScheduleForWriting) and resolves the row and
// day options against it. Reports what fails (a file that cannot be read: exit 1; a row or day the schedule
// has not: usage error) and returns nothing.
std::optional<EmployeeDay> OpenAtEmployeeDay(Context& ctx, Ui& ui, const std::string& path,
                                             const std::string& outPath, const RowOptions& row,
                                             const DayOptions& day, OpenedSchedule& opened);

// A refusal (result above 0): "quillmarshal-cli: RESULT TEXT" once, on standard error; exit status 1.
// A result of 0 or less prints nothing here: the command writes the schedule first and then calls
// SaveAndReport, so that success is never printed before the save succeeded.
void ReportResult(Context& ctx, int result, std::string_view text);

// Writes the schedule (SaveScheduleFile) and, when that succeeded, prints "RESULT TEXT" and the line
// `done` (who, what and which day) on standard output; exit status 0. Returns whether it was saved.
bool SaveAndReport(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath, int result,
                   std::string_view text, std::string_view done);

}  // namespace qm::cli

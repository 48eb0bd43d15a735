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

// Opens `path` (OpenScheduleFile) and resolves the row and day options against it. Reports what fails
// (a file that cannot be read: exit 1; a row or day the schedule has not: usage error) and returns nothing.
std::optional<EmployeeDay> OpenAtEmployeeDay(Context& ctx, Ui& ui, const std::string& path,
                                             const RowOptions& row, const DayOptions& day,
                                             OpenedSchedule& opened);

// Prints "RESULT TEXT" (or "RESULT" when the text is empty) on standard output; a result above 0 is a
// refusal: the text also goes to standard error as the reason and the exit status becomes 1.
void ReportResult(Context& ctx, int result, std::string_view text);

}  // namespace qm::cli

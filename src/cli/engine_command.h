// What the commands that change blocks (assign, remove, code, undo) share: opening the schedule with its
// undo list, writing it back with the list, and reporting an engine result.
#pragma once

#include <string>
#include <string_view>

#include "cli_support.h"

namespace qm::cli {

// Opens `path` as OpenScheduleFile does and reads the file's undo text into the document's undo list.
bool OpenForEngine(Context& ctx, Ui& ui, const std::string& path, OpenedSchedule& opened);

// Stores the undo list as the file's undo text and writes the document back (or to outPath).
bool SaveFromEngine(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath);

// Prints "RESULT TEXT" (or "RESULT" when the text is empty) on standard output; a result above 0 is a
// refusal: the text also goes to standard error as the reason and the exit status becomes 1.
void ReportResult(Context& ctx, int result, std::string_view text);

}  // namespace qm::cli

/*
 * Shares the setup and reporting of the commands that change blocks: OpenAtEmployeeDay opens the
 * file and resolves row then day, the engine runs, and the outcome goes out through SaveAndReport,
 * which writes before printing, or through ReportResult.
 */
#include "engine_command.h"

#include <ostream>

#include "files/schedule_file.h"

namespace qm::cli {

std::optional<EmployeeDay> OpenAtEmployeeDay(Context& ctx, Ui& ui, const std::string& path,
                                             const std::string& outPath, const RowOptions& row,
                                             const DayOptions& day, OpenedSchedule& opened) {
  if (!OpenScheduleForWriting(ctx, ui, path, outPath, opened)) return std::nullopt;
  std::string error;
  // The row is checked first, so when both options are wrong only the row's error is reported.
  const std::optional<int32_t> e = ResolveRow(*opened.doc, row, error);
  if (!e) {
    UsageError(ctx, error);
    return std::nullopt;
  }
  const std::optional<int32_t> d = ResolveDay(*opened.doc, day, error);
  if (!d) {
    UsageError(ctx, error);
    return std::nullopt;
  }
  return EmployeeDay{*e, *d};
}

void ReportResult(Context& ctx, int result, std::string_view text) {
  if (result <= 0) return;
  std::string line = std::to_string(result);
  // A result of 3 with text "X" becomes "3 X"; an empty text leaves just "3".
  if (!text.empty()) line.append(" ").append(text);
  Fail(ctx, line);
}

bool SaveAndReport(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath, int result,
                   std::string_view text, std::string_view done) {
  if (!SaveScheduleFile(ctx, ui, opened, outPath)) return false;
  ctx.out << result;
  if (!text.empty()) ctx.out << " " << text;
  ctx.out << "\n" << done << "\n";
  ctx.exitCode = kDone;
  return true;
}

}  // namespace qm::cli

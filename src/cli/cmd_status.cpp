// status FILE --row R --date D|--day D: the status-bar text the block grid shows with the pointer on that
// cell, through the same function the grid calls. The blocks are built in memory first (the grid shows
// nothing before); the file is not written.
//
// A day of the month or after it (up to the last day the grid describes) gives the day's text; a date in
// the 31 days before the month gives what the grid shows there while last month is shown (Left held).
// Output: the text on the first line, exactly as the grid shows it (possibly empty), then a line naming
// the cell.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "reports/status_text.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct StatusArgs {
  std::string path;
  RowOptions row;
  DayOptions day;
};

// Day index of the cell: -31..-1 the days before the month (last month's view), 0.. the month and the days
// after it the grid describes (up to dayCount + 29). Nothing, with `error` set, outside them.
std::optional<int32_t> StatusDay(const Schedule& doc, const DayOptions& options, std::string& error) {
  const int32_t last = doc.dayCount + 29;
  int64_t d = 0;
  if (!options.date.empty()) {
    const std::optional<Date> date = ParseIsoDate(options.date);
    if (!date) {
      error = "--date " + options.date + " is not a date written YYYY-MM-DD";
      return std::nullopt;
    }
    const Date first = DateOfDay(doc, 0);
    if (!first.IsValid()) {
      error = "the schedule has no month";
      return std::nullopt;
    }
    d = static_cast<int64_t>(date->Jdn()) - first.Jdn();
    if (d < -kHistoryDays || d > last) {
      error = options.date + " is neither in the month, the 30 days after it nor the 31 days before it";
      return std::nullopt;
    }
    return static_cast<int32_t>(d);
  }
  if (options.day) {
    if (*options.day < 1 || *options.day > last + 1) {
      error = "--day " + std::to_string(*options.day) + " is not between 1 and " + std::to_string(last + 1);
      return std::nullopt;
    }
    return static_cast<int32_t>(*options.day - 1);
  }
  error = "give --date or --day";
  return std::nullopt;
}

void RunStatus(Context& ctx, const StatusArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  const Schedule& doc = *opened.doc;
  std::string error;
  const std::optional<int32_t> row = ResolveRow(doc, args.row, error);
  if (!row) return UsageError(ctx, error);
  const std::optional<int32_t> day = StatusDay(doc, args.day, error);
  if (!day) return UsageError(ctx, error);
  if (!BuildForReading(ctx, ui, opened)) return;
  const int32_t e = *row;
  const int32_t d = *day;
  const std::string text =
      d < 0 ? LastMonthStatusText(doc.employees[e], kHistoryDays + d) : CellStatusText(*opened.doc, e, d);
  ctx.out << Latin1ToUtf8(text) << "\n";
  const Date date = DateOfDay(doc, 0) + d;
  char label[16];
  std::snprintf(label, sizeof label, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  ctx.out << "Status text of " << EmployeeLabel(doc, e) << " on " << label
          << (d < 0 ? " (last month's view)" : "") << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddStatusCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<StatusArgs>();
  CLI::App* cmd = app.add_subcommand(
      "status",
      "Print the status-bar text the block grid shows with the pointer on an employee's day (first line), "
      "then which cell it is; a date in the 31 days before the month gives last month's view");
  cmd->fallthrough();
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  AddDayOptions(*cmd, args->day);
  cmd->callback([&ctx, args] { RunStatus(ctx, *args); });
}

}  // namespace qm::cli

// guess-bid FILE --row R [--apply]: what the bids window reads from an employee's bid (the GUESS pane) and
// the employee's saved pairing filter (the FILTERS pane); --apply turns the reading into day-off requests
// and into the saved filter, as SET DAY OFF REQ and SET FILTERS do, and writes the schedule back.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli_support.h"
#include "commands.h"
#include "rules/bid_guess.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct GuessArgs {
  std::string path;
  std::string outPath;
  RowOptions row;
  bool apply = false;
  bool force = false;
};

void RunGuess(Context& ctx, const GuessArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  const bool opened_ok = args.apply ? OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened)
                                    : OpenScheduleFile(ctx, ui, args.path, opened);
  if (!opened_ok) return;
  Schedule& doc = *opened.doc;
  if (doc.crewType == kFlightAttendants) {
    ui.Message("This Feauture is for Pilot use only.", "Quillmarshal", Ui::Icon::None);
    return Fail(ctx, "bids are read on pilot schedules only");
  }
  std::string error;
  const std::optional<int32_t> row = ResolveRow(doc, args.row, error);
  if (!row) return UsageError(ctx, error);
  const int e = *row;
  const BidGuess guess = GuessTheBid(doc, doc.employees[e].bidSummary);
  ctx.out << Latin1ToUtf8(FormatBidGuess(guess));
  if (!args.apply) {
    const std::string filters = Latin1ToUtf8(FormatBidFilters(doc.employees[e].bidText));
    ctx.out << filters << (filters.back() == '\n' ? "" : "\n");
    ctx.out << "Read the bid of " << EmployeeLabel(doc, e) << "\n";
    ctx.exitCode = kDone;
    return;
  }
  opened.forceWrite = args.force;
  SetDayOffRequests(doc, e, guess, ui);
  SetBidFilters(doc, e, guess, ui);
  int requests = 0;
  for (int d = 0; d < kDaySlots; ++d) requests += doc.employees[e].dayOffRequest[d] >= 20 ? 1 : 0;
  const std::string filters = Latin1ToUtf8(FormatBidFilters(doc.employees[e].bidText));
  ctx.out << filters << (filters.back() == '\n' ? "" : "\n");
  if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
  ctx.out << "Set " << requests << " day-off requests and the saved filter \""
          << Latin1ToUtf8(doc.employees[e].bidText) << "\" from the bid of " << EmployeeLabel(doc, e) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddGuessBidCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<GuessArgs>();
  CLI::App* cmd =
      app.add_subcommand("guess-bid", "Read the days off and pairings an employee's bid asks for");
  cmd->fallthrough();
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  cmd->add_flag("--apply", args->apply,
                "Set the day-off requests and the saved pairing filter from the bid, and write the file");
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunGuess(ctx, *args); });
}

}  // namespace qm::cli

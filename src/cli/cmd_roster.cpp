// roster FILE list | insert --index I --name NAME [--number N] | delete --row R|--emp N |
// move --row R|--emp N --to P [--keep-undo]: the roster editor.
//
// list prints the editor's lines ("%03d   %s   %ld"). insert, delete and move act as the roster editor's
// buttons and drag do, with its messages, and empty the undo list; move --keep-undo is the grid's small
// move dialog instead, which keeps the undo list (renumbered to follow the move). Positions (--index,
// --to) count the listed employees from 1; placeholder rows of captain pairing lines are not listed. A
// schedule saved with its blocks built stays so; the desktop program builds it again on opening.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "model/roster_editor.h"
#include "rules/editor_effects.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct RosterArgs {
  std::string path;
  std::string action;
  std::string outPath;
  std::optional<int64_t> index;
  std::string name;
  int64_t number = 0;
  RowOptions row;
  std::optional<int64_t> to;
  bool keepUndo = false;
};

void RunRoster(Context& ctx, const RosterArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  std::string error;

  if (args.action == "list") {
    for (int32_t row : RosterListRows(doc)) ctx.out << Latin1ToUtf8(RosterListLine(doc, row)) << "\n";
    return;
  }
  if (args.action == "insert") {
    if (!args.index) return UsageError(ctx, "insert needs --index");
    std::string name;
    if (!ToScheduleText(ctx, "--name", args.name, name)) return;
    if (name.size() > kRosterNameLimit) return UsageError(ctx, "--name takes at most 19 characters");
    if (args.number > 999999999) return UsageError(ctx, "--number takes at most 9 digits");
    if (InsertEmployee(doc, ui, *args.index, name, args.number) != RosterField::None) {
      return Fail(ctx, "the employee was not inserted");
    }
    if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
    ctx.out << "Inserted " << Latin1ToUtf8(name) << " (" << args.number << ") at position " << *args.index
            << "\n";
    return;
  }
  std::optional<int32_t> row;
  if (args.row.row || args.row.emp) {
    row = ResolveRow(doc, args.row, error);
    if (!row) return UsageError(ctx, error);
  }
  if (args.action == "delete") {
    const std::string name = row ? doc.employees[*row].name : std::string();
    if (!DeleteEmployee(doc, ui, row.value_or(-1))) return Fail(ctx, "the employee was not deleted");
    if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
    ctx.out << "Deleted " << Latin1ToUtf8(name) << " from row " << *row + 1 << "\n";
    return;
  }
  if (args.action == "move") {
    if (!row) return UsageError(ctx, "move needs --row or --emp");
    if (!args.to) return UsageError(ctx, "move needs --to");
    const std::vector<int32_t> rows = RosterListRows(doc);
    const auto from = std::find(rows.begin(), rows.end(), *row);
    if (from == rows.end()) return Fail(ctx, "row " + std::to_string(*row + 1) + " is not a listed employee");
    if (*args.to < 1 || *args.to > static_cast<int64_t>(rows.size())) {
      return UsageError(ctx, "--to must be a position 1.." + std::to_string(rows.size()));
    }
    const auto to = static_cast<int32_t>(*args.to - 1);
    const std::string name = doc.employees[*row].name;
    if (args.keepUndo) {
      if (!MoveEmployee(doc, ui, *row, to))
        return Fail(ctx, Latin1ToUtf8(name) + " is already at that position");
      if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
      ctx.out << "Moved " << Latin1ToUtf8(name) << " to position " << *args.to << "\n";
      return;
    }
    const std::string status = DragEmployee(doc, static_cast<int32_t>(from - rows.begin()), to);
    if (status.empty()) return Fail(ctx, Latin1ToUtf8(name) + " is already at that position");
    if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
    ctx.out << Latin1ToUtf8(status) << "\n";
    return;
  }
  UsageError(ctx, "unknown roster action " + args.action + " (list, insert, delete, move)");
}

}  // namespace

void AddRosterCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<RosterArgs>();
  CLI::App* cmd = app.add_subcommand(
      "roster",
      "Edit the roster: list, insert, delete or move employees (all but move --keep-undo empty the "
      "undo list)");
  cmd->fallthrough();  // --yes / --no after the command's own options
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  cmd->add_option("ACTION", args->action, "list, insert, delete or move")
      ->required()
      ->check(CLI::IsMember({"list", "insert", "delete", "move"}));
  cmd->add_option("--index", args->index, "insert: position in the roster list, from 1");
  cmd->add_option("--name", args->name, "insert: the employee's name (at most 19 characters)");
  cmd->add_option("--number", args->number, "insert: the employee number (0 = none)");
  AddRowOptions(*cmd, args->row);
  cmd->add_option("--to", args->to, "move: the position in the roster list to move to, from 1");
  cmd->add_flag("--keep-undo", args->keepUndo, "move: as the grid's move dialog, keeping the undo list");
  AddOutputOption(*cmd, args->outPath);
  cmd->callback([&ctx, args] { RunRoster(ctx, *args); });
}

}  // namespace qm::cli

// code FILE --row R|--emp N --date D|--day D --code LABEL [-o OUT]: puts a toolbox code (or toggles a
// requested-day-off mark such as X1) on an employee's day, as a click with that toolbox button selected
// does, and writes the schedule back.

#include <CLI/CLI.hpp>

#include <memory>

#include "commands.h"
#include "engine_command.h"
#include "rules/assignment_engine.h"
#include "rules/toolbox_selection.h"

namespace qm::cli {

namespace {

struct CodeArgs {
  std::string path;
  std::string outPath;
  RowOptions row;
  DayOptions day;
  std::string code;
  bool force = false;
};

void RunCode(Context& ctx, const CodeArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  const std::optional<EmployeeDay> at =
      OpenAtEmployeeDay(ctx, ui, args.path, args.outPath, args.row, args.day, opened);
  if (!at) return;
  Schedule& doc = *opened.doc;
  const int32_t e = at->row;
  const int32_t d = at->day;
  std::string code;
  if (!ToScheduleText(ctx, "--code", args.code, code)) return;
  std::optional<ToolboxSelection> selection = FindToolboxButton(doc, code);
  if (!selection) return Fail(ctx, "the toolbox has no button " + args.code);
  opened.forceWrite = args.force;
  const bool mark = selection->IsRequestMark();
  if (!PutCode(doc, ui, e, d, *selection))
    return ReportResult(ctx, 1, "Can't put the code. The day is not free");
  std::string done = EmployeeLabel(doc, e) + ": ";
  if (mark)
    done +=
        "request mark " + args.code + (doc.employees[e].dayOffRequest[d] > 0 ? " set on " : " cleared from ");
  else
    done += "code " + args.code + " put on ";
  SaveAndReport(ctx, ui, opened, args.outPath, 0, mark ? "Request mark changed" : "Code put",
                done + DayLabel(doc, d));
}

}  // namespace

void AddCodeCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<CodeArgs>();
  CLI::App* cmd =
      app.add_subcommand("code", "Put a toolbox code or toggle a request mark on an employee's day");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  AddDayOptions(*cmd, args->day);
  cmd->add_option("--code", args->code,
                  "The toolbox button's label: a code such as VAC, or X1..X9, XA, XP, XM")
      ->required();
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunCode(ctx, *args); });
}

}  // namespace qm::cli

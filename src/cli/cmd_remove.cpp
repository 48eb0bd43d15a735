// remove FILE --row R|--emp N --date D|--day D [-o OUT] [--force]: takes the pairing that starts on that day,
// or the code on that day, off the employee's block through the assignment engine (as the right button
// does) and writes the schedule back.

#include <CLI/CLI.hpp>

#include <memory>

#include "commands.h"
#include "engine_command.h"
#include "rules/assignment_engine.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// Holds every parsed option in one object; AddRemoveCommand shares it with the callback so the
// values CLI11 fills in at parse time are still there when RunRemove runs, and force is copied
// into opened.forceWrite before any save.
struct RemoveArgs {
  std::string path;
  std::string outPath;
  RowOptions row;
  DayOptions day;
  bool force = false;
};

// Gives the message printed for each RemoveResult, both on refusal and on success; the empty
// string after the switch is returned only for a value outside the listed cases.
const char* RemoveText(RemoveResult result) {
  switch (result) {
    case kRemoved:
      return "Removed";
    case kRemoveNoPairing:
      return "Can't Remove. No Pairing starts that day and it holds no Code";
    case kRemoveNotOperating:
      return "Can't Remove. Pairing not Operating that day";
    case kRemoveOpen:
      return "Can't Remove. Pairing is not Assigned";
    case kRemoveBadEmployee:
      return "Can't Remove. Employee out of Range";
    case kRemoveBadPairing:
      return "Can't Remove. Pairing out of Range";
  }
  return "";
}

void RunRemove(Context& ctx, const RemoveArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  const std::optional<EmployeeDay> at =
      OpenAtEmployeeDay(ctx, ui, args.path, args.outPath, args.row, args.day, opened);
  if (!at) return;
  Schedule& doc = *opened.doc;
  opened.forceWrite = args.force;
  const int32_t e = at->row;
  const int32_t d = at->day;
  const std::string who = EmployeeLabel(doc, e);
  // A day marked kDayCode holds a code rather than a pairing, and RemoveCode has no failure result
  // here, so this path always reports kRemoved; the code text is captured first so the message can
  // still name it once it is gone.
  if (doc.employees[e].dayAssign[d] == kDayCode) {
    const std::string code = Latin1ToUtf8(doc.employees[e].dayCode[d]);
    RemoveCode(doc, ui, e, d);
    SaveAndReport(ctx, ui, opened, args.outPath, ResultCode(kRemoved), "Removed",
                  who + ": code " + code + " removed from " + DayLabel(doc, d));
    return;
  }
  // Any other non-negative value is the index of the pairing held that day; a negative one means
  // nothing can be removed, giving kRemoveNoPairing without calling the engine.
  int32_t held = doc.employees[e].dayAssign[d];
  const RemoveResult result = held >= 0 ? RemovePairing(doc, ui, e, held, d) : kRemoveNoPairing;
  // A refused removal is only reported, so the schedule file is never written in that case.
  if (result != kRemoved) return ReportResult(ctx, ResultCode(result), RemoveText(result));
  SaveAndReport(ctx, ui, opened, args.outPath, ResultCode(result), RemoveText(result),
                who + ": " + Latin1ToUtf8(doc.pairings[held].Name()) + " removed from " + DayLabel(doc, d));
}

}  // namespace

// The shared RemoveArgs keeps the option storage alive inside the callback after this function
// returns; ctx is captured by reference, so it must outlive the command-line parse.
void AddRemoveCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<RemoveArgs>();
  CLI::App* cmd =
      app.add_subcommand("remove", "Remove the pairing an employee starts on a day, or the code on that day");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  AddDayOptions(*cmd, args->day);
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunRemove(ctx, *args); });
}

}  // namespace qm::cli

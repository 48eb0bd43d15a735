// assign FILE --row R|--emp N --pairing NAME|--pairing-index I --date D|--day D [--force] [-o OUT]:
// assigns a pairing occurrence to an employee through the assignment engine and writes the schedule back.

#include <CLI/CLI.hpp>

#include <memory>

#include "commands.h"
#include "engine_command.h"
#include "rules/assignment_engine.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct AssignArgs {
  std::string path;
  std::string outPath;
  RowOptions row;
  DayOptions day;
  PairingOptions pairing;
  bool force = false;
};

void RunAssign(Context& ctx, const AssignArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  const std::optional<EmployeeDay> at =
      OpenAtEmployeeDay(ctx, ui, args.path, args.outPath, args.row, args.day, opened);
  if (!at) return;
  Schedule& doc = *opened.doc;
  const int32_t e = at->row;
  const int32_t day = at->day;
  // By index: the pairing as given. By name: the first copy whose occurrence that day is open, else the
  // first that operates that day, else the first of that name; the engine then gives its own answer
  // (day taken, not operating, already held).
  std::string error;
  std::optional<int32_t> p;
  if (args.pairing.index) {
    p = ResolvePairing(doc, args.pairing, nullptr, error);
  } else {
    p = ResolvePairing(
        doc, args.pairing,
        [&doc, day](int32_t q) { return doc.pairings[q].Operates(day) && !doc.pairings[q].HeldOn(day); },
        error);
    if (!p) {
      p = ResolvePairing(
          doc, args.pairing, [&doc, day](int32_t q) { return doc.pairings[q].Operates(day); }, error);
    }
    if (!p) p = ResolvePairing(doc, args.pairing, nullptr, error);
  }
  if (!p) return Fail(ctx, error);
  const std::string name = Latin1ToUtf8(doc.pairings[*p].Name());
  opened.forceWrite = args.force;
  const AssignResult result = AssignPairing(doc, ui, e, *p, day, args.force);
  const char* text = result == kAssigned               ? "Assigned"
                     : result == kAssignReserveRefused ? "Not assigned: the employee bids reserve"
                                                       : nullptr;
  const std::string said = text ? std::string(text) : AssignResultText(result);
  if (result != kAssigned) return ReportResult(ctx, ResultCode(result), said);
  SaveAndReport(ctx, ui, opened, args.outPath, ResultCode(result), said,
                EmployeeLabel(doc, e) + ": " + name + " assigned on " + DayLabel(doc, day));
}

}  // namespace

void AddAssignCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<AssignArgs>();
  CLI::App* cmd = app.add_subcommand("assign", "Assign a pairing occurrence to an employee on a day");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  AddPairingOptions(*cmd, args->pairing);
  AddDayOptions(*cmd, args->day);
  cmd->add_flag("--force", args->force,
                "Skip the rest checks and their questions (as Shift-click does); also writes back a FILE "
                "that loaded damaged");
  AddOutputOption(*cmd, args->outPath);
  cmd->callback([&ctx, args] { RunAssign(ctx, *args); });
}

}  // namespace qm::cli

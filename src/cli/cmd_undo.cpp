// undo FILE [-o OUT]: undoes the newest transaction of the schedule's undo list and writes the schedule
// back; a transaction that cannot be undone is dropped from the list all the same.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "commands.h"
#include "engine_command.h"
#include "rules/undo_list.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// The line for a trade undone in one step: its employees (oldest move first) and how many pairings.
std::string TradeUndoneText(const Schedule& doc) {
  std::size_t count = 1;
  while (count < doc.undo.size() && doc.undo[count - 1].joined) ++count;
  std::vector<int32_t> rows;
  std::vector<std::pair<int32_t, int32_t>> occurrences;
  for (std::size_t i = count; i-- > 0;) {
    const TAction& a = doc.undo[i];
    if (std::find(rows.begin(), rows.end(), a.employee) == rows.end()) rows.push_back(a.employee);
    const std::pair<int32_t, int32_t> o{a.pairing, a.day};
    if (std::find(occurrences.begin(), occurrences.end(), o) == occurrences.end()) occurrences.push_back(o);
  }
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ";
    text += EmployeeLabel(doc, rows[i]);
  }
  return text + ": trade of " + std::to_string(occurrences.size()) + " pairing" +
         (occurrences.size() == 1 ? "" : "s") + " undone";
}

struct UndoArgs {
  std::string path;
  std::string outPath;
  bool force = false;
};

void RunUndo(Context& ctx, const UndoArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened)) return;
  Schedule& doc = *opened.doc;
  if (doc.undo.empty()) return Fail(ctx, "nothing to undo");
  opened.forceWrite = args.force;
  const TAction undone = doc.undo.front();
  std::string done = EmployeeLabel(doc, undone.employee) + ": ";
  done += undone.assign ? "assignment of " : "removal of ";
  done += doc.IsPairingIndex(undone.pairing) ? Latin1ToUtf8(doc.pairings[undone.pairing].Name())
                                             : "pairing index " + std::to_string(undone.pairing);
  done += " on " + DayLabel(doc, undone.day) + " undone";
  if (undone.joined) done = TradeUndoneText(doc);
  const UndoResult undoResult = UndoLast(doc, ui);
  const int result = undoResult.Code();
  if (undoResult.Undone()) {
    SaveAndReport(ctx, ui, opened, args.outPath, result, "Undone", done);
    return;
  }
  // The list changed all the same: a transaction that cannot be undone leaves it.
  if (SaveScheduleFile(ctx, ui, opened, args.outPath))
    ReportResult(ctx, result, "Unable to UNDO that Transaction");
}

}  // namespace

void AddUndoCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<UndoArgs>();
  CLI::App* cmd = app.add_subcommand("undo", "Undo the newest pairing transaction");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunUndo(ctx, *args); });
}

}  // namespace qm::cli

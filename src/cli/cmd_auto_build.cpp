// auto-build FILE [--rows R,R-R,...] [--seconds N] [--steps N] [--seed S] [--no-bids] [--fatigue-limit K]
// [--dry-run] [--json]
// [-o OUT] [--force]: proposes a month for the chosen rows (every row without --rows) by seniority and
// bids through the assignment engine, prints the measures before and after, what it assigned and the rules
// that keep the most open time (which finding stops the rows that could take what is left open), and
// writes the schedule back with the proposal accepted (each assignment recorded for undo). --dry-run
// prints the proposal and leaves the file as it was.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "model/time_values.h"
#include "reports/fatigue_report.h"
#include "rules/auto_build.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

using nlohmann::json;

// The rules keeping the most open time that the text output lists (--json lists them all).
constexpr std::size_t kStopsListed = 5;

// Holds the parsed options for one run. AddAutoBuildCommand keeps them in a shared_ptr that the
// callback captures, so they stay alive until the command runs. When --steps is not given, steps
// stays -1 and is passed to maxSteps unchanged.
struct AutoBuildArgs {
  std::string path;
  std::string outPath;
  // The raw --rows text. It is parsed only when it is not empty; otherwise options.rows keeps the
  // AutoBuildOptions default.
  std::string rows;
  double seconds = 10.0;
  int64_t steps = -1;
  uint64_t seed = 1;
  bool noBids = false;
  bool dryRun = false;
  bool json = false;
  bool force = false;
  double fatigueLimit = 0;  // 0: no fatigue limit
};

// "1,3,5-9" (roster rows counted from 1) into 0-based rows; false with `error` set on anything else.
bool ParseRows(const Schedule& doc, const std::string& text, std::vector<int32_t>& rows, std::string& error) {
  // Walks the text item by item between commas. Because the test is <= size, a trailing or doubled
  // comma produces an empty item, and an empty item fails the number check. For example, "1," is
  // refused.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    // The last item runs to the end of the text. Setting start to size()+1 after it ends the loop.
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(start, comma - start);
    int first = 0;
    int last = 0;
    char tail = 0;
    // The range form counts only when sscanf returns exactly 2. If anything follows the second
    // number, %c fills tail and the count becomes 3. "5-9" is a range, but "5-9x" falls through to
    // the single-number test and is refused there.
    const bool range = std::sscanf(item.c_str(), "%d-%d%c", &first, &last, &tail) == 2;
    // A single number is accepted only with nothing after it. "7" gives 1 and is accepted; "7a" or
    // "7 " gives 2 and is refused.
    if (!range && std::sscanf(item.c_str(), "%d%c", &first, &tail) != 1) {
      error = "auto-build: --rows takes roster rows counted from 1, such as 1,3,5-9 (not \"" + item + "\")";
      return false;
    }
    if (!range) last = first;
    // Bounds are checked in 1-based roster numbers. A reversed range such as "9-5", zero, a
    // negative number or a row past employeeCount is refused, with the whole item quoted in the
    // error.
    if (first < 1 || last < first || last > doc.employeeCount) {
      error = "auto-build: the schedule has rows 1 to " + std::to_string(doc.employeeCount) + " (not \"" +
              item + "\")";
      return false;
    }
    // Rows are appended in the order given and are not deduplicated. For example, "1,3,5-9" yields
    // 0, 2, 4, 5, 6, 7, 8, and "1,1" yields 0 twice.
    for (int r = first; r <= last; ++r) rows.push_back(r - 1);
    start = comma + 1;
  }
  return true;
}

// Puts the five measures into one object. The JSON output uses it for the before, constructed and
// after measures alike.
json ObjectivesJson(const AutoBuildObjectives& o) {
  return json{{"openCredit", o.openCredit},
              {"bidPoints", o.bidPoints},
              {"belowMinimum", o.belowMinimum},
              {"offTarget", o.offTarget},
              {"newWarnings", o.newWarnings}};
}

std::string CreditText(int32_t minutes) {
  return FormatTime(minutes, false, true);
}

// A dry run opens the file for reading only. Otherwise the file is opened for writing to FILE or
// to OUT.
void RunAutoBuild(Context& ctx, const AutoBuildArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  const bool opened_ok = args.dryRun ? OpenScheduleFile(ctx, ui, args.path, opened)
                                     : OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened);
  if (!opened_ok) return;
  opened.forceWrite = args.force;
  Schedule& doc = *opened.doc;
  // Checked only after the file has opened, so an unreadable file is reported before a negative
  // --seconds.
  if (args.seconds < 0) return UsageError(ctx, "auto-build: --seconds takes a number of seconds, 0 or more");
  AutoBuildOptions options;
  if (!args.rows.empty()) {
    std::string error;
    // ParseRows appends to options.rows. On a usage error, nothing is built or written.
    if (!ParseRows(doc, args.rows, options.rows, error)) return UsageError(ctx, error);
  }
  options.seconds = args.seconds;
  options.maxSteps = args.steps;
  options.seed = args.seed;
  options.useBids = !args.noBids;
  options.fatigueLimit = args.fatigueLimit;
  // Always on, so result.stops is filled for "keptOpenBy" and "kept open by".
  options.explainStops = true;
  const AutoBuildResult result = AutoBuild(doc, options);

  std::vector<AutoBuildAssignment> accepted;
  // The file is written only when this is not a dry run and the search proposed something. An
  // empty proposal leaves the file untouched even without --dry-run. AcceptProposal can accept
  // fewer assignments than were proposed.
  if (!args.dryRun && !result.assignments.empty()) {
    accepted = AcceptProposal(doc, ui, result.assignments);
    if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
  }
  // The path the save went to: OUT when given, else FILE in place. Only the text output uses it.
  const std::string written = args.outPath.empty() ? args.path : args.outPath;

  if (args.json) {
    json j;
    j["before"] = ObjectivesJson(result.before);
    j["constructed"] = ObjectivesJson(result.constructed);
    j["after"] = ObjectivesJson(result.after);
    json list = json::array();
    for (const AutoBuildEmployee& e : result.employees) {
      // Rows that gained nothing are left out of the list. Row numbers are printed counted from 1.
      if (e.added.empty()) continue;
      json added = json::array();
      for (const AutoBuildAssignment& a : e.added)
        added.push_back({{"pairing", Latin1ToUtf8(doc.pairings[a.pairing].Name())},
                         {"pairingIndex", a.pairing},
                         {"date", DayLabel(doc, a.day)}});
      list.push_back({{"row", e.employee + 1},
                      {"name", Latin1ToUtf8(doc.employees[e.employee].name)},
                      {"empNumber", doc.employees[e.employee].empNumber},
                      {"added", added},
                      {"creditBefore", e.creditBefore},
                      {"creditAfter", e.creditAfter},
                      {"preferences", e.preferences},
                      {"metBefore", e.metBefore},
                      {"metAfter", e.metAfter}});
    }
    j["employees"] = list;
    const AutoBuildRefusals& r = result.refusals;
    j["refusals"] = {{"reserveQuestions", r.reserveQuestions},
                     {"frenchQuestions", r.frenchQuestions},
                     {"shortRestQuestions", r.shortRestQuestions},
                     {"otherQuestions", r.otherQuestions},
                     {"exceptionsUndone", r.exceptionsUndone},
                     {"aboveMaximumUndone", r.aboveMaximumUndone},
                     {"rowsSkipped", r.reserveBidders}};
    // The fatigue count appears only when a limit was given, matching the text output.
    if (args.fatigueLimit > 0) j["refusals"]["fatigueUndone"] = r.fatigueUndone;
    json stops = json::array();
    for (const AutoBuildStop& s : result.stops)
      stops.push_back({{"rule", std::string(s.rule)},
                       {"stopped", s.stopped},
                       {"occurrences", s.occurrences},
                       {"openCredit", s.openCredit}});
    j["keptOpenBy"] = stops;
    j["steps"] = result.steps;
    j["improvements"] = result.improvements;
    j["proposed"] = result.assignments.size();
    j["assigned"] = accepted.size();
    // Mirrors the save condition above. A failed save has already returned, so true here means the
    // file was written.
    j["written"] = !args.dryRun && !result.assignments.empty();
    ctx.out << j.dump(2) << "\n";
  } else {
    // Only before and after are printed as text; the constructed measures appear only in JSON.
    ctx.out << "before: " << ObjectivesText(result.before) << "\n";
    ctx.out << "after:  " << ObjectivesText(result.after) << "\n";
    for (const AutoBuildEmployee& e : result.employees) {
      if (e.added.empty()) continue;
      // Builds one line per row that gained occurrences, for example "label: P1 on D1, P2 on D2;
      // credit A -> B", with a space before the first pairing and ", " before the rest.
      std::string line = EmployeeLabel(doc, e.employee) + ":";
      for (std::size_t i = 0; i < e.added.size(); ++i)
        line += (i ? ", " : " ") + Latin1ToUtf8(doc.pairings[e.added[i].pairing].Name()) + " on " +
                DayLabel(doc, e.added[i].day);
      line += "; credit " + CreditText(e.creditBefore) + " -> " + CreditText(e.creditAfter);
      // The bids part is added only for employees who have preferences.
      if (e.preferences > 0)
        line += "; bids met " + std::to_string(e.metBefore) + " -> " + std::to_string(e.metAfter) + " of " +
                std::to_string(e.preferences);
      ctx.out << line << "\n";
    }
    const AutoBuildRefusals& r = result.refusals;
    ctx.out << "not assigned: " << r.reserveQuestions << " bidding reserve, " << r.frenchQuestions
            << " French complement, " << r.shortRestQuestions << " short rest (questions answered No), "
            << r.exceptionsUndone << " taken back for a new exception, " << r.aboveMaximumUndone
            << " above the maximum; rows skipped (bidding reserve or on leave all month): "
            << r.reserveBidders;
    if (args.fatigueLimit > 0)
      ctx.out << "; taken back for a duty at or above KSS " << LimitText(args.fatigueLimit) << ": "
              << r.fatigueUndone;
    ctx.out << "\n";
    // Lists at most kStopsListed rules; the JSON output lists every stop.
    ctx.out << "kept open by: " << StopsText(result.stops, kStopsListed) << "\n";
    ctx.out << "search: " << result.steps << " steps, " << result.improvements << " improvements\n";
    // Three endings: nothing proposed, a dry run, or a save. Only the last reports how many were
    // accepted and where they were written.
    if (result.assignments.empty())
      ctx.out << "auto-build: no open occurrence could be assigned; " << args.path << " unchanged\n";
    else if (args.dryRun)
      ctx.out << "auto-build: " << result.assignments.size() << " occurrences proposed for "
              << result.employees.size() << " rows (dry run); " << args.path << " unchanged\n";
    else
      ctx.out << "auto-build: " << accepted.size() << " of " << result.assignments.size()
              << " proposed occurrences assigned; written to " << written << "\n";
  }
  // Reached for every outcome that gets this far, including an empty proposal, so all of them exit
  // with kDone.
  ctx.exitCode = kDone;
}

}  // namespace

void AddAutoBuildCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<AutoBuildArgs>();
  CLI::App* cmd = app.add_subcommand(
      "auto-build",
      "Propose a month for the whole group by seniority and bids, through the assignment engine");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  cmd->add_option("--rows", args->rows, "Roster rows to fill, counted from 1: 1,3,5-9 (default: every row)");
  cmd->add_option("--seconds", args->seconds, "Time for the improvement search (default 10)");
  cmd->add_option("--steps", args->steps,
                  "Stop the improvement search after this many steps (0: construction only)");
  cmd->add_option(
      "--seed", args->seed,
      "Seed of the improvement search (default 1); the same seed and steps give the same proposal");
  cmd->add_flag("--no-bids", args->noBids, "Leave the bids out of the objectives");
  // CLI11 validates only a value that is given, so the default of 0 (no limit) is never rejected
  // by the 1 to 9 range.
  cmd->add_option("--fatigue-limit", args->fatigueLimit,
                  "Keep no assignment whose duties reach this predicted KSS (Three-Process Model)")
      ->check(CLI::Range(1.0, 9.0));
  cmd->add_flag("--dry-run", args->dryRun, "Print the proposal and leave the file unchanged");
  cmd->add_flag("--json", args->json, "Print the measures and the proposal as JSON");
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunAutoBuild(ctx, *args); });
}

}  // namespace qm::cli

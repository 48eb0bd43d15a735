// blocks FILE [--hide-leave] [--hide-completed] [--hide-check-pilots] [--hide-block-holders]
//             [--show-block-holders] [--show-check-pilots] [--show-ltc] [--only-matching]
//             [--search TEXT [--scope names,numbers,pairings,codes,bids]]
// The display rows of the block grid for the block filters and the search, one line each: display row,
// roster row, employee number, name, and "*" when the employee matches a search. The last line says how
// many of the roster's blocks are shown. The blocks are built in memory first; the file is not written.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "cli_support.h"
#include "filter_commands.h"
#include "rules/block_filters.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// Options of one blocks run. The scope names stay as raw words until ParseScopes reads them.
struct BlocksArgs {
  std::string path;
  BlockFilterSwitches switches;
  std::string search;
  std::vector<std::string> scope;
};

// With no --scope, the scopes keep their SearchScopes defaults. Once any name is given, every box
// starts off and only the named ones are turned on, so "--scope bids" searches the bids alone.
// Repeated names are harmless. The first unknown name stops parsing with an error.
bool ParseScopes(const std::vector<std::string>& names, SearchScopes& scopes, std::string& error) {
  if (names.empty()) return true;
  scopes = SearchScopes{.names = false, .empNums = false, .pairs = false, .bids = false};
  for (const std::string& n : names) {
    if (n == "names")
      scopes.names = true;
    else if (n == "numbers")
      scopes.empNums = true;
    else if (n == "pairings" || n == "codes")  // one box: "Pairs + Abs"
      scopes.pairs = true;
    else if (n == "bids")
      scopes.bids = true;
    else {
      error = "unknown scope \"" + n + "\" (names, numbers, pairings, codes, bids)";
      return false;
    }
  }
  return true;
}

// Builds the suffix of the last line: empty when no switch is on and there is no search. For
// example, Hide Leave Blocks with search "ab" gives ' (Hide Leave Blocks, search "ab")'. The
// search is shown converted back from the schedule's Latin-1 text.
std::string Describe(const BlockFilterSwitches& s, const std::string& search) {
  std::string out;
  auto add = [&out](bool on, const char* text) {
    if (on) out += std::string(out.empty() ? " (" : ", ") + text;
  };
  add(s.hideLeaveBlocks, "Hide Leave Blocks");
  add(s.hideCompleted, "Hide Completed Blocks");
  add(s.hideCheckPilots, "Hide Check Pilot Blocks");
  add(s.hideBlockHolders, "Hide Block Holders");
  add(s.showBlockHolders, "Show Only Blockholders");
  add(s.showCCP, "Show Only Check Pilots");
  add(s.showLTC, "Show Only LTC");
  add(s.filterSearch, "Display Only Blocks Matching Search String");
  if (!search.empty())
    out += std::string(out.empty() ? " (" : ", ") + "search \"" + Latin1ToUtf8(search) + "\"";
  if (!out.empty()) out += ")";
  return out;
}

void RunBlocks(Context& ctx, const BlocksArgs& args) {
  // Refused before the file is opened, so the block filters never see a hide and a show switch at
  // once.
  if (args.switches.AnyHide() && args.switches.AnyShow())
    return UsageError(ctx,
                      "--hide-* and --show-* cannot be combined: pressing a show toggle releases the hide "
                      "toggles and the other way round");
  SearchScopes scopes;
  std::string error;
  // Scope names are checked before the scope-needs-search test, so an unknown scope is reported
  // first.
  if (!ParseScopes(args.scope, scopes, error)) return UsageError(ctx, error);
  if (!args.scope.empty() && args.search.empty()) return UsageError(ctx, "--scope needs --search");
  std::string search;
  if (!ToScheduleText(ctx, "--search", args.search, search)) return;
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  // Builds the blocks in memory only; nothing here saves the file.
  if (!BuildForReading(ctx, ui, opened)) return;
  Schedule& doc = *opened.doc;
  // The search runs before the display rows are refreshed, and the switches passed to that refresh
  // include --only-matching. The returned flag keeps the "*" marks off when there is no search.
  const bool empty = RunBlockSearch(doc, ui, search, scopes);
  std::vector<int32_t> rows = RefreshDisplayRows(doc, ui, args.switches);
  // Each line is tab-separated and counted from 1: the display row first, then the employee's
  // roster row.
  for (size_t r = 0; r < rows.size(); ++r) {
    const TPilot& emp = doc.employees[rows[r]];
    ctx.out << r + 1 << "\t" << rows[r] + 1 << "\t" << emp.empNumber << "\t" << Latin1ToUtf8(emp.name)
            << (!empty && emp.filterMarks[kMarkPasses] ? "\t*" : "") << "\n";
  }
  // Compares the rows shown with the roster's employeeCount.
  ctx.out << rows.size() << " of " << doc.employeeCount << " blocks shown" << Describe(args.switches, search)
          << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddBlocksCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<BlocksArgs>();
  CLI::App* cmd =
      app.add_subcommand("blocks", "List the block grid's rows for the block filters and the search");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  BlockFilterSwitches& s = args->switches;
  cmd->add_flag("--hide-leave", s.hideLeaveBlocks, "Hide Leave Blocks");
  cmd->add_flag("--hide-completed", s.hideCompleted, "Hide Completed Blocks");
  cmd->add_flag("--hide-check-pilots", s.hideCheckPilots, "Hide Check Pilot Blocks");
  cmd->add_flag("--hide-block-holders", s.hideBlockHolders, "Hide Block Holders");
  cmd->add_flag("--show-block-holders", s.showBlockHolders, "Show Only Blockholders");
  cmd->add_flag("--show-check-pilots", s.showCCP, "Show Only Check Pilots");
  cmd->add_flag("--show-ltc", s.showLTC, "Show Only LTC");
  cmd->add_flag("--only-matching", s.filterSearch, "Display Only Blocks Matching Search String");
  cmd->add_option("--search", args->search, "Search text: strings separated by blanks or commas");
  cmd->add_option("--scope", args->scope,
                  "Where to search: names, numbers, pairings, codes, bids (default all)")
      ->delimiter(',');
  cmd->callback([&ctx, args] { RunBlocks(ctx, *args); });
}

}  // namespace qm::cli

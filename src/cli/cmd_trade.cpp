// trade FILE --from R --pairing P --date D [--to R2] [--back-pairing Q --back-date E] [--dry-run] [--json]
// [-o OUT]: a trade between two crew members checked on both sides through the assignment engine. Row R
// gives the occurrence of P on D to row R2 (without --to: to open time, or, when P is open that day, row R
// picks it up); with --back-pairing, R2 gives Q on E back to R. Prints per side whether it stays legal and
// why, and the credit before and after; without --dry-run the trade is written as one undo step.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>

#include "cli_support.h"
#include "commands.h"
#include "model/time_values.h"
#include "rules/trade.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

using nlohmann::json;

// from is required and counted from 1; an absent to means open time; backPairing and backDate must
// be given together, and only along with to.
struct TradeArgs {
  std::string path;
  std::string outPath;
  int64_t from = 0;
  std::optional<int64_t> to;
  std::string pairing;
  std::string date;
  std::string backPairing;
  std::string backDate;
  bool dryRun = false;
  bool json = false;
  bool force = false;
};

// A credit as "H:MM" (hours not padded, "-" before a negative one).
std::string Credit(int32_t minutes) {
  // The sign is handled apart from the digits: -75 gives whole 75 and prints "-1:15" rather than
  // "-1:-15", and 125 prints "2:05".
  const int32_t whole = minutes < 0 ? -minutes : minutes;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d:%02d", minutes < 0 ? "-" : "", whole / 60, whole % 60);
  return buf;
}

// The pairing named `name` that starts on `day` and that `holder` holds that day (any copy of that name
// when nobody holds one, so that the trade check names what is wrong).
std::optional<int32_t> PairingOn(const Schedule& doc, const std::string& name, int32_t day, int32_t holder,
                                 bool openToo, std::string& error) {
  PairingOptions options;
  options.name = name;
  std::optional<int32_t> p;
  // Three filters are tried in order, each only when the one before found nothing: the copy the
  // holder has on that day, then (with openToo) a copy that operates that day and nobody holds,
  // then any pairing of that name.
  if (holder >= 0)
    p = ResolvePairing(
        doc, options, [&](int32_t q) { return doc.employees[holder].dayAssign[day] == q; }, error);
  if (!p && openToo)
    p = ResolvePairing(
        doc, options,
        [&](int32_t q) { return doc.pairings[q].Operates(day) && !doc.pairings[q].HeldOn(day); }, error);
  // With no filter any copy of the name can come back, even one that is unheld or not operating
  // that day, so CheckTrade rather than this lookup names the problem; error keeps the last call's
  // message.
  if (!p) p = ResolvePairing(doc, options, nullptr, error);
  return p;
}

// A -1 in from means a pick-up from open time and a -1 in to a give to open time; otherwise the
// text names both rows.
std::string MoveText(const Schedule& doc, const TradeMove& m) {
  const std::string what = Latin1ToUtf8(doc.pairings[m.pairing].Name()) + " on " + DayLabel(doc, m.day);
  if (m.from == -1) return EmployeeLabel(doc, m.to) + " picks up " + what + " from open time";
  if (m.to == -1) return EmployeeLabel(doc, m.from) + " gives " + what + " to open time";
  return EmployeeLabel(doc, m.from) + " gives " + what + " to " + EmployeeLabel(doc, m.to);
}

void RunTrade(Context& ctx, const TradeArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  // A dry run opens the file only for reading; otherwise OpenScheduleForWriting also receives the
  // output path.
  const bool ok = args.dryRun ? OpenScheduleFile(ctx, ui, args.path, opened)
                              : OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened);
  if (!ok) return;
  opened.forceWrite = args.force;
  Schedule& doc = *opened.doc;
  // The two back options must be given together or not at all.
  if (args.backPairing.empty() != args.backDate.empty())
    return UsageError(ctx, "trade: --back-pairing and --back-date go together");
  // Only a --to row can give a pairing back, so a back pairing without one is a usage error.
  if (!args.backPairing.empty() && !args.to) return UsageError(ctx, "trade: --back-pairing needs --to");
  std::string error;
  // --from and --to go through ResolveRow exactly as a --row value would, so they share its range
  // checks and messages.
  RowOptions fromRow;
  fromRow.row = args.from;
  const std::optional<int32_t> from = ResolveRow(doc, fromRow, error);
  if (!from) return UsageError(ctx, error);
  std::optional<int32_t> to;
  if (args.to) {
    RowOptions toRow;
    toRow.row = *args.to;
    to = ResolveRow(doc, toRow, error);
    if (!to) return UsageError(ctx, error);
  }
  DayOptions dayOptions;
  dayOptions.date = args.date;
  const std::optional<int32_t> day = ResolveDay(doc, dayOptions, error);
  if (!day) return UsageError(ctx, error);
  // openToo is true only without --to, the one case where the --from row may be picking up an open
  // pairing.
  const std::optional<int32_t> p = PairingOn(doc, args.pairing, *day, *from, !to, error);
  if (!p) return Fail(ctx, error);
  std::vector<TradeMove> moves;
  // A pick-up is chosen only when there is no --to, the --from row does not hold the found pairing
  // that day, and it operates that day with nobody holding it. Example: P open on that day and no
  // --to gives the move {P, day, -1, from}; otherwise it is a give from --from to --to, or to open
  // time as -1.
  if (!to && doc.employees[*from].dayAssign[*day] != *p && doc.pairings[*p].Operates(*day) &&
      !doc.pairings[*p].HeldOn(*day)) {
    moves.push_back({*p, *day, -1, *from});  // a pick-up from open time
  } else {
    moves.push_back({*p, *day, *from, to.value_or(-1)});
  }
  if (!args.backPairing.empty()) {
    DayOptions backOptions;
    backOptions.date = args.backDate;
    const std::optional<int32_t> backDay = ResolveDay(doc, backOptions, error);
    if (!backDay) return UsageError(ctx, error);
    // The pairing given back must be one the --to row holds, so open copies are not searched.
    const std::optional<int32_t> q = PairingOn(doc, args.backPairing, *backDay, *to, false, error);
    if (!q) return Fail(ctx, error);
    moves.push_back({*q, *backDay, *to, *from});
  }

  // All moves are checked together as one trade; the last argument asks CheckTrade to apply it
  // unless this is a dry run, and result.applied says whether it was applied.
  const TradeResult result = CheckTrade(doc, ui, moves, !args.dryRun);
  // Only an applied trade is saved; a refused trade or a dry run leaves the file untouched.
  if (result.applied && !SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
  // Names where the schedule went: OUT when given, otherwise the input file.
  const std::string written = args.outPath.empty() ? args.path : args.outPath;

  if (args.json) {
    json sides = json::array();
    for (const TradeSide& s : result.sides) {
      // nlohmann::json's dump expects UTF-8 strings, so every Latin-1 message is converted before
      // it is stored.
      auto texts = [](const std::vector<std::string>& list) {
        json a = json::array();
        for (const std::string& t : list) a.push_back(Latin1ToUtf8(t));
        return a;
      };
      // The row is reported counted from 1, as the options take it.
      sides.push_back({{"row", s.employee + 1},
                       {"name", Latin1ToUtf8(doc.employees[s.employee].name)},
                       {"empNumber", doc.employees[s.employee].empNumber},
                       {"legal", s.Legal()},
                       {"refusal", Latin1ToUtf8(s.refusal)},
                       {"creditBefore", s.creditBefore},
                       {"creditAfter", s.creditAfter},
                       {"exceptionsAdded", texts(s.exceptionsAdded)},
                       {"exceptionsRemoved", texts(s.exceptionsRemoved)},
                       {"warningsAdded", texts(s.warningsAdded)}});
    }
    json moveList = json::array();
    for (const TradeMove& m : moves) moveList.push_back(MoveText(doc, m));
    ctx.out << json{{"accepted", result.accepted},
                    {"applied", result.applied},
                    {"refusal", Latin1ToUtf8(result.refusal)},
                    {"moves", moveList},
                    {"sides", sides}}
                   .dump(2)
            << "\n";
  } else {
    for (const TradeSide& s : result.sides) {
      std::string line = EmployeeLabel(doc, s.employee) + ": ";
      // A refusal takes precedence over the legality result in the text line.
      if (s.refused)
        line += "refused: " + Latin1ToUtf8(s.refusal);
      else if (!s.Legal())
        line += "not legal";
      else
        line += "legal";
      line += "; credit " + Credit(s.creditBefore) + " -> " + Credit(s.creditAfter);
      ctx.out << line << "\n";
      for (const std::string& t : s.exceptionsAdded)
        ctx.out << "  exception added: " << Latin1ToUtf8(t) << "\n";
      for (const std::string& t : s.exceptionsRemoved)
        ctx.out << "  exception removed: " << Latin1ToUtf8(t) << "\n";
      for (const std::string& t : s.warningsAdded) ctx.out << "  warning added: " << Latin1ToUtf8(t) << "\n";
    }
    // The summary of the moves is printed only for an accepted trade, and it says whether the
    // trade was written or only checked.
    if (result.accepted) {
      std::string said;
      for (const TradeMove& m : moves) said += (said.empty() ? "" : "; ") + MoveText(doc, m);
      if (result.applied)
        ctx.out << "Traded: " << said << "; written to " << written << "\n";
      else
        ctx.out << "Trade is possible (dry run): " << said << "; " << args.path << " unchanged\n";
    }
  }
  // Both output forms print the per-side details first; a refused trade then fails with its
  // reason, so the exit code reflects the refusal even after JSON output.
  if (!result.accepted) return Fail(ctx, "trade refused: " + Latin1ToUtf8(result.refusal));
  ctx.exitCode = kDone;
}

}  // namespace

// --from, --pairing and --date are required; --to, the back options, --dry-run, --json, -o and the
// force flag are optional and checked together in RunTrade.
void AddTradeCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<TradeArgs>();
  CLI::App* cmd = app.add_subcommand(
      "trade",
      "Trade pairings between two crew members (or with open time), checked on both sides as one step");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  cmd->add_option("--from", args->from,
                  "Roster row (from 1) that gives the pairing, or picks it up when open")
      ->required();
  cmd->add_option("--pairing", args->pairing, "The pairing given, e.g. V8101")->required();
  cmd->add_option("--date", args->date, "The day it starts, YYYY-MM-DD")->required();
  cmd->add_option("--to", args->to, "Roster row (from 1) that takes it (default: open time)");
  cmd->add_option("--back-pairing", args->backPairing, "The pairing the --to row gives back");
  cmd->add_option("--back-date", args->backDate, "The day the pairing given back starts, YYYY-MM-DD");
  cmd->add_flag("--dry-run", args->dryRun, "Check the trade and show its results; leave the file unchanged");
  cmd->add_flag("--json", args->json, "Print the results as JSON");
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunTrade(ctx, *args); });
}

}  // namespace qm::cli

// explain FILE --row R [--date D] [--pairing P --date D] [--json]: why, and by how much. Without
// --pairing: the findings of the employee's block (or of one day), one plain sentence each. With --pairing
// and a day: a dry run of that occurrence for that employee, whether it is legal and, if not, every
// finding that stops it; nothing is assigned. The blocks are built in memory first; the file is not
// written.
//
// Output: one line per finding, "Exception: SENTENCE", "Warning: SENTENCE", "Refused: SENTENCE" or
// "Asks: SENTENCE", then the line that says what was explained. --json: the findings as data.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "rules/assignment_engine.h"
#include "rules/block_checks.h"
#include "rules/findings.h"
#include "rules/who_is_legal.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct ExplainArgs {
  std::string path;
  RowOptions row;
  DayOptions day;
  PairingOptions pairing;
  bool json = false;
};

std::string_view KindLabel(FindingKind kind) {
  switch (kind) {
    case FindingKind::kException:
      return "Exception";
    case FindingKind::kWarning:
      return "Warning";
    case FindingKind::kRefusal:
      return "Refused";
    case FindingKind::kQuestion:
      return "Asks";
  }
  return "";
}

nlohmann::json DayJson(const Schedule& doc, int day) {
  if (day == kNoFindingDay) return nullptr;
  return DayLabel(doc, day);
}

nlohmann::json FindingJson(const Schedule& doc, int e, const Finding& f) {
  nlohmann::json j;
  j["rule"] = std::string(f.rule);
  j["kind"] = std::string(KindName(f.kind));
  j["days"] =
      f.day == kNoFindingDay ? nlohmann::json::array() : nlohmann::json::array({DayLabel(doc, f.day)});
  nlohmann::json window;
  window["first"] = DayJson(doc, f.first);
  window["last"] = DayJson(doc, f.last);
  if (f.from != kNoMoment) window["from"] = f.from;
  if (f.to != kNoMoment) window["to"] = f.to;
  if (doc.IsPairingIndex(f.pairing)) window["pairing"] = Latin1ToUtf8(doc.pairings[f.pairing].Name());
  j["window"] = window;
  j["actual"] = f.actual;
  j["limit"] = f.limit;
  j["margin"] = f.margin;
  j["allowance"] = f.allowance;
  j["unit"] = std::string(UnitName(f.unit));
  j["text"] = Latin1ToUtf8(FindingSentence(doc, e, f));
  return j;
}

void Print(Context& ctx, const Schedule& doc, int e, const Findings& findings, bool json,
           nlohmann::json extra) {
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const Finding& f : findings) list.push_back(FindingJson(doc, e, f));
    extra["findings"] = list;
    ctx.out << extra.dump(2) << "\n";
    return;
  }
  // Who-is-legal's own rest walk does not refuse an assignment: it keeps the employee off the legal list.
  for (const Finding& f : findings)
    ctx.out << (f.rule == "rest.legal" ? "Not legal" : KindLabel(f.kind)) << ": "
            << Latin1ToUtf8(FindingSentence(doc, e, f)) << "\n";
}

void RunExplain(Context& ctx, const ExplainArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  std::string error;
  const std::optional<int32_t> row = ResolveRow(doc, args.row, error);
  if (!row) return UsageError(ctx, error);
  const bool wantDay = !args.day.date.empty() || args.day.day.has_value();
  const bool wantPairing = !args.pairing.name.empty() || args.pairing.index.has_value();
  std::optional<int32_t> day;
  if (wantDay) {
    day = ResolveDay(doc, args.day, error);
    if (!day) return UsageError(ctx, error);
  }
  if (wantPairing && !day)
    return UsageError(ctx, "--pairing needs the day of the occurrence (--date or --day)");
  std::optional<int32_t> p;
  if (wantPairing) {
    const int32_t d = *day;
    p = ResolvePairing(
        doc, args.pairing, [&doc, d](int32_t q) { return doc.pairings[q].Operates(d); }, error);
    if (!p) p = ResolvePairing(doc, args.pairing, nullptr, error);
    if (!p) return Fail(ctx, error);
  }
  if (!BuildForReading(ctx, ui, opened)) return;
  const int e = *row;
  const std::string who = EmployeeLabel(doc, e);  // already UTF-8

  if (p) {
    // The dry run: the engine's refusals and questions, then who-is-legal's answer and the exceptions the
    // pairing would bring.
    Findings findings = AssignmentFindings(doc, e, *p, *day, false);
    const LegalityExplanation legal = ExplainLegality(doc, e, *p, *day);
    bool refused = false;
    for (const Finding& f : findings) refused = refused || f.kind == FindingKind::kRefusal;
    for (const Finding& f : legal.why) {
      const bool known = std::any_of(findings.begin(), findings.end(),
                                     [&f](const Finding& g) { return g.rule == f.rule && g.day == f.day; });
      // The engine already names a day taken or a reserve bid; who-is-legal's own rest walk adds its
      // finding only when the engine has no rest refusal.
      if (!known && !(refused && f.rule == "rest.legal")) findings.push_back(f);
    }
    const std::string name = Latin1ToUtf8(doc.pairings[*p].Name());
    const char* verdict = refused || legal.legality == kNotLegal  ? "not legal"
                          : legal.legality == kLegalWithException ? "legal, with new exceptions"
                                                                  : "legal";
    nlohmann::json extra;
    extra["employee"] = who;
    extra["pairing"] = name;
    extra["date"] = DayLabel(doc, *day);
    extra["legal"] = verdict;
    Print(ctx, doc, e, findings, args.json, extra);
    if (!args.json)
      ctx.out << name << " on " << DayLabel(doc, *day) << " for " << who << ": " << verdict
              << " (dry run, nothing assigned)\n";
    ctx.exitCode = kDone;
    return;
  }

  Findings all;
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent, all);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui, e, all);
  Findings findings;
  for (const Finding& f : all)
    if (!day || f.day == *day) findings.push_back(f);
  nlohmann::json extra;
  extra["employee"] = who;
  if (day) extra["date"] = DayLabel(doc, *day);
  Print(ctx, doc, e, findings, args.json, extra);
  if (!args.json) {
    ctx.out << "explained " << findings.size() << (findings.size() == 1 ? " finding" : " findings") << " of "
            << who;
    if (day) ctx.out << " on " << DayLabel(doc, *day);
    ctx.out << "\n";
  }
  ctx.exitCode = kDone;
}

}  // namespace

void AddExplainCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<ExplainArgs>();
  CLI::App* cmd = app.add_subcommand(
      "explain",
      "Explain a block's exceptions and warnings, or why a pairing occurrence is (not) legal for it");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  AddDayOptions(*cmd, args->day);
  // With a pairing: a dry run of that occurrence on the day given.
  AddPairingOptions(*cmd, args->pairing);
  cmd->add_flag("--json", args->json,
                "The findings as JSON (rule, kind, days, window, actual, limit, margin, "
                "allowance, unit, text)");
  cmd->callback([&ctx, args] { RunExplain(ctx, *args); });
}

}  // namespace qm::cli

// who-legal FILE --pairing NAME|--pairing-index I --date D|--day D: the two lists of the who-is-legal
// dialog for one pairing occurrence. The blocks are built in memory first; the file is not written.
//
// Output: the dialog's caption, "Who Is Legal" and its lines, an empty line, "Who Bid this Pairing Number"
// and its lines.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "rules/who_is_legal.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct WhoLegalArgs {
  std::string path;
  DayOptions day;
  PairingOptions pairing;
  bool why = false;
};

// --why: for every employee the legal list could hold who is not legal or would get a new exception,
// "%03d %s: " and each finding that stops or marks the assignment, one line each.
void PrintWhy(Context& ctx, Schedule& doc, int32_t p, int32_t day) {
  ctx.out << "\nWhy\n";
  for (const NotLegalEmployee& n : WhyNotLegal(doc, p, day))
    for (const Finding& f : n.why)
      ctx.out << Latin1ToUtf8(n.line) << ": " << Latin1ToUtf8(FindingSentence(doc, n.employee, f)) << "\n";
}

// Why the legal list is empty: employees below the line and those bidding reserve or on leave are never
// listed; the others are busy that day or short of rest.
void ExplainNobodyLegal(Context& ctx, const Schedule& doc, int32_t p, int32_t day) {
  int below = 0, reserve = 0, others = 0;
  for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.belowLine)
      ++below;
    else if (emp.bidReserveOrLOA)
      ++reserve;
    else
      ++others;
  }
  ctx.err << "quillmarshal-cli: nobody is legal for " << Latin1ToUtf8(doc.pairings[p].Name()) << " on "
          << DayLabel(doc, day) << ": of " << doc.employeeCount << " employees, " << below
          << " are below the line (never listed), " << reserve
          << " bid reserve or are on leave (never listed), " << others
          << " are busy that day or would be short of rest\n";
}

void RunWhoLegal(Context& ctx, const WhoLegalArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  std::string error;
  std::optional<int32_t> d = ResolveDay(doc, args.day, error);
  if (!d) return UsageError(ctx, error);
  const int32_t day = *d;
  // By name: the first position copy whose occurrence that day is open, else the first that operates.
  std::optional<int32_t> p = ResolvePairing(
      doc, args.pairing,
      [&doc, day](int32_t q) { return doc.pairings[q].Operates(day) && !doc.pairings[q].HeldOn(day); },
      error);
  if (!p) {
    p = ResolvePairing(
        doc, args.pairing, [&doc, day](int32_t q) { return doc.pairings[q].Operates(day); }, error);
    // A pairing of that name that does not operate that day: say so, rather than that no copy fits.
    if (!p && !args.pairing.name.empty() && ResolvePairing(doc, args.pairing, nullptr, error))
      error = "pairing " + args.pairing.name + " does not operate on " + DayLabel(doc, day);
  }
  if (!p) return Fail(ctx, error);
  if (!BuildForReading(ctx, ui, opened)) return;
  WhoIsLegalLists lists = WhoIsLegal(doc, *p, day);
  ctx.out << Latin1ToUtf8(lists.caption) << "\nWho Is Legal\n";
  for (const std::string& line : lists.legal) ctx.out << Latin1ToUtf8(line) << "\n";
  ctx.out << "\nWho Bid this Pairing Number\n";
  for (const std::string& line : lists.bidders) ctx.out << Latin1ToUtf8(line) << "\n";
  if (args.why) PrintWhy(ctx, doc, *p, day);
  if (lists.legal.empty()) ExplainNobodyLegal(ctx, doc, *p, day);
  if (lists.bidders.empty())
    ctx.err << "quillmarshal-cli: no employee's bid names pairing number " << doc.pairings[*p].number << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddWhoLegalCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<WhoLegalArgs>();
  CLI::App* cmd =
      app.add_subcommand("who-legal", "List who can legally take a pairing occurrence and who bid it");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddPairingOptions(*cmd, args->pairing);
  AddDayOptions(*cmd, args->day);
  cmd->add_flag("--why", args->why,
                "After the lists, why each employee who could be listed is not legal or gets an exception");
  cmd->callback([&ctx, args] { RunWhoLegal(ctx, *args); });
}

}  // namespace qm::cli

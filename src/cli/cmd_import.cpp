// import: one import into an existing schedule file, which is then written back (or to -o OUT).
//   import pairings FILE PRG [--base B [--eqp D]]   this month's pairings (File, Import, "This Month's
//                                                   Pairings..."); --base/--eqp are the manual settings
//   import roster FILE EXTRACT                       the crew roster extract
//   import absences FILE EXTRACT                     this month's crew absences
//   import next-absences FILE EXTRACT                next month's crew absences
// An import that refuses or fails leaves FILE as it was (exit status 1).

#include <CLI/CLI.hpp>

#include <memory>

#include "cli_support.h"
#include "commands.h"
#include "imports/absences_import.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"
#include "wizard_imports.h"

namespace qm::cli {

namespace {

// Selects the import that RunImport dispatches to; Absences and NextAbsences share one branch and
// differ only in the nextMonth flag they pass on.
enum class Kind { Pairings, Roster, Absences, NextAbsences };

// Each subcommand gets its own instance, which CLI11 fills while parsing and the callback reads
// afterwards; base and eqp are only bound for the pairings kind.
struct ImportOptions {
  std::string file;
  std::string input;
  std::string out;
  std::string base;
  std::string eqp;
  bool force = false;
};

// True only for exactly one character inside the inclusive range: "7" with '0'..'9' passes, while
// "" and "12" fail.
bool IsOne(const std::string& text, char low, char high) {
  return text.size() == 1 && text[0] >= low && text[0] <= high;
}

// Usage errors and the pairings load-option check come before the schedule is opened, and saving
// comes only after the import reports success, so a refused or failed run never writes FILE.
void RunImport(Context& ctx, Kind kind, const ImportOptions& o) {
  PrgLoadOptions prg;
  // Giving either option turns manual settings on, and an option left out is stored empty: --base
  // Z alone yields baseCode "Z" and eqpCode "".
  if (kind == Kind::Pairings && (!o.base.empty() || !o.eqp.empty())) {
    if (!o.base.empty() && !IsOne(o.base, 'A', 'Z')) {
      UsageError(ctx, "--base is one letter A-Z");
      return;
    }
    if (!o.eqp.empty() && !IsOne(o.eqp, '0', '9')) {
      UsageError(ctx, "--eqp is one digit 0-9");
      return;
    }
    prg.useManualSettings = true;
    prg.baseCode = o.base;
    prg.eqpCode = o.eqp;
  }

  CliUi ui = MakeUi(ctx);
  if (kind == Kind::Pairings && !CheckPrgLoadOptions(prg, ui)) {
    ctx.exitCode = kFailed;
    return;
  }
  OpenedSchedule opened;
  // OpenScheduleForWriting reports its own failure, so this just returns without setting an exit
  // code.
  if (!OpenScheduleForWriting(ctx, ui, o.file, o.out, opened)) return;
  opened.forceWrite = o.force;
  Schedule& doc = *opened.doc;

  bool done = false;
  switch (kind) {
    case Kind::Pairings:
      done = LoadPrgPairings(doc, o.input, prg, ui);
      break;
    case Kind::Roster:
      done = ImportRoster(doc, o.input, ui);
      break;
    case Kind::Absences:
    case Kind::NextAbsences: {
      AbsenceImportOptions options;
      options.nextMonth = kind == Kind::NextAbsences;
      done = ImportAbsences(doc, o.input, options, ui);
      break;
    }
  }
  // A false result from any import returns before SaveScheduleFile, which is what keeps FILE
  // unchanged.
  if (!done) {
    Fail(ctx, "the import did not complete; " + o.file + " is unchanged");
    return;
  }
  if (!SaveScheduleFile(ctx, ui, opened, o.out)) return;
  // The step name equals the subcommand name and is also the key passed to StepSummary.
  const char* step = kind == Kind::Pairings   ? "pairings"
                     : kind == Kind::Roster   ? "roster"
                     : kind == Kind::Absences ? "absences"
                                              : "next-absences";
  ctx.out << step << ": " << StepSummary(doc, step) << " from " << o.input << "\n";
  ctx.exitCode = kDone;
}

// Options live in a shared_ptr captured by the callback, so the strings CLI11 writes into outlive
// this function; ctx is captured by reference and must outlive parsing.
void AddKind(CLI::App& import, Context& ctx, Kind kind, const char* name, const char* description,
             const char* inputDescription) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* cmd = import.add_subcommand(name, description);
  cmd->add_option("FILE", options->file, "The schedule file")->required();
  cmd->add_option("INPUT", options->input, inputDescription)->required();
  AddOutputOption(*cmd, options->out);
  AddForceWriteOption(*cmd, options->force);
  // Only pairings registers --base and --eqp, so for the other kinds they stay empty and
  // RunImport's manual-settings check never applies.
  if (kind == Kind::Pairings) {
    cmd->add_option("--base", options->base, "Base code: the first letter of the pairings to load (A-Z)");
    cmd->add_option(
        "--eqp", options->eqp,
        "Equipment code: the second character of the pairings (0-9); leave out for every equipment");
  }
  cmd->callback([&ctx, kind, options] { RunImport(ctx, kind, *options); });
}

}  // namespace

void AddImportCommand(CLI::App& app, Context& ctx) {
  // require_subcommand(1) makes CLI11 demand exactly one import kind per run.
  CLI::App* import = app.add_subcommand("import", "Import a company file into an existing schedule file");
  import->require_subcommand(1);
  AddKind(*import, ctx, Kind::Pairings, "pairings", "This month's pairings from a PRG pairing file",
          "The PRG pairing file");
  AddKind(*import, ctx, Kind::Roster, "roster",
          "The roster from a crew roster extract (????perp.ext, ????perc.ext)",
          "The employee record extract");
  AddKind(*import, ctx, Kind::Absences, "absences",
          "This month's absences from a crew absences extract (????absp.ext, ????absc.ext)",
          "The crew absences extract");
  AddKind(*import, ctx, Kind::NextAbsences, "next-absences",
          "Next month's absences from a crew absences extract", "The crew absences extract");
  // These add the crewtrac kind and the extra kinds under the same import command.
  AddCrewTracImportKind(*import, ctx);
  AddExtraImportKinds(*import, ctx);
}

}  // namespace qm::cli

// import crewtrac FILE BAW LIN [-o OUT]: blocks read back from a CrewTrac export of the schedule's month
// (pairings by name and start day through the engine, codes by their company codes). What could not be
// placed is printed; the schedule is written back when anything was placed.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "reports/crewtrac_import.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct CrewTracImportOptions {
  std::string file;
  std::string baw;
  std::string lin;
  std::string out;
};

void RunCrewTracImport(Context& ctx, const CrewTracImportOptions& o) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleForWriting(ctx, ui, o.file, o.out, opened)) return;
  const CrewTracImportResult r = ImportCrewTrac(*opened.doc, o.baw, o.lin, ui);
  if (!r.read) {
    Fail(ctx, "the CrewTrac files were not read; " + o.file + " is unchanged");
    return;
  }
  for (const std::string& remark : r.remarks) ctx.out << Latin1ToUtf8(remark) << "\n";
  if (r.pairingsPlaced + r.codesPlaced == 0) {
    Fail(ctx, "nothing could be placed; " + o.file + " is unchanged");
    return;
  }
  if (!SaveScheduleFile(ctx, ui, opened, o.out)) return;
  ctx.out << "placed " << r.pairingsPlaced << " pairings and " << r.codesPlaced << " codes from " << o.baw
          << " and " << o.lin << " into " << (o.out.empty() ? o.file : o.out) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddCrewTracImportKind(CLI::App& import, Context& ctx) {
  auto o = std::make_shared<CrewTracImportOptions>();
  CLI::App* cmd = import.add_subcommand("crewtrac", "Crew blocks read back from a CrewTrac BAW and LIN file");
  cmd->add_option("FILE", o->file, "The schedule file")->required();
  cmd->add_option("BAW", o->baw, "The .BAW file of the export")->required();
  cmd->add_option("LIN", o->lin, "The .LIN file of the export")->required();
  AddOutputOption(*cmd, o->out);
  cmd->callback([&ctx, o] { RunCrewTracImport(ctx, *o); });
}

}  // namespace qm::cli

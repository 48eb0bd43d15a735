// export-crewtrac FILE --name N --base B --eqp E --crew CA|FO|PU [--only-reserve]: the CrewTrac export.
// Writes Export/N.BAW and Export/N.LIN beside the schedule (N: the first 8 characters of the name) and
// prints the export summary. On a flight-attendant schedule --only-reserve exports only reserve and partial
// blocks (the answer to the export's question).

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "commands.h"
#include "report_open.h"
#include "reports/crewtrac_export.h"

namespace qm::cli {

namespace {

struct ExportOptions {
  std::string file;
  std::string name;
  std::string base;
  std::string eqp;
  std::string crew;
  bool onlyReserve = false;
};

void RunExport(Context& ctx, const ExportOptions& o) {
  ExportSettings settings{o.name, o.base, o.eqp, ExportCrew::Captains};
  if (o.crew == "FO") {
    settings.crew = ExportCrew::FirstOfficers;
  } else if (o.crew == "PU") {
    settings.crew = ExportCrew::FlightAttendants;
  }
  CliUi ui(ctx.err, o.onlyReserve ? Ui::Answer::Yes : Ui::Answer::No);
  OpenedSchedule opened;
  if (!OpenForReport(ctx, ui, o.file, true, opened)) return;
  Schedule& doc = *opened.doc;
  const CrewTracResult r = ExportCrewTrac(doc, settings, ui);
  for (const std::string& line : r.summary) ctx.out << line << "\n";
  if (!r.done) {
    Fail(ctx, "the CrewTrac export of " + o.file + " did not complete");
    return;
  }
  int blocks = 0;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) blocks += doc.employees[e].exported ? 1 : 0;
  ctx.out << "exported " << blocks << " blocks of " << doc.monthShort << " " << doc.yearText << " to "
          << r.bawPath << " and " << r.linPath << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddExportCrewTracCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<ExportOptions>();
  CLI::App* cmd = app.add_subcommand(
      "export-crewtrac", "Export the blocks as the CrewTrac .BAW and .LIN files, into Export/ beside FILE");
  cmd->add_option("FILE", o->file, "The schedule file")->required();
  cmd->add_option("--name", o->name, "File name: 1 to 8 characters A-Z, 0-9 (a longer name is cut to 8)")
      ->required();
  cmd->add_option("--base", o->base, "Base code: one letter A-Z, as in the pairing names (V in V8101)")
      ->required();
  cmd->add_option("--eqp", o->eqp, "Equipment code: one digit 0-9 (8 in V8101)")->required();
  cmd->add_option("--crew", o->crew, "Crew code")->required()->check(CLI::IsMember({"CA", "FO", "PU"}));
  cmd->add_flag("--only-reserve", o->onlyReserve,
                "Flight-attendant schedules: export only reserve and partial blocks");
  cmd->callback([&ctx, o] { RunExport(ctx, *o); });
}

}  // namespace qm::cli

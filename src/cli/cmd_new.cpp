// new: a new schedule file for one crew group's month, made the way the new-file wizard makes it but
// without questions: the month's dates, the crew group and the month defaults of its crew type, then the
// wizard's import steps in their order (each one runs when its input is given), then the file is saved.

#include <CLI/CLI.hpp>

#include <map>
#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "files/schedule_file.h"
#include "wizard_imports.h"

namespace qm::cli {

namespace {

struct NewOptions {
  std::string out;
  std::string first;
  std::string last;
  std::string group;
  std::string crew;
  WizardFiles files;
};

// The crew group code: base (3), equipment (3), status (2), pairing letter (1).
constexpr std::size_t kGroupCodeLength = 9;

const std::map<std::string, int8_t>& CrewTypes() {
  static const std::map<std::string, int8_t> types = {
      {"captains", kCaptains}, {"first-officers", kFirstOfficers}, {"cabin", kFlightAttendants}};
  return types;
}

void RunNew(Context& ctx, const NewOptions& o) {
  CliUi ui = MakeUi(ctx);
  const std::optional<Date> first = ParseIsoDate(o.first);
  const std::optional<Date> last = ParseIsoDate(o.last);
  if (!first || !last) {
    UsageError(ctx, "--first and --last are dates written YYYY-MM-DD");
    return;
  }
  const auto crew = CrewTypes().find(o.crew);
  if (crew == CrewTypes().end()) {
    UsageError(ctx, "--crew is captains, first-officers or cabin");
    return;
  }
  if (!o.files.nextAbsences.empty() && o.files.absences.empty()) {
    UsageError(ctx, "--next-absences needs --absences: the next month follows this month's absences");
    return;
  }
  if (o.files.activity.empty() != o.files.priorPairings.empty()) {
    UsageError(ctx, "--activity and --prior-pairings go together: last month is read from both extracts");
    return;
  }
  if (o.group.size() < kGroupCodeLength) {
    ui.Message(o.group + " Is Not a Valid Base/Eqp/Status/Pairing Combination", kQuillmarshalCaption,
               Ui::Icon::None);
    ctx.exitCode = kUsage;
    return;
  }

  std::unique_ptr<Schedule> doc = CreateSchedule(ui);
  if (!doc) {
    ctx.exitCode = kFailed;
    return;
  }
  // File New: an empty, unnamed document.
  doc->DeleteAll();
  doc->neverSaved = 1;
  doc->docState = kDocEmpty;
  // The new month's dates.
  if (!doc->SetMonthDates(*first, *last, ui)) {
    ctx.exitCode = kFailed;
    return;
  }
  // The wizard's first step: the crew group and its month defaults.
  doc->crewType = crew->second;
  doc->groupCode = o.group;
  doc->SetMonthDefaultsForCrew(doc->crewType);

  // The wizard's import steps, in the wizard's order: toolbox definitions, roster, this and next month's
  // absences, last month's activity with its pairings, the month's pairings, the LIS listings, then the
  // bids. Each runs when its file is given; a step that fails does not stop the others, and the file is
  // still written (as the wizard writes it), but the run reports the failure.
  const bool stepsDone = RunWizardSteps(*doc, o.files, ui);

  // Finished: the schedule is loaded and saved under its name.
  doc->docState = kDocLoaded;
  doc->fileName = o.out;
  if (!SaveSchedule(*doc, o.out, ScheduleFileKind::Schedule, ui)) {
    Fail(ctx, "could not write " + o.out);
    return;
  }
  doc->neverSaved = 0;
  if (!stepsDone) {
    Fail(ctx, "not every import step completed; " + o.out + " holds the steps that did");
    return;
  }
  ctx.exitCode = kDone;
}

}  // namespace

void AddNewCommand(CLI::App& app, Context& ctx) {
  auto options = std::make_shared<NewOptions>();
  CLI::App* cmd = app.add_subcommand("new", "Create a schedule file for a crew group's month");
  cmd->add_option("OUT", options->out, "The schedule file to write")->required();
  cmd->add_option("--first", options->first, "First date of the month, YYYY-MM-DD")->required();
  cmd->add_option("--last", options->last, "Last date of the month, YYYY-MM-DD (at most 31 days)")
      ->required();
  cmd->add_option("--group", options->group,
                  "Crew group: base, equipment, status, pairing letter (YULE75FOM)")
      ->required();
  cmd->add_option("--crew", options->crew, "Crew type: captains, first-officers or cabin")
      ->required()
      ->check(CLI::IsMember({"captains", "first-officers", "cabin"}));
  WizardFiles& files = options->files;
  cmd->add_option("--toolbox", files.toolbox, "Toolbox definition file (.box)");
  cmd->add_option("--roster", files.roster, "Crew roster extract (????perp.ext, ????perc.ext)");
  cmd->add_option("--absences", files.absences,
                  "This month's crew absences extract (????absp.ext, ????absc.ext)");
  cmd->add_option("--next-absences", files.nextAbsences,
                  "Next month's crew absences extract (needs --absences)");
  cmd->add_option("--activity", files.activity,
                  "Last month's crew activity extract (????actp.ext, ????actc.ext; needs --prior-pairings)");
  cmd->add_option("--prior-pairings", files.priorPairings,
                  "Prior-period pairings extract (????prgp.ext, ????prgc.ext; needs --activity)");
  cmd->add_option("--pairings", files.pairings, "This month's PRG pairing file");
  cmd->add_option("--lis", files.lis, "LIS pairing listings of the month (one or more)")->expected(1, -1);
  cmd->add_option("--bids", files.bids, "Pilot bids CSV file (pilot groups)");
  cmd->callback([&ctx, options] { RunNew(ctx, *options); });
}

}  // namespace qm::cli

// new: a new schedule file for one crew group's month, made the way the new-file wizard makes it but
// without questions: the month's dates, the crew group and the month defaults of its crew type, then the
// wizard's import steps in their order (each one runs when its input is given), then the file is saved.

#include <CLI/CLI.hpp>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "cli_support.h"
#include "commands.h"
#include "files/schedule_file.h"
#include "schedule_json.h"
#include "wizard_imports.h"

namespace qm::cli {

namespace {

struct NewOptions {
  std::string out;
  std::string first;
  std::string last;
  std::string group;
  std::string crew;
  std::string roster;
  std::string absences;
  std::string nextAbsences;
  std::string pairings;
  bool force = false;
  std::string toolbox;
  std::string activity;
  std::string priorPairings;
  std::vector<std::string> lis;
  std::string bids;
};

// The crew group code: base (3), equipment (3), status (2), pairing letter (1).
constexpr std::size_t kGroupCodeLength = 9;

constexpr const char* kGroupHelp =
    "Crew group, 9 characters: base (3, e.g. YYZ), equipment (3, e.g. DH8; any 3 for cabin crew), status (2: "
    "CA for --crew captains, FO for first-officers, FA for cabin) and the pairings' first letter (1, e.g. Z "
    "for YYZ); e.g. YYZDH8CAZ. The roster extract must list employees of that group (columns 32-39)";

// The status characters a crew type's group code carries.
const char* StatusOf(int8_t crewType) {
  return crewType == kCaptains ? "CA" : crewType == kFirstOfficers ? "FO" : "FA";
}

// Upper-cases the group code and checks its form against the crew type; the reason when it does not fit.
std::optional<std::string> GroupCodeProblem(std::string& group, int8_t crewType) {
  for (char& c : group) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (group.size() != kGroupCodeLength)
    return "--group " + group + " has " + std::to_string(group.size()) + " characters, not 9";
  for (char c : group) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      return "--group " + group + " holds a character that is not a letter or a digit";
  }
  if (group.compare(6, 2, StatusOf(crewType)) != 0)
    return "--group " + group + " has status " + group.substr(6, 2) + "; the status of this --crew is " +
           StatusOf(crewType);
  return std::nullopt;
}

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
  if (!o.nextAbsences.empty() && o.absences.empty()) {
    UsageError(ctx, "--next-absences needs --absences: the next month follows this month's absences");
    return;
  }
  if (o.activity.empty() != o.priorPairings.empty()) {
    UsageError(ctx, "--activity and --prior-pairings go together: last month's data needs both extracts");
    return;
  }
  if (o.group.size() < kGroupCodeLength) {
    ui.Message(o.group + " Is Not a Valid Base/Eqp/Status/Pairing Combination", kQuillmarshalCaption,
               Ui::Icon::None);
    UsageError(ctx, kGroupHelp);
    return;
  }
  std::string group = o.group;
  if (const std::optional<std::string> problem = GroupCodeProblem(group, crew->second)) {
    UsageError(ctx, *problem + ". " + kGroupHelp);
    return;
  }
  std::error_code ec;
  if (!o.force && std::filesystem::exists(o.out, ec)) {
    Fail(ctx, o.out + " exists; give --force to replace it");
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
  doc->groupCode = group;
  doc->SetMonthDefaultsForCrew(doc->crewType);

  // The wizard's import steps, in the wizard's order: toolbox definitions, roster, this and next month's
  // absences, last month's activity with its pairings, the month's pairings, the LIS listings, then the
  // bids. Each runs when its file is given; a step that fails does not stop the others, and the file is
  // still written (as the wizard writes it), but the run reports the failure.
  WizardReport report;
  // The steps of the other company files say what they left, or that they failed, in the same report.
  const auto noted = [&](bool given, const std::string& kind, bool done) {
    if (!given) return done;
    if (done) {
      report.lines.push_back(ImportedText(*doc, kind));
    } else {
      report.lines.push_back(kind + ": not loaded");
      report.failed.push_back(kind);
    }
    return done;
  };
  bool stepsDone = noted(!o.toolbox.empty(), "toolbox", RunWizardToolbox(*doc, o.toolbox, ui));
  stepsDone =
      RunWizardRosterAndAbsences(*doc, o.roster, o.absences, o.nextAbsences, ui, &report) && stepsDone;
  stepsDone = noted(!o.activity.empty() || !o.priorPairings.empty(), "activity",
                    RunWizardActivity(*doc, o.activity, o.priorPairings, ui)) &&
              stepsDone;
  stepsDone = RunWizardPairings(*doc, o.pairings, ui, &report) && stepsDone;
  stepsDone = noted(!o.lis.empty(), "lis", RunWizardLis(*doc, o.lis, ui)) && stepsDone;
  stepsDone = noted(!o.bids.empty(), "bids", RunWizardBids(*doc, o.bids, ui)) && stepsDone;

  // Finished: the schedule is loaded and saved under its name.
  doc->docState = kDocLoaded;
  doc->fileName = o.out;
  // Another run that has OUT open must not lose it to this one.
  OpenedSchedule target;
  if (!LockScheduleFile(ctx, ui, o.out, target)) return;
  if (!SaveSchedule(*doc, o.out, ScheduleFileKind::Schedule, ui)) {
    Fail(ctx, "could not write " + o.out);
    return;
  }
  doc->neverSaved = 0;
  for (const std::string& line : report.lines) ctx.out << Latin1ToUtf8(line) << "\n";
  if (!stepsDone) {
    std::string steps;
    for (const std::string& step : report.failed) steps += (steps.empty() ? "" : ", ") + step;
    Fail(ctx, "not every import step completed (" + steps + "); " + o.out + " holds the steps that did");
    return;
  }
  ctx.out << "new " << group << " " << o.crew << " schedule " << o.first << " .. " << o.last << " written to "
          << o.out << "\n";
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
  cmd->add_option("--group", options->group, kGroupHelp)->required();
  cmd->add_option("--crew", options->crew, "Crew type: captains, first-officers or cabin")
      ->required()
      ->check(CLI::IsMember({"captains", "first-officers", "cabin"}));
  cmd->add_option("--roster", options->roster, "Crew roster extract (????perp.ext, ????perc.ext)");
  cmd->add_option("--absences", options->absences,
                  "This month's crew absences extract (????absp.ext, ????absc.ext)");
  cmd->add_option("--next-absences", options->nextAbsences,
                  "Next month's crew absences extract (needs --absences)");
  cmd->add_option("--toolbox", options->toolbox, "Toolbox definition file (*.box), loaded first");
  cmd->add_option("--pairings", options->pairings, "This month's PRG pairing file");
  cmd->add_option("--activity", options->activity,
                  "Last month's crew activity extract (????actp.ext, ????actc.ext; needs --prior-pairings)");
  cmd->add_option("--prior-pairings", options->priorPairings,
                  "Last month's pairings extract (????prgp.ext, ????prgc.ext; with --activity)");
  cmd->add_option("--lis", options->lis, "A LIS listing of the month (repeat for several, scanned in order)")
      ->allow_extra_args(false);
  cmd->add_option("--bids", options->bids, "Pilot bids file (*.csv), read after the other steps");
  cmd->add_flag("--force", options->force, "Replace OUT when it exists");
  cmd->callback([&ctx, options] { RunNew(ctx, *options); });
}

}  // namespace qm::cli

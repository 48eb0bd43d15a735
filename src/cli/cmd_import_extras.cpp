// import activity|bids|lis|toolbox: the imports of last month's data, the pilots' bids, the LIS listings
// and the toolbox definition file into an existing schedule file, which is then written back (or to -o OUT).
//   import activity FILE ACTIVITY PRIOR   the crew activity extract and the prior-period pairings extract
//   import bids FILE CSV                  the pilot bids file
//   import lis FILE LIS...                one or more LIS listings, scanned in the order given
//   import toolbox FILE BOX               the toolbox definition file
// An import that refuses or fails leaves FILE as it was (exit status 1).

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "wizard_imports.h"

namespace qm::cli {

namespace {

enum class Kind { Activity, Bids, Lis, Toolbox };

struct ExtraOptions {
  std::string file;
  std::vector<std::string> inputs;
  std::string out;
};

void RunExtraImport(Context& ctx, Kind kind, const ExtraOptions& o) {
  if (kind == Kind::Activity && o.inputs.size() != 2) {
    UsageError(ctx, "import activity needs the activity extract and the prior-period pairings extract");
    return;
  }
  if (kind != Kind::Activity && kind != Kind::Lis && o.inputs.size() != 1) {
    UsageError(ctx, "give one input file");
    return;
  }
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, o.file, opened)) return;
  Schedule& doc = *opened.doc;

  bool done = false;
  switch (kind) {
    case Kind::Activity:
      done = RunWizardActivity(doc, o.inputs[0], o.inputs[1], ui);
      break;
    case Kind::Bids:
      done = RunWizardBids(doc, o.inputs[0], ui);
      break;
    case Kind::Lis:
      done = RunWizardLis(doc, o.inputs, ui);
      break;
    case Kind::Toolbox:
      done = RunWizardToolbox(doc, o.inputs[0], ui);
      break;
  }
  if (!done) {
    Fail(ctx, "the import did not complete; " + o.file + " is unchanged");
    return;
  }
  if (!SaveScheduleFile(ctx, ui, opened, o.out)) return;
  ctx.out << ImportedText(doc, kind == Kind::Activity ? "activity"
                               : kind == Kind::Bids   ? "bids"
                               : kind == Kind::Lis    ? "lis"
                                                      : "toolbox")
          << "\n";
  ctx.exitCode = kDone;
}

void AddKind(CLI::App& import, Context& ctx, Kind kind, const char* name, const char* description,
             const char* inputDescription) {
  auto options = std::make_shared<ExtraOptions>();
  CLI::App* cmd = import.add_subcommand(name, description);
  cmd->add_option("FILE", options->file, "The schedule file")->required();
  cmd->add_option("INPUT", options->inputs, inputDescription)->required();
  AddOutputOption(*cmd, options->out);
  cmd->callback([&ctx, kind, options] { RunExtraImport(ctx, kind, *options); });
}

}  // namespace

void AddExtraImportKinds(CLI::App& import, Context& ctx) {
  AddKind(import, ctx, Kind::Activity, "activity",
          "Last month's data from a crew activity extract (????actp.ext, ????actc.ext) and its prior-period "
          "pairings extract (????prgp.ext, ????prgc.ext)",
          "The activity extract, then the prior-period pairings extract");
  AddKind(import, ctx, Kind::Bids, "bids", "Pilot bids from a bids CSV file", "The pilot bids file (*.csv)");
  AddKind(import, ctx, Kind::Lis, "lis",
          "Aircraft type, French pairings and meals from one or more LIS listings",
          "The LIS files, scanned in this order");
  AddKind(import, ctx, Kind::Toolbox, "toolbox",
          "Assignment codes and airports from a toolbox definition file",
          "The toolbox definition file (*.box)");
}

}  // namespace qm::cli

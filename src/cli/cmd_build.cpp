// build FILE [-o OUT]: Build Blocks as the Build command does, prints the pairing validation report and
// writes the built schedule back.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "build_command.h"
#include "commands.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct BuildArgs {
  std::string path;
  std::string outPath;
  bool force = false;
};

void RunBuild(Context& ctx, const BuildArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened)) return;
  opened.forceWrite = args.force;
  // The validation report is printed whatever the outcome, so the lines appear even when the build
  // is refused.
  BuildResult r = BuildOpened(ui, opened, true);
  for (const std::string& line : PairingValidationLines(*opened.doc)) ctx.out << Latin1ToUtf8(line) << "\n";
  // An EditRequested outcome means invalid pairings. It fails before the save, so neither the
  // blocks nor the file change on disk.
  if (r.outcome == BuildResult::Outcome::EditRequested) {
    return Fail(ctx, "not all pairings are valid; the blocks were not built and the file was not written");
  }
  // The exit status becomes kDone only after the save succeeds.
  if (SaveScheduleFile(ctx, ui, opened, args.outPath)) ctx.exitCode = kDone;
}

}  // namespace

void AddBuildCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<BuildArgs>();
  CLI::App* cmd = app.add_subcommand(
      "build", "Build Blocks: repair, validate and check every block; print the pairing validation report");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunBuild(ctx, *args); });
}

}  // namespace qm::cli

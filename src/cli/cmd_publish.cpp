// publish FILE [--no-ics]: the HTML page and the three CSV files beside the schedule, and one iCalendar
// file per employee in the folder B_ics (B: the schedule file's name without its extension).

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "commands.h"
#include "report_open.h"
#include "reports/internet_publish.h"

namespace qm::cli {

namespace {

void RunPublish(Context& ctx, const std::string& path, bool noCalendars, bool changes) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenForReport(ctx, ui, path, true, opened)) return;
  const PublishResult r =
      PublishForInternet(*opened.doc, ui, {.calendars = !noCalendars, .changes = changes, .stamp = {}});
  for (const std::string& file : r.files) ctx.out << file << "\n";
  if (!r.done) {
    Fail(ctx, "publishing " + path + " did not complete");
    return;
  }
  ctx.out << "published " << opened.doc->monthShort << " " << opened.doc->yearText << ": " << r.files.size()
          << " files in " << r.folder << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddPublishCommand(CLI::App& app, Context& ctx) {
  auto path = std::make_shared<std::string>();
  auto noCalendars = std::make_shared<bool>(false);
  CLI::App* cmd = app.add_subcommand(
      "publish", "Write the blocks as an HTML page, three CSV files and crew calendars beside FILE");
  cmd->add_option("FILE", *path, "The schedule file")->required();
  cmd->add_flag("--no-ics", *noCalendars, "Leave out the crew calendars (the B_ics folder)");
  auto changes = std::make_shared<bool>(false);
  cmd->add_flag("--changes", *changes,
                "Also write per employee what changed in the month since the last publish (B_changes), and "
                "keep this version for the next one (B_last_publish.qm2)");
  cmd->callback([&ctx, path, noCalendars, changes] { RunPublish(ctx, *path, *noCalendars, *changes); });
}

}  // namespace qm::cli

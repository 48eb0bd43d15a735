// info: what a schedule file holds, one "key: value" line each: kind, layout version, month, crew group,
// counts of records and the state the file was saved in.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// Any value other than the three crew constants prints "unknown" rather than failing.
const char* CrewName(int crewType) {
  switch (crewType) {
    case kCaptains:
      return "captains";
    case kFirstOfficers:
      return "first-officers";
    case kFlightAttendants:
      return "cabin";
  }
  return "unknown";
}

// A date that is not valid prints "-"; a four-digit year gives YYYY-MM-DD, 10 characters plus the
// terminator within the 16-byte buffer.
std::string IsoDate(Date date) {
  if (!date.IsValid()) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  return text;
}

// Read-only: the schedule is opened with OpenScheduleFile and never saved; kDone is set only after
// every line is written.
void RunInfo(Context& ctx, const std::string& path) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, path, opened)) return;
  const Schedule& doc = *opened.doc;
  const LoadResult& load = opened.load;
  std::ostream& out = ctx.out;
  out << "file: " << path << "\n";
  out << "kind: " << KindName(load.kind) << "\n";
  out << "version: " << Latin1ToUtf8(load.version) << "\n";
  out << "month: " << Latin1ToUtf8(doc.monthShort) << " " << Latin1ToUtf8(doc.yearText) << "\n";
  // The first date always comes from day 0; the last is taken only when dayCount is positive (for
  // 31 days, day 30), otherwise a default Date is printed, as "-" when not valid.
  const Date first = DateOfDay(doc, 0);
  const Date last = doc.dayCount > 0 ? DateOfDay(doc, doc.dayCount - 1) : Date();
  out << "dates: " << IsoDate(first) << " .. " << IsoDate(last) << "\n";
  out << "days: " << doc.dayCount << "\n";
  out << "crew: " << CrewName(doc.crewType) << "\n";
  out << "group: " << Latin1ToUtf8(doc.groupCode) << "\n";
  out << "employees: " << doc.employeeCount << "\n";
  out << "pairings: " << doc.PairingCount() << "\n";
  out << "definitions: " << doc.absenceCount << "\n";
  out << "built: " << (load.wasBuilt ? "yes" : "no") << "\n";
  out << "pairing window: " << (load.pairWindowOpen ? "open" : "closed") << "\n";
  out << "toolbox window: " << (load.toolboxWindowOpen ? "open" : "closed") << "\n";
  out << "bids window: " << (load.bidsWindowOpen ? "open" : "closed") << "\n";
  out << "damaged: " << (load.damaged ? "yes" : "no") << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddInfoCommand(CLI::App& app, Context& ctx) {
  // The path is kept in a shared_ptr captured by the callback, so the string CLI11 fills still
  // exists when RunInfo runs.
  auto path = std::make_shared<std::string>();
  CLI::App* cmd =
      app.add_subcommand("info", "Show the kind, version, month, counts and flags of a schedule file");
  cmd->add_option("FILE", *path, "The schedule file")->required();
  cmd->callback([&ctx, path] { RunInfo(ctx, *path); });
}

}  // namespace qm::cli

// The review reports on standard output:
//   summary FILE                       the month's summary (the Global Information lines)
//   pairing-report FILE                the pairing report with the occurrences table and route summary
//   training-report FILE [-o OUT]      the training report CSV, on standard output or into OUT

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "commands.h"
#include "report_open.h"
#include "reports/global_summary.h"
#include "reports/pairing_report.h"
#include "reports/training_report.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// Each Global Information line is converted from Latin-1 to UTF-8 and ended with a newline of its
// own.
void RunSummary(Context& ctx, const std::string& path) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenForReport(ctx, ui, path, true, opened)) return;
  for (const std::string& line : GlobalSummaryLines(*opened.doc)) ctx.out << Latin1ToUtf8(line) << "\n";
  ctx.exitCode = kDone;
}

void RunPairingReport(Context& ctx, const std::string& path) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  // Unlike summary and training-report, this passes false as OpenForReport's fourth argument.
  if (!OpenForReport(ctx, ui, path, false, opened)) return;
  ctx.out << Latin1ToUtf8(PairingReportText(*opened.doc));
  // The check on the route summary's last character supplies a final newline when that text lacks
  // one, so the output ends with a line break; an empty route summary adds nothing.
  if (!opened.doc->routeSummary.empty() && opened.doc->routeSummary.back() != '\n') ctx.out << "\n";
  ctx.exitCode = kDone;
}

void RunTrainingReport(Context& ctx, const std::string& path, const std::string& outPath) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenForReport(ctx, ui, path, true, opened)) return;
  // Without -o the CSV text goes straight to standard output; with it, WriteTrainingReport writes
  // the file and only a confirmation line is printed.
  if (outPath.empty()) {
    ctx.out << Latin1ToUtf8(TrainingReportText(*opened.doc));
    ctx.exitCode = kDone;
    return;
  }
  // On a failed write Fail reports the path and kDone is not set.
  if (!WriteTrainingReport(*opened.doc, outPath, ui)) {
    Fail(ctx, "could not write " + outPath);
    return;
  }
  ctx.out << "wrote the training report of " << opened.doc->monthShort << " " << opened.doc->yearText
          << " to " << outPath << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

// Each subcommand gets its own shared strings, so CLI11 can write into them during parsing and the
// callbacks read them when the chosen subcommand runs.
void AddReportCommands(CLI::App& app, Context& ctx) {
  auto summaryPath = std::make_shared<std::string>();
  CLI::App* summary = app.add_subcommand("summary", "Print the month's summary (Global Information)");
  summary->add_option("FILE", *summaryPath, "The schedule file")->required();
  summary->callback([&ctx, summaryPath] { RunSummary(ctx, *summaryPath); });

  auto reportPath = std::make_shared<std::string>();
  CLI::App* report = app.add_subcommand(
      "pairing-report",
      "Print the pairing report, the occurrences table and the pairing file's route summary");
  report->add_option("FILE", *reportPath, "The schedule file")->required();
  report->callback([&ctx, reportPath] { RunPairingReport(ctx, *reportPath); });

  auto trainingPath = std::make_shared<std::string>();
  auto trainingOut = std::make_shared<std::string>();
  CLI::App* training = app.add_subcommand(
      "training-report",
      "Print the training report (line indoc and line check pairings) as CSV, or write it");
  training->add_option("FILE", *trainingPath, "The schedule file")->required();
  training->add_option("-o,--output", *trainingOut, "Write the report to OUT instead of standard output");
  training->callback(
      [&ctx, trainingPath, trainingOut] { RunTrainingReport(ctx, *trainingPath, *trainingOut); });
}

}  // namespace qm::cli

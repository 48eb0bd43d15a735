// text FILE --blocks [--rows R,...] [--xes] [--pairings] | --crew-lines [-o OUT]
//   --blocks      the calendar text of the chosen employees (all of them without --rows), lines ended by
//                 CR LF, as "Copy Blocks to Clipboard" copies it; --xes adds the requests lines, --pairings
//                 the listing of every pairing an employee starts
//   --crew-lines  the crew lines sheet of every block, as "Print Blocks to Clipboard" copies it
// The text goes to standard output, or into OUT with a line that says what was written.

#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <memory>
#include <ostream>

#include "commands.h"
#include "report_open.h"
#include "reports/blocks_text.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct TextOptions {
  std::string path;
  bool blocks = false;
  bool crewLines = false;
  std::string rows;  // "R,R,..."
  bool xes = false;
  bool pairings = false;
  std::string outPath;
};

void RunText(Context& ctx, const TextOptions& o) {
  if (o.blocks == o.crewLines) {
    UsageError(ctx, "text: give one of --blocks and --crew-lines");
    return;
  }
  if (o.crewLines && !o.rows.empty()) {
    UsageError(ctx, "text: --rows goes with --blocks");
    return;
  }
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenForReport(ctx, ui, o.path, true, opened)) return;
  Schedule& doc = *opened.doc;

  std::string text;
  std::string what;
  if (o.blocks) {
    std::vector<int> rows;
    std::size_t start = 0;
    while (start < o.rows.size()) {
      std::size_t comma = o.rows.find(',', start);
      if (comma == std::string::npos) comma = o.rows.size();
      const std::string item = o.rows.substr(start, comma - start);
      start = comma + 1;
      int64_t r = 0;
      const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), r);
      if (item.empty() || ec != std::errc() || end != item.data() + item.size() ||
          !doc.IsEmployeeRow(r - 1)) {
        UsageError(ctx, "text: row " + item + " is not a row of the roster (1.." +
                            std::to_string(doc.employeeCount) + ")");
        return;
      }
      rows.push_back(static_cast<int>(r - 1));
    }
    if (o.rows.empty())
      for (int e = 0; e < doc.employeeCount; ++e) rows.push_back(e);
    const int marked = MarkBlocksForClipboard(doc, rows);
    text = SelectedBlocksText(doc, o.xes, o.pairings);
    what = "the blocks of " + std::to_string(marked) + " employee" + (marked == 1 ? "" : "s");
  } else {
    text = CrewLinesText(doc, FileTitle(opened.path));
    what = "the crew lines of " + std::to_string(doc.employeeCount) + " employee" +
           (doc.employeeCount == 1 ? "" : "s");
  }

  if (o.outPath.empty()) {
    ctx.out << Latin1ToUtf8(text);
    ctx.exitCode = kDone;
    return;
  }
  std::ofstream file(o.outPath, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    Fail(ctx, "could not write " + o.outPath);
    return;
  }
  ctx.out << "wrote " << what << " for " << doc.monthShort << " " << doc.yearText << " to " << o.outPath
          << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddTextCommand(CLI::App& app, Context& ctx) {
  auto o = std::make_shared<TextOptions>();
  CLI::App* cmd = app.add_subcommand(
      "text",
      "Print blocks as text: the clipboard calendar (--blocks) or the crew lines sheet (--crew-lines)");
  cmd->add_option("FILE", o->path, "The schedule file")->required();
  cmd->add_flag("--blocks", o->blocks, "The calendar text of the chosen employees (all without --rows)");
  cmd->add_option("--rows", o->rows, "Roster rows counted from 1, separated by commas");
  cmd->add_flag("--xes", o->xes, "With --blocks: add the requested days off line of every week");
  cmd->add_flag("--pairings", o->pairings, "With --blocks: add the listing of every pairing held");
  cmd->add_flag("--crew-lines", o->crewLines, "The crew lines sheet of every block");
  cmd->add_option("-o,--output", o->outPath, "Write the text to OUT instead of standard output");
  cmd->callback([&ctx, o] { RunText(ctx, *o); });
}

}  // namespace qm::cli

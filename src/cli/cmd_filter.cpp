// filter FILE [--words TEXT] [--numbers N,N...] [--emp N]: the pairings a pairing filter keeps, one line
// each ("V0101 CA  listing"), then a line saying how many of the month's pairings it kept. On cabin
// schedules the words are applied as the pairing filter window applies them (a text without ";" is asked
// about: --yes adds it); on pilot schedules ";" is added silently, as the filter buttons window does.
// --emp applies that employee's saved filter (bidText) instead. The file is not written.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli_support.h"
#include "filter_commands.h"
#include "rules/pairing_filters.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct FilterArgs {
  std::string path;
  std::string words;
  std::vector<int32_t> numbers;
  std::optional<int64_t> emp;
};

void RunFilter(Context& ctx, const FilterArgs& args) {
  if (args.words.empty() && args.numbers.empty() && !args.emp)
    return UsageError(ctx, "give --words, --numbers or --emp");
  if (args.emp && (!args.words.empty() || !args.numbers.empty()))
    return UsageError(ctx, "--emp applies the employee's saved filter; it takes no --words or --numbers");
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) doc.pairings[p].filterMark = 0;
  std::string what;
  if (args.emp) {
    std::string name;
    if (!ApplyPilotFilter(doc, ui, static_cast<int32_t>(*args.emp), name))
      return Fail(ctx, "no employee numbered " + std::to_string(*args.emp));
    what = "the saved filter of " + Latin1ToUtf8(name) + " (" + std::to_string(*args.emp) + ")";
  } else {
    for (int32_t n : args.numbers) {
      bool found = false;
      for (int32_t p = 0; doc.IsPairingIndex(p); ++p) found = found || doc.pairings[p].number == n;
      if (!found) return Fail(ctx, "no pairing numbered " + std::to_string(n));
      ToggleNumberMark(doc, n);
    }
    std::string text;
    if (!ToScheduleText(ctx, "--words", args.words, text)) return;
    text = text.substr(0, kTextFilterMax);
    if (doc.crewType == kFlightAttendants) {
      if (!ApplyCabinFilters(doc, ui, text)) return Fail(ctx, "the text filter was not applied (no \";\")");
    } else {
      if (!text.empty() && text.find(';') == std::string::npos) text += ';';
      MarkTextFilter(doc, SplitPilotTextFilter(text), true);
    }
    what = "the filter";
    if (!args.numbers.empty()) what += " " + std::to_string(args.numbers.size()) + " numbers";
    if (!text.empty()) what += " \"" + Latin1ToUtf8(text) + "\"";
  }
  std::vector<int32_t> kept = FilteredPairings(doc);
  for (int32_t p : kept) {
    const TPair& pair = doc.pairings[p];
    ctx.out << Latin1ToUtf8(pair.Name()) << " " << Latin1ToUtf8(pair.position) << "  "
            << Latin1ToUtf8(pair.listingText.substr(0, pair.listingText.find('\n'))) << "\n";
  }
  ctx.out << what << " keeps " << kept.size() << " of " << doc.PairingCount() << " pairings\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddFilterCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<FilterArgs>();
  CLI::App* cmd = app.add_subcommand("filter", "List the pairings a pairing filter keeps");
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  cmd->add_option("--words", args->words,
                  "Text filter: key words separated by \",\", \"!\" excludes, ended by \";\"");
  cmd->add_option("--numbers", args->numbers, "Pairing numbers picked by hand")->delimiter(',');
  cmd->add_option("--emp", args->emp, "Apply this employee's saved filter (employee number)");
  cmd->callback([&ctx, args] { RunFilter(ctx, *args); });
}

}  // namespace qm::cli

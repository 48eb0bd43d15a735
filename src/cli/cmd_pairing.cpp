// pairing FILE --pairing NAME|--pairing-index I [--date D|--day D] [--type TYPE] [--exclude HH:MM]: the
// pairing detail window's text of one pairing, and the properties of one day of operation.
//
// Output: the window's caption line, then the listing as the window shows it (each line without its
// first character). With a day: "Properties for %c%04d on %s %02d", "Type %s" and, where the pairing allows
// excluded credit, "Exclude Credit %s". --type (normal, line-indoc, line-check, recurrent-lck) and
// --exclude set the day's properties as the properties dialog does (the confirmation is answered by
// --yes/--no) and write the schedule back.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "rules/pairing_properties.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct PairingArgs {
  std::string path;
  std::string outPath;
  PairingOptions pairing;
  DayOptions day;
  std::string type;
  std::string exclude;
};

// The pairing type named on the command line, -1 when unknown.
int32_t TypeNamed(const std::string& name) {
  if (name == "normal") return kDayNormal;
  if (name == "line-indoc") return kDayLineIndoc;
  if (name == "line-check") return kDayLineCheck;
  if (name == "recurrent-lck") return kDayRecurrentLck;
  return -1;
}

void PrintListing(Context& ctx, const Schedule& doc, int32_t p) {
  ctx.out << Latin1ToUtf8(PairDetailCaption(doc, p)) << "\n";
  const std::string& text = doc.pairings[p].listingText;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ctx.out << Latin1ToUtf8(line.empty() ? line : line.substr(1)) << "\n";
    start = end + 1;
  }
}

void PrintProperties(Context& ctx, const PairPropsSetup& setup) {
  ctx.out << Latin1ToUtf8(setup.caption) << "\nType " << PairTypeName(setup.type) << "\n";
  if (setup.excludedAllowed) ctx.out << "Exclude Credit " << setup.excludedText << "\n";
}

void RunPairing(Context& ctx, const PairingArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  std::string error;
  const bool withDay = !args.day.date.empty() || args.day.day.has_value();
  const bool setting = !args.type.empty() || !args.exclude.empty();
  if (setting && !withDay) return UsageError(ctx, "--type and --exclude need the day: --date or --day");
  if (!args.exclude.empty() && !IsClockText(args.exclude, 2))
    return UsageError(ctx, "--exclude takes H:MM or HH:MM, not \"" + args.exclude + "\"");
  const int32_t type = args.type.empty() ? 0 : TypeNamed(args.type);
  if (type < 0) return UsageError(ctx, "unknown --type " + args.type);
  int32_t day = -1;
  if (withDay) {
    std::optional<int32_t> d = ResolveDay(doc, args.day, error);
    if (!d) return UsageError(ctx, error);
    day = *d;
  }
  std::optional<int32_t> p = ResolvePairing(
      doc, args.pairing, [&doc, day](int32_t q) { return day < 0 || doc.pairings[q].Operates(day); }, error);
  if (!p) return Fail(ctx, error);
  PrintListing(ctx, doc, *p);
  if (day < 0) return;

  PairPropsSetup setup = SetUpPairProps(doc, *p, day);
  if (setting) {
    if (!args.exclude.empty() && !setup.excludedAllowed) {
      return Fail(ctx, "excluded credit cannot be entered for this pairing");
    }
    const int32_t newType = args.type.empty() ? setup.type : type;
    const std::string excluded = args.exclude.empty() ? setup.excludedText : args.exclude;
    if (!ApplyPairProps(doc, ui, *p, day, setup, newType, excluded)) {
      return Fail(ctx, "the properties were not stored");
    }
    if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
    setup = SetUpPairProps(doc, *p, day);
    ctx.out << "Properties stored\n";
  }
  PrintProperties(ctx, setup);
}

}  // namespace

void AddPairingCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<PairingArgs>();
  CLI::App* cmd = app.add_subcommand(
      "pairing", "Print a pairing's listing as the detail window shows it; show or set a day's properties");
  cmd->fallthrough();  // --yes / --no after the command's own options
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddPairingOptions(*cmd, args->pairing);
  AddDayOptions(*cmd, args->day);
  cmd->add_option("--type", args->type,
                  "Set the day's pairing type: normal, line-indoc, line-check, recurrent-lck");
  cmd->add_option("--exclude", args->exclude, "Set the day's excluded credit, HH:MM");
  AddOutputOption(*cmd, args->outPath);
  cmd->callback([&ctx, args] { RunPairing(ctx, *args); });
}

}  // namespace qm::cli

// pairing-edit FILE --pairing NAME|--pairing-index I --set FIELD=VALUE...: the pairing editor in edit mode.
//
// Fields: number (a whole number), on, credit (H:MM or HH:MM), tafb (H:MM to HHH:MM), days (the
// days of operation, replacing the checked ones: dates YYYY-MM-DD or schedule days from 1, separated by
// commas) and, for duty day K counted from 1, start.K, duty.K, hard.K and credit.K (the daily data, H:MM or
// HH:MM). A value in another form is a usage error; each
// field is checked as the editor checks it; the problems question is answered by --yes (fix now: nothing
// stored) or --no (go on unchanged); either way nothing is stored and the exit status is 1. A stored
// pairing is validated again (and, in a schedule built here, its holders checked); the schedule is written
// back. The editor's password guards the desktop program only.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli_support.h"
#include "commands.h"
#include "model/pairing_editor.h"
#include "rules/editor_effects.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

struct PairingEditArgs {
  std::string path;
  std::string outPath;
  PairingOptions pairing;
  std::vector<std::string> sets;
};

// The day index of a date or a 1-based schedule day, or -1.
int32_t DayOf(const Schedule& doc, const std::string& text) {
  DayOptions options;
  if (text.find('-') != std::string::npos) {
    options.date = text;
  } else {
    try {
      std::size_t used = 0;
      options.day = std::stoll(text, &used);
      if (used != text.size()) return -1;
    } catch (const std::exception&) {
      return -1;
    }
  }
  std::string error;
  return ResolveDay(doc, options, error).value_or(-1);
}

void RunPairingEdit(Context& ctx, const PairingEditArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  if (!OpenScheduleFile(ctx, ui, args.path, opened)) return;
  Schedule& doc = *opened.doc;
  std::string error;
  std::optional<int32_t> found = ResolvePairing(doc, args.pairing, {}, error);
  if (!found) return Fail(ctx, error);
  const int32_t p = *found;
  if (args.sets.empty()) return UsageError(ctx, "give at least one --set FIELD=VALUE");

  PairEditTexts texts = PairingTexts(doc, p);
  TPair& pair = doc.pairings[p];
  // The daily data of each duty day touched, as the editor's four edits hold them.
  std::map<int, DailyTexts> daily;
  for (const std::string& set : args.sets) {
    const std::size_t eq = set.find('=');
    if (eq == std::string::npos) return UsageError(ctx, "--set takes FIELD=VALUE, not " + set);
    const std::string field = set.substr(0, eq);
    const std::string value = set.substr(eq + 1);
    // Numbers and times in the tool's strict forms; the ranges are the editor's to check.
    const auto clock = [&](int hours) {
      if (IsClockText(value, hours)) return true;
      UsageError(ctx, field + (hours == 3 ? " takes H:MM to HHH:MM" : " takes H:MM or HH:MM") + ", not \"" +
                          value + "\"");
      return false;
    };
    if (field == "number") {
      if (!IsWholeNumber(value)) return UsageError(ctx, "number takes a whole number, not \"" + value + "\"");
      texts.number = value;
    } else if (field == "on") {
      if (!clock(2)) return;
      texts.on = value;
    } else if (field == "credit") {
      if (!clock(2)) return;
      texts.credit = value;
    } else if (field == "tafb") {
      if (!clock(3)) return;
      texts.tafb = value;
    } else if (field == "days") {
      texts.days.fill(false);
      std::stringstream list(value);
      std::string item;
      while (std::getline(list, item, ',')) {
        const int32_t d = DayOf(doc, item);
        if (d < 0) return UsageError(ctx, "not a day of the schedule month: " + item);
        texts.days[static_cast<std::size_t>(d)] = true;
      }
    } else {
      static const std::string kDaily[] = {"start", "duty", "hard", "credit"};
      const std::size_t dot = field.find('.');
      const std::string kind = field.substr(0, dot);
      const auto which = std::find(std::begin(kDaily), std::end(kDaily), kind);
      int k = -1;
      if (dot != std::string::npos && which != std::end(kDaily)) {
        try {
          std::size_t used = 0;
          k = std::stoi(field.substr(dot + 1), &used) - 1;
          if (used != field.size() - dot - 1) k = -1;
        } catch (const std::exception&) {
          k = -1;
        }
      }
      if (which == std::end(kDaily) || k < 0 || k >= DutyDayCount(pair)) {
        return UsageError(ctx,
                          "unknown field " + field +
                              " (number, on, credit, tafb, days, start.K, duty.K, hard.K, credit.K with K "
                              "a duty day 1.." +
                              std::to_string(DutyDayCount(pair)) + ")");
      }
      if (!clock(2)) return;
      if (!daily.count(k)) daily[k] = DailyTextsOf(pair, k);
      daily[k][static_cast<std::size_t>(which - std::begin(kDaily))] = value;
    }
  }

  for (const auto& [k, values] : daily) {
    if (!StoreDailyData(pair, k, values, true)) {
      ui.Message(kDailyDataInvalidText, "Quillmarshal", Ui::Icon::Warning);
      return Fail(ctx, "duty day " + std::to_string(k + 1) + ": daily data invalid, nothing stored");
    }
  }
  const PairStoreResult stored = StorePairInfo(doc, ui, p, texts, true);
  if (stored.outcome != PairStoreResult::Outcome::Stored) {
    return Fail(ctx, "not stored: " + stored.problems);
  }
  if (!daily.empty()) doc.modified = 1;
  PairingEdited(doc, ui, p, stored.removedFrom);
  if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
  const PairEditTexts now = PairingTexts(doc, p);
  ctx.out << "Stored " << Latin1ToUtf8(pair.Name()) << " (index " << p << "): On " << now.on << " Off "
          << now.off << " Credit " << now.credit << " TAFB " << now.tafb << " Len " << now.length << "\n";
  ctx.out << (pair.valid != 0 ? std::string("Valid") : "Invalid: " + Latin1ToUtf8(pair.validationMsg))
          << "\n";
}

}  // namespace

void AddPairingEditCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<PairingEditArgs>();
  CLI::App* cmd = app.add_subcommand(
      "pairing-edit",
      "Edit a pairing as the pairing editor does (its password guards the desktop program only)");
  cmd->fallthrough();  // --yes / --no after the command's own options
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddPairingOptions(*cmd, args->pairing);
  cmd->add_option("--set", args->sets,
                  "FIELD=VALUE: number, on, credit, tafb (HH:MM), days (dates or days from 1, comma "
                  "separated), start.K, duty.K, hard.K, credit.K (duty day K from 1)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  AddOutputOption(*cmd, args->outPath);
  cmd->callback([&ctx, args] { RunPairingEdit(ctx, *args); });
}

}  // namespace qm::cli

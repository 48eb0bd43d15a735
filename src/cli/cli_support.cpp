/*
 * Holds the steps every command shares: making the Ui, reporting usage errors and failures through
 * ctx.exitCode, locking, opening and saving schedule files, and turning options into document
 * indexes. A writing command locks its target before loading, so one OpenedSchedule carries the
 * document, its load result and the held lock until the save, which locks again only for a
 * different target. Each Resolve function returns a 0-based index, or nothing with an error text,
 * from an option pair its Add function made mutually exclusive.
 */
#include "cli_support.h"

#include "rules/crew_complement.h"
#include "schedule_json.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace qm::cli {

CliUi MakeUi(Context& ctx) {
  return CliUi(ctx.err, ctx.yes ? Ui::Answer::Yes : Ui::Answer::No);
}

void UsageError(Context& ctx, std::string_view text) {
  ctx.err << "quillmarshal-cli: " << text << "\n";
  ctx.exitCode = kUsage;
}

void Fail(Context& ctx, std::string_view text) {
  ctx.err << "quillmarshal-cli: " << text << "\n";
  ctx.exitCode = kFailed;
}

bool OpenScheduleFile(Context& ctx, Ui& ui, const std::string& path, OpenedSchedule& opened) {
  opened.doc = CreateSchedule(ui);
  if (!opened.doc) {
    ctx.exitCode = kFailed;
    return false;
  }
  opened.path = path;
  opened.load = OpenSchedule(*opened.doc, path, ui);
  if (!opened.load.loaded) {
    Fail(ctx, "cannot open " + path + " as a schedule file");
    return false;
  }
  // The crew-complement marks are not stored; every load sets them again.
  FlagTwoCaptPairs(*opened.doc);
  return true;
}

bool LockScheduleFile(Context& ctx, Ui& ui, const std::string& target, OpenedSchedule& opened) {
  if (!opened.lock) opened.lock = std::make_unique<ScheduleLock>();
  // A lock already held on this exact path is kept, so OpenScheduleForWriting followed by
  // SaveScheduleFile to the same target locks only once.
  if (opened.lock->Holds() && opened.lock->SchedulePath() == target) return true;
  const LockOutcome outcome =
      LockForOpening(*opened.lock, target, kCliProgram, ui, false, ctx.waitSeconds * 1000);
  if (outcome == LockOutcome::Refused) {
    // A refusal while another run still holds the lock names that holder; otherwise the lock was
    // left by a run that is gone, and the message points to --yes.
    if (opened.lock->Current() == ScheduleLock::State::Held)
      Fail(ctx, LockedMessage(target, opened.lock->Holder()) + " Nothing was changed.");
    else
      Fail(ctx, target + " is locked by a run that is gone; give --yes to take the lock over");
    return false;
  }
  return true;
}

bool OpenScheduleForWriting(Context& ctx, Ui& ui, const std::string& path, const std::string& outPath,
                            OpenedSchedule& opened) {
  // Locking before loading means no other run can change the file between this load and the later
  // save.
  if (!LockScheduleFile(ctx, ui, outPath.empty() ? path : outPath, opened)) return false;
  return OpenScheduleFile(ctx, ui, path, opened);
}

bool SaveScheduleFile(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath) {
  Schedule& doc = *opened.doc;
  const std::string& target = outPath.empty() ? opened.path : outPath;
  if (!LockScheduleFile(ctx, ui, target, opened)) return false;
  // Only writing back over the same file is refused; with -o, a damaged load may still be written
  // somewhere else.
  if (opened.load.damaged && !opened.forceWrite && outPath.empty()) {
    Fail(ctx, opened.path +
                  " loaded damaged and is not written back over itself; write elsewhere with -o OUT, or "
                  "give --force to overwrite it");
    return false;
  }
  // Keep the file's built state when nothing here built the blocks.
  const bool keepFileState = doc.blocksBuilt == 0 && opened.load.wasBuilt;
  const int32_t built = doc.blocksBuilt;
  const uint8_t pairWindow = doc.pairWindowOpen;
  const uint8_t toolbox = doc.toolboxWindowOpen;
  const uint8_t bids = doc.bidsWindowOpen;
  // The file's built state and window flags are swapped in only for the save and restored
  // afterwards, even when the save fails, so the document in memory stays unbuilt.
  if (keepFileState) {
    doc.blocksBuilt = 1;
    doc.pairWindowOpen = opened.load.pairWindowOpen ? 1 : 0;
    doc.toolboxWindowOpen = opened.load.toolboxWindowOpen ? 1 : 0;
    doc.bidsWindowOpen = opened.load.bidsWindowOpen ? 1 : 0;
  }
  const bool saved = SaveSchedule(doc, target, ScheduleFileKind::Schedule, ui);
  if (keepFileState) {
    doc.blocksBuilt = built;
    doc.pairWindowOpen = pairWindow;
    doc.toolboxWindowOpen = toolbox;
    doc.bidsWindowOpen = bids;
  }
  if (!saved) Fail(ctx, "could not write " + target);
  return saved;
}

void AddOutputOption(CLI::App& cmd, std::string& outPath) {
  cmd.add_option("-o,--output", outPath, "Write the result to OUT instead of back to FILE");
}

void AddForceWriteOption(CLI::App& cmd, bool& force) {
  cmd.add_flag("--force", force, "Write back over FILE even though it loaded damaged");
}

bool ToScheduleText(Context& ctx, std::string_view option, std::string_view utf8, std::string& latin1) {
  // On a failed conversion latin1 is left unchanged, and the status becomes a usage error (2), not
  // a failure.
  std::optional<std::string> text = Utf8ToLatin1(utf8);
  if (!text) {
    UsageError(ctx, std::string(option) + " \"" + std::string(utf8) +
                        "\" holds a character a schedule file cannot hold (Latin-1 only)");
    return false;
  }
  latin1 = std::move(*text);
  return true;
}

bool IsWholeNumber(std::string_view text) {
  // One leading minus is allowed and the 10-digit cap is checked after it is removed, so
  // "-1234567890" passes and "12345678901" does not.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsClockText(std::string_view text, int hourDigits) {
  const std::size_t colon = text.find(':');
  // The colon needs 1 to hourDigits digits before it and exactly two after it. With hourDigits 2,
  // "9:30" and "12:05" pass, while "123:00" and "9:3" fail. "9:75" fails on its first minute
  // digit.
  if (colon == std::string_view::npos || colon < 1 || colon > static_cast<std::size_t>(hourDigits))
    return false;
  if (text.size() != colon + 3) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != colon && (text[i] < '0' || text[i] > '9')) return false;
  return text[colon + 1] <= '5';
}

std::string EmployeeLabel(const Schedule& doc, int32_t row) {
  if (!doc.IsEmployeeRow(row)) return "row " + std::to_string(row + 1);
  const TPilot& e = doc.employees[row];
  return "row " + std::to_string(row + 1) + " " + Latin1ToUtf8(e.name) + " (" + std::to_string(e.empNumber) +
         ")";
}

std::string DayLabel(const Schedule& doc, int32_t day) {
  const Date date = DateOfDay(doc, day);
  if (!date.IsValid()) return "day " + std::to_string(day + 1);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
  return text;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
  // Only the exact 10-character shape gets past this check, and each field must then parse
  // completely: "2026-4-04" fails on length, and "2026-0a-04" fails the from_chars end check.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    const char* begin = text.data() + starts[i];
    const char* end = begin + lengths[i];
    const auto [ptr, ec] = std::from_chars(begin, end, parts[i]);
    if (ec != std::errc() || ptr != end) return std::nullopt;
  }
  // The fields are passed as day, month, year, the reverse of their order in the text.
  const Date date = Date::Make(parts[2], parts[1], parts[0]);
  if (!date.IsValid()) return std::nullopt;
  return date;
}

void AddRowOptions(CLI::App& cmd, RowOptions& options) {
  auto* row = cmd.add_option("--row", options.row, "Roster row, counted from 1 as the grid shows it");
  auto* emp = cmd.add_option("--emp", options.emp, "Employee number");
  // Each option excludes the other, so giving both is a CLI11 parse error; giving neither is left
  // to ResolveRow.
  row->excludes(emp);
  emp->excludes(row);
}

std::optional<int32_t> ResolveRow(const Schedule& doc, const RowOptions& options, std::string& error) {
  if (options.row) {
    // --row counts from 1, so --row 3 checks index 2; the subtraction is done in 64 bits before
    // the checked value is narrowed to int32.
    const int64_t r = *options.row - 1;
    if (!doc.IsEmployeeRow(r)) {
      error = "row " + std::to_string(*options.row) + " is not a row of the roster (1.." +
              std::to_string(doc.employeeCount) + ")";
      return std::nullopt;
    }
    return static_cast<int32_t>(r);
  }
  if (options.emp) {
    // Rows are scanned from 0 while IsEmployeeRow holds, so when two employees share a number the
    // first row wins.
    for (int32_t e = 0; doc.IsEmployeeRow(e); ++e) {
      if (doc.employees[e].empNumber == *options.emp) return e;
    }
    error = "no employee number " + std::to_string(*options.emp) + " in the roster";
    return std::nullopt;
  }
  error = "give --row or --emp";
  return std::nullopt;
}

void AddDayOptions(CLI::App& cmd, DayOptions& options) {
  auto* date = cmd.add_option("--date", options.date, "Date, YYYY-MM-DD");
  auto* day = cmd.add_option("--day", options.day, "Day of the schedule month, counted from 1");
  date->excludes(day);
  day->excludes(date);
}

std::optional<int32_t> ResolveDay(const Schedule& doc, const DayOptions& options, std::string& error) {
  const std::string range = "the schedule month has " + std::to_string(doc.dayCount) + " days";
  if (!options.date.empty()) {
    const std::optional<Date> date = ParseIsoDate(options.date);
    if (!date) {
      error = "--date " + options.date + " is not a date written YYYY-MM-DD";
      return std::nullopt;
    }
    const Date first = DateOfDay(doc, 0);
    // The index is the Julian day difference from the month's first day: if day 0 is 2026-04-01,
    // --date 2026-04-04 gives 3. An invalid first date gives -1, so every date is rejected.
    const int64_t d = first.IsValid() ? static_cast<int64_t>(date->Jdn()) - first.Jdn() : -1;
    if (d < 0 || d >= doc.dayCount) {
      error = options.date + " is not a day of the schedule month (" + range + ")";
      return std::nullopt;
    }
    return static_cast<int32_t>(d);
  }
  if (options.day) {
    // --day 1 through dayCount map to indexes 0 through dayCount-1.
    if (*options.day < 1 || *options.day > doc.dayCount) {
      error = "day " + std::to_string(*options.day) + " is not a day of the schedule month (" + range + ")";
      return std::nullopt;
    }
    return static_cast<int32_t>(*options.day - 1);
  }
  error = "give --date or --day";
  return std::nullopt;
}

void AddPairingOptions(CLI::App& cmd, PairingOptions& options) {
  auto* name = cmd.add_option("--pairing", options.name, "Pairing name, e.g. V8101");
  auto* index = cmd.add_option("--pairing-index", options.index, "Index in the pairing array, from 0");
  name->excludes(index);
  index->excludes(name);
}

std::optional<int32_t> ResolvePairing(const Schedule& doc, const PairingOptions& options,
                                      const std::function<bool(int32_t)>& fits, std::string& error) {
  if (options.index) {
    if (!doc.IsPairingIndex(*options.index)) {
      error = "pairing index " + std::to_string(*options.index) + " is not in use (0.." +
              std::to_string(doc.lastPairIndex) + ")";
      return std::nullopt;
    }
    const auto p = static_cast<int32_t>(*options.index);
    // An empty fits accepts every pairing; a named index that does not fit is refused, and no
    // other pairing is tried in its place.
    if (fits && !fits(p)) {
      error = "pairing index " + std::to_string(p) + " does not fit";
      return std::nullopt;
    }
    return p;
  }
  if (!options.name.empty()) {
    // named records whether any pairing had the name, so the error can tell an unknown name apart
    // from one whose copies all failed fits.
    bool named = false;
    for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
      if (doc.pairings[p].Name() != options.name) continue;
      named = true;
      if (!fits || fits(p)) return p;
    }
    error = named ? "no copy of pairing " + options.name + " fits" : "no pairing " + options.name;
    return std::nullopt;
  }
  error = "give --pairing or --pairing-index";
  return std::nullopt;
}

}  // namespace qm::cli

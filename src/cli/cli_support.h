// Helpers every command of quillmarshal-cli uses: opening a schedule file into a document, writing it back,
// and turning --row/--emp, --date/--day and --pairing/--pairing-index into indexes of the document.
//
// Conventions (the tool's usage text says the same): rows are roster rows counted from 1 as the grid shows
// them, or employee numbers; days are dates (YYYY-MM-DD) or schedule days counted from 1; pairings are
// named as the grid names them ("V8101": base letter and four-digit number; the first position copy that
// fits the command) or given by their index in the pairing array.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli.h"
#include "files/schedule_file.h"
#include "files/schedule_lock.h"
#include "model/schedule.h"

namespace CLI {
class App;
}

namespace qm::cli {

// The Ui of one run: messages and questions on ctx.err, questions answered by --yes / --no.
CliUi MakeUi(Context& ctx);

// A usage error (exit status 2) or a refusal or failure (exit status 1): prints "quillmarshal-cli: TEXT"
// on standard error and sets ctx.exitCode.
void UsageError(Context& ctx, std::string_view text);
void Fail(Context& ctx, std::string_view text);

// A schedule file a command works on.
struct OpenedSchedule {
  std::unique_ptr<Schedule> doc;
  std::string path;
  LoadResult load;
  // --force: write back over a file that loaded damaged (what was lost past the damage stays lost).
  bool forceWrite = false;
  // The lock on the file the command writes, held until the command ends.
  std::unique_ptr<ScheduleLock> lock;
};

// The name a command's lock file names as its program.
inline constexpr std::string_view kCliProgram = "quillmarshal-cli";

// Takes the lock of the schedule file `target` a command is about to write: waits up to ctx.waitSeconds
// while another run holds it, then refuses with "TARGET is in use by HOLDER." (exit status 1); a lock left
// by a run that is gone is taken over when the question is answered --yes. A folder where no lock file
// can be made is no refusal here (the save reports what fails). Returns false when refused.
bool LockScheduleFile(Context& ctx, Ui& ui, const std::string& target, OpenedSchedule& opened);

// OpenScheduleFile for a command that writes: the file it will write (`outPath`, or `path` when that is
// empty) is locked first, so that no other run changes it between this run's load and its save.
bool OpenScheduleForWriting(Context& ctx, Ui& ui, const std::string& path, const std::string& outPath,
                            OpenedSchedule& opened);

// Creates a document and opens `path` into it as File Open does (OpenSchedule: reset, load, calendar,
// then the crew-complement pass FlagTwoCaptPairs), with the file's messages on standard error. Returns false,
// with exit status 1, when the file cannot be opened or is not a schedule file. A damaged file opens (its
// message has been printed).
bool OpenScheduleFile(Context& ctx, Ui& ui, const std::string& path, OpenedSchedule& opened);

// Writes the document back to its file, or to `outPath` when that is not empty, as an ordinary schedule
// file. A file that loaded damaged is not written back over itself unless forceWrite is set: the
// damage would be hidden and the lost tail gone for good (exit status 1, nothing written). A file that was
// opened with its blocks built and has not been built here is written with the built state and window flags
// it was read with, so the desktop program rebuilds it on opening as before. The target is locked first
// when the command has not locked it already (see LockScheduleFile). Returns false, with exit status
// 1, when the save failed (its message has been printed).
bool SaveScheduleFile(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath);

// Adds "-o,--output OUT" (write the result there instead of back to FILE).
void AddOutputOption(CLI::App& cmd, std::string& outPath);
// Adds "--force" (write back over FILE although it loaded damaged).
void AddForceWriteOption(CLI::App& cmd, bool& force);

// A text option as the schedule holds it: the command line's UTF-8 turned into Latin-1 (one byte a
// character, so limits count characters). False, after a usage error naming the option, when the text is
// not UTF-8 or holds a character Latin-1 has not.
bool ToScheduleText(Context& ctx, std::string_view option, std::string_view utf8, std::string& latin1);

// The strict forms the tool takes for numbers and times (the desktop fields' masks are theirs, not the
// tool's): a whole number, an optional minus sign and 1 to 10 digits; a time or duration, H:MM up to
// `hourDigits` digits of hours, a colon and two digits of minutes 00..59.
bool IsWholeNumber(std::string_view text);
bool IsClockText(std::string_view text, int hourDigits);

// How the result lines name an employee and a day: "row 1 ALPHA (1001)" (UTF-8, the name converted from
// Latin-1) and "2026-04-04".
std::string EmployeeLabel(const Schedule& doc, int32_t row);
std::string DayLabel(const Schedule& doc, int32_t day);

// A date written YYYY-MM-DD, or nothing.
std::optional<Date> ParseIsoDate(std::string_view text);

// --row R (1-based roster row) or --emp N (employee number); one of them is required.
struct RowOptions {
  std::optional<int64_t> row;
  std::optional<int64_t> emp;
};
void AddRowOptions(CLI::App& cmd, RowOptions& options);
// The roster row (0-based) the options name, or nothing with `error` set.
std::optional<int32_t> ResolveRow(const Schedule& doc, const RowOptions& options, std::string& error);

// --date YYYY-MM-DD or --day D (1-based day of the schedule month); one of them is required.
struct DayOptions {
  std::string date;
  std::optional<int64_t> day;
};
void AddDayOptions(CLI::App& cmd, DayOptions& options);
// The day index (0-based, inside the month) the options name, or nothing with `error` set.
std::optional<int32_t> ResolveDay(const Schedule& doc, const DayOptions& options, std::string& error);

// --pairing NAME or --pairing-index I (0-based index in the pairing array); one of them is required.
struct PairingOptions {
  std::string name;
  std::optional<int64_t> index;
};
void AddPairingOptions(CLI::App& cmd, PairingOptions& options);
// The pairing index the options name: by index, that pairing (it must be in use and fit); by name, the
// first pairing in use with that name for which `fits` is true (every one fits when `fits` is empty).
// Nothing, with `error` set, when none does.
std::optional<int32_t> ResolvePairing(const Schedule& doc, const PairingOptions& options,
                                      const std::function<bool(int32_t)>& fits, std::string& error);

}  // namespace qm::cli

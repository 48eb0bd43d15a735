// The commands of quillmarshal-cli. Each adds itself to the tool as a subcommand whose callback does the
// work and leaves its exit status in ctx.exitCode.
#pragma once

#include "cli.h"

namespace qm::cli {

// new OUT --first DATE --last DATE --group CODE --crew captains|first-officers|cabin
void AddNewCommand(CLI::App& app, Context& ctx);
// info FILE: kind, version, month, counts and flags of a schedule file.
void AddInfoCommand(CLI::App& app, Context& ctx);
// dump FILE [--build]: the whole document as JSON (--build: Build Blocks in memory first).
void AddDumpCommand(CLI::App& app, Context& ctx);
// import pairings|roster|absences|next-absences FILE INPUT: one import into an existing schedule file.
void AddImportCommand(CLI::App& app, Context& ctx);
// import activity|bids|lis|toolbox FILE INPUT...: the imports of history and extras, added to `import`.
void AddExtraImportKinds(CLI::App& import, Context& ctx);
// assign FILE --row R --pairing NAME --date D [--force]: the assignment engine.
void AddAssignCommand(CLI::App& app, Context& ctx);
// remove FILE --row R --date D: takes off the pairing starting that day.
void AddRemoveCommand(CLI::App& app, Context& ctx);
// code FILE --row R --date D --code VAC: puts a toolbox code or toggles a request mark.
void AddCodeCommand(CLI::App& app, Context& ctx);
// undo FILE: undoes the newest pairing transaction.
void AddUndoCommand(CLI::App& app, Context& ctx);
// build FILE: Build Blocks, prints the pairing validation report, writes the schedule back.
void AddBuildCommand(CLI::App& app, Context& ctx);
// warnings FILE: the warnings and exceptions report.
void AddWarningsCommand(CLI::App& app, Context& ctx);
// who-legal FILE --pairing NAME --date D: the two lists of the who-is-legal dialog.
void AddWhoLegalCommand(CLI::App& app, Context& ctx);
// status FILE --row R --date D: the status-bar text the grid shows for that cell.
void AddStatusCommand(CLI::App& app, Context& ctx);
// explain FILE --row R [--date D] [--pairing P --date D] [--json]: the block's findings in sentences, or a
// dry run of one occurrence for that employee.
void AddExplainCommand(CLI::App& app, Context& ctx);
// summary FILE, pairing-report FILE, training-report FILE [-o OUT]: the review reports.
void AddReportCommands(CLI::App& app, Context& ctx);
// export-crewtrac FILE --name N --base B --eqp E --crew CA|FO|PU [--only-reserve]: the CrewTrac files.
void AddExportCrewTracCommand(CLI::App& app, Context& ctx);
// import crewtrac FILE BAW LIN: blocks read back from a CrewTrac export (a kind of the import command).
void AddCrewTracImportKind(CLI::App& import, Context& ctx);
// publish FILE [--no-ics]: the HTML page, the CSV files and the crew calendars.
void AddPublishCommand(CLI::App& app, Context& ctx);
// text FILE --blocks [--rows R,...] [--xes] [--pairings] | --crew-lines [-o OUT]: blocks as text.
void AddTextCommand(CLI::App& app, Context& ctx);

// pairing FILE --pairing NAME [--date D] [--type T] [--exclude HH:MM]: a pairing's listing and a day's
// properties.
void AddPairingCommand(CLI::App& app, Context& ctx);
// pairing-edit FILE --pairing NAME --set FIELD=VALUE...: the pairing editor.
void AddPairingEditCommand(CLI::App& app, Context& ctx);
// roster FILE list|insert|delete|move ...: the roster editor.
void AddRosterCommand(CLI::App& app, Context& ctx);

// auto-build FILE [--rows R,...] [--seconds N] [--steps N] [--seed S] [--no-bids] [--dry-run] [--json]:
// a proposed month by seniority and bids, through the assignment engine.
void AddAutoBuildCommand(CLI::App& app, Context& ctx);

// fatigue FILE [--row R] [--limit K] [--json]: predicted sleepiness per duty and the inferred sleep.
void AddFatigueCommand(CLI::App& app, Context& ctx);

// guess-bid FILE --row R [--apply]: what the bids window reads from the employee's bid; --apply sets the
// day-off requests and the saved pairing filter from it.
void AddGuessBidCommand(CLI::App& app, Context& ctx);
// employee FILE --row R [--json] [--set FIELD=VALUE...]: the Employee Info dialog.
void AddEmployeeCommand(CLI::App& app, Context& ctx);

// diff OLD NEW [--json]: two versions of a month compared (exit 0 same, 1 different, 2 error).
void AddDiffCommand(CLI::App& app, Context& ctx);
// trade FILE --from R --pairing P --date D [--to R] [--back-pairing Q --back-date E] [--dry-run] [--json]:
// a trade checked on both sides and applied as one undo step.
void AddTradeCommand(CLI::App& app, Context& ctx);

}  // namespace qm::cli

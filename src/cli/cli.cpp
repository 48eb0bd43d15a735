/*
 * Sets up the command-line parser and the Ui the core talks through when there is no screen. CliUi
 * writes every caption and text to the error stream and answers each question with the one answer
 * it was made with, fitted to the buttons offered; progress goes to a QuietProgress that discards
 * it. RunCli registers the global flags and every command, parses, and turns help, version and
 * parse errors into exit statuses; a command that ran reports its own status through ctx.exitCode.
 */
#include "cli.h"

#include "commands.h"
#include "filter_commands.h"
#include "schedule_json.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>
#include <sstream>

namespace qm::cli {

namespace {

// Progress the tool never shows: every call is dropped, so a long core operation prints nothing.
class QuietProgress : public Ui::Progress {
 public:
  void SetRange(int32_t) override {}
  void SetValue(int32_t) override {}
  void SetText(int, std::string_view) override {}
};

}  // namespace

Ui::Answer CliUi::Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon) {
  // The fixed answer goes through FitAnswer with the offered buttons, and the result is echoed in
  // brackets so the output records which answer was taken.
  Answer a = FitAnswer(buttons, answer_);
  const char* said = a == Answer::Yes ? "Yes" : a == Answer::No ? "No" : a == Answer::Ok ? "OK" : "Cancel";
  err_ << TerminalText(caption) << ": " << TerminalText(text) << " [" << said << "]\n";
  return a;
}

// The core's texts hold schedule bytes (Latin-1) and at times a path given on the command line (UTF-8).
void CliUi::Message(std::string_view text, std::string_view caption, Icon) {
  err_ << TerminalText(caption) << ": " << TerminalText(text) << "\n";
}

void CliUi::ShowList(std::string_view text, std::string_view caption) {
  err_ << TerminalText(caption) << ": " << TerminalText(text) << "\n";
}

std::unique_ptr<Ui::Progress> CliUi::BeginProgress(std::string_view, int32_t) {
  return std::make_unique<QuietProgress>();
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Quillmarshal: builds and checks an airline crew group's monthly blocks, without a screen.",
               "quillmarshal-cli"};
  app.set_version_flag("--version", std::string("quillmarshal-cli ") + QM_VERSION);
  app.require_subcommand(0, 1);
  // --yes and --no may come before or after the command: a subcommand hands what it does not know back to
  // the tool's own options.
  app.fallthrough();
  Context ctx{out, err};
  bool no = false;
  // --yes sets ctx.yes directly; --no only sets a local and may not be combined with --yes, since
  // No is already the default.
  auto* yesFlag = app.add_flag("--yes", ctx.yes, "Answer Yes to every question (the default answer is No)");
  app.add_flag("--no", no, "Answer No to every question (the default)")->excludes(yesFlag);
  app.add_option("--wait", ctx.waitSeconds,
                 "Seconds a command that writes waits for a schedule another run has locked (default 10)")
      ->check(CLI::Range(0, 3600));

  // Each command adds itself here as it is built.
  AddNewCommand(app, ctx);
  AddInfoCommand(app, ctx);
  AddDumpCommand(app, ctx);
  AddImportCommand(app, ctx);
  AddAssignCommand(app, ctx);
  AddRemoveCommand(app, ctx);
  AddCodeCommand(app, ctx);
  AddUndoCommand(app, ctx);
  AddBuildCommand(app, ctx);
  AddWarningsCommand(app, ctx);
  AddWhoLegalCommand(app, ctx);
  AddStatusCommand(app, ctx);
  AddExplainCommand(app, ctx);
  AddReportCommands(app, ctx);
  AddExportCrewTracCommand(app, ctx);
  AddPublishCommand(app, ctx);
  AddPairingCommand(app, ctx);
  AddPairingEditCommand(app, ctx);
  AddRosterCommand(app, ctx);
  AddAutoBuildCommand(app, ctx);
  AddGuessBidCommand(app, ctx);
  AddEmployeeCommand(app, ctx);
  AddTextCommand(app, ctx);
  AddFilterCommand(app, ctx);
  AddBlocksCommand(app, ctx);
  AddFatigueCommand(app, ctx);
  AddDiffCommand(app, ctx);
  AddTradeCommand(app, ctx);

  // CLI11's vector form of parse takes the arguments last first, so the list is reversed before
  // parsing.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kDone;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kDone;
  } catch (const CLI::CallForVersion&) {
    out << app.version() << "\n";
    return kDone;
  } catch (const CLI::ParseError& e) {
    err << e.what() << "\n";
    return kUsage;
  }
  if (app.get_subcommands().empty()) {
    // No command: a usage error; the usage goes where errors go.
    err << app.help();
    return kUsage;
  }
  // Commands report through ctx.exitCode (Fail and UsageError set it), so a run that parsed
  // returns whatever its command left there.
  return ctx.exitCode;
}

}  // namespace qm::cli

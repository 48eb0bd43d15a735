// The command table: every menu item, tool-bar button and accelerator of the program as one QAction per
// command id (objectName = the id), and the registry through which each command is wired to its operation.
//
// A command is enabled only when it has an operation (SetHandler) and the document state allows it (its
// rule in the table: always, open, open and saved, saved, saved and mail present, blocks built) and, when
// the operation gave one, its own extra condition. A command whose operation is not built is therefore
// shown disabled, never a silent no-op. Refresh() re-evaluates every action; it runs whenever a menu is
// about to show, after every command and whenever the document state changes.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qm::app {

// Command ids of the menus, tool bar and accelerators.
namespace cmd {
enum : int {
  kPairingsWindow = 101,
  kToolBox = 102,
  kFilterWindow = 103,
  kCopySelectedBlock = 104,
  kCopyBlocks = 105,
  kHelpContents = 106,
  kHelpOnHelp = 107,
  kWarnings = 108,
  kPrintBlocks = 124,
  kGlobalInfo = 127,
  kImportPairings = 128,
  kBackup = 129,
  kPrintPairings = 130,
  kEditRoster = 131,
  kEditMonth = 132,
  kEditPairings = 133,
  kExportCrewTrac = 135,
  kPreferences = 136,
  kSaveForCompany = 137,
  kBuildBlocks = 140,
  kPrintSetup = 147,
  kOpenPairingsOnly = 150,
  kCalculator = 155,
  kBlocksToClipboard = 160,
  kHistory = 200,
  kNew = 201,
  kOpen = 202,
  kSave = 203,
  kSaveAs = 204,
  kAbout = 205,
  kPairingReport = 225,
  kMail = 300,
  kSharedNotes = 350,
  kTrainingReport = 351,
  kFilterSearch = 550,
  kHideCheckPilots = 551,
  kHideCompleted = 552,
  kHideLeaveBlocks = 553,
  kHideBlockHolders = 554,
  kShowCCP = 555,
  kShowLTC = 556,
  kShowBlockHolders = 557,
  kImportToolbox = 901,
  kSaveForViewer = 902,
  kImportLastMonth = 11846,
  kSaveInternet = 11843,
  kImportAbsences = 11844,
  kImportRoster = 11845,
  kCrewComplement = 11847,
  kImportNextAbsences = 11848,
  kUndo = 11842,
  kBlockFiltersOnOff = 11850,
  kImportLis = 11853,
  kBidsWindow = 11854,
  kImportBids = 11855,
  kKeyboardShortcuts = 11852,
  kImportBawLin = 11875,
  kAutoBuild = 11890,
  kCompareWith = 11891,
  kChangesSinceSave = 11892,
  kSleepinessChart = 11893,
  kFatigueReport = 11894,
  kExit = 24310,
};
}  // namespace cmd

// When a command's menu item may be enabled, by the document's state.
enum class Enabling { Always, Open, OpenAndSaved, Saved, SavedAndMail, BlocksBuilt };

// The document state the enabling rules look at. "saved" means the schedule has a file name.
struct EnablingState {
  bool open = false;
  bool saved = false;
  bool blocksBuilt = false;
  bool mailPresent = false;
};

// One row of the command table.
struct CommandInfo {
  int id;
  const char* text;  // menu item text ("" for commands without a menu item)
  Enabling enabling;
  const char* hint;  // status-bar hint ("" when the string table has none)
  bool checkable;    // shows a check mark (View windows, block filters)
};

// Every command of the table, in menu order.
const std::vector<CommandInfo>& Commands();
const CommandInfo* FindCommand(int id);

// Which menu the main frame shows.
enum class MenuKind { NoSchedule /* "MENU_3" */, ScheduleOpen /* "MENU_1" */ };

class CommandTable : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using Predicate = std::function<bool()>;

  // `owner` parents the actions; `state` tells the current document state.
  CommandTable(QWidget* owner, std::function<EnablingState()> state);

  // The action of a command of the table (nullptr for an unknown id).
  QAction* Action(int id) const;

  // Wires command `id` to its operation. `extraEnabled`, when given, must also hold for the command to be
  // enabled; `checked`, when given, sets the check mark. Replaces an earlier handler.
  void SetHandler(int id, Handler run, Predicate extraEnabled = {}, Predicate checked = {});
  bool HasHandler(int id) const;
  bool IsEnabled(int id) const;
  // Runs the command when it is enabled; returns whether it ran. The actions trigger this.
  bool Execute(int id);
  // An operation run after every command that ran (the window forgets the engine's kept figures there:
  // commands change records behind the engine's back).
  void SetAfterEach(Handler after) { afterEach_ = std::move(after); }
  // Re-evaluates the enabled state and check mark of every action.
  void Refresh();

  // Builds the menu bar of `kind`; `recent` lists the recent files shown in the File menu (their actions
  // are made by `makeRecent`). The actions stay owned by the table.
  void FillMenuBar(QMenuBar* bar, MenuKind kind, const std::vector<QAction*>& recent) const;

 private:
  struct Entry {
    const CommandInfo* info = nullptr;
    QAction* action = nullptr;
    Handler run;
    Predicate extraEnabled;
    Predicate checked;
  };
  bool RuleHolds(Enabling rule) const;

  std::function<EnablingState()> state_;
  std::map<int, Entry> entries_;
  Handler afterEach_;
};

}  // namespace qm::app

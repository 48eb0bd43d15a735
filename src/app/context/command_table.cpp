/*
 * Turns the fixed command list into QActions, menus and enabling. The constructor makes one
 * disabled QAction per row of kCommands and keys it by id in entries_. Every trigger goes through
 * Execute, which checks IsEnabled before it runs the handler and then the after-each hook.
 * IsEnabled needs a handler, the row's Enabling rule to hold for the state callback, and any extra
 * predicate. Refresh applies IsEnabled and the check predicates to every action. SetHandler,
 * Execute, CloseBuiltView and each top-level menu's aboutToShow call it. FillMenuBar lays out
 * actions from id lists that use negative markers for separators and recent files.
 */
#include "app/context/command_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qm::app {

namespace {

using E = Enabling;

// entries_ keeps pointers into this constant vector. FillMenuBar places items by id, so the row
// order here does not decide menu positions. Rows with empty text still get an action, for the
// tool bar or accelerators, but appear in no menu built below.
const std::vector<CommandInfo> kCommands = {
    // File
    {cmd::kNew, "&New...", E::Always, "Creates a new Quillmarshal File", false},
    {cmd::kOpen, "&Open...", E::Always, "Opens an existing Quillmarshal File", false},
    {cmd::kSave, "&Save", E::OpenAndSaved, "Saves the Quillmarshal Schedules", false},
    {cmd::kSaveAs, "Save &As...", E::Open, "Saves the Quillmarshal Schedule with a new name", false},
    {cmd::kMail, "e-&mail to...", E::SavedAndMail, "e-mail this document", false},
    {cmd::kBackup, "&Backup...", E::Saved, "", false},
    {cmd::kCompareWith, "Compare &With...", E::Open,
     "Lists what changed since another version of this month and outlines the changed days", false},
    {cmd::kChangesSinceSave, "Changes since &Last Save", E::Saved,
     "Lists what changed since the file was last saved", false},
    {cmd::kPrintBlocks, "&Print Blocks...", E::BlocksBuilt, "", false},
    {cmd::kBlocksToClipboard, "Print Blocks to Clipboard", E::Always, "", false},
    {cmd::kPrintPairings, "Print Pairin&gs...", E::BlocksBuilt, "", false},
    {cmd::kPrintSetup, "P&rint Setup...", E::Always, "", false},
    {cmd::kPairingReport, "Print Pairing Report to Clipboard", E::Always, "", false},
    {cmd::kImportRoster, "&Roster from Extract...", E::Always, "", false},
    {cmd::kImportAbsences, "&Crew Absences from Extract...", E::Always, "", false},
    {cmd::kImportNextAbsences, "&Next Month's Absences from Extract...", E::Always, "", false},
    {cmd::kImportLastMonth, "Last Month's Data from  Extract...", E::Always, "", false},
    {cmd::kImportPairings, "This Month's Pairings...", E::Always, "", false},
    {cmd::kImportLis, "AC Type and &French Data from LIS Files...", E::Always, "", false},
    {cmd::kImportBids, "Pilot Bids...", E::Always, "", false},
    {cmd::kImportBawLin, "Crew Blocks from BAW and LIN...", E::Always, "", false},
    {cmd::kImportToolbox, "&ToolBox Items...", E::Always, "", false},
    {cmd::kSaveInternet, "Save &Internet .htm and .csv files", E::Always, "", false},
    {cmd::kExportCrewTrac, "&Export Schedules for Bornemann CrewTrac", E::Always, "", false},
    {cmd::kSaveForCompany, "Finalize and Save &for Company...", E::Always, "", false},
    {cmd::kTrainingReport, "Generate Training Report...", E::Always, "", false},
    {cmd::kSaveForViewer, "Save for Viewer...", E::Always, "", false},
    {cmd::kPreferences, "Se&tup Preferences...", E::Always, "", false},
    {cmd::kExit, "E&xit", E::Always, "", false},
    // Edit
    {cmd::kCopyBlocks, "Copy &Blocks to Clipboard", E::BlocksBuilt, "Copies Blocks to the Clipboard as Text",
     false},
    {cmd::kEditRoster, "&Roster...", E::Always, "", false},
    {cmd::kEditMonth, "&Month...", E::Always, "", false},
    {cmd::kEditPairings, "&Pairings...", E::Always, "", false},
    {cmd::kCrewComplement, "&Change Pairing Crew Complement...", E::Always, "", false},
    {cmd::kUndo, "&Undo F1", E::Always, "", false},
    // Build
    {cmd::kBuildBlocks, "&Build Blocks", E::Always, "", false},
    {cmd::kAutoBuild, "&Auto-Build Blocks...", E::BlocksBuilt,
     "Proposes pairings for the whole group by seniority and bids, for review", false},
    // View
    {cmd::kPairingsWindow, "&Pairings Window", E::BlocksBuilt, "Displays Pairing Window", true},
    {cmd::kToolBox, "&ToolBox", E::BlocksBuilt, "Displays Assignments Toolbox", true},
    {cmd::kFilterWindow, "Pairing &Filters Window", E::Always, "Displays the Filter Pairings Window", false},
    {cmd::kBidsWindow, "Bids Window", E::BlocksBuilt, "", true},
    {cmd::kHideLeaveBlocks, "Hide Leave Blocks", E::BlocksBuilt, "Filter Out Leave Blocks", true},
    {cmd::kHideCompleted, "Hide Completed Blocks", E::BlocksBuilt, "Filter Out Completed Blocks", true},
    {cmd::kHideCheckPilots, "Hide Check Pilot Blocks", E::BlocksBuilt, "Filter Out Check Pilot Blocks", true},
    {cmd::kHideBlockHolders, "Hide Block Holders", E::BlocksBuilt, "", true},
    {cmd::kShowBlockHolders, "Show Only Blockholders", E::BlocksBuilt, "", true},
    {cmd::kShowCCP, "Show Only Check Pilots", E::BlocksBuilt, "", true},
    {cmd::kShowLTC, "Show Only LTC", E::BlocksBuilt, "", true},
    {cmd::kFilterSearch, "Display Only Blocks Matching Search String", E::BlocksBuilt,
     "Filter Out Blocks that do not match Search", true},
    {cmd::kHistory, "&History", E::Always, "Shows the last Pairings assigned and removed.", false},
    {cmd::kWarnings, "&Warnings and Exceptions", E::Always, "", false},
    {cmd::kSleepinessChart, "Predicted Sleepiness...", E::BlocksBuilt,
     "Shows the predicted sleepiness of the selected employee's month", false},
    {cmd::kFatigueReport, "Fatigue Report", E::BlocksBuilt,
     "Lists the month's duties at or above the sleepiness limit, worst first", false},
    {cmd::kOpenPairingsOnly, "Show &Only Open Pairings", E::Always,
     "Select between Show All Pairings and Show Open Pairings in te Pairing Window", false},
    {cmd::kCalculator, "&Calculator", E::Always, "", false},
    {cmd::kSharedNotes, "Shared Notes for File...", E::Always, "", false},
    {cmd::kGlobalInfo, "&Global Info...", E::Always, "", false},
    // Help
    {cmd::kKeyboardShortcuts, "Keyboard &Shortcuts", E::Always, "", false},
    {cmd::kAbout, "&About Quillmarshal and Support...", E::Always, "Open an information dialog box", false},
    // No menu item
    {cmd::kCopySelectedBlock, "", E::Always, "Copies the selected Block to the Clipboard as Text", false},
    {cmd::kHelpContents, "", E::Always, "", false},
    {cmd::kHelpOnHelp, "", E::Always, "", false},
    {cmd::kBlockFiltersOnOff, "", E::BlocksBuilt, "", false},
    {18873, "", E::Always, "Save for Internet Publishing in HTML and CSV", false},
};

// Markers inside a menu's item list.
constexpr int kSeparator = -1;
// Both markers are negative, so they cannot clash with a command id; every id in the table is
// positive.
constexpr int kRecentFiles = -2;

// Items are added in the order of `ids`. The recent-file actions are added as one group followed
// by a separator, and an empty list adds nothing, so no doubled separator appears.
void AddItems(QMenu* menu, const std::vector<int>& ids, const std::function<QAction*(int)>& action,
              const std::vector<QAction*>& recent) {
  for (int id : ids) {
    if (id == kSeparator) {
      menu->addSeparator();
    } else if (id == kRecentFiles) {
      if (!recent.empty()) {
        for (QAction* a : recent) menu->addAction(a);
        menu->addSeparator();
      }
    } else {
      menu->addAction(action(id));
    }
  }
}

}  // namespace

const std::vector<CommandInfo>& Commands() {
  return kCommands;
}

const CommandInfo* FindCommand(int id) {
  // A linear scan over the table: the first row with the id wins, and an unknown id gives nullptr.
  for (const CommandInfo& c : kCommands) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

CommandTable::CommandTable(QWidget* owner, std::function<EnablingState()> state)
    : QObject(owner), state_(std::move(state)) {
  for (const CommandInfo& info : kCommands) {
    // The action's text comes from the row's Latin-1 text; rows without a menu item get an empty
    // text.
    auto* action = new QAction(QString::fromLatin1(info.text), owner);
    action->setObjectName(QString::number(info.id));
    // An empty hint sets no status tip, so the status bar stays as it is for those commands.
    if (*info.hint != '\0') action->setStatusTip(QString::fromLatin1(info.hint));
    action->setCheckable(info.checkable);
    // Every action starts disabled; only a Refresh, first run by a SetHandler, can enable it.
    action->setEnabled(false);
    // The id is copied into the lambda, so each action executes its own command and never reads
    // `info` later.
    const int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    // Run, extraEnabled and checked start empty, so IsEnabled is false for the id until SetHandler
    // gives it a handler.
    entries_[id] = Entry{&info, action, {}, {}, {}};
  }
}

QAction* CommandTable::Action(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.action;
}

void CommandTable::SetHandler(int id, Handler run, Predicate extraEnabled, Predicate checked) {
  auto it = entries_.find(id);
  // An id outside the table is ignored and nothing is refreshed.
  if (it == entries_.end()) return;
  it->second.run = std::move(run);
  it->second.extraEnabled = std::move(extraEnabled);
  // All three are replaced together: passing no predicates clears any earlier extra condition or
  // check mark.
  it->second.checked = std::move(checked);
  Refresh();
}

bool CommandTable::HasHandler(int id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && static_cast<bool>(it->second.run);
}

bool CommandTable::RuleHolds(Enabling rule) const {
  // Without a state callback the state is all false, so only Always holds.
  const EnablingState s = state_ ? state_() : EnablingState{};
  switch (rule) {
    case Enabling::Always:
      return true;
    case Enabling::Open:
      return s.open;
    case Enabling::OpenAndSaved:
      return s.open && s.saved;
    case Enabling::Saved:
      return s.saved;
    // Saved with no xdg-email present gives false, so e-mail stays disabled however the file
    // stands.
    case Enabling::SavedAndMail:
      return s.saved && s.mailPresent;
    case Enabling::BlocksBuilt:
      return s.blocksBuilt;
  }
  // Reached only for a value outside the enum.
  return false;
}

bool CommandTable::IsEnabled(int id) const {
  auto it = entries_.find(id);
  // The handler is checked first, so a command without an operation is disabled whatever the state
  // says.
  if (it == entries_.end() || !it->second.run) return false;
  if (!RuleHolds(it->second.info->enabling)) return false;
  // A missing extra predicate counts as holding.
  return !it->second.extraEnabled || it->second.extraEnabled();
}

bool CommandTable::Execute(int id) {
  if (!IsEnabled(id)) {
    Refresh();  // a checkable action flips itself when triggered; put its mark back
    return false;
  }
  Handler run = entries_[id].run;  // a copy: the operation may rewire its own command
  run();
  // The hook runs only when the command ran, and before Refresh, so the enabling shown reflects
  // what the hook did too.
  if (afterEach_) afterEach_();
  Refresh();
  return true;
}

void CommandTable::Refresh() {
  for (auto& [id, e] : entries_) {
    e.action->setEnabled(IsEnabled(id));
    // A checkable command without a checked predicate shows unchecked; non-checkable actions are
    // left alone.
    if (e.info->checkable) e.action->setChecked(e.checked ? e.checked() : false);
  }
}

// Menus are appended to whatever the bar already holds; nothing is cleared first.
void CommandTable::FillMenuBar(QMenuBar* bar, MenuKind kind, const std::vector<QAction*>& recent) const {
  auto action = [this](int id) { return Action(id); };
  auto addMenu = [&](const char* title) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    // The method is const but Refresh is not, hence the cast. Refreshing as each top menu opens
    // shows the current enabling even if the state changed without a command running.
    connect(menu, &QMenu::aboutToShow, const_cast<CommandTable*>(this), &CommandTable::Refresh);
    return menu;
  };
  auto addSub = [&](QMenu* parent, const char* title, const std::vector<int>& ids) {
    QMenu* sub = parent->addMenu(QString::fromLatin1(title));
    // Submenus never receive the recent-file list.
    AddItems(sub, ids, action, {});
  };

  // With no schedule, the bar holds only File (New, Open, the recent files, Exit) and Help
  // (About).
  if (kind == MenuKind::NoSchedule) {
    QMenu* file = addMenu("&File");
    AddItems(file, {cmd::kNew, cmd::kOpen, kSeparator, kRecentFiles, cmd::kExit}, action, recent);
    QMenu* help = addMenu("&Help");
    AddItems(help, {cmd::kAbout}, action, {});
    return;
  }

  QMenu* file = addMenu("&File");
  AddItems(file, {cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kSaveAs, kSeparator, cmd::kMail, cmd::kBackup},
           action, {});
  AddItems(file, {cmd::kCompareWith, cmd::kChangesSinceSave}, action, {});
  addSub(file, "&Print",
         {cmd::kPrintBlocks, cmd::kBlocksToClipboard, cmd::kPrintPairings, cmd::kPrintSetup,
          cmd::kPairingReport});
  addSub(file, "&Import",
         {cmd::kImportRoster, cmd::kImportAbsences, cmd::kImportNextAbsences, cmd::kImportLastMonth,
          cmd::kImportPairings, cmd::kImportLis, cmd::kImportBids, cmd::kImportBawLin, cmd::kImportToolbox});
  addSub(file, "&Export",
         {cmd::kSaveInternet, cmd::kExportCrewTrac, cmd::kSaveForCompany, cmd::kTrainingReport,
          cmd::kSaveForViewer});
  // The recent files sit between Preferences and Exit, each group set off by separators.
  AddItems(file, {kSeparator, cmd::kPreferences, kSeparator, kRecentFiles, cmd::kExit}, action, recent);

  QMenu* edit = addMenu("&Edit");
  AddItems(edit,
           {cmd::kCopyBlocks, kSeparator, cmd::kEditRoster, cmd::kEditMonth, cmd::kEditPairings,
            cmd::kCrewComplement, kSeparator, cmd::kUndo},
           action, {});

  QMenu* build = addMenu("&Build");
  AddItems(build, {cmd::kBuildBlocks, cmd::kAutoBuild}, action, {});

  QMenu* view = addMenu("&View");
  AddItems(view, {cmd::kPairingsWindow, cmd::kToolBox, cmd::kFilterWindow, cmd::kBidsWindow, kSeparator},
           action, {});
  addSub(view, "Hide Blocks",
         {cmd::kHideLeaveBlocks, cmd::kHideCompleted, cmd::kHideCheckPilots, cmd::kHideBlockHolders});
  addSub(view, "Show Blocks", {cmd::kShowBlockHolders, cmd::kShowCCP, cmd::kShowLTC});
  // The sleepiness items come last, after their own separator.
  AddItems(view,
           {cmd::kFilterSearch, kSeparator, cmd::kHistory, cmd::kWarnings, cmd::kOpenPairingsOnly, kSeparator,
            cmd::kCalculator, cmd::kSharedNotes, cmd::kGlobalInfo, kSeparator, cmd::kSleepinessChart,
            cmd::kFatigueReport},
           action, {});

  QMenu* help = addMenu("&Help");
  AddItems(help, {cmd::kKeyboardShortcuts, kSeparator, cmd::kAbout}, action, {});
}

}  // namespace qm::app

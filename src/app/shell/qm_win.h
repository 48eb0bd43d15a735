// The block window `TqmWin`: the main frame's client. It makes the context every window is made with
// (app_context.h: the schedule, the settings, the command table, the change notes), then the grid, the
// windows and the commands, each handed the few others it works with; it owns the 30-second timer and the
// trace log and forwards its viewport's events to the grid.
//
// Life: constructed (fonts, file-dialog descriptions, search controls, commands) -> Setup() (tool-bar
// gadgets 10-18, background, timer, settings, trace log, command line) -> a schedule is opened or
// created -> blocks built -> closed (CloseBuiltView) -> destroyed (the trace log ends with its
// termination line).
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/context/app_context.h"
#include "app/shell/frame_client.h"
#include "app/shell/settings_dialogs.h"
#include "model/schedule.h"
#include "model/ui.h"

class QCheckBox;
class QLineEdit;

namespace qm::app {

class TMainDecFrameWin;
class BlockGrid;
class QtUi;
class FileCommands;
class ImportCommands;
class BuildCommands;
class BlockFilterControls;
class EditorCommands;
class SleepinessCharts;
class TBidsWindow;
class TButtonWin;
class TFilterWin;
class TPairWin;
class HelpWindow;
class ToolbarFigures;

class TqmWin : public QAbstractScrollArea, public FrameClient {
  Q_OBJECT
 public:
  // Makes the schedule document at setup (CreateSchedule; tests may hand in another maker).
  using ScheduleMaker = std::function<std::unique_ptr<Schedule>(Ui&)>;

  // `ui` answers questions and shows messages (nullptr: real message boxes). The preferences file is
  // PreferencesPath() unless `preferencesPath` names another.
  explicit TqmWin(Ui* ui = nullptr, std::optional<std::string> preferencesPath = std::nullopt,
                  ScheduleMaker makeSchedule = CreateSchedule);
  ~TqmWin() override;

  // Called by the frame when it takes this window as its client.
  void AttachFrame(TMainDecFrameWin* frame) override;
  QWidget* ClientWidget() override { return this; }
  TMainDecFrameWin* Frame() const { return frame_; }

  // The setup that runs once the window exists: among other things it creates the schedule document and
  // clears it. Returns an exit status when the program must end (out of memory, no timer), nullopt when it
  // runs on.
  std::optional<int> Setup(const std::string& commandLine);

  // Shutdown: asks to save a modified open schedule (modified, and docState not "no schedule"): Yes saves
  // (Save As for a never-saved one), No goes on, Cancel keeps the program running; then closes the built
  // view. Returns false when the program stays open.
  bool CanClose() override;
  // Shutdown by a signal (SIGTERM, SIGHUP), where nobody can answer: a modified schedule with a name gets
  // its ".BAK" copy beside it (as the automatic copy, modified stays set), without any message. Returns
  // true when a copy was written.
  bool SaveBakBeforeQuit() override;
  // When blocks are built: writes the eight block-filter toggles and the four search-scope boxes to the
  // preferences file, hides the child windows (builtViewClosing) and marks the blocks not built.
  void CloseBuiltView();

  // The context the windows and commands are made with.
  AppContext& Context() { return *ctx_; }

  // Settings access.
  Ui& UiPort() { return ctx_->UiPort(); }
  ProfileFile& Preferences() override { return ctx_->Preferences(); }
  const LiveSettings& Settings() const { return ctx_->Settings(); }
  LiveSettings& Settings() { return ctx_->Settings(); }
  const ColorTable& Colors() const { return ctx_->Colors(); }
  ColorTable& Colors() { return ctx_->Colors(); }
  const GridFonts& GridFontDescriptions() const { return ctx_->GridFontDescriptions(); }
  const QFont& GridFont() const { return ctx_->GridFont(); }
  const QFont& BoldGridFont() const { return ctx_->BoldGridFont(); }
  const QFont& ControlFont() const { return ctx_->ControlFont(); }
  // Sets the grid fonts (the Font chooser) from a description; the bold one gets weight 700.
  void SetGridFonts(const FontDescription& description) { ctx_->SetGridFonts(description); }

  // Commands.
  CommandTable& Commands() override { return ctx_->Commands(); }
  // The File commands (New, Open, Save, Save As, exports, Backup) and the autosave on the timer.
  FileCommands& Files() { return *files_; }
  // The File, Import commands that read the month's pairing file and absences extracts.
  ImportCommands& Imports() { return *imports_; }
  // To be called by the grid's mouse handling after each attempt to assign the selected pairing: counts
  // the attempt and shows the backup reminder after 81 of them.
  void NoteAssignment();

  // The schedule document, owned from setup to destruction (HasDocument() is false only before setup).
  // Its state flags (docState, modified, neverSaved, blocksBuilt) drive the menu, the command enabling and
  // the close prompt; DocumentChanged() brings the menu and the enabling up to date after they change.
  bool HasDocument() const { return ctx_->HasDocument(); }
  Schedule& Document() { return ctx_->Document(); }
  const Schedule& Document() const { return ctx_->Document(); }
  bool ScheduleOpen() const { return ctx_->ScheduleOpen(); }
  void DocumentChanged() { ctx_->DocumentChanged(); }
  EnablingState Enabling() const { return ctx_->Enabling(); }

  // The schedule file named on the command line, until the schedule-file operation takes it.
  const std::string& PendingScheduleFile() const { return pendingScheduleFile_; }
  // The operation that opens a schedule file (the command line, the recent-files list): the File commands'
  // unless a test sets another; without one the recent-files entries are disabled and a command-line name
  // waits.
  void SetScheduleOpener(std::function<void(const std::string&)> open);
  bool CanOpenSchedules() const override { return static_cast<bool>(openSchedule_); }
  void OpenSchedule(const std::string& path) override;

  // Plain keys handled by the block window (Esc, arrows, Insert): what runs on key down and key up.
  void SetKeyHandler(int qtKey, std::function<void()> onDown, std::function<void()> onUp = {});
  // Decides which keys (plain keys and accelerators) are taken at all; while it returns false for a key
  // (last month being viewed: all but Up and Down) the key is ignored. No gate: every key is taken.
  void SetKeyGate(std::function<bool(int qtKey)> gate);

  // Tool-bar controls of the search (gadgets 16 and 18) and their group box 570.
  QLineEdit* SearchEdit() const { return ctx_->Search().Edit(); }
  QCheckBox* SearchScopeBox(int id) const { return ctx_->Search().ScopeBox(id); }  // 560..563
  void SetSearchScopeVisible(bool visible) { ctx_->Search().SetScopeVisible(visible); }

  int TimerId() const { return timerId_; }
  // The manual's window once it was opened (nullptr before).
  HelpWindow* Help() const;
  // What the Preferences and Colors dialogs work on.
  SettingsWindows SettingsTargets();

  // The grid: layout, painting, scrolling, mouse and the pairing window (block_grid.h).
  BlockGrid& Grid() { return *grid_; }
  // The pairing window over the grid (pair_win.h).
  TPairWin& Pairs() { return *pairs_; }
  // The windows and commands made with the block window.
  BuildCommands& Build() { return *build_; }
  EditorCommands& Editors() { return *editors_; }
  BlockFilterControls& FilterControls() { return *filterControls_; }
  TFilterWin& FilterWindow() { return *filterWin_; }
  TButtonWin& Toolbox() { return *toolbox_; }
  TBidsWindow& Bids() { return *bids_; }
  SleepinessCharts& Charts() { return *charts_; }
  ToolbarFigures& Figures() { return *figures_; }

 signals:
  // Timer 1, every 30 seconds (also sent as the change notes' timerTick).
  void timerTick();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // The viewport's events go to the grid.
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void AddSetupGadgets();
  void WireOwnCommands();
  void MakeAccelerators();
  void RunCalculator();
  void WriteFilterToggles();
  void FollowDocumentState();
  void ShowHelp(const QString& anchor);

  std::unique_ptr<QtUi> ownUi_;
  std::unique_ptr<AppContext> ctx_;
  FileCommands* files_ = nullptr;
  ImportCommands* imports_ = nullptr;
  BlockGrid* grid_ = nullptr;
  TPairWin* pairs_ = nullptr;
  BuildCommands* build_ = nullptr;
  EditorCommands* editors_ = nullptr;
  BlockFilterControls* filterControls_ = nullptr;
  TFilterWin* filterWin_ = nullptr;
  TButtonWin* toolbox_ = nullptr;
  SleepinessCharts* charts_ = nullptr;
  ToolbarFigures* figures_ = nullptr;
  TBidsWindow* bids_ = nullptr;
  QPointer<HelpWindow> help_;  // made at its first use and kept (hidden when closed)
  ScheduleMaker makeSchedule_;
  TMainDecFrameWin* frame_ = nullptr;
  int timerId_ = 0;
  bool ownsTraceLog_ = false;
  std::string pendingScheduleFile_;
  std::function<void(const std::string&)> openSchedule_;
};

}  // namespace qm::app

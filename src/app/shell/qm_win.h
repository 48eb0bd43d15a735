// The block window `TqmWin`: the main frame's client, owner of the schedule, the live settings, the colour
// table, the grid fonts, the command table, the search controls of the tool bar, the 30-second timer and
// the trace log.
//
// Life: constructed (fonts, file-dialog descriptions, search controls, commands) -> Setup() (tool-bar
// gadgets 10-18, background, timer, settings, trace log, command line) -> a schedule is opened or
// created -> blocks built -> closed (CloseBuiltView) -> destroyed (the trace log ends with its
// termination line).
#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/file/file_dialogs.h"
#include "app/shell/command_table.h"
#include "files/preferences.h"
#include "files/profile_file.h"
#include "model/schedule.h"
#include "model/ui.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QShortcut;

namespace qm::app {

class TMainDecFrameWin;
class BlockGrid;
class QtUi;
class FileCommands;
class ImportCommands;

class TqmWin : public QAbstractScrollArea {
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
  void AttachFrame(TMainDecFrameWin* frame);
  TMainDecFrameWin* Frame() const { return frame_; }

  // The setup that runs once the window exists: among other things it creates the schedule document and
  // clears it. Returns an exit status when the program must end (out of memory, no timer), nullopt when it
  // runs on.
  std::optional<int> Setup(const std::string& commandLine);

  // Shutdown: asks to save a modified open schedule (modified, and docState not "no schedule"): Yes saves
  // (Save As for a never-saved one), No goes on, Cancel keeps the program running; then closes the built
  // view. Returns false when the program stays open.
  bool CanClose();
  // Shutdown by a signal (SIGTERM, SIGHUP), where nobody can answer: a modified schedule with a name gets
  // its ".BAK" copy beside it (as the automatic copy, modified stays set), without any message. Returns
  // true when a copy was written.
  bool SaveBakBeforeQuit();
  // When blocks are built: writes the eight block-filter toggles and the four search-scope boxes to the
  // preferences file, hides the child windows (builtViewClosing) and marks the blocks not built.
  void CloseBuiltView();

  // Settings access.
  Ui& UiPort() { return *ui_; }
  ProfileFile& Preferences() { return prefs_; }
  const LiveSettings& Settings() const { return settings_; }
  LiveSettings& Settings() { return settings_; }
  const ColorTable& Colors() const { return colors_; }
  ColorTable& Colors() { return colors_; }
  const GridFonts& GridFontDescriptions() const { return gridFonts_; }
  const QFont& GridFont() const { return gridFont_; }
  const QFont& BoldGridFont() const { return boldGridFont_; }
  const QFont& ControlFont() const { return controlFont_; }
  // Sets the grid fonts (the Font chooser) from a description; the bold one gets weight 700.
  void SetGridFonts(const FontDescription& description);
  FileDialogDescription& FileDialog(FileKind kind) { return fileDialogs_.at(static_cast<std::size_t>(kind)); }

  // Commands.
  CommandTable& Commands() { return *commands_; }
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
  bool HasDocument() const { return static_cast<bool>(doc_); }
  Schedule& Document() { return *doc_; }
  const Schedule& Document() const { return *doc_; }
  bool ScheduleOpen() const { return doc_ && doc_->docState != kDocEmpty; }
  void DocumentChanged();
  EnablingState Enabling() const;

  // The schedule file named on the command line, until the schedule-file operation takes it.
  const std::string& PendingScheduleFile() const { return pendingScheduleFile_; }
  // The operation that opens a schedule file (the command line, the recent-files list). Set by the
  // schedule-file code; without it the recent-files entries are disabled and a command-line name waits.
  void SetScheduleOpener(std::function<void(const std::string&)> open);
  bool CanOpenSchedules() const { return static_cast<bool>(openSchedule_); }
  void OpenSchedule(const std::string& path);

  // Plain keys handled by the block window (Esc, arrows, Insert): what runs on key down and key up.
  void SetKeyHandler(int qtKey, std::function<void()> onDown, std::function<void()> onUp = {});
  // Decides which keys (plain keys and accelerators) are taken at all; while it returns false for a key
  // (last month being viewed: all but Up and Down) the key is ignored. No gate: every key is taken.
  void SetKeyGate(std::function<bool(int qtKey)> gate);

  // Tool-bar controls of the search (gadgets 16 and 18) and their group box 570.
  QLineEdit* SearchEdit() const { return searchEdit_; }
  QCheckBox* SearchScopeBox(int id) const;  // 560..563
  void SetSearchScopeVisible(bool visible);

  int TimerId() const { return timerId_; }

  // The grid: layout, painting, scrolling, mouse and the pairing window (block_grid.h).
  BlockGrid& Grid() { return *grid_; }
  // The roster index of the employee the Employee Info dialog edits while it is open; -1 otherwise.
  int infoRow = -1;

 signals:
  // Timer 1, every 30 seconds.
  void timerTick();
  // The built view is being closed: child windows hide themselves.
  void builtViewClosing();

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

  std::unique_ptr<QtUi> ownUi_;
  Ui* ui_ = nullptr;
  ProfileFile prefs_;
  LiveSettings settings_;
  ColorTable colors_;
  GridFonts gridFonts_;
  QFont gridFont_;
  QFont boldGridFont_;
  QFont controlFont_;
  std::array<FileDialogDescription, 10> fileDialogs_;
  CommandTable* commands_ = nullptr;
  FileCommands* files_ = nullptr;
  ImportCommands* imports_ = nullptr;
  BlockGrid* grid_ = nullptr;
  ScheduleMaker makeSchedule_;
  std::unique_ptr<Schedule> doc_;
  TMainDecFrameWin* frame_ = nullptr;
  int timerId_ = 0;
  bool ownsTraceLog_ = false;
  bool mailPresent_ = false;  // the system mail service (xdg-email) is installed
  std::string pendingScheduleFile_;
  std::function<void(const std::string&)> openSchedule_;
  struct KeyHandler {
    std::function<void()> down;
    std::function<void()> up;
  };
  std::map<int, KeyHandler> keys_;
  std::function<bool(int)> keyGate_;

  QLineEdit* searchEdit_ = nullptr;
  std::array<QCheckBox*, 4> scopeBoxes_{};
  std::array<QAction*, 4> scopeActions_{};
  QGroupBox* scopeGroup_ = nullptr;
};

}  // namespace qm::app

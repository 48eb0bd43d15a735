// The File commands of the block window and the timer work on the schedule file: New, Open, opening by name
// (the recent-files list and the command line), Save, Save As, the exports for the viewer and for the
// company, Backup, the automatic ".BAK" copy on the 30-second timer and the backup reminder.
//
// The file work itself is the core's (files/schedule_file.h, files/reduced_export.h, files/backup.h); this
// unit asks the questions, shows the file choosers and dialogs, keeps the folders in the preferences file
// ("LastBlkPath", "LastBackupPath", "LastBackupDateTimeOpt"), sets the caption and the menu, and hands a
// reduced file to the mail program when asked.
//
// An open schedule is locked (files/schedule_lock.h) for as long as it is the document's: a second copy of
// the program is told who has it and may open it read-only; a lock left by a run that ended abnormally is
// taken over after asking. A read-only schedule is saved only under another name and gets no ".BAK" copy.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "app/file/file_chooser.h"
#include "files/schedule_file.h"
#include "files/schedule_lock.h"
#include "model/time_values.h"

namespace qm {
struct LocalTime;
}

namespace qm::app {

class AppContext;
class BuildCommands;

// The program name the desktop program's lock files carry.
inline constexpr std::string_view kGuiProgram = "quillmarshal";

class FileCommands : public QObject {
  Q_OBJECT
 public:
  // Wires the commands New (201), Open (202), Save (203), Save As (204), Backup (129), Save for Viewer
  // (902) and Finalize and Save for Company (137) and the timer of `ctx`; `build` builds a schedule saved
  // built as it opens.
  FileCommands(AppContext& ctx, BuildCommands& build);
  ~FileCommands() override;

  // Test seams: the file chooser, today's date (the new month's proposal), the local clock (backup names)
  // and the mail hand-off (the reduced file's path; default xdg-email).
  void SetChooser(std::unique_ptr<FileChooser> chooser);
  void SetToday(std::function<Date()> today);
  void SetClock(std::function<LocalTime()> now);
  void SetMailer(std::function<bool(const std::string& path)> mail);
  // Whether a mail program is there to hand files to (xdg-email on the PATH, or a mailer set above).
  bool CanMail() const;

  // The commands.
  void New();
  void Open();
  void OpenByName(const std::string& path);
  // Returns true when the schedule was written.
  bool Save();
  bool SaveAs();
  void Backup();
  void SaveForViewer();
  void SaveForCompany();

  // One tick of the 30-second timer: the countdown to the automatic copy.
  void TimerTick();

  // Whether the open schedule was opened read-only (another copy holds its lock).
  bool ReadOnly() const { return readOnly_; }
  // The lock this program holds on the open schedule (none held: Holds() is false).
  const ScheduleLock& Lock() const { return *lock_; }
  // At start-up, after a run that did not end normally (`previousRunFailed`) or that left the last
  // schedule locked: offers to open the last schedule's newer ".BAK" copy. Returns true when it was opened.
  bool OfferRecovery(bool previousRunFailed);
  // To be called by the grid's mouse handling after each attempt to assign the selected pairing: counts
  // it and shows the backup reminder after 81.
  void NoteAssignment();

 private:
  void OpenNamed(const std::string& path);
  // Takes the lock of `path` for the document; false when the person declined (nothing is to be opened).
  bool LockFor(const std::string& path, bool offerReadOnly);
  void BuildAsSaved(const LoadResult& loaded);
  void ExportReduced(bool viewer);
  void ShowCaption();
  void RememberRecent(const std::string& path, bool add);
  std::string LastBlkFolder() const;
  void RememberBlkFolder(const std::string& file);

  AppContext& ctx_;
  BuildCommands& build_;
  // The schedule chooser's description; it remembers the last schedule's name.
  FileDialogDescription scheduleDialog_ = MakeFileDialogDescription(FileKind::Schedule);
  std::unique_ptr<FileChooser> chooser_;
  std::function<Date()> today_;
  std::function<LocalTime()> now_;
  std::function<bool(const std::string&)> mail_;
  std::unique_ptr<ScheduleLock> lock_ = std::make_unique<ScheduleLock>();
  bool readOnly_ = false;
};

}  // namespace qm::app

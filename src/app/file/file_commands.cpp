#include "app/file/file_commands.h"

#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>

#include <filesystem>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/context/frame_view.h"
#include "app/file/backup_dialog.h"
#include "app/file/month_dates_dialog.h"
#include "app/file/new_file_wizard.h"
#include "app/file/viewer_export_dialog.h"
#include "files/backup.h"
#include "files/preferences.h"
#include "files/recent_files.h"
#include "files/recovery.h"
#include "files/reduced_export.h"
#include "files/schedule_file.h"
#include "files/xdg_recent.h"
#include "model/trace_log.h"
#include "rules/crew_complement.h"

namespace qm::app {

namespace {

// Passes everything to another Ui, except that one question (the offer to mail a reduced file when there
// is no mail program) is not asked: the first line of its text is shown as a message and the answer is No.
class WithoutMailQuestion : public Ui {
 public:
  explicit WithoutMailQuestion(Ui& inner) : inner_(inner) {}
  std::string question;

  Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override {
    if (question.empty() || text != question) return inner_.Ask(text, caption, buttons, icon);
    inner_.Message(text.substr(0, text.find('\n')), caption, Icon::Info);
    return Answer::No;
  }
  void Message(std::string_view text, std::string_view caption, Icon icon) override {
    inner_.Message(text, caption, icon);
  }
  void Beep() override { inner_.Beep(); }
  void ShowList(std::string_view text, std::string_view caption) override { inner_.ShowList(text, caption); }
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override {
    return inner_.BeginProgress(caption, total);
  }
  void Changed(const ChangeNote& note) override { inner_.Changed(note); }

 private:
  Ui& inner_;
};

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

FileCommands::FileCommands(AppContext& ctx, BuildCommands& build)
    : QObject(&ctx.View()),
      ctx_(ctx),
      build_(build),
      chooser_(std::make_unique<QtFileChooser>()),
      today_([] { return Date::Today(); }),
      now_([] { return LocalNow(); }) {
  if (!QStandardPaths::findExecutable("xdg-email").isEmpty()) {
    mail_ = [](const std::string& path) {
      return QProcess::startDetached("xdg-email", {"--attach", QString::fromLocal8Bit(path)});
    };
  }

  CommandTable& commands = ctx_.Commands();
  const auto hasDocument = [this] { return ctx_.HasDocument(); };
  commands.SetHandler(
      cmd::kNew, [this] { New(); }, hasDocument);
  commands.SetHandler(
      cmd::kOpen, [this] { Open(); }, hasDocument);
  commands.SetHandler(
      cmd::kSave, [this] { Save(); }, hasDocument);
  commands.SetHandler(
      cmd::kSaveAs, [this] { SaveAs(); }, hasDocument);
  commands.SetHandler(
      cmd::kBackup, [this] { Backup(); }, hasDocument);
  commands.SetHandler(
      cmd::kSaveForViewer, [this] { SaveForViewer(); }, hasDocument);
  commands.SetHandler(
      cmd::kSaveForCompany, [this] { SaveForCompany(); }, hasDocument);
  connect(&ctx_.Notes(), &ChangeNotes::timerTick, this, &FileCommands::TimerTick);
  connect(&ctx_.Notes(), &ChangeNotes::assignmentTried, this, &FileCommands::NoteAssignment);
}

FileCommands::~FileCommands() = default;

void FileCommands::SetChooser(std::unique_ptr<FileChooser> chooser) {
  chooser_ = std::move(chooser);
}

void FileCommands::SetToday(std::function<Date()> today) {
  today_ = std::move(today);
}

void FileCommands::SetClock(std::function<LocalTime()> now) {
  now_ = std::move(now);
}

void FileCommands::SetMailer(std::function<bool(const std::string&)> mail) {
  mail_ = std::move(mail);
}

bool FileCommands::CanMail() const {
  return static_cast<bool>(mail_);
}

void FileCommands::ShowCaption() {
  if (ctx_.Frame() == nullptr) return;
  const Schedule& doc = ctx_.Document();
  ctx_.Frame()->SetCaption(doc.fileName.empty() ? QString() : QString::fromLocal8Bit(doc.fileName));
}

std::string FileCommands::LastBlkFolder() const {
  return ReadText(ctx_.Preferences(), pref::kLastBlkPath);
}

void FileCommands::RememberBlkFolder(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty()) ctx_.Preferences().WriteString(pref::kQM, pref::kLastBlkPath.name, folder);
}

void FileCommands::RememberRecent(const std::string& path, bool add) {
  RecentFiles recent(ctx_.Preferences().Path());
  if (add) {
    recent.Add(path);
    // The desktop's own list too, so that file managers and file choosers offer the schedule.
    NoteXdgRecentFile(path);
  } else {
    recent.Remove(path);
  }
  if (ctx_.Frame() != nullptr) ctx_.Frame()->RefreshMenu();
}

void FileCommands::New() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  const Ui::Answer answer = doc.modified != 0 ? ui.Ask("All changes to file will be lost. Delete Anyway",
                                                       "Caution!", Ui::Buttons::YesNo, Ui::Icon::Warning)
                                              : ui.Ask("Would you like to create a new file", "Quillmarshal",
                                                       Ui::Buttons::YesNo, Ui::Icon::Question);
  if (answer != Ui::Answer::Yes) return;

  TraceLine("FileNewBegin");
  ctx_.CloseBuiltView();
  doc.modified = 0;
  doc.neverSaved = 1;
  if (ctx_.Frame() != nullptr) ctx_.Frame()->SetCaption("untitled.blk");
  doc.DeleteAll();
  doc.docState = kDocEmpty;
  // The new month belongs to no file yet.
  lock_->Release();
  readOnly_ = false;
  scheduleDialog_.fileName.clear();
  ctx_.DocumentChanged();
  ctx_.RepaintView();

  // The month's dates, then the new-file wizard.
  if (!SetNewMonthDates(doc, ui, ctx_.DialogParent(), today_())) return;
  ctx_.RepaintView();
  RunNewFileWizard(ctx_, *chooser_, [this] { SaveAs(); });
}

void FileCommands::Open() {
  Schedule& doc = ctx_.Document();
  if (doc.modified != 0 &&
      ctx_.UiPort().Ask("All changes to file will be overwritten. Open File Anyway", "Caution!",
                        Ui::Buttons::YesNo, Ui::Icon::Warning) != Ui::Answer::Yes) {
    return;
  }
  ctx_.CloseBuiltView();
  const auto path = chooser_->OpenFile(ctx_.DialogParent(), scheduleDialog_, LastBlkFolder());
  if (!path) return;
  RememberBlkFolder(*path);
  OpenNamed(*path);
}

void FileCommands::OpenByName(const std::string& path) {
  Schedule& doc = ctx_.Document();
  if (doc.modified != 0 &&
      ctx_.UiPort().Ask("All changes to file will be overwritten. Open File Anyway", "Caution!",
                        Ui::Buttons::YesNo, Ui::Icon::Warning) != Ui::Answer::Yes) {
    return;
  }
  ctx_.CloseBuiltView();
  OpenNamed(path);
}

void FileCommands::BuildAsSaved(const LoadResult& loaded) {
  // A schedule saved built opens built, with the windows that were open when it was saved.
  build_.Build(loaded.pairWindowOpen, loaded.toolboxWindowOpen, loaded.bidsWindowOpen);
}

bool FileCommands::LockFor(const std::string& path, bool offerReadOnly) {
  if (lock_->Holds() && lock_->SchedulePath() == path) return true;
  auto next = std::make_unique<ScheduleLock>();
  switch (LockForOpening(*next, path, kGuiProgram, ctx_.UiPort(), offerReadOnly, 0)) {
    case LockOutcome::Refused:
      if (!offerReadOnly && next->Current() == ScheduleLock::State::Held)
        ctx_.UiPort().Message(LockedMessage(path, next->Holder()), kLockCaption, Ui::Icon::Error);
      return false;
    case LockOutcome::ReadOnly:
      lock_ = std::move(next);
      readOnly_ = true;
      return true;
    case LockOutcome::Locked:
    case LockOutcome::NoLock:
      break;
  }
  lock_ = std::move(next);
  readOnly_ = false;
  return true;
}

void FileCommands::OpenNamed(const std::string& path) {
  Schedule& doc = ctx_.Document();
  // A file that does not exist is reported by the load; only an existing one is locked.
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !LockFor(path, true)) return;
  const LoadResult result = OpenSchedule(doc, path, ctx_.UiPort());
  if (!result.loaded) {
    lock_->Release();
    readOnly_ = false;
    // Nothing was read (its message has been shown): no schedule, no name, and the name leaves the
    // recent-files list.
    doc.fileName.clear();
    scheduleDialog_.fileName.clear();
    RememberRecent(path, false);
    ShowCaption();
    ctx_.DocumentChanged();
    ctx_.RefreshFigures();
    ctx_.RepaintView();
    return;
  }
  // The crew-complement marks are not stored: they are set again after every load.
  FlagTwoCaptPairs(doc);
  scheduleDialog_.fileName = path;
  RememberRecent(path, true);
  ShowCaption();
  ctx_.DocumentChanged();
  // The tool bar's figures are the new schedule's, built or not (Build Blocks refreshes them again).
  ctx_.RefreshFigures();
  if (result.wasBuilt) BuildAsSaved(result);
  ctx_.View().horizontalScrollBar()->setValue(0);
  ctx_.View().verticalScrollBar()->setValue(0);
  ctx_.RepaintView();
}

bool FileCommands::Save() {
  Schedule& doc = ctx_.Document();
  if (doc.neverSaved != 0) return SaveAs();
  if (readOnly_) {
    ctx_.UiPort().Message(doc.fileName + " is open read-only. Save it under another name.", "Quillmarshal",
                          Ui::Icon::Info);
    return SaveAs();
  }
  if (!SaveSchedule(doc, doc.fileName, ScheduleFileKind::Schedule, ctx_.UiPort())) return false;
  RememberRecent(doc.fileName, true);
  return true;
}

bool FileCommands::SaveAs() {
  Schedule& doc = ctx_.Document();
  const auto path = chooser_->SaveFile(ctx_.DialogParent(), scheduleDialog_, LastBlkFolder(), doc.fileName);
  if (!path) return false;
  // The new name must not be a schedule another copy has open.
  if (!LockFor(*path, false)) return false;
  doc.fileName = *path;
  scheduleDialog_.fileName = *path;
  RememberBlkFolder(*path);
  const bool saved = SaveSchedule(doc, doc.fileName, ScheduleFileKind::Schedule, ctx_.UiPort());
  if (saved) RememberRecent(doc.fileName, true);
  // The name is the document's even when the save failed.
  ShowCaption();
  doc.neverSaved = 0;
  doc.freshSchedule = 0;
  ctx_.DocumentChanged();
  return saved;
}

void FileCommands::Backup() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  if (doc.neverSaved != 0) SaveAs();
  if (!CheckNamedForBackup(doc, ui)) return;

  // The stored location is shown only when it is a folder here (the default "C:\" is none).
  std::string location = ReadText(ctx_.Preferences(), pref::kLastBackupPath);
  if (!IsFolder(location)) location.clear();
  const bool newFileEach = ReadInt(ctx_.Preferences(), pref::kLastBackupDateTimeOpt) != 0;
  BackupDialog dialog(
      location, newFileEach, *chooser_,
      [&](const std::string& folder, bool timeStamped) {
        switch (WriteBackup(doc, folder, timeStamped, now_(), ui)) {
          case BackupResult::NeedLocation:
            return false;
          case BackupResult::Written:
            ctx_.Preferences().WriteString(pref::kQM, pref::kLastBackupPath.name, folder);
            ctx_.Preferences().WriteInt(pref::kQM, pref::kLastBackupDateTimeOpt.name, timeStamped ? 1 : 0);
            RememberRecent(doc.fileName, true);
            return true;
          case BackupResult::Failed:
            return true;
        }
        return true;
      },
      ctx_.DialogParent());
  dialog.exec();
  doc.assignsSinceReminder = 0;
}

void FileCommands::SaveForViewer() {
  ExportReduced(true);
}

void FileCommands::SaveForCompany() {
  ExportReduced(false);
}

void FileCommands::ExportReduced(bool viewer) {
  Schedule& doc = ctx_.Document();
  const ReducedFile which = viewer ? ReducedFile::Viewer : ReducedFile::Company;
  // The exceptions report comes first.
  ctx_.Commands().Execute(cmd::kWarnings);

  WithoutMailQuestion noMail(ctx_.UiPort());
  Ui& ui = CanMail() ? ctx_.UiPort() : static_cast<Ui&>(noMail);
  if (!viewer) noMail.question = ReducedFileQuestion(which, ReducedFileTarget(doc.fileName, which, 0));
  const ReducedExportResult result = ExportReducedFile(doc, which, ui, [&] {
    const int kind = ChooseViewerKind(ctx_.DialogParent());
    if (kind != 0) noMail.question = ReducedFileQuestion(which, ReducedFileTarget(doc.fileName, which, kind));
    return kind;
  });
  if (result.reloaded) {
    FlagTwoCaptPairs(doc);
    ctx_.DocumentChanged();
    if (result.reload.wasBuilt) BuildAsSaved(result.reload);
    ctx_.RepaintView();
  }
  if (result.mailRequested && mail_ && !mail_(result.target)) {
    ctx_.UiPort().Message("The mail program could not be started.", "Quillmarshal", Ui::Icon::Error);
  }
}

void FileCommands::TimerTick() {
  if (!ctx_.HasDocument()) return;
  // A long import or a question in the middle of an operation lets timer ticks through while the
  // schedule is half changed; the automatic copy waits until that work has ended.
  if (!ctx_.View().isEnabled() || QApplication::activeModalWidget() != nullptr) return;
  // The copy of a schedule opened read-only is its holder's to write.
  if (readOnly_) return;
  OnTimerTick(ctx_.Document(), ctx_.Settings().autoSave, ctx_.UiPort());
}

bool FileCommands::OfferRecovery(bool previousRunFailed) {
  const std::vector<std::string> recent = RecentFiles(ctx_.Preferences().Path()).Entries();
  if (recent.empty()) return false;
  const std::string& last = recent.front();
  const std::optional<std::string> copy = RecoveryCopy(last, previousRunFailed, kGuiProgram);
  if (!copy) return false;
  Ui& ui = ctx_.UiPort();
  if (ui.Ask(RecoveryQuestion(last, *copy), kRecoveryCaption, Ui::Buttons::YesNo, Ui::Icon::Question) !=
      Ui::Answer::Yes)
    return false;
  // The run that ended left its lock behind; the answer above is the consent to take it over.
  auto next = std::make_unique<ScheduleLock>();
  switch (next->Try(last, kGuiProgram)) {
    case ScheduleLock::State::Stale:
      next->TakeOver();
      break;
    case ScheduleLock::State::Held:
      ui.Message(LockedMessage(last, next->Holder()), kLockCaption, Ui::Icon::Error);
      return false;
    default:
      break;
  }
  Schedule& doc = ctx_.Document();
  const LoadResult result = OpenSchedule(doc, *copy, ui);
  if (!result.loaded) return false;
  lock_ = std::move(next);
  readOnly_ = false;
  FlagTwoCaptPairs(doc);
  // The recovered work belongs to the schedule file and is not saved there yet.
  doc.fileName = last;
  doc.modified = 1;
  scheduleDialog_.fileName = last;
  ShowCaption();
  ctx_.DocumentChanged();
  ctx_.RefreshFigures();
  if (result.wasBuilt) BuildAsSaved(result);
  doc.modified = 1;
  ctx_.RepaintView();
  return true;
}

void FileCommands::NoteAssignment() {
  if (!ctx_.HasDocument()) return;
  qm::NoteAssignment(ctx_.Document(), ReadOn(ctx_.Preferences(), pref::kRemindBackup), ctx_.UiPort());
}

}  // namespace qm::app

/*
 * Makes the backup copies: the plain or time-stamped backup name, the on-demand copy into a chosen
 * folder, the ".BAK" autosave driven by a tick countdown kept in the document, and the assignment
 * count behind the reminder. Both kinds of copy are written through SaveSchedule as a schedule
 * file. Both then set modified back to 1, so the document still counts as unsaved. Messages go
 * through the Ui port, and the autosave traces its progress.
 */
#include "files/backup.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "files/schedule_file.h"
#include "model/trace_log.h"

namespace qm {

namespace {

// WriteBackup treats a location shorter than this as none chosen.
constexpr std::size_t kMinLocationLength = 3;

// The name part of a path (after its last directory separator).
std::string_view NamePart(std::string_view path) {
  // Only '/' separates folders here; a path without one is all name.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

LocalTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_mon counts from 0 and tm_year from 1900, hence the adjustments below.
  localtime_r(&now, &local);
  return LocalTime{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

bool CheckNamedForBackup(const Schedule& doc, Ui& ui) {
  // A document counts as named only when it has been saved and has a file name; if either is
  // missing, the message is shown.
  if (doc.neverSaved == 0 && !doc.fileName.empty()) return true;
  ui.Message(kBackupNotNamedText, kBackupNotNamedCaption, Ui::Icon::None);
  return false;
}

std::string BackupFileName(std::string_view fileName, bool timeStamped, const LocalTime& now) {
  std::string_view base = NamePart(fileName);
  // The cut is made at the last dot of the name part only, so "Jan.v2.qm2" keeps "Jan.v2".
  const std::size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos) base = base.substr(0, dot);
  std::string name(base);
  if (timeStamped) {
    // 96 bytes hold the stamp even when all five ints are at full width, so snprintf cannot
    // truncate it.
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, " %d %d %d at %02d%02d ", now.day, now.month, now.year, now.hour,
                  now.minute);
    name += stamp;
  }
  name += ".QM2";
  return name;
}

BackupResult WriteBackup(Schedule& doc, const std::string& location, bool timeStamped, const LocalTime& now,
                         Ui& ui) {
  if (location.size() < kMinLocationLength) {
    ui.Message(kBackupNoLocationText, kQuillmarshalCaption, Ui::Icon::Error);
    return BackupResult::NeedLocation;
  }
  const std::string path =
      (std::filesystem::path(location) / BackupFileName(doc.fileName, timeStamped, now)).string();
  if (!SaveSchedule(doc, path, ScheduleFileKind::Schedule, ui)) return BackupResult::Failed;
  // A copy does not save the document's own file, so modified is set again.
  doc.modified = 1;
  return BackupResult::Written;
}

std::string AutosaveFileName(std::string_view fileName) {
  // A dot that comes before nameStart belongs to a folder, so "/a.b/file" gives an empty name
  // rather than "/a.BAK".
  const std::size_t nameStart = fileName.size() - NamePart(fileName).size();
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return std::string(fileName.substr(0, dot)) + ".BAK";
}

AutosaveResult OnTimerTick(Schedule& doc, bool autoSave, Ui& ui) {
  if (!autoSave) return AutosaveResult::Off;
  // A countdown that is already 0 is not decremented, so the copy is tried on this very tick.
  if (doc.autosaveCountdown > 0) --doc.autosaveCountdown;
  if (doc.autosaveCountdown != 0) return AutosaveResult::Counting;
  // The countdown restarts before the checks below, so a tick that needs no copy still waits a
  // full period before the next try.
  doc.autosaveCountdown = Schedule::kAutosaveTicks;
  if (doc.neverSaved != 0 || doc.modified != 1 || doc.blocksBuilt != 1 || doc.docState == kDocEmpty) {
    return AutosaveResult::NotNeeded;
  }
  TraceLine("BackupTimerTrigger");
  const std::string path = AutosaveFileName(doc.fileName);
  if (path.empty()) {
    TraceLine("Backup Timer Failed FileData FileName data missing");
    return AutosaveResult::NoName;
  }
  const bool saved = SaveSchedule(doc, path, ScheduleFileKind::Schedule, ui);
  // modified is set to 1 whether or not the save succeeded.
  doc.modified = 1;
  TraceLine("BackupTimerFinish");
  return saved ? AutosaveResult::Written : AutosaveResult::Failed;
}

bool NoteAssignment(Schedule& doc, bool remindBackup, Ui& ui) {
  ++doc.assignsSinceReminder;
  if (doc.assignsSinceReminder < kAssignmentsBeforeReminder) return false;
  // The count starts again whether or not the reminder is shown, so a reminder switched on later
  // waits a full 81 assignments.
  doc.assignsSinceReminder = 0;
  if (!remindBackup) return false;
  ui.Message(kBackupReminderText, kQuillmarshalCaption, Ui::Icon::Info);
  return true;
}

}  // namespace qm

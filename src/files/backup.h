// Backup copies of the schedule: a copy written on demand into a folder the user chooses (typically a
// removable drive), an automatic ".BAK" copy beside the schedule file every ten minutes while there are
// unsaved changes, and a reminder to back up after many pairing assignments.
//
// A copy has the schedule file's layout and never changes which file the document belongs to; it leaves
// the document marked as modified, so the real file still has to be saved. Copies are written like every
// save: to a temporary file that replaces the target only when complete.
//
// The dialogs and the preferences ("LastBackupPath", "LastBackupDateTimeOpt", "AutoSave", "RemindBackup")
// are the desktop program's; the functions here take their values.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// A moment of the local clock, as the backup name shows it.
struct LocalTime {
  int day = 0;    // 1..31
  int month = 0;  // 1..12
  int year = 0;
  int hour = 0;
  int minute = 0;
};

// The local clock now.
LocalTime LocalNow();

inline constexpr std::string_view kBackupNotNamedText = "Cannot Backup File. Select Save As from File Menu";
inline constexpr std::string_view kBackupNotNamedCaption = "File Not Named";
inline constexpr std::string_view kBackupNoLocationText =
    "You must select a location to backup the file or Cancel";
inline constexpr std::string_view kBackupReminderText =
    "You have assigned a lot of pairings without backing up your work. You should select Backup from the "
    "File "
    "menu to Backup the Current file to an external device such as a USB memory stick. This message may be "
    "disabled in Setup Preferences.";
// Ticks of the 30-second timer between automatic copies, and assignments between reminders.
inline constexpr int kAssignmentsBeforeReminder = 81;

// Whether the document can be backed up: it has a name (neverSaved 0 and a fileName). When not, shows
// "Cannot Backup File. Select Save As from File Menu" (caption "File Not Named") and returns false. The
// desktop program runs Save As first for a never-saved document, then asks this.
bool CheckNamedForBackup(const Schedule& doc, Ui& ui);

// The backup's file name for the schedule file `fileName`: its name without folder and without the part
// from its last dot, then, when `timeStamped`, " %d %d %d at %02d%02d " with the day, month, year, hour and
// minute of `now`, then ".QM2". "/m/Jan.qm2" at 14:05 on 9 March 2009 gives "Jan 9 3 2009 at 1405 .QM2".
std::string BackupFileName(std::string_view fileName, bool timeStamped, const LocalTime& now);

enum class BackupResult {
  NeedLocation,  // the location is shorter than 3 characters: message shown, the dialog stays open
  Written,       // the copy was written; the caller stores "LastBackupPath" and "LastBackupDateTimeOpt"
  Failed,        // the save's message was shown; nothing changed
};

// The OK of the backup dialog: with a location of fewer than 3 characters shows "You must select a location
// to backup the file or Cancel" (caption "Quillmarshal", error icon). Otherwise writes the document to
// `location` / BackupFileName(doc.fileName, timeStamped, now) as a schedule file and leaves modified = 1.
// Whether the dialog ends with OK or Cancel, the caller then sets assignsSinceReminder = 0.
BackupResult WriteBackup(Schedule& doc, const std::string& location, bool timeStamped, const LocalTime& now,
                         Ui& ui);

// The ".BAK" name of the automatic copy: fileName with its name's extension (from the last dot of the
// name, not of a folder) replaced by ".BAK"; empty when the name has no dot.
std::string AutosaveFileName(std::string_view fileName);

enum class AutosaveResult {
  Off,        // the AutoSave preference is off
  Counting,   // the countdown has not run out
  NotNeeded,  // it ran out, but the document is unnamed, unmodified, not built or not open
  NoName,     // the file name has no extension to replace: nothing written
  Written,    // the ".BAK" copy was written
  Failed,     // the save's message was shown
};

// One tick of the 30-second timer. With autoSave off nothing happens. Otherwise the countdown
// (doc.autosaveCountdown) goes down by one; when it reaches 0 it starts again at 20 and, for a document
// that is named (neverSaved 0), modified, built (blocksBuilt 1) and open (docState not 3), the copy
// AutosaveFileName(fileName) is written and modified stays 1. Traces "BackupTimerTrigger" and
// "BackupTimerFinish", or "Backup Timer Failed FileData FileName data missing" when there is no name.
AutosaveResult OnTimerTick(Schedule& doc, bool autoSave, Ui& ui);

// Called after each attempt to assign the selected pairing with the mouse. Counts the attempt; on the
// 81st since the last reminder or backup the count starts again and, when remindBackup, the reminder is
// shown (caption "Quillmarshal", information icon). Returns true when the reminder was shown.
bool NoteAssignment(Schedule& doc, bool remindBackup, Ui& ui);

}  // namespace qm

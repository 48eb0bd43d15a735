/*
 * Drives the main window's file commands from end to end: New, Open, Save, Save As, opening by
 * name, the close prompt, the viewer and company exports, backups, the timed BAK copy, the backup
 * reminder, and schedule locking with recovery. FileCommandsTest starts the program through
 * StartScripted. That puts in a ScriptedChooser, a fixed date and clock, and a mailer that records
 * paths, so each test scripts its file choices in advance. It then checks the document, window
 * title, menu name, ini keys and recent list. Answers to questions and dialogs are queued with
 * ui.Answer and WhenShown before the command that shows them runs.
 */
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <chrono>
#include <filesystem>

#include "app/file/file_commands.h"
#include "app/shell/toolbar_gadgets.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/backup.h"
#include "files/recent_files.h"
#include "files/recovery.h"
#include "files/schedule_file.h"
#include "files/schedule_lock.h"
#include "scripted_chooser.h"

namespace qm::app::test {
namespace {

namespace fs = std::filesystem;
using qm::test::ReadAll;
using qm::test::WriteAll;

const char kNewQuestion[] = "Would you like to create a new file";
const char kNewModifiedQuestion[] = "All changes to file will be lost. Delete Anyway";
const char kOpenModifiedQuestion[] = "All changes to file will be overwritten. Open File Anyway";

// Shared fixture; ScheduleLockTest below derives from it to reuse StartScripted, MakeScheduleFile
// and the recorded mail list.
class FileCommandsTest : public AppTest {
 protected:
  // Starts the program with scripted file choices, today 15 January 2024 and 14:05 on 9 March 2009.
  void StartScripted(const std::string& commandLine = "") {
    // Start has to run first so that win exists. The chooser, date, clock and mailer are put in
    // only after it returns, so they apply to the commands a test runs afterwards.
    Start(commandLine);
    auto owned = std::make_unique<ScriptedChooser>();
    // Only a raw pointer is kept here, because ownership moves into win->Files(); tests load
    // chooser->opens, saves and folders through it and read back its requests.
    chooser = owned.get();
    win->Files().SetChooser(std::move(owned));
    win->Files().SetToday([] { return Date::Make(15, 1, 2024); });
    win->Files().SetClock([] { return LocalTime{9, 3, 2009, 14, 5}; });
    // Recording mailer: each path offered for mailing is appended to mailed and reported as sent
    // by returning true.
    win->Files().SetMailer([this](const std::string& path) { return mailed.push_back(path), true; });
  }

  // A schedule file for March 2024 with a crew group, a rule and shared notes.
  std::string MakeScheduleFile(const std::string& name) {
    const std::string path = home.File(name);
    qm::test::FakeUi quiet;
    // Uses its own FakeUi so that messages from creating or saving the fixture file never count in
    // the fixture's Questions or Messages.
    auto doc = CreateSchedule(quiet);
    // The month runs 2 to 31 March 2024. The group code, block average and notes set next give
    // later loads distinct values to check against.
    EXPECT_TRUE(doc->SetMonthDates(Date::Make(2, 3, 2024), Date::Make(31, 3, 2024), quiet));
    doc->groupCode = "YULA32CAV";
    doc->blockAvg = 4700;
    doc->sharedNotes = "Room 12";
    doc->fileName = path;
    EXPECT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, quiet));
    return path;
  }

  // Loads path into a fresh schedule and returns the viewKind it recorded, which tells which
  // ScheduleFileKind the file was written as.
  ScheduleFileKind KindOfFile(const std::string& path) {
    qm::test::FakeUi quiet;
    auto doc = CreateSchedule(quiet);
    doc->fileName = path;
    EXPECT_TRUE(LoadSchedule(*doc, quiet).loaded);
    return static_cast<ScheduleFileKind>(doc->viewKind);
  }

  // Reads a key in section QM of the program's ini file; "<absent>" marks a missing key so it
  // can't be taken for an empty value.
  std::string Ini(const char* key) { return ProfileFile(IniPath()).ReadString("QM", key, "<absent>"); }

  ScriptedChooser* chooser = nullptr;
  std::vector<std::string> mailed;
};

TEST_F(FileCommandsTest, NewAsksClearsTheScheduleAndSetsTheNewMonth) {
  StartScripted(MakeScheduleFile("march.qm2"));
  ASSERT_TRUE(win->ScheduleOpen());
  Schedule& doc = win->Document();

  // For an unmodified schedule the plain question is asked, and answering No leaves the schedule
  // as loaded, as the unchanged group code shows.
  ui.Answer(Ui::Answer::No);  // unmodified: the plain question; No changes nothing
  win->Commands().Execute(cmd::kNew);
  EXPECT_EQ(ui.Questions(), (std::vector<std::string>{kNewQuestion}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
  EXPECT_EQ(doc.groupCode, "YULA32CAV");

  // Once modified, New asks the stronger question with caption "Caution!". Yes then shows the
  // dates dialog, accepted with button 1, and then the new-file wizard, cancelled with button 2.
  doc.modified = 1;
  doc.daysOffReserve = 10;
  ui.Answer(Ui::Answer::Yes);
  WhenShown("DIALOG_30", [](QWidget* d) { Click(d, 1); });
  WhenShown("DIALOG_10", [](QWidget* wizard) { Click(wizard, 2); });  // the new-file wizard, cancelled
  win->Commands().Execute(cmd::kNew);
  EXPECT_EQ(ui.Questions().back(), kNewModifiedQuestion);
  EXPECT_EQ(ui.events.back().caption, "Caution!");
  EXPECT_EQ(frame->windowTitle(), "Quillmarshal - untitled.blk");
  EXPECT_EQ(doc.neverSaved, 1);
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(doc.docState, kDocEmpty);
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_3");
  EXPECT_EQ(doc.groupCode, "");
  EXPECT_EQ(doc.fileName, "");
  // The block average goes back to 4650 although the file held 4700, so it comes from the reset
  // and not from the loaded file.
  EXPECT_EQ(doc.blockAvg, 4650);
  EXPECT_EQ(doc.daysOffReserve, 10);  // kept by the reset
  EXPECT_EQ(doc.dayCount, 31);        // February 2024: 31 January .. 1 March
  EXPECT_EQ(doc.monthShort, "Feb");

  // Cancel in the dates dialog ends New with no month.
  ui.Answer(Ui::Answer::Yes);
  WhenShown("DIALOG_30", [](QWidget* d) { Click(d, 2); });
  win->Commands().Execute(cmd::kNew);
  EXPECT_EQ(doc.dayCount, 0);
}

TEST_F(FileCommandsTest, OpenSaveAsSaveAndOpenAgainRoundTrip) {
  const std::string march = MakeScheduleFile("march.qm2");
  fs::create_directories(home.Path() / "out");
  const std::string copy = home.File("out/march copy.qm2");
  StartScripted();
  Schedule& doc = win->Document();

  // Each Open takes the next queued path. The chooser records the kind, start folder, filter and
  // default extension of every request for checking.
  chooser->opens = {march};
  ASSERT_TRUE(win->Commands().Execute(cmd::kOpen));
  ASSERT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(chooser->requests[0].kind, "open");
  EXPECT_EQ(chooser->requests[0].folder, "c:\\");  // "LastBlkPath" when absent
  EXPECT_EQ(chooser->requests[0].filter, std::string(MakeFileDialogDescription(FileKind::Schedule).filter));
  EXPECT_EQ(chooser->requests[0].defaultExtension, "QM2");
  EXPECT_EQ(doc.docState, kDocLoaded);
  EXPECT_EQ(doc.fileName, march);
  EXPECT_EQ(doc.groupCode, "YULA32CAV");
  EXPECT_EQ(doc.blockAvg, 4700);
  EXPECT_EQ(frame->windowTitle(), QString::fromStdString("Quillmarshal - " + march));
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_1");
  // Opening stores the opened file's folder as LastBlkPath, and that becomes the start folder of
  // the Save As that follows.
  EXPECT_EQ(Ini("LastBlkPath"), home.Path().string());
  EXPECT_EQ(RecentFiles(IniPath()).Entries(), (std::vector<std::string>{march}));
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kSave));

  doc.blockAvg = 4800;
  doc.modified = 1;
  // Save As offers the current name in its folder, clears modified, records the new folder, and
  // puts the copy first in the recent list ahead of march.
  chooser->saves = {copy};
  ASSERT_TRUE(win->Commands().Execute(cmd::kSaveAs));
  EXPECT_EQ(chooser->requests.back().kind, "save");
  EXPECT_EQ(chooser->requests.back().folder, home.Path().string());
  EXPECT_EQ(chooser->requests.back().fileName, march);
  EXPECT_EQ(doc.fileName, copy);
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(frame->windowTitle(), QString::fromStdString("Quillmarshal - " + copy));
  EXPECT_EQ(Ini("LastBlkPath"), (home.Path() / "out").string());
  EXPECT_EQ(RecentFiles(IniPath()).Entries(), (std::vector<std::string>{copy, march}));

  doc.sharedNotes = "Saved by Save";
  doc.modified = 1;
  ASSERT_TRUE(win->Commands().Execute(cmd::kSave));
  EXPECT_EQ(doc.modified, 0);
  // Save writes to the existing fileName, so no new chooser request is made and the count stays at
  // two.
  EXPECT_EQ(chooser->requests.size(), 2u);  // no file dialog

  // Changed again, then the saved copy opened over it: the question, then the file as saved.
  doc.blockAvg = 3000;
  doc.modified = 1;
  chooser->opens = {copy, copy};
  ui.Answer(Ui::Answer::No);
  win->Commands().Execute(cmd::kOpen);
  EXPECT_EQ(ui.Questions(), (std::vector<std::string>{kOpenModifiedQuestion}));
  EXPECT_EQ(ui.events.back().caption, "Caution!");
  EXPECT_EQ(doc.blockAvg, 3000);
  ui.Answer(Ui::Answer::Yes);
  win->Commands().Execute(cmd::kOpen);
  // The values are the copy as last saved: the block average from Save As and the notes from the
  // later Save.
  EXPECT_EQ(doc.blockAvg, 4800);
  EXPECT_EQ(doc.sharedNotes, "Saved by Save");
  EXPECT_EQ(doc.modified, 0);
  EXPECT_EQ(ReadAll(march).empty(), false);
  EXPECT_TRUE(ui.Messages().empty());
}

// A failed Save As still renames the document and retitles the window, while modified stays 1 and
// no file is created.
TEST_F(FileCommandsTest, SaveAsTakesTheNameEvenWhenTheSaveFails) {
  StartScripted(MakeScheduleFile("march.qm2"));
  Schedule& doc = win->Document();
  const std::string nowhere = home.File("missing/folder/april.qm2");
  // The first Save As is cancelled through nullopt; the second names a file in folders that don't
  // exist.
  chooser->saves = {std::nullopt, nowhere};
  win->Commands().Execute(cmd::kSaveAs);  // cancelled
  EXPECT_EQ(doc.fileName, home.File("march.qm2"));
  doc.modified = 1;
  win->Commands().Execute(cmd::kSaveAs);
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.events.back().caption, "File Error");
  EXPECT_EQ(doc.fileName, nowhere);
  EXPECT_EQ(frame->windowTitle(), QString::fromStdString("Quillmarshal - " + nowhere));
  EXPECT_EQ(doc.modified, 1);
  EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(FileCommandsTest, OpenByNameFromTheCommandLineAndTheRecentList) {
  const std::string march = MakeScheduleFile("march.qm2");
  const std::string april = MakeScheduleFile("april.qm2");
  // The path is passed quoted, as a command line needs for a path with spaces.
  StartScripted("\"" + march + "\"");
  EXPECT_EQ(win->Document().fileName, march);
  EXPECT_EQ(frame->menuBar()->objectName(), "MENU_1");

  // Adding to the recent list and reshowing the current menu rebuilds the first menu, where the
  // april entry is found by its ending and triggered.
  RecentFiles(IniPath()).Add(april);
  frame->ShowMenu(frame->CurrentMenu());
  for (QAction* a : frame->menuBar()->actions().at(0)->menu()->actions()) {
    if (a->text().endsWith("april.qm2")) a->trigger();
  }
  EXPECT_EQ(win->Document().fileName, april);

  // A file that cannot be read: its message, no schedule, and it leaves the list.
  const std::string gone = home.File("gone.qm2");
  // gone.qm2 is never created, so opening it fails with the system's error text, leaves no
  // schedule open, and removes it from the recent list, keeping april before march.
  RecentFiles(IniPath()).Add(gone);
  win->OpenSchedule(gone);
  ASSERT_EQ(ui.Messages(), (std::vector<std::string>{gone + ": No such file or directory"}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal - Cannot Open File");
  EXPECT_FALSE(win->ScheduleOpen());
  EXPECT_EQ(frame->windowTitle(), "Quillmarshal");
  EXPECT_EQ(RecentFiles(IniPath()).Entries(), (std::vector<std::string>{april, march}));
}

// The gauge shows the open schedule's figures: an unbuilt file opened after a built one does not keep the
// other file's open time.
TEST_F(FileCommandsTest, OpeningAFileShowsItsOwnFiguresOnTheGauge) {
  const std::string march = MakeScheduleFile("march.qm2");
  StartScripted();
  frame->Gauge()->SetCredits(6000, 600);  // what a built schedule left
  win->OpenSchedule(march);
  // The values set just before stand for what a built schedule left; opening an unbuilt file, and
  // likewise a failed open, shows zero figures instead.
  EXPECT_EQ(frame->Gauge()->format(), "0000:00");
  EXPECT_EQ(frame->Gauge()->value(), 0);
  frame->Gauge()->SetCredits(6000, 600);
  win->OpenSchedule(home.File("gone.qm2"));
  EXPECT_EQ(frame->Gauge()->format(), "0000:00");
}

TEST_F(FileCommandsTest, ClosePromptYesSavesNoLeavesTheFileCancelStays) {
  const std::string march = MakeScheduleFile("march.qm2");
  const std::string before = ReadAll(march);
  StartScripted(march);
  Schedule& doc = win->Document();
  doc.blockAvg = 5000;
  doc.modified = 1;

  // Cancel refuses the close, No allows it without writing, and Yes saves before closing; each
  // asks the same question, three in all.
  ui.Answer(Ui::Answer::Cancel);
  EXPECT_FALSE(frame->close());
  ui.Answer(Ui::Answer::No);
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(ReadAll(march), before);
  ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(ui.Questions(), std::vector<std::string>(3, "File has been modified. DO YOU WANT TO SAVE IT?"));
  EXPECT_NE(ReadAll(march), before);
  // The program is stopped before an independent load confirms that the Yes answer saved the
  // changed block average.
  Stop();
  qm::test::FakeUi quiet;
  auto check = CreateSchedule(quiet);
  check->fileName = march;
  ASSERT_TRUE(LoadSchedule(*check, quiet).loaded);
  EXPECT_EQ(check->blockAvg, 5000);
}

TEST_F(FileCommandsTest, ViewerExportWritesTheChosenKindAndOffersToMailIt) {
  const std::string march = MakeScheduleFile("march.qm2");
  StartScripted(march);
  win->Document().sharedNotes = "Private";
  WhenShown("DIALOG_24", [](QWidget* d) { Click(d, 1); });  // the warnings report comes first
  // In the kind dialog, button 103 picks the third kind, Final, before OK.
  WhenShown("DIALOG_15", [](QWidget* d) { Click(d, 103), Click(d, 1); });
  ui.Answer(Ui::Answer::Yes);
  ASSERT_TRUE(win->Commands().Execute(cmd::kSaveForViewer));
  // The export goes to a Viewer folder beside the schedule, with a Final_ prefix on the base name
  // and the qmv extension.
  const std::string target = home.File("Viewer/Final_march.qmv");
  ASSERT_EQ(ui.Questions(),
            (std::vector<std::string>{"Viewer File Saved as " + target +
                                      " without personal data.\nDo you want to e-mail the qmv file now."}));
  // Answering Yes to the mail question hands the exported path to the recording mailer.
  EXPECT_EQ(mailed, (std::vector<std::string>{target}));
  EXPECT_EQ(KindOfFile(target), ScheduleFileKind::ViewerFinal);
  EXPECT_EQ(win->Document().viewerExportKind, 3);
  EXPECT_EQ(win->Document().sharedNotes, "Private");  // read back from the saved schedule
  EXPECT_EQ(win->Document().viewKind, 0);

  // Cancel in the kind dialog writes nothing more.
  WhenShown("DIALOG_24", [](QWidget* d) { Click(d, 1); });  // the warnings report comes first
  WhenShown("DIALOG_15", [](QWidget* d) { Click(d, 2); });
  win->Commands().Execute(cmd::kSaveForViewer);
  // Only the question from the first export remains, so the cancelled export asked nothing and
  // offered nothing for mailing.
  EXPECT_EQ(ui.Questions().size(), 1u);
}

TEST_F(FileCommandsTest, CompanyExportWithoutAMailProgramOnlyTellsWhereTheFileIs) {
  const std::string march = MakeScheduleFile("march.qm2");
  StartScripted(march);
  // An empty mailer means there is no mail program: no question is asked, only a message telling
  // where the file is.
  win->Files().SetMailer({});
  WhenShown("DIALOG_24", [](QWidget* d) { Click(d, 1); });  // the warnings report comes first
  ASSERT_TRUE(win->Commands().Execute(cmd::kSaveForCompany));
  const std::string target = home.File("Company/march.qm2");
  EXPECT_TRUE(ui.Questions().empty());
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"File Saved as " + target + " without personal data."}));
  // The company copy keeps the Schedule kind and the original name, under a Company folder.
  EXPECT_EQ(KindOfFile(target), ScheduleFileKind::Schedule);
  EXPECT_TRUE(mailed.empty());
}

TEST_F(FileCommandsTest, BackupWritesTheTimeStampedCopyAndRemembersTheFolder) {
  const std::string march = MakeScheduleFile("march.qm2");
  fs::create_directories(home.Path() / "usb");
  StartScripted(march);
  Schedule& doc = win->Document();
  // 40 assignments are counted since the last reminder; a backup sets the count back to 0.
  doc.assignsSinceReminder = 40;

  // The default location "C:\" is no folder here: OK asks for one, then another location is chosen.
  chooser->folders = {(home.Path() / "usb").string()};
  // The location label starts empty. OK with no location gives the message, button 103 takes the
  // usb folder from the chooser, and the second OK writes.
  WhenShown("DIALOG_14", [](QWidget* d) {
    EXPECT_EQ(Control<QLabel>(d, 102)->text(), "");
    Click(d, 1);
    Click(d, 103);
    Click(d, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kBackup));
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{"You must select a location to backup the file or Cancel"}));
  // The time-stamped name comes from the clock set in StartScripted, 9 March 2009 at 14:05, giving
  // "march 9 3 2009 at 1405 .QM2".
  EXPECT_TRUE(fs::exists(home.Path() / "usb" / "march 9 3 2009 at 1405 .QM2"));
  EXPECT_EQ(Ini("LastBackupPath"), (home.Path() / "usb").string());
  EXPECT_EQ(Ini("LastBackupDateTimeOpt"), "1");
  // A backup doesn't count as a save: modified and fileName stay as they were.
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(doc.fileName, march);
  EXPECT_EQ(doc.assignsSinceReminder, 0);

  // Check box off: the plain name, and the choice is remembered.
  WhenShown("DIALOG_14", [&](QWidget* d) {
    EXPECT_EQ(Control<QLabel>(d, 102)->text(), QString::fromStdString((home.Path() / "usb").string()));
    Control<QCheckBox>(d, 104)->setChecked(false);
    Click(d, 1);
  });
  win->Commands().Execute(cmd::kBackup);
  EXPECT_TRUE(fs::exists(home.Path() / "usb" / "march.QM2"));
  EXPECT_EQ(Ini("LastBackupDateTimeOpt"), "0");
}

TEST_F(FileCommandsTest, BackupOfANeverSavedScheduleNeedsANameFirst) {
  StartScripted();
  SetState(true, true, false, true);
  // The one save request is cancelled, so the schedule stays unnamed and the backup stops with the
  // message.
  chooser->saves = {std::nullopt};
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kBackup));  // from the menu only once saved
  // Called directly, because the menu command stays disabled until the schedule has been saved.
  win->Files().Backup();
  EXPECT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Cannot Backup File. Select Save As from File Menu"}));
  EXPECT_EQ(ui.events.back().caption, "File Not Named");
}

TEST_F(FileCommandsTest, TimerWritesTheBakCopyOfABuiltModifiedSchedule) {
  const std::string march = MakeScheduleFile("march.qm2");
  StartScripted(march);
  Schedule& doc = win->Document();
  doc.modified = 1;
  doc.blocksBuilt = 1;
  // Nineteen ticks write nothing; the twentieth writes march.BAK beside the file, and the document
  // stays modified.
  for (int tick = 0; tick < 19; ++tick) emit win->timerTick();
  EXPECT_FALSE(fs::exists(home.File("march.BAK")));
  emit win->timerTick();
  EXPECT_TRUE(fs::exists(home.File("march.BAK")));
  EXPECT_EQ(doc.modified, 1);

  // While an import's progress dialog holds the main window disabled, no copy is written.
  fs::remove(home.File("march.BAK"));
  win->window()->setEnabled(false);
  // Forty ticks, twice the interval, still write nothing while the window is disabled.
  for (int tick = 0; tick < 40; ++tick) emit win->timerTick();
  EXPECT_FALSE(fs::exists(home.File("march.BAK")));
  win->window()->setEnabled(true);

  // AutoSave off: the countdown stands still.
  fs::remove(home.File("march.BAK"));
  win->Settings().autoSave = false;
  for (int tick = 0; tick < 40; ++tick) emit win->timerTick();
  EXPECT_FALSE(fs::exists(home.File("march.BAK")));
}

TEST_F(FileCommandsTest, ReminderAfter81AssignmentsUnlessTurnedOff) {
  StartScripted();
  // Eighty assignments are silent; the eighty-first shows an info message.
  for (int i = 0; i < 80; ++i) win->NoteAssignment();
  EXPECT_TRUE(ui.events.empty());
  win->NoteAssignment();
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].rfind("You have assigned a lot of pairings without backing up your work.", 0),
            0u);
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Info);
  // Rewriting the ini with RemindBackup=0 turns the reminder off: 81 more assignments show
  // nothing, and the count still ends at 0.
  WriteAll(IniPath(), "[QM]\nRemindBackup=0\n");
  for (int i = 0; i < 81; ++i) win->NoteAssignment();
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(win->Document().assignsSinceReminder, 0);
}

}  // namespace
}  // namespace qm::app::test

namespace qm::app::test {
namespace {

// The lock tests reuse the file fixture unchanged.
class ScheduleLockTest : public FileCommandsTest {};

TEST_F(ScheduleLockTest, SecondCopyIsToldWhoHoldsTheScheduleAndMayOpenItReadOnly) {
  const std::string path = MakeScheduleFile("march.qm2");
  // other takes the lock first, and holder is parsed from its lock file so the expected question
  // names the same holder.
  ScheduleLock other;  // another copy of the program has it open
  ASSERT_EQ(other.Try(path, kGuiProgram), ScheduleLock::State::Taken);
  const LockHolder holder = ParseLockFile(ReadAll(LockFilePath(path)));

  // No to the read-only question opens nothing; Yes opens the schedule read-only without taking
  // the lock.
  ui.Answer(Ui::Answer::No);
  StartScripted(path);
  EXPECT_EQ(ui.Questions(), (std::vector<std::string>{LockedReadOnlyQuestion(path, holder)}));
  EXPECT_FALSE(win->ScheduleOpen());

  ui.Answer(Ui::Answer::Yes);
  win->Files().OpenByName(path);
  ASSERT_TRUE(win->ScheduleOpen());
  EXPECT_TRUE(win->Files().ReadOnly());
  EXPECT_FALSE(win->Files().Lock().Holds());
  // No ".BAK" of another copy's schedule, even when modified.
  win->Document().modified = 1;
  // No BAK is written for a schedule opened read-only, so the file's owner keeps the only copies.
  EXPECT_FALSE(win->SaveBakBeforeQuit());
  EXPECT_FALSE(fs::exists(home.File("march.BAK")));

  // Once the other copy has closed it, opening it again takes the lock; closing the program lets it go.
  other.Release();
  win->Document().modified = 0;
  win->Files().OpenByName(path);
  EXPECT_FALSE(win->Files().ReadOnly());
  EXPECT_TRUE(win->Files().Lock().Holds());
  EXPECT_TRUE(fs::exists(LockFilePath(path)));
  // Stopping the program removes the lock file it held.
  Stop();
  EXPECT_FALSE(fs::exists(LockFilePath(path)));
}

TEST_F(ScheduleLockTest, NewerBakOfARunThatEndedAbnormallyIsOfferedAndBothFilesKept) {
  const std::string path = MakeScheduleFile("march.qm2");
  const std::string bak = home.File("march.BAK");
  {
    qm::test::FakeUi quiet;
    auto doc = CreateSchedule(quiet);
    doc->fileName = path;
    ASSERT_TRUE(LoadSchedule(*doc, quiet).loaded);
    doc->sharedNotes = "Room 14";
    ASSERT_TRUE(SaveSchedule(*doc, bak, ScheduleFileKind::Schedule, quiet));
  }
  const auto now = fs::file_time_type::clock::now();
  // The file is dated ten minutes back so the BAK is the newer of the two.
  fs::last_write_time(path, now - std::chrono::minutes(10));
  RecentFiles(IniPath()).Add(path);
  // A lock from this program under pid 999999 stands for a run that ended abnormally.
  LockHolder ended = ThisProcess(kGuiProgram);
  ended.pid = 999999;
  WriteAll(LockFilePath(path), LockFileText(ended));
  const std::string fileBytes = ReadAll(path);
  const std::string bakBytes = ReadAll(bak);

  ui.Answer(Ui::Answer::No);  // declined: nothing opened, the lock stays for the next opener to settle
  StartScripted();
  // The file was only put on the recent list, yet startup with no command line still asks about
  // recovering it.
  EXPECT_EQ(ui.Questions(), (std::vector<std::string>{RecoveryQuestion(path, bak)}));
  EXPECT_FALSE(win->ScheduleOpen());
  Stop();
  ui.events.clear();

  ui.Answer(Ui::Answer::Yes);
  StartScripted();
  // Yes opens the BAK's contents under the file's own name, marked modified, and takes the lock,
  // while both files on disk stay byte for byte as they were.
  ASSERT_TRUE(win->ScheduleOpen());
  EXPECT_EQ(win->Document().sharedNotes, "Room 14");
  EXPECT_EQ(win->Document().fileName, path);
  EXPECT_EQ(win->Document().modified, 1);
  EXPECT_TRUE(win->Files().Lock().Holds());
  EXPECT_EQ(ReadAll(path), fileBytes);
  EXPECT_EQ(ReadAll(bak), bakBytes);
}

}  // namespace
}  // namespace qm::app::test

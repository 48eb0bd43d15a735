// Backup copies, the automatic ".BAK" copy and the backup reminder.
#include "files/backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "files/schedule_file.h"
#include "support/fake_ui.h"
#include "support/sample_schedule.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::TempDir;

// The fields read as day, month, year, hour, minute, matching the "9 3 2009 at 1405" stamp in the
// expected names below.
const LocalTime kMarch9At1405{9, 3, 2009, 14, 5};

// BackupFileName keeps only the base name and drops its last extension. When stamped, it appends "
// day month year at HHMM " and always ends in ".QM2". For example, "sked.v2.qm2" loses only
// ".qm2", and midnight gives "0000". A name with no extension, such as "plain", just gains ".QM2".
TEST(BackupNames, TimeStampAndExtension) {
  const struct {
    const char* fileName;
    bool stamped;
    LocalTime now;
    const char* expected;
  } cases[] = {
      {"/media/usb/Jan 2009 DH8 Capt.qm2", true, kMarch9At1405, "Jan 2009 DH8 Capt 9 3 2009 at 1405 .QM2"},
      {"/media/usb/Jan 2009 DH8 Capt.qm2", false, kMarch9At1405, "Jan 2009 DH8 Capt.QM2"},
      {"/home/me/sked.v2.qm2", true, {31, 12, 2010, 0, 0}, "sked.v2 31 12 2010 at 0000 .QM2"},
      {"/home/me.d/plain", false, kMarch9At1405, "plain.QM2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BackupFileName(c.fileName, c.stamped, c.now), c.expected) << c.fileName;

  // AutosaveFileName keeps the folder and swaps only the last extension for ".BAK". A name with no
  // extension, or an empty name, gives an empty string.
  EXPECT_EQ(AutosaveFileName("/home/me/Jan.qm2"), "/home/me/Jan.BAK");
  EXPECT_EQ(AutosaveFileName("/home/me/a.b.qm2"), "/home/me/a.b.BAK");
  // A dot in a folder's name is not the file's extension.
  EXPECT_EQ(AutosaveFileName("/home/me.d/plain"), "");
  EXPECT_EQ(AutosaveFileName(""), "");
}

// Each test starts from a two-by-two sample schedule named Jan.qm2 in a temporary folder and
// flagged as modified and built. These are the conditions under which autosave writes.
class BackupTest : public ::testing::Test {
 protected:
  BackupTest() : doc(std::make_unique<Schedule>()) {
    test::FillSampleSchedule(*doc, 2, 2, 0);
    doc->fileName = dir.File("Jan.qm2");
    doc->modified = 1;
    doc->blocksBuilt = 1;
  }

  TempDir dir;
  FakeUi ui;
  std::unique_ptr<Schedule> doc;
};

// A location of "ab" is refused with NeedLocation and a single error box, before anything is
// written.
TEST_F(BackupTest, BackupWritesACopyAndLeavesTheDocumentModified) {
  std::filesystem::create_directory(dir.Path() / "usb");
  const std::string usb = (dir.Path() / "usb").string();

  EXPECT_EQ(WriteBackup(*doc, "ab", true, kMarch9At1405, ui), BackupResult::NeedLocation);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "You must select a location to backup the file or Cancel");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Error);

  // Two stamped backups a minute apart produce two separate files. Both unstamped backups aim at
  // Jan.QM2, so the second replaces the first, leaving three names in sorted order.
  EXPECT_EQ(WriteBackup(*doc, usb, true, kMarch9At1405, ui), BackupResult::Written);
  LocalTime minuteLater = kMarch9At1405;
  minuteLater.minute = 6;
  EXPECT_EQ(WriteBackup(*doc, usb, true, minuteLater, ui), BackupResult::Written);
  EXPECT_EQ(WriteBackup(*doc, usb, false, kMarch9At1405, ui), BackupResult::Written);
  EXPECT_EQ(WriteBackup(*doc, usb, false, minuteLater, ui), BackupResult::Written);  // overwrites
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(usb)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Jan 9 3 2009 at 1405 .QM2", "Jan 9 3 2009 at 1406 .QM2", "Jan.QM2"}));

  // The backup holds exactly the encoded schedule. The document keeps its modified flag and its
  // file name, so a backup does not count as a save. No further message boxes appeared after the
  // first refusal.
  const std::vector<uint8_t> bytes = EncodeSchedule(*doc, ScheduleFileKind::Schedule);
  EXPECT_EQ(test::ReadAll(usb + "/Jan.QM2"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(doc->modified, 1);
  EXPECT_EQ(doc->fileName, dir.File("Jan.qm2"));
  EXPECT_EQ(ui.events.size(), 1u);

  // A location that cannot be written: the save's message, nothing changes.
  FakeUi failUi;
  // A folder that does not exist makes WriteBackup return Failed. It shows one message on its own
  // UI and leaves the document flagged as modified.
  EXPECT_EQ(WriteBackup(*doc, usb + "/missing", true, kMarch9At1405, failUi), BackupResult::Failed);
  EXPECT_EQ(failUi.events.size(), 1u);
  EXPECT_EQ(doc->modified, 1);
}

// Only the neverSaved flag is set here, and that alone is enough to refuse the backup with a "File
// Not Named" box.
TEST_F(BackupTest, UnnamedDocumentCannotBeBackedUp) {
  EXPECT_TRUE(CheckNamedForBackup(*doc, ui));
  doc->neverSaved = 1;
  EXPECT_FALSE(CheckNamedForBackup(*doc, ui));
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "Cannot Backup File. Select Save As from File Menu");
  EXPECT_EQ(ui.events[0].caption, "File Not Named");
}

// Each tick counts down: ticks 1 to 19 report Counting, and the 20th writes Jan.BAK beside the
// document. Autosave then resets the countdown to kAutosaveTicks, shows no message, and leaves the
// name and modified flag unchanged.
TEST_F(BackupTest, AutosaveWritesTheBakCopyEveryTwentyTicks) {
  const std::string bak = dir.File("Jan.BAK");
  for (int tick = 1; tick < 20; ++tick) EXPECT_EQ(OnTimerTick(*doc, true, ui), AutosaveResult::Counting);
  EXPECT_FALSE(std::filesystem::exists(bak));
  EXPECT_EQ(OnTimerTick(*doc, true, ui), AutosaveResult::Written);
  EXPECT_TRUE(std::filesystem::exists(bak));
  EXPECT_EQ(doc->modified, 1);
  EXPECT_EQ(doc->fileName, dir.File("Jan.qm2"));
  EXPECT_EQ(doc->autosaveCountdown, Schedule::kAutosaveTicks);
  EXPECT_TRUE(ui.events.empty());

  // Off: the countdown does not move.
  EXPECT_EQ(OnTimerTick(*doc, false, ui), AutosaveResult::Off);
  EXPECT_EQ(doc->autosaveCountdown, Schedule::kAutosaveTicks);
}

// Each case starts one tick before an autosave would fall due, so the tick under test is the one
// that would write. Every refusal still resets the countdown. Appending ".d/plain" leaves a final
// name with no extension, so the result is NoName rather than NotNeeded. No Feb.BAK may appear.
TEST_F(BackupTest, AutosaveCopiesOnlyNamedModifiedBuiltOpenSchedules) {
  const struct {
    const char* name;
    void (*change)(Schedule&);
    AutosaveResult expected;
  } cases[] = {
      {"saved, unchanged", [](Schedule& d) { d.modified = 0; }, AutosaveResult::NotNeeded},
      {"never built", [](Schedule& d) { d.blocksBuilt = 0; }, AutosaveResult::NotNeeded},
      {"never saved", [](Schedule& d) { d.neverSaved = 1; }, AutosaveResult::NotNeeded},
      {"no schedule", [](Schedule& d) { d.docState = kDocEmpty; }, AutosaveResult::NotNeeded},
      {"no extension", [](Schedule& d) { d.fileName += ".d/plain"; }, AutosaveResult::NoName},
  };
  for (const auto& c : cases) {
    auto d = std::make_unique<Schedule>();
    test::FillSampleSchedule(*d, 1, 1, 0);
    d->fileName = dir.File("Feb.qm2");
    d->modified = 1;
    d->blocksBuilt = 1;
    c.change(*d);
    d->autosaveCountdown = 1;
    EXPECT_EQ(OnTimerTick(*d, true, ui), c.expected) << c.name;
    EXPECT_EQ(d->autosaveCountdown, Schedule::kAutosaveTicks) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("Feb.BAK")));
}

// NoteAssignment counts assignments. The first 80 stay silent, and the 81st shows one information
// box, returns true and resets the count to 0. With the preference off, the 81st assignment resets
// the count without any box.
TEST_F(BackupTest, ReminderAfter81Assignments) {
  doc->assignsSinceReminder = 0;
  for (int i = 1; i <= 80; ++i) EXPECT_FALSE(NoteAssignment(*doc, true, ui));
  EXPECT_TRUE(ui.events.empty());
  EXPECT_TRUE(NoteAssignment(*doc, true, ui));
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(
      ui.events[0].text,
      "You have assigned a lot of pairings without backing up your work. You should select Backup from the "
      "File menu to Backup the Current file to an external device such as a USB memory stick. This message "
      "may be disabled in Setup Preferences.");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Info);
  EXPECT_EQ(doc->assignsSinceReminder, 0);

  // With the preference off the count still restarts, silently.
  for (int i = 1; i <= 81; ++i) NoteAssignment(*doc, false, ui);
  EXPECT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(doc->assignsSinceReminder, 0);
}

}  // namespace
}  // namespace qm

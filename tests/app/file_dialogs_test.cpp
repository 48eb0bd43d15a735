/*
 * Checks how the file-dialog descriptions turn into Qt filter strings and suffixes, and drives the
 * backup and viewer-export dialogs by clicking controls by number. A ScriptedChooser supplies
 * folder choices, and a write callback records every write the backup dialog asks for.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/file/backup_dialog.h"
#include "app/file/file_dialogs.h"
#include "app/file/viewer_export_dialog.h"
#include "dialog_driver.h"
#include "scripted_chooser.h"

namespace qm::app::test {
namespace {

// The file dialogs show each pattern list once, and a name typed without extension gets ".qm2".
TEST(FileDialogs, FiltersAndDefaultSuffixAsTheToolkitWantsThem) {
  const FileDialogDescription schedule = MakeFileDialogDescription(FileKind::Schedule);
  EXPECT_EQ(QtFileFilter(schedule.filter),
            "Quillmarshal (*.qm2);;Quillmarshal Viewer (*.qmv);;Company Blocks (*.skd);;All Files (*.*)");
  EXPECT_EQ(QtDefaultSuffix(schedule.defaultExtension), "qm2");
  // The BackupFolder description carries its own single filter.
  EXPECT_EQ(QtFileFilter(MakeFileDialogDescription(FileKind::BackupFolder).filter), "QM2 Files(*.qm2)");
}

TEST(BackupDialog, ShowsTheLocationLetsAnotherBeChosenAndWritesOnOk) {
  ScriptedChooser chooser;
  // The first folder request is cancelled with nullopt and the second returns /media/usb; the
  // first request starts from the current location.
  chooser.folders = {std::nullopt, std::string("/media/usb")};
  std::vector<std::pair<std::string, bool>> writes;
  bool closeAfterWrite = false;
  // The callback records each location and check-box state, and its return value decides whether
  // the dialog closes.
  BackupDialog dialog("/home/crew/backups", true, chooser,
                      [&](const std::string& location, bool newFileEach) {
                        writes.emplace_back(location, newFileEach);
                        return closeAfterWrite;
                      });
  dialog.show();
  EXPECT_EQ(dialog.objectName(), "DIALOG_14");
  EXPECT_EQ(dialog.windowTitle(), "Backup File");
  EXPECT_EQ(Control<QLabel>(&dialog, 101)->text(),
            "Select the location where you wish to backup the current file to.");
  EXPECT_EQ(Control<QLabel>(&dialog, 102)->text(), "/home/crew/backups");
  EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "File Location");
  auto* box = Control<QCheckBox>(&dialog, 104);
  EXPECT_EQ(box->text(), "New File on each backup. Will not overwrite last backup");
  EXPECT_TRUE(box->isChecked());

  Click(&dialog, 103);  // cancelled: the location stays
  EXPECT_EQ(Control<QLabel>(&dialog, 102)->text(), "/home/crew/backups");
  Click(&dialog, 103);
  EXPECT_EQ(Control<QLabel>(&dialog, 102)->text(), "/media/usb");
  ASSERT_EQ(chooser.requests.size(), 2u);
  EXPECT_EQ(chooser.requests[1].kind, "folder");
  EXPECT_EQ(chooser.requests[0].folder, "/home/crew/backups");

  box->setChecked(false);
  Click(&dialog, 1);  // the write refuses (no location): the dialog stays
  EXPECT_TRUE(dialog.isVisible());
  closeAfterWrite = true;
  Click(&dialog, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Both OK clicks call the writer with the chosen location and the unchecked box.
  EXPECT_EQ(writes,
            (std::vector<std::pair<std::string, bool>>{{"/media/usb", false}, {"/media/usb", false}}));
}

TEST(BackupDialog, CancelWritesNothing) {
  ScriptedChooser chooser;
  int writes = 0;
  // An empty location with the box off, to show that Cancel never calls the writer.
  BackupDialog dialog("", false, chooser, [&](const std::string&, bool) { return ++writes, true; });
  dialog.show();
  EXPECT_FALSE(Control<QCheckBox>(&dialog, 104)->isChecked());
  Click(&dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(writes, 0);
}

TEST(ViewerExportDialog, OffersThreeKindsPreBuildFirst) {
  ViewerExportDialog dialog;
  EXPECT_EQ(dialog.objectName(), "DIALOG_15");
  EXPECT_EQ(dialog.windowTitle(), "Quillmarshal - Export for  QM Viewer");
  EXPECT_EQ(Control<QGroupBox>(&dialog, 100)->title(), "Save Viewer File As");
  const char* texts[] = {"Pre-Build", "Pre-Sked", "Final"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Control<QRadioButton>(&dialog, 101 + i)->text(), texts[i]);
  // Kind follows the chosen button: 101 gives 1, 102 gives 2 and 103 gives 3, with 1 selected at
  // the start.
  EXPECT_EQ(dialog.Kind(), 1);
  Click(&dialog, 103);
  EXPECT_EQ(dialog.Kind(), 3);
  Click(&dialog, 102);
  EXPECT_EQ(dialog.Kind(), 2);

  WhenShown("DIALOG_15", [](QWidget* d) { Click(d, 103), Click(d, 1); });
  // ChooseViewerKind returns the chosen kind after OK and 0 after Cancel.
  EXPECT_EQ(ChooseViewerKind(nullptr), 3);
  WhenShown("DIALOG_15", [](QWidget* d) { Click(d, 2); });
  EXPECT_EQ(ChooseViewerKind(nullptr), 0);
}

}  // namespace
}  // namespace qm::app::test

// The dialog "Backup File" (template DIALOG_14): the text "Select the location where you wish to backup the
// current file to." (static 101), the backup folder under "File Location" (static 102), the button "Select
// another Location" (103, a folder chooser; Cancel keeps the location), the check box "New File on each
// backup. Will not overwrite last backup" (104), OK (1) and Cancel (2).
//
// OK hands the location and the check box to the write operation; the dialog closes when that says so
// (a location too short to be one keeps it open).
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;

namespace qm::app {

class FileChooser;

class BackupDialog : public QDialog {
  Q_OBJECT
 public:
  // Writes the backup; returns true when the dialog may close.
  using Write = std::function<bool(const std::string& location, bool newFileEach)>;

  BackupDialog(std::string location, bool newFileEach, FileChooser& chooser, Write write,
               QWidget* parent = nullptr);

  const std::string& Location() const { return location_; }
  bool NewFileEach() const;

  void accept() override;

 private:
  void SelectLocation();

  std::string location_;
  FileChooser& chooser_;
  Write write_;
  QLabel* locationText_ = nullptr;
  QCheckBox* newFileEach_ = nullptr;
};

}  // namespace qm::app

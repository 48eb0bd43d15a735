/*
 * Builds the "Backup File" dialog and keeps the chosen backup folder in location_, which the
 * sunken label shows and the select button replaces. OK does not close by itself: accept hands
 * location_ and the check box state to the Write callback and closes only when there is no
 * callback or it returns true, so the callback decides whether the location will do.
 */
#include "app/file/backup_dialog.h"

#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/file/file_chooser.h"

namespace qm::app {

BackupDialog::BackupDialog(std::string location, bool newFileEach, FileChooser& chooser, Write write,
                           QWidget* parent)
    : QDialog(parent), location_(std::move(location)), chooser_(chooser), write_(std::move(write)) {
  setObjectName("DIALOG_14");
  setWindowTitle("Backup File");

  QLabel* intro = MakeStatic(this, 101, "Select the location where you wish to backup the current file to.");
  intro->setWordWrap(true);

  auto* group = new QGroupBox("File Location", this);
  auto* groupLayout = new QVBoxLayout(group);
  locationText_ = MakeStatic(group, 102, QString::fromLocal8Bit(location_));
  locationText_->setFrameShape(QFrame::Panel);
  locationText_->setFrameShadow(QFrame::Sunken);
  locationText_->setMinimumWidth(320);
  groupLayout->addWidget(locationText_);
  QPushButton* select = MakeButton(group, 103, "Select another Location");
  groupLayout->addWidget(select, 0, Qt::AlignLeft);

  newFileEach_ =
      MakeCheckBox(this, 104, "New File on each backup. Will not overwrite last backup", newFileEach);

  QHBoxLayout* buttons = OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(group);
  layout->addWidget(newFileEach_);
  layout->addLayout(buttons);

  connect(select, &QPushButton::clicked, this, &BackupDialog::SelectLocation);
}

bool BackupDialog::NewFileEach() const {
  return newFileEach_->isChecked();
}

// A chooser that returns nullopt (Cancel) leaves both location_ and the label as they were.
void BackupDialog::SelectLocation() {
  if (auto folder = chooser_.ChooseFolder(this, "Select a Directory for Backup Files", location_)) {
    location_ = *folder;
    locationText_->setText(QString::fromLocal8Bit(location_));
  }
}

// An empty Write closes at once; a Write that returns false keeps the dialog open with its
// location, so another can be picked.
void BackupDialog::accept() {
  if (!write_ || write_(location_, NewFileEach())) QDialog::accept();
}

}  // namespace qm::app

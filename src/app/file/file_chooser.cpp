/*
 * Implements the file chooser with QFileDialog: each dialog starts in StartFolder, gets its
 * filter, default suffix and overwrite option from Describe, and paths pass between std::string
 * and QString in the local 8-bit encoding both ways. Cancel or an empty selection gives nullopt,
 * or an empty vector when choosing several files.
 */
#include "app/file/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace qm::app {

namespace {

// The folder to start in: `folder` when it is one, otherwise the current folder.
QString StartFolder(const std::string& folder) {
  const QString f = QString::fromLocal8Bit(folder);
  // An empty `folder`, or one that is not a folder, falls back to the process's current directory.
  return !f.isEmpty() && QFileInfo(f).isDir() ? f : QDir::currentPath();
}

void Describe(QFileDialog& dialog, const FileDialogDescription& d) {
  dialog.setNameFilter(QtFileFilter(d.filter));
  dialog.setDefaultSuffix(QtDefaultSuffix(d.defaultExtension));
  // The options start empty and are set whole, so DontConfirmOverwrite is the only one this can
  // turn on, and any options set earlier are replaced.
  QFileDialog::Options options;
  if (!d.overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  dialog.setOptions(options);
}

}  // namespace

std::optional<std::string> QtFileChooser::OpenFile(QWidget* parent, const FileDialogDescription& description,
                                                   const std::string& folder) {
  QFileDialog dialog(parent, QString::fromLatin1(description.title), StartFolder(folder));
  Describe(dialog, description);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Without mustExist, a name that does not exist yet may be chosen.
  dialog.setFileMode(description.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

std::vector<std::string> QtFileChooser::OpenFiles(QWidget* parent, const FileDialogDescription& description,
                                                  const std::string& folder) {
  QFileDialog dialog(parent, QString::fromLatin1(description.title), StartFolder(folder));
  Describe(dialog, description);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Without multiSelect the dialog takes one existing file, so the vector holds at most one path.
  dialog.setFileMode(description.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  for (const QString& f : dialog.selectedFiles()) files.push_back(f.toLocal8Bit().toStdString());
  return files;
}

std::optional<std::string> QtFileChooser::SaveFile(QWidget* parent, const FileDialogDescription& description,
                                                   const std::string& folder, const std::string& fileName) {
  QFileDialog dialog(parent, QString::fromLatin1(description.title), StartFolder(folder));
  Describe(dialog, description);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Only the last path part is proposed: for "/data/may.qm2" the box shows "may.qm2", while the
  // folder comes from `folder`.
  if (!fileName.empty()) dialog.selectFile(QFileInfo(QString::fromLocal8Bit(fileName)).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

std::optional<std::string> QtFileChooser::ChooseFolder(QWidget* parent, const std::string& caption,
                                                       const std::string& folder) {
  const QString chosen =
      QFileDialog::getExistingDirectory(parent, QString::fromLatin1(caption), StartFolder(folder));
  // getExistingDirectory returns an empty string on Cancel, which becomes nullopt.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toLocal8Bit().toStdString();
}

}  // namespace qm::app

// Choosing files and folders for the File commands. The block window asks through this interface so that
// tests can script the choices; the desktop program uses the toolkit's file dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/file/file_dialogs.h"

class QWidget;

namespace qm::app {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // An existing file to open, starting in `folder` (shown when it exists); nullopt on Cancel.
  virtual std::optional<std::string> OpenFile(QWidget* parent, const FileDialogDescription& description,
                                              const std::string& folder) = 0;
  // Existing files to open (several when the description allows it), in the order chosen; empty on
  // Cancel. Unless a chooser offers more, one file is chosen as by OpenFile.
  virtual std::vector<std::string> OpenFiles(QWidget* parent, const FileDialogDescription& description,
                                             const std::string& folder) {
    auto file = OpenFile(parent, description, folder);
    return file ? std::vector<std::string>{*file} : std::vector<std::string>{};
  }
  // The file to save to, starting in `folder` with `fileName` proposed; a name typed without an
  // extension gets the description's default extension. nullopt on Cancel.
  virtual std::optional<std::string> SaveFile(QWidget* parent, const FileDialogDescription& description,
                                              const std::string& folder, const std::string& fileName) = 0;
  // A folder, starting in `folder`; nullopt on Cancel.
  virtual std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& caption,
                                                  const std::string& folder) = 0;
};

// The toolkit's file dialogs (QFileDialog) with the description's filter, default extension, overwrite
// prompt and read-only options.
class QtFileChooser : public FileChooser {
 public:
  std::optional<std::string> OpenFile(QWidget* parent, const FileDialogDescription& description,
                                      const std::string& folder) override;
  std::vector<std::string> OpenFiles(QWidget* parent, const FileDialogDescription& description,
                                     const std::string& folder) override;
  std::optional<std::string> SaveFile(QWidget* parent, const FileDialogDescription& description,
                                      const std::string& folder, const std::string& fileName) override;
  std::optional<std::string> ChooseFolder(QWidget* parent, const std::string& caption,
                                          const std::string& folder) override;
};

}  // namespace qm::app

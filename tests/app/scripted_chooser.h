// A file chooser for tests: it answers from queues of scripted choices (nullopt = Cancel) and records
// what it was asked.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/file/file_chooser.h"

namespace qm::app::test {

class ScriptedChooser : public FileChooser {
 public:
  struct Request {
    std::string kind;  // "open", "save", "folder"
    std::string folder;
    std::string fileName;  // the proposed name (save) or the caption (folder)
    std::string filter;
    std::string defaultExtension;
    std::string title;
  };

  std::deque<std::optional<std::string>> opens, saves, folders;
  std::vector<Request> requests;

  std::optional<std::string> OpenFile(QWidget*, const FileDialogDescription& d,
                                      const std::string& folder) override {
    requests.push_back({"open", folder, "", d.filter, d.defaultExtension, d.title});
    return Next(opens);
  }
  std::optional<std::string> SaveFile(QWidget*, const FileDialogDescription& d, const std::string& folder,
                                      const std::string& fileName) override {
    requests.push_back({"save", folder, fileName, d.filter, d.defaultExtension, d.title});
    return Next(saves);
  }
  std::optional<std::string> ChooseFolder(QWidget*, const std::string& caption,
                                          const std::string& folder) override {
    requests.push_back({"folder", folder, caption, "", "", ""});
    return Next(folders);
  }

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto next = queue.front();
    queue.pop_front();
    return next;
  }
};

}  // namespace qm::app::test

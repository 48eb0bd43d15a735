// The Ui port of the desktop program: questions and messages as message boxes over the main window, the
// summary list dialog, the progress dialog, and repaint notes passed to a callback.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "model/ui.h"

namespace qm::app {

class QtUi : public Ui {
 public:
  // Boxes and dialogs are shown over `owner`'s window; `changed` (may be empty) receives repaint notes.
  explicit QtUi(QWidget* owner, std::function<void(const ChangeNote&)> changed = {});

  Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override;
  void Message(std::string_view text, std::string_view caption, Icon icon) override;
  void Beep() override;
  void ShowList(std::string_view text, std::string_view caption) override;
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override;
  void Changed(const ChangeNote& note) override;

 private:
  QWidget* Parent() const;

  QPointer<QWidget> owner_;
  std::function<void(const ChangeNote&)> changed_;
};

}  // namespace qm::app

// The help window: the HTML manual (resources/help) in a text browser with its contents on the left and a
// search box above. Commands 106 (contents) and 107 (help on help) open it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace qm::app {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent);

  // Shows the window at a topic of the manual ("" for the top).
  void ShowTopic(const QString& anchor);
  // Finds the next place that holds `text`, from the top again after the last; returns whether found.
  bool Find(const QString& text);

  QTextBrowser* Browser() const { return browser_; }
  QListWidget* Contents() const { return contents_; }
  QLineEdit* SearchEdit() const { return search_; }

 private:
  QTextBrowser* browser_ = nullptr;
  QListWidget* contents_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* found_ = nullptr;
};

}  // namespace qm::app

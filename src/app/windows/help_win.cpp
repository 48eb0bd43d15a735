/*
 * Shows a bundled HTML manual in a text browser, with a list of its second-level headings on the
 * left and a search box above. The constructor reads the same resource file once to fill that
 * list, keeping each heading's anchor in the item's user data so that a click scrolls the browser
 * to it. ShowTopic brings the window forward and either reloads the manual at its top or scrolls
 * to an anchor. Find searches forward from the browser's cursor and wraps once to the start; a
 * miss is reported in a label that clears as soon as the search text changes.
 */
#include "app/windows/help_win.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

namespace {
const char kManual[] = "qrc:/help/index.html";
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("Quillmarshal Help");
  // Closing this window does not by itself end the application, even when it is the last one open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(960, 660);

  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel("Search:", this));
  search_ = new QLineEdit(this);
  search_->setObjectName("helpSearch");
  search_->setClearButtonEnabled(true);
  searchRow->addWidget(search_, 1);
  found_ = new QLabel(this);
  searchRow->addWidget(found_);
  layout->addLayout(searchRow);

  auto* split = new QSplitter(this);
  contents_ = MakeList(split, "helpContents", {});
  browser_ = new QTextBrowser(split);
  browser_->setObjectName("helpBrowser");
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl(kManual));
  split->addWidget(contents_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  split->setSizes({280, 620});
  layout->addWidget(split, 1);

  // The contents: every second-level heading of the manual and its anchor.
  QFile file(":/help/index.html");
  if (file.open(QIODevice::ReadOnly)) {
    const QString html = QString::fromUtf8(file.readAll());
    // The lazy (.*?) keeps each match inside one heading. Only headings written exactly as <h2
    // id="..."> are listed; capture 1 is the anchor and capture 2 the shown text, taken as is.
    static const QRegularExpression heading(R"re(<h2 id="([^"]+)">(.*?)</h2>)re");
    for (auto it = heading.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      auto* item = new QListWidgetItem(m.captured(2), contents_);
      item->setData(Qt::UserRole, m.captured(1));
    }
  }
  connect(contents_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { browser_->scrollToAnchor(item->data(Qt::UserRole).toString()); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { Find(search_->text()); });
  connect(search_, &QLineEdit::textChanged, this, [this] { found_->clear(); });
}

void HelpWindow::ShowTopic(const QString& anchor) {
  show();
  raise();
  activateWindow();
  if (anchor.isEmpty()) {
    browser_->setSource(QUrl(kManual));
    browser_->verticalScrollBar()->setValue(0);
  } else {
    browser_->scrollToAnchor(anchor);
  }
}

bool HelpWindow::Find(const QString& text) {
  if (text.isEmpty()) return false;
  // The search starts at the current cursor, so pressing Return again moves to the next match; a
  // miss moves the cursor to the start and searches once more, which gives the wrap-around.
  bool found = browser_->find(text);
  if (!found) {
    QTextCursor top = browser_->textCursor();
    top.movePosition(QTextCursor::Start);
    browser_->setTextCursor(top);
    found = browser_->find(text);
  }
  found_->setText(found ? QString() : QString("\"%1\" not found").arg(text));
  return found;
}

}  // namespace qm::app

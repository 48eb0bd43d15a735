/*
 * Builds the program's main window around the client it is given: the status bar, a tool bar of
 * the client's command actions plus the month gauge and time-bank widgets, and a menu bar rebuilt
 * for each document state with the recent-files list. Commands, preferences, schedule opening and
 * the close decision all come from the client. The constructor hands the finished frame to the
 * client and then shows the no-schedule menu. Dropped schedule files pass through DroppedSchedule
 * and are opened after the drop has returned.
 */
#include "app/shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/shell/frame_client.h"
#include "app/shell/toolbar_gadgets.h"
#include "files/recent_files.h"

namespace qm::app {

TMainDecFrameWin::TMainDecFrameWin(FrameClient* client, QWidget* parent)
    : QMainWindow(parent), client_(client) {
  setObjectName("TMainDecFrameWin");
  setWindowTitle("Quillmarshal");
  setWindowIcon(QIcon(":/icons/icon_1.png"));
  // QMainWindow takes ownership of the central widget, so the client is deleted with the frame.
  setCentralWidget(client_->ClientWidget());
  setAcceptDrops(true);

  // Status bar: bold "MS Sans Serif" 12, no keyboard-mode indicators.
  QFont statusFont("MS Sans Serif");
  statusFont.setPixelSize(12);
  statusFont.setWeight(QFont::Bold);
  statusBar()->setFont(statusFont);
  statusBar()->setSizeGripEnabled(false);

  // Tool bar with the gadgets made with the frame: 201-204, 205, the gauge and the time-bank static.
  toolBar_ = new QToolBar("Tool Bar", this);
  toolBar_->setObjectName("toolbar");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  QFont gadgetFont = toolBar_->font();
  gadgetFont.setPointSize(10);
  toolBar_->setFont(gadgetFont);
  toolBar_->setIconSize(QSize(20, 20));
  addToolBar(Qt::TopToolBarArea, toolBar_);
  CommandTable& commands = client_->Commands();
  for (int id : {cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kSaveAs}) {
    QAction* a = commands.Action(id);
    // The icon's resource name carries the command's own id, so each button finds its picture by
    // number.
    a->setIcon(QIcon(QString(":/icons/button_%1.png").arg(id)));
    toolBar_->addAction(a);
  }
  toolBar_->addSeparator();
  QAction* about = commands.Action(cmd::kAbout);
  about->setIcon(QIcon(":/icons/button_205.png"));
  toolBar_->addAction(about);
  toolBar_->addSeparator();
  gauge_ = new MonthGauge(toolBar_);
  toolBar_->addWidget(gauge_);
  timeBank_ = new TimeBankStatic(toolBar_);
  toolBar_->addWidget(timeBank_);

  // This comes after the gauge and the time bank exist, because the client hands both to its
  // tool-bar read-outs.
  client_->AttachFrame(this);
  ShowMenu(MenuKind::NoSchedule);
}

void TMainDecFrameWin::ShowStatus(const QString& text) {
  statusBar()->showMessage(text);
}

QProgressBar* TMainDecFrameWin::MonthGaugeBar() const {
  return gauge_;
}

void TMainDecFrameWin::SetCaption(const QString& documentName) {
  setWindowTitle(documentName.isEmpty() ? QStringLiteral("Quillmarshal") : "Quillmarshal - " + documentName);
}

void TMainDecFrameWin::ShowMenu(MenuKind kind) {
  menuKind_ = kind;
  // Each call makes a whole new bar; the recent-file actions are its children and go away with it.
  auto* bar = new QMenuBar(this);
  bar->setObjectName(kind == MenuKind::NoSchedule ? "MENU_3" : "MENU_1");
  std::vector<QAction*> recent;
  int n = 0;
  for (const std::string& path : RecentFiles(client_->Preferences().Path()).Entries()) {
    auto* a = new QAction(
        QString("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(QString::fromLocal8Bit(path))), bar);
    a->setObjectName(QString("recent%1").arg(n));
    // Without a schedule opener the entries are shown but disabled.
    a->setEnabled(client_->CanOpenSchedules());
    connect(a, &QAction::triggered, client_->ClientWidget(), [this, path] { client_->OpenSchedule(path); });
    recent.push_back(a);
  }
  client_->Commands().FillMenuBar(bar, kind, recent);
  setMenuBar(bar);  // the previous bar is deleted
  // The refresh runs after the fill so the enabling of the new bar's actions matches the document
  // state.
  client_->Commands().Refresh();
}

QString TMainDecFrameWin::DroppedSchedule(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return QString();
  const QList<QUrl> urls = data->urls();
  // Two files dropped, or a remote URL, give an empty result.
  if (urls.size() != 1 || !urls.front().isLocalFile()) return QString();
  const QString path = urls.front().toLocalFile();
  const QFileInfo info(path);
  // A name like "june.QM2" passes the suffix test; isFile then rejects directories and paths that
  // do not exist.
  if (info.suffix().compare("qm2", Qt::CaseInsensitive) != 0 || !info.isFile()) return QString();
  return path;
}

void TMainDecFrameWin::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is accepted only when the drop would be, so the cursor shows the right answer.
  if (!DroppedSchedule(event->mimeData()).isEmpty() && client_->CanOpenSchedules()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TMainDecFrameWin::dropEvent(QDropEvent* event) {
  const QString path = DroppedSchedule(event->mimeData());
  // The drop repeats both checks rather than relying on dragEnterEvent.
  if (path.isEmpty() || !client_->CanOpenSchedules()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The open may ask questions: it runs once the drop is over, so that the dragging program is not kept
  // waiting for the answer.
  QMetaObject::invokeMethod(
      this, [this, file = QFile::encodeName(path).toStdString()] { client_->OpenSchedule(file); },
      Qt::QueuedConnection);
}

void TMainDecFrameWin::closeEvent(QCloseEvent* event) {
  // CanClose may ask to save and may save; ignoring the event keeps the window open.
  if (client_->CanClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainDecFrameWin::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The base handler runs first, so listeners read the new geometry.
  emit frameGeometryChanged();
}

void TMainDecFrameWin::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  emit frameGeometryChanged();
}

}  // namespace qm::app

#include "app/windows/toolbox_win.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <tuple>

#include "app/build/build_commands.h"
#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "app/widgets/window_caption.h"
#include "app/windows/pair_win.h"

namespace qm::app {

namespace {
// The toolbox window's place, written when it was moved.
constexpr IntKey kToolBoxX{pref::kQM, "ToolBoxX", 200};
constexpr IntKey kToolBoxY{pref::kQM, "ToolBoxY", 300};
}  // namespace

TButtonWin::TButtonWin(AppContext& ctx, BlockGrid& grid)
    : QWidget(&ctx.View(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      grid_(grid) {
  setObjectName("TButtonWin");
  setAttribute(Qt::WA_QuitOnClose, false);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  selection_ = RequestMarkSelection(1);
  setWindowTitle("Default ToolBox");
  setFixedSize(kWidth, kStepY);
  // Where the scheduler left it last time (first time: 200, 300), when that is still on a screen.
  remembered_ = QPoint(ReadInt(ctx.Preferences(), kToolBoxX), ReadInt(ctx.Preferences(), kToolBoxY));
  move(QGuiApplication::screenAt(remembered_ + QPoint(20, 10)) != nullptr ? remembered_ : QPoint(200, 300));
}

void TButtonWin::RememberPosition() {
  if (pos() == remembered_) return;
  remembered_ = pos();
  ctx_.Preferences().WriteInt(kToolBoxX.section, kToolBoxX.name, remembered_.x());
  ctx_.Preferences().WriteInt(kToolBoxY.section, kToolBoxY.name, remembered_.y());
}

void TButtonWin::Rebuild() {
  for (QPushButton* b : buttons_) delete b;
  buttons_.clear();
  selection_ = RequestMarkSelection(1);
  grid_.SetToolboxSelection(selection_);

  const Schedule& doc = ctx_.Document();
  selections_ = ToolboxButtons(doc);
  // The button list holds 300; definitions beyond that are not offered.
  if (selections_.size() > static_cast<std::size_t>(kMaxButtons)) selections_.resize(kMaxButtons);
  if (doc.absenceCount > 0) {
    setWindowTitle(QString("ToolBox Date %1").arg(QString::fromStdString(doc.toolboxDate)));
  } else {
    setWindowTitle("Default ToolBox");
  }
  for (std::size_t i = 0; i < selections_.size(); ++i) {
    const int row = static_cast<int>(i) / kPerRow;
    const int col = static_cast<int>(i) % kPerRow;
    auto* b = new QPushButton(QString::fromStdString(selections_[i].code), this);
    b->setObjectName(QString("tool%1").arg(i));
    b->setFont(ctx_.ControlFont());
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QString::fromStdString(selections_[i].description));
    b->setGeometry(col * kStepX, row * kStepY, kButtonWidth, kButtonHeight);
    b->installEventFilter(this);
    const int index = static_cast<int>(i);
    connect(b, &QPushButton::pressed, this, [this, index] { Press(index); });
    b->show();
    buttons_.push_back(b);
  }
  const int rows = (static_cast<int>(buttons_.size()) + kPerRow - 1) / kPerRow;
  setFixedSize(kWidth, kStepY * rows);
  built_ = true;
}

void TButtonWin::Press(int index) {
  if (index < 0 || index >= static_cast<int>(selections_.size())) return;
  selection_ = selections_[static_cast<std::size_t>(index)];
  setWindowTitle(QString::fromStdString(selection_.description));
  grid_.SetToolboxSelection(selection_);
  if (ctx_.HasDocument()) ctx_.Document().toolboxActive = 1;
}

void TButtonWin::ShowWindow(bool visible) {
  if (ctx_.HasDocument()) ctx_.Document().toolboxWindowOpen = visible ? 1 : 0;
  if (!visible) {
    RememberPosition();
    hide();  // the position stays for the next show
  } else {
    if (!built_) Rebuild();
    QWidget::show();
    raise();
  }
  ctx_.View().viewport()->update(QRect(40, 0, 40, 40));
  ctx_.Commands().Refresh();
}

void TButtonWin::closeEvent(QCloseEvent* event) {
  event->ignore();
  ShowWindow(false);
}

bool TButtonWin::ForwardKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat());
  QCoreApplication::sendEvent(&ctx_.View(), &copy);
  // The accelerators belong to the main frame's window; keys pressed here reach their commands too, except
  // while last month is shown, when only Up and Down count.
  if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && !grid_.LastMonthView()) {
    static const std::pair<int, int> kAccelerators[] = {{Qt::Key_F1, cmd::kUndo},
                                                        {Qt::Key_F2, cmd::kBlockFiltersOnOff},
                                                        {Qt::Key_F3, cmd::kOpenPairingsOnly},
                                                        {Qt::Key_Tab, cmd::kOpenPairingsOnly},
                                                        {Qt::Key_F4, cmd::kPairingsWindow},
                                                        {Qt::Key_F5, cmd::kToolBox},
                                                        {Qt::Key_F6, cmd::kFilterWindow},
                                                        {Qt::Key_F8, cmd::kBackup},
                                                        {Qt::Key_F9, cmd::kGlobalInfo},
                                                        {Qt::Key_Equal, cmd::kPairingReport},
                                                        {Qt::Key_H, cmd::kHistory}};
    for (const auto& [k, command] : kAccelerators) {
      if (k == key->key() && key->modifiers() == Qt::NoModifier) ctx_.Commands().Execute(command);
    }
  }
  return true;
}

bool TButtonWin::event(QEvent* event) {
  // The window's own key events and shortcut overrides: the buttons do not react to keys.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (ForwardKey(event)) return true;
  return QWidget::event(event);
}

bool TButtonWin::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (ForwardKey(event)) return true;
  return QWidget::eventFilter(watched, event);
}

TButtonWin& InstallToolbox(AppContext& ctx, BlockGrid& grid, TPairWin& pairs, BuildCommands& build,
                           std::function<void()> loadToolboxFile) {
  auto* box = new TButtonWin(ctx, grid);
  box->hide();
  ctx.Commands().SetHandler(
      cmd::kToolBox, [box] { box->ShowWindow(!box->isVisible()); }, {}, [box] { return box->isVisible(); });
  QObject::connect(&build, &BuildCommands::blocksBuilt, box, [box, &ctx] {
    // Build Blocks rebuilds the buttons when the toolbox is to be shown or was never made.
    if (!ctx.HasDocument()) return;
    const bool show = ctx.Document().toolboxWindowOpen != 0;
    if (show || !box->IsBuilt()) box->Rebuild();
    if (show) box->ShowWindow(true);
  });
  // New codes from elsewhere (the new-file wizard): the buttons are made again.
  QObject::connect(&ctx.Notes(), &ChangeNotes::toolboxChanged, box, &TButtonWin::Rebuild);
  QObject::connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, box, [box] {
    box->RememberPosition();
    box->hide();
  });
  // Loading a toolbox definition file: the window shows the new definitions at once when blocks are
  // built; otherwise it is hidden until the next build shows it. A cancelled or failed choice of file
  // changes nothing.
  ctx.Commands().SetHandler(
      cmd::kImportToolbox,
      [box, &ctx, load = std::move(loadToolboxFile)] {
        const Schedule& doc = ctx.Document();
        const auto before = std::make_tuple(doc.absenceCount, doc.toolboxDate, doc.modified);
        if (load) load();
        if (std::make_tuple(doc.absenceCount, doc.toolboxDate, doc.modified) == before) return;
        if (doc.blocksBuilt != 0) {
          box->Rebuild();
          box->ShowWindow(true);
        } else {
          box->ShowWindow(false);
        }
      },
      [&ctx] { return ctx.HasDocument(); });
  // Picking a pairing makes the pairing window the source of the next click again.
  pairs.clearToolboxCaption = [box] { SetCaption(*box, QString()); };
  return *box;
}

}  // namespace qm::app

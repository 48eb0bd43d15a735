#include "app/shell/toolbar_figures.h"

#include <QTimer>

#include <algorithm>

#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_gadgets.h"
#include "rules/block_totals.h"

namespace qm::app {

namespace {
const char* const kRefreshTimerName = "toolbarFiguresRefresh";
}

void ShowScheduleFigures(const Schedule& doc, MonthGauge* gauge, TimeBankStatic* timeBank) {
  if (gauge != nullptr) {
    const OpenTime open = KeptOpenTime(doc);
    gauge->SetCredits(open.total, open.open);
  }
  if (timeBank != nullptr) timeBank->SetTimeBank(TimeBankTotal(doc));
}

void RefreshToolbarFigures(TqmWin& win) {
  if (!win.HasDocument() || win.Frame() == nullptr) return;
  ShowScheduleFigures(win.Document(), win.Frame()->Gauge(), win.Frame()->TimeBank());
}

void FollowChangeNote(TqmWin& win, const Ui::ChangeNote& note) {
  if ((note.what & Ui::ChangeNote::Status) == 0) return;
  auto* timer = win.findChild<QTimer*>(kRefreshTimerName, Qt::FindDirectChildrenOnly);
  if (timer == nullptr) {
    timer = new QTimer(&win);
    timer->setObjectName(kRefreshTimerName);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &win, [&win] { RefreshToolbarFigures(win); });
  }
  if (!timer->isActive()) timer->start();
}

}  // namespace qm::app

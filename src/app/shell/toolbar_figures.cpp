/*
 * Keeps the tool bar's gauge and time-bank read-outs in step with the document. Figure-change
 * notes refresh them at once. Status change notes start a zero-interval single-shot timer, so a
 * burst of notes gives one refresh after control returns to the event loop.
 */
#include "app/shell/toolbar_figures.h"

#include <QTimer>

#include <algorithm>

#include "app/context/app_context.h"
#include "app/shell/toolbar_gadgets.h"
#include "rules/block_totals.h"

namespace qm::app {

void ShowScheduleFigures(const Schedule& doc, MonthGauge* gauge, TimeBankStatic* timeBank) {
  if (gauge != nullptr) {
    const OpenTime open = KeptOpenTime(doc);
    gauge->SetCredits(open.total, open.open);
  }
  if (timeBank != nullptr) timeBank->SetTimeBank(TimeBankTotal(doc));
}

ToolbarFigures::ToolbarFigures(AppContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), timer_(new QTimer(this)) {
  setObjectName("ToolbarFigures");
  timer_->setSingleShot(true);
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &ToolbarFigures::Refresh);
  connect(&ctx.Notes(), &ChangeNotes::figuresChanged, this, &ToolbarFigures::Refresh);
  connect(&ctx.Notes(), &ChangeNotes::changed, this, &ToolbarFigures::Follow);
}

void ToolbarFigures::Refresh() {
  // Without a document, or before SetReadOuts, there is nothing to show.
  if (!ctx_.HasDocument() || (gauge_ == nullptr && timeBank_ == nullptr)) return;
  ShowScheduleFigures(ctx_.Document(), gauge_, timeBank_);
}

void ToolbarFigures::Follow(const Ui::ChangeNote& note) {
  if ((note.what & Ui::ChangeNote::Status) == 0) return;
  // Skipping the start while the timer is active folds later notes into the refresh already
  // pending.
  if (!timer_->isActive()) timer_->start();
}

}  // namespace qm::app

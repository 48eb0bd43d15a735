// The tool bar's read-outs of the schedule: the month progress gauge (control 350) and the time-bank static
// show the figures the engine keeps (MeasureOpenTime, TimeBankTotalText); nothing is summed here.
//
// The engine announces a change of these figures with a Status change note (ComputeOpenTime,
// ComputeCredit, ComputeLine). ToolbarFigures follows the context's change notes: a Status note refreshes
// the read-outs once the current operation has returned to the event loop, so that an operation sending
// many notes (Build Blocks, imports) costs one refresh. Commands that change blocks ask for a refresh at
// once when they end (AppContext::RefreshFigures).
#pragma once

#include <QObject>

#include "model/schedule.h"
#include "model/ui.h"

class QTimer;

namespace qm::app {

class AppContext;
class MonthGauge;
class TimeBankStatic;

// Shows `doc`'s open time on the gauge (range 0 .. total / 1000, position open / 1000, caption
// "%04d:%02d" of the open credit) and its time-bank total (" TB %d:%02d") on the static. Either may be
// nullptr.
void ShowScheduleFigures(const Schedule& doc, MonthGauge* gauge, TimeBankStatic* timeBank);

class ToolbarFigures : public QObject {
  Q_OBJECT
 public:
  // Follows the change notes of `ctx`; shows nothing until the frame's read-outs are set.
  ToolbarFigures(AppContext& ctx, QObject* parent);
  void SetReadOuts(MonthGauge* gauge, TimeBankStatic* timeBank) {
    gauge_ = gauge;
    timeBank_ = timeBank;
  }

  // Refreshes the frame's gauge and time-bank static from the document now. Does nothing before setup or
  // without a frame.
  void Refresh();
  // Takes one change note: a Status note schedules a refresh of the read-outs (one refresh however many
  // notes arrive before the event loop runs again).
  void Follow(const Ui::ChangeNote& note);

 private:
  AppContext& ctx_;
  MonthGauge* gauge_ = nullptr;
  TimeBankStatic* timeBank_ = nullptr;
  QTimer* timer_;
};

}  // namespace qm::app

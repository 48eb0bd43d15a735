// The tool bar's read-outs of the schedule: the month progress gauge (control 350) and the time-bank static
// show the figures the engine keeps (MeasureOpenTime, TimeBankTotalText); nothing is summed here.
//
// The engine announces a change of these figures with a Status change note (ComputeOpenTime,
// ComputeCredit, ComputeLine). The block window passes its notes to FollowChangeNote, which refreshes the
// read-outs once the current operation has returned to the event loop, so that an operation sending many
// notes (Build Blocks, imports) costs one refresh. Commands that change blocks also call
// RefreshToolbarFigures when they end.
#pragma once

#include "model/schedule.h"
#include "model/ui.h"

namespace qm::app {

class TqmWin;
class MonthGauge;
class TimeBankStatic;

// Shows `doc`'s open time on the gauge (range 0 .. total / 1000, position open / 1000, caption
// "%04d:%02d" of the open credit) and its time-bank total (" TB %d:%02d") on the static. Either may be
// nullptr.
void ShowScheduleFigures(const Schedule& doc, MonthGauge* gauge, TimeBankStatic* timeBank);

// Refreshes the main frame's gauge and time-bank static from the block window's document now. Does
// nothing before setup or without a frame.
void RefreshToolbarFigures(TqmWin& win);

// Takes one of the block window's change notes: a Status note schedules a refresh of the read-outs (one
// refresh however many notes arrive before the event loop runs again).
void FollowChangeNote(TqmWin& win, const Ui::ChangeNote& note);

}  // namespace qm::app

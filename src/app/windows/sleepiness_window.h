// Predicted sleepiness on the desktop: the limit and the grid mark's colour as preferences, the chart
// window "Predicted Sleepiness..." (one employee's month: KSS over time, duties and inferred sleep as bars
// under it, the limit as a line; it follows the row picked in the grid, prints and copies as an image) and
// the "Fatigue Report" (the month's duties at or above the limit, worst first).
//
// The figures are those each block keeps (TPilot::sleepiness, rules/sleepiness.h); nothing here computes
// them.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "app/context/sleepiness_settings.h"
#include "files/preferences.h"
#include "files/profile_file.h"
#include "model/schedule.h"

class QLabel;
class QPainter;

namespace qm::app {

class AppContext;
class BlockGrid;

// One employee's month drawn on `painter` in `area`: the KSS curve while awake (every 10 minutes), the
// limit as a dashed red line, and under the plot a lane of duty bars and a lane of sleep bars; day
// numbers under the lanes, KSS 1..9 on the left axis. Duties at or above the limit get the mark's colour.
void PaintSleepinessChart(QPainter& painter, const QRect& area, const Schedule& doc, int e,
                          const SleepinessSettings& settings);

class SleepinessChart : public QWidget {
  Q_OBJECT
 public:
  SleepinessChart(const Schedule& doc, const SleepinessSettings& settings, QWidget* parent = nullptr);
  void SetEmployee(int e);
  int Employee() const { return employee_; }
  // The chart as an image of the widget's size (copy and print use it).
  QImage Image() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Schedule& doc_;
  const SleepinessSettings& settings_;
  int employee_ = -1;
};

class SleepinessWindow : public QWidget {
  Q_OBJECT
 public:
  SleepinessWindow(AppContext& ctx, QWidget* parent);
  void ShowEmployee(int e);
  SleepinessChart* Chart() const { return chart_; }
  // Copy: the chart as an image on the clipboard. Print: the print dialog, then the chart on one page.
  void CopyImage();
  void Print();

 private:
  AppContext& ctx_;
  SleepinessChart* chart_ = nullptr;
  QLabel* title_ = nullptr;
};

// The month's duties at or above the limit, worst first, in a read-only list with Copy and Close.
class FatigueReportDialog : public QDialog {
  Q_OBJECT
 public:
  FatigueReportDialog(const Schedule& doc, double limit, QWidget* parent);
  const QStringList& Lines() const { return lines_; }

 private:
  QStringList lines_;
};

// The chart window, made at its first opening and kept; while shown it follows the rows picked in `grid`.
class SleepinessCharts : public QObject {
  Q_OBJECT
 public:
  SleepinessCharts(AppContext& ctx, BlockGrid& grid);
  // Opens (or raises) the chart window on employee e.
  void Open(int e);
  // The window once it was opened (nullptr before).
  SleepinessWindow* Window() const { return window_; }

 private:
  AppContext& ctx_;
  QPointer<SleepinessWindow> window_;
};

// Wires "Predicted Sleepiness..." and "Fatigue Report" (enabled while blocks are built); reads the settings.
SleepinessCharts& InstallSleepinessCommands(AppContext& ctx, BlockGrid& grid);

}  // namespace qm::app

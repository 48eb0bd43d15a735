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
#include <QWidget>

#include "files/preferences.h"
#include "files/profile_file.h"
#include "model/schedule.h"

class QLabel;
class QPainter;

namespace qm::app {

class TqmWin;

// The preferences of the prediction, section "QM": "SleepinessLimit" (decimal text, 1..9, default 7.0) and
// "SleepinessColor" ("%03d,%03d,%03d", default 230,120,0).
struct SleepinessSettings {
  double limit = 7.0;
  Rgb mark{230, 120, 0};
};
SleepinessSettings ReadSleepinessSettings(const ProfileFile& prefs);
void WriteSleepinessSettings(ProfileFile& prefs, const SleepinessSettings& settings);
// The settings the program runs with (read at start-up, changed by Preferences and Colors).
SleepinessSettings& LiveSleepiness();

// One employee's month drawn on `painter` in `area`: the KSS curve while awake (every 10 minutes), the
// limit as a dashed red line, and under the plot a lane of duty bars and a lane of sleep bars; day
// numbers under the lanes, KSS 1..9 on the left axis.
void PaintSleepinessChart(QPainter& painter, const QRect& area, const Schedule& doc, int e, double limit);

class SleepinessChart : public QWidget {
  Q_OBJECT
 public:
  explicit SleepinessChart(const Schedule& doc, QWidget* parent = nullptr);
  void SetEmployee(int e);
  int Employee() const { return employee_; }
  // The chart as an image of the widget's size (copy and print use it).
  QImage Image() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Schedule& doc_;
  int employee_ = -1;
};

class SleepinessWindow : public QWidget {
  Q_OBJECT
 public:
  SleepinessWindow(TqmWin& win, QWidget* parent);
  void ShowEmployee(int e);
  SleepinessChart* Chart() const { return chart_; }
  // Copy: the chart as an image on the clipboard. Print: the print dialog, then the chart on one page.
  void CopyImage();
  void Print();

 private:
  TqmWin& win_;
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

// Opens (or raises) the chart window on employee e; the first opening makes it follow the rows picked in
// the grid.
void OpenSleepinessChart(TqmWin& win, int e);
// Wires "Predicted Sleepiness..." and "Fatigue Report" (enabled while blocks are built); reads the settings.
void InstallSleepinessCommands(TqmWin& win);

}  // namespace qm::app

// The two read-outs of the tool bar: the month progress gauge (control 350) and the time-bank static.
//
// The gauge shows how much of the month's pairing credit is still open: its range is 0 .. total / 1000,
// its value open / 1000 (whole minutes divided, as the engine hands them over) and its caption the open
// credit as "%04d:%02d". The static shows the crew's time bank, " TB %d:%02d". The engine computes the
// sums (over all pairings, over all employees) and calls the setters after every change.
#pragma once

#include <QLabel>
#include <QProgressBar>

#include <cstdint>
#include <string>

namespace qm::app {

class MonthGauge : public QProgressBar {
  Q_OBJECT
 public:
  explicit MonthGauge(QWidget* parent = nullptr);
  // The month's total pairing credit and the credit still open, in minutes.
  void SetCredits(int64_t totalMinutes, int64_t openMinutes);
};

class TimeBankStatic : public QLabel {
  Q_OBJECT
 public:
  explicit TimeBankStatic(QWidget* parent = nullptr);
  // The sum over all employees of time bank carried in plus time bank used this month, in minutes.
  void SetTimeBank(int32_t minutes);
};

}  // namespace qm::app

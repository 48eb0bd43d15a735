// The dialog "Set Start and End Dates for the New Month" (template DIALOG_30), run by File New before the
// new-file wizard.
//
// It proposes the month after today's (ProposeNextMonth) and shows its first and last dates as date texts
// ("March 2, 2009") in the statics 101 (start) and 102 (end). The buttons under "Start Date" (103 "<",
// 104 ">") and "End Date" (105 "<", 106 ">") move one date a day back or forward; "Change Month" (107 "<<",
// 108 ">>") moves the proposal a calendar month back or forward and proposes both dates afresh
// (ProposeMonthDates). OK (1) hands the dates to Schedule::SetMonthDates: a span of more than 31 days shows
// "The new Month cannot contain more than 31 days." and the dialog stays open; otherwise the month calendar
// is built and the dialog closes. Cancel (2) leaves the document as it was.
#pragma once

#include <QDialog>

#include "model/schedule.h"
#include "model/time_values.h"
#include "model/ui.h"

class QLabel;

namespace qm::app {

class MonthDatesDialog : public QDialog {
  Q_OBJECT
 public:
  // `today` decides the first proposal.
  MonthDatesDialog(Schedule& doc, Ui& ui, Date today, QWidget* parent = nullptr);

  Date First() const { return first_; }
  Date Last() const { return last_; }

  void accept() override;

 private:
  void Propose(int month, int year);
  void Show();

  Schedule& doc_;
  Ui& ui_;
  int month_ = 1;
  int year_ = 2000;
  Date first_;
  Date last_;
  QLabel* firstText_ = nullptr;
  QLabel* lastText_ = nullptr;
};

// `SetNewMonthDates`: runs the dialog over `parent`; true when the dates were accepted and the month
// calendar built, false on Cancel.
bool SetNewMonthDates(Schedule& doc, Ui& ui, QWidget* parent, Date today = Date::Today());

}  // namespace qm::app

// The other-assignment dialog (template DIALOG_20, "Other Assignment Details"): the details of one code
// day of one employee (vacation, training, reserve and the like), opened by a left click on the code day.
//
// Caption "%s Assignment Details" with the employee's name. Controls:
//   101 static: the day, "%s %d" (three-letter month, day of month)
//   102 static: the toolbox code (dayCode); 103 static beside "Bornemann Code": the company code
//   104 "Time starting Work", 105 "Hours:Mins at Work", 106 "Credit", 107 "Hard Time": edits, "##:##"
//   108 "Reserve", 109 "Contains Duty", 110 "CARS Duty", 111 "Exlcude Credit from Block": check boxes
//   112 "Count as a Day Off": check box, disabled and never read
//   1 OK, 2 Cancel
// OK stores: an empty start field sets start and hours at work to 0, otherwise both are read as h:mm
// (the start as a time of day); credit and hard time likewise; whatever reads as negative (bad text)
// becomes 0; each check box sets its flag to 1 or 0. Cancel changes nothing.
#pragma once

#include <QDialog>
#include <QString>

#include "model/schedule.h"

class QCheckBox;
class QLineEdit;

namespace qm::app {

class AppContext;

// What the dialog's controls hold.
struct OtherAssignmentFields {
  QString start;
  QString hoursAtWork;
  QString credit;
  QString hardTime;
  bool reserve = false;
  bool containsDuty = false;
  bool carsDuty = false;
  bool excludeCredit = false;
};

// Stores `fields` into dayDetail[d] of `emp` by the OK rules above (d must be a day slot).
void StoreOtherAssignment(TPilot& emp, int d, const OtherAssignmentFields& fields);

class OtherAssignmentDialog : public QDialog {
  Q_OBJECT
 public:
  // `e` and `d` must name a code day of the schedule (EditOtherAssignment checks that).
  OtherAssignmentDialog(Schedule& doc, int e, int d, QWidget* parent = nullptr);

  OtherAssignmentFields Fields() const;
  void accept() override;

 private:
  Schedule& doc_;
  int employee_;
  int day_;
  QLineEdit* start_ = nullptr;
  QLineEdit* hoursAtWork_ = nullptr;
  QLineEdit* credit_ = nullptr;
  QLineEdit* hardTime_ = nullptr;
  QCheckBox* reserve_ = nullptr;
  QCheckBox* containsDuty_ = nullptr;
  QCheckBox* carsDuty_ = nullptr;
  QCheckBox* excludeCredit_ = nullptr;
};

// The left click on a code day: opens the dialog for day d of employee e when that day holds a code (the
// block window's grid calls this). After OK the employee's checks run again (CheckBlock, and
// CheckTwoCaptains in a captains' schedule), the credit is recomputed, the schedule is marked modified
// and the window and tool-bar figures are refreshed. Returns true when OK stored the details; false for
// Cancel, or when (e, d) is not a code day of the open schedule (nothing opens). The click's own
// follow-up (ComputeNetCoverage) stays with the caller.
bool EditOtherAssignment(AppContext& ctx, int e, int d);

}  // namespace qm::app

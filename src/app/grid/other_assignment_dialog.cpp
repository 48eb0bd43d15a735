/*
 * Edits the detail of one code day for one employee: start time, hours at work, credit and hard
 * time in masked "00:00" fields, plus reserve, duty, CARS-duty and exclude-credit flags. The
 * dialog fills its fields from the day's dayDetail entries and Fields collects them. accept then
 * hands them to StoreOtherAssignment, which writes them back into the Schedule before the dialog
 * closes. EditOtherAssignment is the entry point: it refuses unless a schedule is open, the row is
 * an employee's and the day is in range and holds a day code. After acceptance it reruns the block
 * checks and the credit and then tells the views.
 */
#include "app/grid/other_assignment_dialog.h"

#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "app/context/app_context.h"
#include "model/time_values.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm::app {

namespace {

// The edits' picture "##:##": two digits, a colon, two digits; a digit left blank reads as nothing.
constexpr const char* kTimeMask = "00:00";

// Whether a masked edit's text holds no digit (the colon of the mask is always there).
bool IsBlank(const QString& text) {
  for (QChar c : text) {
    if (c.isDigit()) return false;
  }
  return true;
}

// Any negative result of ParseTime is stored as 0, so the detail never receives a negative time
// from an edit.
int32_t ReadTime(const QString& text, bool timeOfDay) {
  const int32_t minutes = ParseTime(Latin1Bytes(text), timeOfDay);
  return minutes < 0 ? 0 : minutes;
}

// h:mm as the edits show it; a negative value shows an empty field.
QString TimeText(int32_t minutes) {
  return minutes < 0 ? QString() : QString::fromLatin1(FormatTime(minutes, false, true));
}

}  // namespace

void StoreOtherAssignment(TPilot& emp, int d, const OtherAssignmentFields& fields) {
  auto& detail = emp.dayDetail[static_cast<std::size_t>(d)];
  // A blank start clears both start and duration, whatever the hours-at-work field holds. Credit
  // and hard time are read either way, and the flags are stored as 1 or 0.
  if (IsBlank(fields.start)) {
    detail[kDetailStart] = 0;
    detail[kDetailDuration] = 0;
  } else {
    detail[kDetailStart] = ReadTime(fields.start, true);
    detail[kDetailDuration] = ReadTime(fields.hoursAtWork, false);
  }
  detail[kDetailCredit] = ReadTime(fields.credit, false);
  detail[kDetailHardTime] = ReadTime(fields.hardTime, false);
  detail[kDetailReserve] = fields.reserve ? 1 : 0;
  detail[kDetailContainsDuty] = fields.containsDuty ? 1 : 0;
  detail[kDetailCarsDuty] = fields.carsDuty ? 1 : 0;
  detail[kDetailExcludeCredit] = fields.excludeCredit ? 1 : 0;
}

OtherAssignmentDialog::OtherAssignmentDialog(Schedule& doc, int e, int d, QWidget* parent)
    : QDialog(parent), doc_(doc), employee_(e), day_(d) {
  const TPilot& emp = doc.employees[static_cast<std::size_t>(e)];
  const std::size_t day = static_cast<std::size_t>(d);
  const auto& detail = emp.dayDetail[day];
  setObjectName("DIALOG_20");
  setWindowTitle(QString::fromLatin1(emp.name) + " Assignment Details");

  const DayDate& date = doc.dayDate[day];
  // The date shows the first three letters of the month name followed by the day number.
  const QString monthName = QString::fromStdString(MonthName(date.month)).left(3);
  auto* dateStatic = MakeStatic(this, 101, QString("%1 %2").arg(monthName).arg(date.day));
  auto* code = MakeStatic(this, 102, QString::fromLatin1(emp.dayCode[day]));
  auto* companyCode = MakeStatic(this, 103, QString::fromLatin1(emp.dayCompanyCode[day]));
  QFont bold = code->font();
  bold.setBold(true);
  dateStatic->setFont(bold);
  code->setFont(bold);

  start_ = MakeMaskEdit(this, 104, kTimeMask, TimeText(detail[kDetailStart]));
  hoursAtWork_ = MakeMaskEdit(this, 105, kTimeMask, TimeText(detail[kDetailDuration]));
  credit_ = MakeMaskEdit(this, 106, kTimeMask, TimeText(detail[kDetailCredit]));
  hardTime_ = MakeMaskEdit(this, 107, kTimeMask, TimeText(detail[kDetailHardTime]));
  // Each time edit is sized to the text "000:00" plus 16 pixels, leaving room for a three-digit
  // hour.
  for (QLineEdit* edit : {start_, hoursAtWork_, credit_, hardTime_})
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("000:00") + 16);
  reserve_ = MakeCheckBox(this, 108, "Reserve", detail[kDetailReserve] != 0);
  containsDuty_ = MakeCheckBox(this, 109, "Contains Duty", detail[kDetailContainsDuty] != 0);
  carsDuty_ = MakeCheckBox(this, 110, "CARS Duty", detail[kDetailCarsDuty] != 0);
  excludeCredit_ = MakeCheckBox(this, 111, "Exlcude Credit from Block", detail[kDetailExcludeCredit] != 0);
  auto* dayOff = MakeCheckBox(this, 112, "Count as a Day Off", false);
  dayOff->setEnabled(false);

  auto* heading = new QHBoxLayout;
  heading->addWidget(dateStatic);
  heading->addSpacing(16);
  heading->addWidget(code);
  heading->addStretch();
  heading->addWidget(new QLabel("Bornemann Code", this));
  heading->addWidget(companyCode);

  auto* times = new QFormLayout;
  times->addRow("Time starting Work", start_);
  times->addRow("Hours:Mins at Work", hoursAtWork_);
  times->addRow("Credit", credit_);
  times->addRow("Hard Time", hardTime_);

  auto* flags = new QVBoxLayout;
  for (QCheckBox* box : {reserve_, containsDuty_, carsDuty_, excludeCredit_, dayOff}) flags->addWidget(box);
  flags->addStretch();

  auto* body = new QHBoxLayout;
  body->addLayout(times);
  body->addSpacing(20);
  body->addLayout(flags);

  QHBoxLayout* buttons = OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(heading);
  layout->addLayout(body);
  layout->addLayout(buttons);
}

OtherAssignmentFields OtherAssignmentDialog::Fields() const {
  OtherAssignmentFields f;
  f.start = start_->text();
  f.hoursAtWork = hoursAtWork_->text();
  f.credit = credit_->text();
  f.hardTime = hardTime_->text();
  f.reserve = reserve_->isChecked();
  f.containsDuty = containsDuty_->isChecked();
  f.carsDuty = carsDuty_->isChecked();
  f.excludeCredit = excludeCredit_->isChecked();
  return f;
}

// The document is written before the dialog closes; a cancelled dialog leaves it untouched.
void OtherAssignmentDialog::accept() {
  StoreOtherAssignment(doc_.employees[static_cast<std::size_t>(employee_)], day_, Fields());
  QDialog::accept();
}

bool EditOtherAssignment(AppContext& ctx, int e, int d) {
  if (!ctx.ScheduleOpen()) return false;
  Schedule& doc = ctx.Document();
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  // Only a day assigned kDayCode opens this dialog; any other assignment returns false without
  // showing it.
  if (doc.employees[static_cast<std::size_t>(e)].dayAssign[static_cast<std::size_t>(d)] != kDayCode)
    return false;

  OtherAssignmentDialog dialog(doc, e, d, ctx.DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;

  // After acceptance the block is rechecked under the current duty rules, the two-captain check
  // runs only for a captains schedule, and the credit is recomputed. All of this happens before
  // the document is marked modified, so the row change note and the repaint show the new checks
  // and totals.
  Ui& ui = ctx.UiPort();
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  ComputeCredit(doc, ui, e, false);
  doc.modified = 1;
  ui.Changed(Ui::ChangeNote{Ui::ChangeNote::Rows, {e}, {}});
  ctx.RepaintView();
  ctx.RefreshFigures();
  ctx.DocumentChanged();
  return true;
}

}  // namespace qm::app

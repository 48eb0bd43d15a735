#include "app/grid/other_assignment_dialog.h"

#include "app/widgets/dialog_buttons.h"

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

std::string Latin1(const QString& text) {
  return text.toLatin1().toStdString();
}

// Whether a masked edit's text holds no digit (the colon of the mask is always there).
bool IsBlank(const QString& text) {
  for (QChar c : text) {
    if (c.isDigit()) return false;
  }
  return true;
}

int32_t ReadTime(const QString& text, bool timeOfDay) {
  const int32_t minutes = ParseTime(Latin1(text), timeOfDay);
  return minutes < 0 ? 0 : minutes;
}

// h:mm as the edits show it; a negative value shows an empty field.
QString TimeText(int32_t minutes) {
  return minutes < 0 ? QString() : QString::fromLatin1(FormatTime(minutes, false, true));
}

QLineEdit* TimeEdit(int id, int32_t minutes, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setInputMask(kTimeMask);
  edit->setText(TimeText(minutes));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("000:00") + 16);
  return edit;
}

}  // namespace

void StoreOtherAssignment(TPilot& emp, int d, const OtherAssignmentFields& fields) {
  auto& detail = emp.dayDetail[static_cast<std::size_t>(d)];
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
  const QString monthName = QString::fromStdString(MonthName(date.month)).left(3);
  auto* dateStatic = DialogStatic(101, QString("%1 %2").arg(monthName).arg(date.day), this);
  auto* code = DialogStatic(102, QString::fromLatin1(emp.dayCode[day]), this);
  auto* companyCode = DialogStatic(103, QString::fromLatin1(emp.dayCompanyCode[day]), this);
  QFont bold = code->font();
  bold.setBold(true);
  dateStatic->setFont(bold);
  code->setFont(bold);

  start_ = TimeEdit(104, detail[kDetailStart], this);
  hoursAtWork_ = TimeEdit(105, detail[kDetailDuration], this);
  credit_ = TimeEdit(106, detail[kDetailCredit], this);
  hardTime_ = TimeEdit(107, detail[kDetailHardTime], this);
  reserve_ = DialogCheckBox(108, "Reserve", detail[kDetailReserve] != 0, this);
  containsDuty_ = DialogCheckBox(109, "Contains Duty", detail[kDetailContainsDuty] != 0, this);
  carsDuty_ = DialogCheckBox(110, "CARS Duty", detail[kDetailCarsDuty] != 0, this);
  excludeCredit_ = DialogCheckBox(111, "Exlcude Credit from Block", detail[kDetailExcludeCredit] != 0, this);
  auto* dayOff = DialogCheckBox(112, "Count as a Day Off", false, this);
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

void OtherAssignmentDialog::accept() {
  StoreOtherAssignment(doc_.employees[static_cast<std::size_t>(employee_)], day_, Fields());
  QDialog::accept();
}

bool EditOtherAssignment(AppContext& ctx, int e, int d) {
  if (!ctx.ScheduleOpen()) return false;
  Schedule& doc = ctx.Document();
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  if (doc.employees[static_cast<std::size_t>(e)].dayAssign[static_cast<std::size_t>(d)] != kDayCode)
    return false;

  OtherAssignmentDialog dialog(doc, e, d, ctx.DialogParent());
  if (dialog.exec() != QDialog::Accepted) return false;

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

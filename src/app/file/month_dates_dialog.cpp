/*
 * Builds and runs the dialog that picks the first and last dates of a new month. The constructor
 * lays out two date groups and a month group, and proposes the month after today's. Each button is
 * wired to a lambda that changes first_, last_, or month_ and year_, and then calls Show to redraw
 * both labels. Propose replaces both dates from ProposeMonthDates, so day steps are lost when the
 * month changes. accept closes only when the schedule takes the dates, and SetNewMonthDates wraps
 * a modal run.
 */
#include "app/file/month_dates_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

namespace {

// A group with a date text above a "<" and a ">" button.
QGroupBox* DateGroup(const char* title, int textId, int backId, int forwardId, QLabel** text,
                     QPushButton** back, QPushButton** forward, QWidget* parent) {
  // The label and both buttons come back through the out parameters so the caller can connect
  // them. The box is parented to `parent`, and the vertical layout belongs to the box.
  auto* group = new QGroupBox(QString::fromLatin1(title), parent);
  auto* layout = new QVBoxLayout(group);
  *text = MakeStatic(group, textId, QString());
  (*text)->setAlignment(Qt::AlignCenter);
  (*text)->setFrameShape(QFrame::Panel);
  (*text)->setFrameShadow(QFrame::Sunken);
  (*text)->setMinimumWidth(150);
  layout->addWidget(*text);
  // The row has no parent until addLayout below adopts it into the group's layout.
  auto* row = new QHBoxLayout;
  *back = MakeButton(group, backId, "<");
  *forward = MakeButton(group, forwardId, ">");
  row->addWidget(*back);
  row->addWidget(*forward);
  layout->addLayout(row);
  return group;
}

}  // namespace

MonthDatesDialog::MonthDatesDialog(Schedule& doc, Ui& ui, Date today, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui) {
  setObjectName("DIALOG_30");
  setWindowTitle("Set Start and End Dates for the New Month");

  // DateGroup fills these in; they stay local because only the connections below use them.
  QPushButton* startBack = nullptr;
  QPushButton* startForward = nullptr;
  QPushButton* endBack = nullptr;
  QPushButton* endForward = nullptr;
  auto* dates = new QHBoxLayout;
  dates->addWidget(DateGroup("Start Date", 101, 103, 104, &firstText_, &startBack, &startForward, this));
  dates->addWidget(DateGroup("End Date", 102, 105, 106, &lastText_, &endBack, &endForward, this));

  auto* monthGroup = new QGroupBox("Change Month", this);
  auto* monthRow = new QHBoxLayout(monthGroup);
  QPushButton* monthBack = MakeButton(monthGroup, 107, "<<");
  QPushButton* monthForward = MakeButton(monthGroup, 108, ">>");
  monthRow->addWidget(monthBack);
  monthRow->addWidget(monthForward);

  QHBoxLayout* buttons = OkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(dates);
  layout->addWidget(monthGroup);
  layout->addLayout(buttons);

  // Each day button steps one Date with its ++ or -- and then redraws both labels. The comma
  // operator runs the step before Show.
  connect(startBack, &QPushButton::clicked, this, [this] { --first_, Show(); });
  connect(startForward, &QPushButton::clicked, this, [this] { ++first_, Show(); });
  connect(endBack, &QPushButton::clicked, this, [this] { --last_, Show(); });
  connect(endForward, &QPushButton::clicked, this, [this] { ++last_, Show(); });
  // Wraps the year: from month 1 of year Y the proposal goes to month 12 of Y - 1. The >> lambda
  // mirrors this, going from month 12 of Y to month 1 of Y + 1.
  connect(monthBack, &QPushButton::clicked, this,
          [this] { month_ == 1 ? Propose(12, year_ - 1) : Propose(month_ - 1, year_); });
  connect(monthForward, &QPushButton::clicked, this,
          [this] { month_ == 12 ? Propose(1, year_ + 1) : Propose(month_ + 1, year_); });

  // Uses the same wrap as >> for the first proposal: today in month 12 of year Y proposes month 1
  // of Y + 1, and any other month proposes the next one in the same year.
  const int month = today.Month() == 12 ? 1 : today.Month() + 1;
  Propose(month, month == 1 ? today.Year() + 1 : today.Year());
}

// Keeps the month and year so that << and >> step from them. It replaces both dates with the
// proposal, discarding any day steps, and redraws.
void MonthDatesDialog::Propose(int month, int year) {
  month_ = month;
  year_ = year;
  const MonthSpan span = ProposeMonthDates(month, year);
  first_ = span.first;
  last_ = span.last;
  Show();
}

void MonthDatesDialog::Show() {
  firstText_->setText(QString::fromLatin1(first_.Text()));
  lastText_->setText(QString::fromLatin1(last_.Text()));
}

void MonthDatesDialog::accept() {
  // Refused dates (more than 31 days) have shown their message; the dialog stays open.
  if (doc_.SetMonthDates(first_, last_, ui_)) QDialog::accept();
}

// The schedule changes only through accept. Cancel or closing the window returns something other
// than Accepted and leaves the document untouched.
bool SetNewMonthDates(Schedule& doc, Ui& ui, QWidget* parent, Date today) {
  MonthDatesDialog dialog(doc, ui, today, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qm::app

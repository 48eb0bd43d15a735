/*
 * Builds the month settings dialog from the kMonthSettings table and runs it from the Edit
 * command. Each table row names a Schedule member through a pointer to member, so one loop makes
 * the group box on first use, then a label, a scroll bar over the row's range and a value label.
 * It connects the bar to write straight into the document. There is no commit step: every bar move
 * changes the document at once, and OK only closes. EditMonthSettings closes a built view before
 * the dialog and calls buildBlocks after it when blocks were built.
 */
#include "app/file/month_setup_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <map>

#include "app/widgets/dialog_kit.h"
#include "model/time_values.h"

namespace qm::app {

// Rows that share a group title fill one group box in table order. Time rows hold minutes, so
// their page step of 60 moves an hour; day rows hold plain counts with a page step of 1 or the
// default.
const std::array<MonthSetting, 9> kMonthSettings{{
    {101, "Days Off Required", "Block Holder", &Schedule::daysOffBlockHolder, 8, 14, 0, false},
    {102, "Days Off Required", "Reserve", &Schedule::daysOffReserve, 8, 14, 0, false},
    {103, "Blocking Rules", "Avg", &Schedule::blockAvg, 3000, 6000, 60, true},
    {104, "Blocking Rules", "Max", &Schedule::blockMax, 3000, 7200, 60, true},
    {105, "Blocking Rules", "Min", &Schedule::blockMin, 0, 6000, 60, true},
    {106, "Check Pilot Max Hours", "", &Schedule::checkPilotMax, 1800, 7200, 60, true},
    {107, "Reduced Blocks Defaults.", "Max", &Schedule::reducedMax, 1800, 7200, 60, true},
    {108, "Reduced Blocks Defaults.", "Min", &Schedule::reducedMin, 0, 6000, 60, true},
    {109, "Reduced Blocks Defaults.", "Min Days Off", &Schedule::reducedMinDaysOff, 8, 30, 1, false},
}};

QString MonthSettingText(const MonthSetting& row, int32_t value) {
  return row.isTime ? QString::fromLatin1(FormatTime(value, false, true)) : QString::number(value);
}

MonthSetupDialog::MonthSetupDialog(Schedule& doc, std::function<void()> info, QWidget* parent)
    : QDialog(parent), doc_(doc) {
  setObjectName("DIALOG_4");
  setWindowTitle(QString("Quillmarshal - Setup %1 %2")
                     .arg(QString::fromLatin1(doc.monthShort), QString::fromLatin1(doc.yearText)));

  auto* layout = new QVBoxLayout(this);
  // The map is keyed by group title so that rows sharing a title go into one grid. operator[]
  // inserts a null pointer for a new title, which the check below replaces with a new box.
  std::map<std::string, QGridLayout*> groups;
  for (const MonthSetting& row : kMonthSettings) {
    QGridLayout*& grid = groups[row.group];
    if (grid == nullptr) {
      auto* box = new QGroupBox(QString::fromLatin1(row.group), this);
      grid = new QGridLayout(box);
      // Column 1 holds the bar and takes the spare width; the label and value columns keep their
      // natural size.
      grid->setColumnStretch(1, 1);
      layout->addWidget(box);
    }
    const int line = grid->rowCount();
    auto* label = new QLabel(QString::fromLatin1(row.label), this);
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QString::number(row.id));
    bar->setRange(row.minimum, row.maximum);
    bar->setSingleStep(1);
    if (row.pageStep > 0) bar->setPageStep(row.pageStep);
    bar->setMinimumWidth(220);
    // The value is set before the valueChanged connection is made, so loading the document's value
    // neither runs the slot nor marks the schedule modified.
    bar->setValue(doc.*row.field);
    auto* value = new QLabel(MonthSettingText(row, doc.*row.field), this);
    // The value label's name is the bar's id plus 100; for example, bar 103 pairs with label 203.
    value->setObjectName(QString::number(row.id + 100));
    value->setMinimumWidth(50);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, line, 0);
    grid->addWidget(bar, line, 1);
    grid->addWidget(value, line, 2);
    // The row lives in the global table, which outlives the dialog, so its address is safe to keep
    // in the lambda.
    const MonthSetting* r = &row;
    connect(bar, &QScrollBar::valueChanged, this, [this, r, value](int v) {
      value->setText(MonthSettingText(*r, v));
      // Only a value that differs from the document's sets modified; writing back the same value
      // leaves the flag alone.
      if (doc_.*(r->field) != v) {
        doc_.*(r->field) = v;
        doc_.modified = 1;
      }
    });
  }

  auto* note = new QLabel(
      "Set these values before selecting Reduced Block in the employee info dialog as no change is made "
      "until reduced block is reselected.",
      this);
  note->setObjectName("300");
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  QPushButton* infoButton = MakeButton(this, 110, "Info");
  // An empty std::function leaves Info disabled and unconnected.
  infoButton->setEnabled(static_cast<bool>(info));
  if (info) connect(infoButton, &QPushButton::clicked, this, [info] { info(); });
  QPushButton* ok = MakeOkButton(this);
  buttons->addWidget(infoButton);
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void EditMonthSettings(Schedule& doc, QWidget* parent, const std::function<void()>& info,
                       const std::function<void()>& closeView, const std::function<void()>& buildBlocks) {
  // Read before the dialog runs, so the rebuild after it matches whether the view was closed
  // before it.
  const bool built = doc.blocksBuilt != 0;
  if (built && closeView) closeView();
  {
    MonthSetupDialog dialog(doc, info, parent);
    dialog.exec();
  }
  if (built && buildBlocks) buildBlocks();
}

}  // namespace qm::app

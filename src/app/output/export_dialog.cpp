#include "app/output/export_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/widgets/dialog_buttons.h"

namespace qm::app {

namespace {

QLineEdit* Edit(QWidget* parent, int id, int limit, const char* pattern) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setMaxLength(limit);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), edit));
  return edit;
}

QLabel* Text(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

ExportDialog::ExportDialog(Schedule& doc, Ui& ui, QWidget* parent) : QDialog(parent), doc_(doc), ui_(ui) {
  setObjectName("DIALOG_27");
  setWindowTitle("Export Schedules for Bornemann Crew Trac");

  auto* checklist = new QVBoxLayout;
  checklist->addWidget(Text(this, "Before exporting check that:"));
  checklist->addWidget(
      Text(this, "1. All open pairings are assigned to blocks named OPEN with employee number 0."));
  checklist->addWidget(Text(this, "2. Only standard toolbox codes are used."));
  checklist->addWidget(Text(this, "3. Every employee number is complete."));
  checklist->addWidget(Text(this,
                            "4. Base Code and Eqp Code are as found in the pairing numbers, ie Pairing V8101 "
                            "Base Code is V and Eqp Code is 8 "));
  checklist->addWidget(Text(this, "5. The crew type is set correctly."));
  checklist->addWidget(Text(this, "2 files will be saved in an Export directory beside the schedule file."));

  auto* group = new QGroupBox(this);
  group->setObjectName("101");
  auto* groupLayout = new QHBoxLayout(group);
  auto* buttons = new QButtonGroup(this);
  const char* const kCrewTexts[] = {"Capt", "FO", "FA/PU"};
  for (int i = 0; i < 3; ++i) {
    crews_[i] = new QRadioButton(QString::fromLatin1(kCrewTexts[i]), group);
    crews_[i]->setObjectName(QString::number(105 + i));
    buttons->addButton(crews_[i], i);
    groupLayout->addWidget(crews_[i]);
  }

  name_ = Edit(this, 102, 50, "[A-Z0-9]*");
  base_ = Edit(this, 103, 1, "[A-Z]");
  eqp_ = Edit(this, 104, 1, "[0-9]");
  auto* edits = new QGridLayout;
  edits->addWidget(Text(this, "FileName"), 0, 0);
  edits->addWidget(name_, 0, 1);
  edits->addWidget(Text(this, "Base Code"), 1, 0);
  edits->addWidget(base_, 1, 1, Qt::AlignLeft);
  edits->addWidget(Text(this, "Eqp Code"), 2, 0);
  edits->addWidget(eqp_, 2, 1, Qt::AlignLeft);
  base_->setFixedWidth(base_->fontMetrics().horizontalAdvance("WW") + 12);
  eqp_->setFixedWidth(eqp_->fontMetrics().horizontalAdvance("WW") + 12);

  summary_ = new QListWidget(this);
  summary_->setObjectName("114");

  auto* exportNow = new QPushButton("Export Now", this);
  exportNow->setObjectName("119");
  exportNow->setAutoDefault(false);
  connect(exportNow, &QPushButton::clicked, this, &ExportDialog::ExportNow);
  auto* help = new QPushButton("Help", this);
  help->setObjectName("9");
  help->setEnabled(false);
  QHBoxLayout* foot = OkCancelButtons(this);
  foot->insertWidget(0, exportNow);
  foot->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(checklist);
  layout->addWidget(group);
  layout->addLayout(edits);
  layout->addWidget(Text(this, "Export Summary"));
  layout->addWidget(summary_);
  layout->addLayout(foot);
  resize(520, 560);

  const ExportSettings s = ExportDefaults(doc_);
  name_->setText(QString::fromLatin1(s.name));
  // "?" (no prefix to take the codes from) is shown as it is, though the edits would not take it typed.
  base_->setText(QString::fromLatin1(s.base));
  eqp_->setText(QString::fromLatin1(s.eqp));
  crews_[static_cast<int>(s.crew)]->setChecked(true);
}

ExportSettings ExportDialog::Settings() const {
  ExportSettings s;
  s.name = name_->text().toLatin1().toStdString();
  s.base = base_->text().toLatin1().toStdString();
  s.eqp = eqp_->text().toLatin1().toStdString();
  s.crew = crews_[1]->isChecked()   ? ExportCrew::FirstOfficers
           : crews_[2]->isChecked() ? ExportCrew::FlightAttendants
                                    : ExportCrew::Captains;
  return s;
}

void ExportDialog::ExportNow() {
  summary_->clear();
  const CrewTracResult r = ExportCrewTrac(doc_, Settings(), ui_);
  for (const std::string& line : r.summary) summary_->addItem(QString::fromLatin1(line));
}

}  // namespace qm::app

/*
 * Builds the CrewTrac export dialog and fills it from ExportDefaults. Each Export Now reads the
 * controls back through Settings, runs ExportCrewTrac with the schedule and the UI port, and lists
 * the summary lines it returns. The dialog stores nothing into the schedule itself; OK and Cancel
 * only close it.
 */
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

#include "app/widgets/dialog_kit.h"

namespace qm::app {

ExportDialog::ExportDialog(Schedule& doc, Ui& ui, QWidget* parent) : QDialog(parent), doc_(doc), ui_(ui) {
  setObjectName("DIALOG_27");
  setWindowTitle("Export Schedules for Bornemann Crew Trac");

  auto* checklist = new QVBoxLayout;
  checklist->addWidget(MakeStatic(this, kUnnamed, "Before exporting check that:", TextWrap::Words));
  checklist->addWidget(MakeStatic(
      this, kUnnamed, "1. All open pairings are assigned to blocks named OPEN with employee number 0.",
      TextWrap::Words));
  checklist->addWidget(
      MakeStatic(this, kUnnamed, "2. Only standard toolbox codes are used.", TextWrap::Words));
  checklist->addWidget(MakeStatic(this, kUnnamed, "3. Every employee number is complete.", TextWrap::Words));
  checklist->addWidget(
      MakeStatic(this, kUnnamed,
                 "4. Base Code and Eqp Code are as found in the pairing numbers, ie Pairing V8101 "
                 "Base Code is V and Eqp Code is 8 ",
                 TextWrap::Words));
  checklist->addWidget(MakeStatic(this, kUnnamed, "5. The crew type is set correctly.", TextWrap::Words));
  checklist->addWidget(MakeStatic(this, kUnnamed,
                                  "2 files will be saved in an Export directory beside the schedule file.",
                                  TextWrap::Words));

  auto* group = new QGroupBox(this);
  group->setObjectName("101");
  auto* groupLayout = new QHBoxLayout(group);
  auto* buttons = new QButtonGroup(this);
  const char* const kCrewTexts[] = {"Capt", "FO", "FA/PU"};
  // The button ids 0 to 2 in the group and the object names 105 to 107 follow the order Capt, FO,
  // FA/PU.
  for (int i = 0; i < 3; ++i) {
    crews_[i] = new QRadioButton(QString::fromLatin1(kCrewTexts[i]), group);
    crews_[i]->setObjectName(QString::number(105 + i));
    buttons->addButton(crews_[i], i);
    groupLayout->addWidget(crews_[i]);
  }

  // The edits carry their template ids. The pattern limits what can be typed: capitals and digits
  // for the file name, one capital for the base code and one digit for the equipment code.
  name_ = MakeEdit(this, 102, 50, "[A-Z0-9]*");
  base_ = MakeCodeEdit(this, 103, 1, "[A-Z]");
  eqp_ = MakeCodeEdit(this, 104, 1, "[0-9]");
  auto* edits = new QGridLayout;
  edits->addWidget(MakeStatic(this, kUnnamed, "FileName", TextWrap::Words), 0, 0);
  edits->addWidget(name_, 0, 1);
  edits->addWidget(MakeStatic(this, kUnnamed, "Base Code", TextWrap::Words), 1, 0);
  edits->addWidget(base_, 1, 1, Qt::AlignLeft);
  edits->addWidget(MakeStatic(this, kUnnamed, "Eqp Code", TextWrap::Words), 2, 0);
  edits->addWidget(eqp_, 2, 1, Qt::AlignLeft);

  summary_ = MakeList(this, 114, {});

  QPushButton* exportNow = MakeButton(this, 119, "Export Now");
  connect(exportNow, &QPushButton::clicked, this, &ExportDialog::ExportNow);
  auto* help = new QPushButton("Help", this);
  help->setObjectName("9");
  help->setEnabled(false);
  // Export Now goes first in the OK/Cancel row and the disabled Help button goes last.
  QHBoxLayout* foot = OkCancelButtons(this);
  foot->insertWidget(0, exportNow);
  foot->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(checklist);
  layout->addWidget(group);
  layout->addLayout(edits);
  layout->addWidget(MakeStatic(this, kUnnamed, "Export Summary", TextWrap::Words));
  layout->addWidget(summary_);
  layout->addLayout(foot);
  resize(520, 560);

  const ExportSettings s = ExportDefaults(doc_);
  name_->setText(QString::fromLatin1(s.name));
  // "?" (no prefix to take the codes from) is shown as it is, though the edits would not take it typed.
  base_->setText(QString::fromLatin1(s.base));
  eqp_->setText(QString::fromLatin1(s.eqp));
  // The crew value is used as the button index. ExportCrew's values must therefore follow the
  // order that Settings maps back: 0 Capt, 1 FO, 2 FA/PU.
  crews_[static_cast<int>(s.crew)]->setChecked(true);
}

ExportSettings ExportDialog::Settings() const {
  ExportSettings s;
  s.name = Latin1Bytes(name_->text());
  s.base = Latin1Bytes(base_->text());
  s.eqp = Latin1Bytes(eqp_->text());
  // When neither FO nor FA/PU is checked, the crew is Captains.
  s.crew = crews_[1]->isChecked()   ? ExportCrew::FirstOfficers
           : crews_[2]->isChecked() ? ExportCrew::FlightAttendants
                                    : ExportCrew::Captains;
  return s;
}

// Can run any number of times while the dialog stays open. The list is cleared first, so it holds
// only the latest run's remarks.
void ExportDialog::ExportNow() {
  summary_->clear();
  // Settings is read at the click, so edits made since the dialog opened are exported.
  const CrewTracResult r = ExportCrewTrac(doc_, Settings(), ui_);
  for (const std::string& line : r.summary) summary_->addItem(QString::fromLatin1(line));
}

}  // namespace qm::app

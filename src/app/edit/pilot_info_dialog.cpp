/*
 * Builds the Employee Info dialog for one employee row: the constructor reads the stored entries
 * once through EmployeeInfoOf and fills every edit, check box, radio group and scroll bar from
 * them, and lambdas keep the limit labels and the block limits in step as the user works. The
 * history group shows one slot at a time; scrolling first stores the slot on screen into the live
 * employee through StoreHistoryEntries and only then shows the next one, snapping back when the
 * store is refused. accept collects all controls, the history slot on screen included, into one
 * EmployeeInfoEntries for ApplyEmployeeInfo and closes only when that succeeds. RunPilotInfoDialog
 * guards the row, centres the dialog and sets ctx.infoRow for as long as it runs.
 */
#include "app/edit/pilot_info_dialog.h"

#include "app/widgets/dialog_kit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/windows/sleepiness_window.h"
#include "rules/block_checks.h"
#include "rules/findings.h"

namespace qm::app {

namespace {

// The edits' pictures: "##:##", "###:##" and "#:##:##" (digits and their colons), the draft credit's
// digits, ":" and ".", the employee number's nine digits.
const char* const kHourMinute = "[0-9]{0,2}:?[0-9]{0,2}";
// Three hour digits, so with the length of 6 it fits "###:##"; only the pairing TAFB uses it.
const char* const kLongHourMinute = "[0-9]{0,3}:?[0-9]{0,2}";
// Every part is optional, so an empty or half-typed entry still matches; a full entry looks like
// "1:05:30", seven characters, the check-in edit's length.
const char* const kDayHourMinute = "[0-9]?:?[0-9]{0,2}:?[0-9]{0,2}";
// Accepts any mix of digits, colons and points; whether the draft credit is well formed is left to
// ApplyEmployeeInfo.
const char* const kDraft = "[0-9:.]{0,5}";
const char* const kDigits = "[0-9]{0,9}";

// The radio buttons of the special qualifications: id, label, specialQual value.
struct QualButton {
  // Becomes the radio button's objectName.
  int id;
  const char* label;
  // Used as the button's id in quals_, so checkedId() yields the specialQual value itself.
  int32_t value;
};
// The array's order is the order of the buttons in the group box.
constexpr QualButton kQualButtons[] = {{120, "None", kQualNone},
                                       {117, "Check B", kQualCheckB},
                                       {118, "LTC", kQualLtc},
                                       {337, "Checker", kQualChecker},
                                       {143, "LTC and TP", kQualLtcAndTp}};

}  // namespace

PilotInfoDialog::PilotInfoDialog(AppContext& ctx, int e, SleepinessCharts* charts)
    : QDialog(ctx.DialogParent()), ctx_(ctx), employee_(e), charts_(charts) {
  setObjectName("DIALOG_6");
  setWindowTitle("Employee Info");
  const Schedule& doc = ctx.Document();
  // On cabin-crew schedules the labels change ("No Fams", "F/A Language", "FR") and picking a
  // qualification leaves the block limits alone.
  const bool cabin = doc.crewType == kFlightAttendants;
  const TPilot& pilot = doc.employees[e];
  const EmployeeInfoEntries in = EmployeeInfoOf(doc, e);

  // Identity, credits and notes.
  name_ = MakeEdit(this, 230, 19, {}, Latin1(in.name));
  empNumber_ = MakeEdit(this, 220, 9, kDigits, Latin1(in.empNumber));
  checkin_ = MakeEdit(this, 102, 7, kDayHourMinute, Latin1(in.legalForCheckin));
  carriedIn_ = MakeEdit(this, 103, 5, kHourMinute, Latin1(in.creditCarriedIn));
  extra_ = MakeEdit(this, 200, 5, kHourMinute, Latin1(in.extraCredit));
  draft_ = MakeEdit(this, 107, 5, kDraft, Latin1(in.draftCredit));
  timeBank_ = MakeEdit(this, 135, 5, kHourMinute, Latin1(in.timeBank));
  trainingAtHome_ = MakeEdit(this, 137, 5, kHourMinute, Latin1(in.trainingAtHome));
  outsideWindow_ = MakeCheckBox(this, 138, "OutsideW", in.outsideWindow);
  bidReserve_ = MakeCheckBox(this, 106, "Check If Bid Reserve or LOA", in.bidReserveOrLOA);
  notes_ = new QPlainTextEdit(Latin1(in.notes), this);
  notes_->setObjectName("205");
  notes_->setMinimumHeight(60);

  auto* identity = new QFormLayout;
  identity->addRow(name_);
  identity->addRow("Emp #", empNumber_);
  identity->addRow("Day:Hr:Min Legal for Checkin at", checkin_);
  identity->addRow("Credit In", carriedIn_);
  identity->addRow("Extra Credits", extra_);
  identity->addRow("Draft Credits", draft_);
  identity->addRow("Time Bank", timeBank_);
  identity->addRow("Training at Home", trainingAtHome_);
  identity->addRow(outsideWindow_);
  identity->addRow(bidReserve_);
  auto* left = new QVBoxLayout;
  left->addLayout(identity);
  left->addWidget(new QLabel("Quick Notes for this month:", this));
  left->addWidget(notes_);

  // Qualifications, flags, overrides.
  auto* qualBox = new QGroupBox("Special Qualifications", this);
  auto* qualLayout = new QVBoxLayout(qualBox);
  quals_ = new QButtonGroup(this);
  for (const QualButton& q : kQualButtons) {
    // For example, with flight attendants the kQualCheckB button reads "No Fams" but still stores
    // kQualCheckB.
    const char* label = cabin && q.value == kQualCheckB ? "No Fams" : q.label;
    auto* radio = new QRadioButton(label, qualBox);
    radio->setObjectName(QString::number(q.id));
    radio->setChecked(in.specialQual == q.value);
    // The id is the value, not the template id; Entries and the reset button read checkedId() as a
    // specialQual.
    quals_->addButton(radio, q.value);
    qualLayout->addWidget(radio);
    // On pilot schedules the buttons other than "LTC and TP" set the block limits.
    if (!cabin && q.value != kQualLtcAndTp) {
      // clicked fires only on a user click, not on the setChecked above, so opening the dialog
      // never resets the stored limits.
      connect(radio, &QRadioButton::clicked, this, [this, value = q.value] {
        int32_t lo = 0, hi = 0;
        DefaultBlockLimits(ctx_.Document(), value, lo, hi);
        // The block limits follow the new qualification while the current minimum days off stays
        // as it is.
        SetLimits(lo, hi, minDaysOff_->value());
      });
    }
  }
  auto* flagBox = new QGroupBox(cabin ? "F/A Language" : "Flags", this);
  auto* flagLayout = new QHBoxLayout(flagBox);
  age65_ = MakeCheckBox(flagBox, 116, cabin ? "FR" : "65+", in.age65);
  med_ = MakeCheckBox(flagBox, 136, "Med", in.med);
  flagLayout->addWidget(age65_);
  flagLayout->addWidget(med_);
  trn_ = MakeCheckBox(this, 139, "TRN", in.trn);
  noTZ_ = MakeCheckBox(this, 140, "No TZ", in.noTZ);
  noYCG_ = MakeCheckBox(this, 142, "No YCG", in.noYCG);
  auto* filterBox = new QGroupBox("Filtering", this);
  auto* filterLayout = new QHBoxLayout(filterBox);
  blockComplete_ = MakeCheckBox(filterBox, 134, "Blk Complete", in.blockComplete);
  filterLayout->addWidget(blockComplete_);

  // The bars start on the stored values; their labels stay empty until UpdateStatics at the end of
  // the constructor.
  minDaysOff_ = MakeScrollBar(this, 123, kMinDaysOffLow, kMinDaysOffHigh, in.minDaysOff);
  minBlock_ = MakeScrollBar(this, 122, kBlockLow, kBlockHigh, in.minBlock);
  maxBlock_ = MakeScrollBar(this, 127, kBlockLow, kBlockHigh, in.maxBlock);
  minDaysOffText_ = MakeStatic(this, 124, QString());
  minBlockText_ = MakeStatic(this, 131, QString());
  maxBlockText_ = MakeStatic(this, 132, QString());
  for (QScrollBar* bar : {minDaysOff_, minBlock_, maxBlock_}) {
    bar->setMinimumWidth(120);
    // Every value change, the ones SetLimits makes included, rewrites the three labels.
    connect(bar, &QScrollBar::valueChanged, this, [this] { UpdateStatics(); });
  }
  auto* reset = new QPushButton("Reset to Default", this);
  reset->setObjectName("600");
  connect(reset, &QPushButton::clicked, this, [this] {
    int32_t lo = 0, hi = 0;
    // Unlike a radio click, the reset also puts minimum days off back to the document's
    // block-holder value.
    DefaultBlockLimits(ctx_.Document(), quals_->checkedId(), lo, hi);
    SetLimits(lo, hi, ctx_.Document().daysOffBlockHolder);
  });
  auto* reduced = new QPushButton("Reduced Block", this);
  reduced->setObjectName("601");
  connect(reduced, &QPushButton::clicked, this, [this] {
    const Schedule& d = ctx_.Document();
    // All three limits come from the document's reduced-block values, whatever qualification is
    // checked.
    SetLimits(d.reducedMin, d.reducedMax, d.reducedMinDaysOff);
  });
  auto* limits = new QGridLayout;
  limits->addWidget(new QLabel("Min Days Off", this), 0, 0);
  limits->addWidget(minDaysOff_, 0, 1);
  limits->addWidget(minDaysOffText_, 0, 2);
  limits->addWidget(new QLabel("Min Blk", this), 1, 0);
  limits->addWidget(minBlock_, 1, 1);
  limits->addWidget(minBlockText_, 1, 2);
  limits->addWidget(new QLabel("Max Blk", this), 2, 0);
  limits->addWidget(maxBlock_, 2, 1);
  limits->addWidget(maxBlockText_, 2, 2);
  auto* limitButtons = new QHBoxLayout;
  limitButtons->addWidget(reset);
  limitButtons->addWidget(reduced);

  auto* middle = new QVBoxLayout;
  middle->addWidget(qualBox);
  middle->addWidget(flagBox);
  auto* more = new QHBoxLayout;
  more->addWidget(trn_);
  more->addWidget(noTZ_);
  more->addWidget(noYCG_);
  middle->addLayout(more);
  middle->addWidget(filterBox);
  middle->addLayout(limits);
  middle->addLayout(limitButtons);
  middle->addStretch();

  // The history of the days around the month's start.
  auto* history = new QGroupBox("Previous Month Data", this);
  // The bar starts on kInfoOpeningSlot, the same slot shownSlot_ starts with, so the two agree
  // before any scrolling.
  slot_ = MakeScrollBar(history, 211, kInfoFirstSlot, kInfoLastSlot, kInfoOpeningSlot);
  slot_->setMinimumWidth(120);
  slotDate_ = MakeStatic(history, 206, QString());
  slotCode_ = MakeStatic(history, 108, QString());
  dutyStart_ = MakeEdit(history, 208, 5, kHourMinute);
  dutyStartAtBase_ = MakeEdit(history, 144, 5, kHourMinute);
  timeOnDuty_ = MakeEdit(history, 209, 5, kHourMinute);
  hardTime_ = MakeEdit(history, 207, 5, kHourMinute);
  worked_ = MakeCheckBox(history, 210, "Worked This Day Gray = Res", false);
  // Three states: checked stores 1 (worked), partially checked ("Gray") stores 2 (reserve),
  // unchecked stores 0.
  worked_->setTristate(true);
  carsDuty_ = MakeCheckBox(history, 700, "CARS Duty", false);
  pairingStart_ = MakeEdit(history, 250, 5, kHourMinute);
  pairingTafb_ = MakeEdit(history, 251, 6, kLongHourMinute);
  auto* historyLayout = new QFormLayout(history);
  historyLayout->addRow(slot_);
  historyLayout->addRow(slotDate_, slotCode_);
  historyLayout->addRow("Duty Start", dutyStart_);
  historyLayout->addRow("HB", dutyStartAtBase_);
  historyLayout->addRow("Time on Duty", timeOnDuty_);
  historyLayout->addRow("Daily Hard Time", hardTime_);
  historyLayout->addRow(worked_);
  historyLayout->addRow(carsDuty_);
  historyLayout->addRow("Pairing Start", pairingStart_);
  historyLayout->addRow("Pairing TAFB", pairingTafb_);
  // Fills the history controls for the opening slot; the bar is connected only afterwards.
  ShowSlot(kInfoOpeningSlot);
  connect(slot_, &QScrollBar::valueChanged, this, &PilotInfoDialog::HistoryScrolled);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addWidget(history);

  // The check results.
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Illegalities", this), 0, 0);
  lists->addWidget(new QLabel("Warnings", this), 0, 1);
  QListWidget* illegalities = MakeList(this, 111, InfoMessages(pilot.illegalities, true));
  QListWidget* warnings = MakeList(this, 113, InfoMessages(pilot.warnings, true));
  QListWidget* cars = MakeList(this, 109, InfoMessages(pilot.carsResults, false));
  // The same exceptions and warnings explained: one sentence per finding (list 115).
  std::vector<std::string> explained;
  // The findings are computed afresh from the document; every kind other than kWarning is labelled
  // "Exception".
  for (const Finding& f : BlockFindings(ctx.Document(), e))
    explained.push_back(std::string(f.kind == FindingKind::kWarning ? "Warning: " : "Exception: ") +
                        FindingSentence(doc, e, f));
  QListWidget* why = MakeList(this, 115, explained);
  for (QListWidget* list : {illegalities, warnings, cars, why}) list->setMinimumHeight(70);
  lists->addWidget(illegalities, 1, 0);
  lists->addWidget(warnings, 1, 1);
  lists->addWidget(new QLabel("CARs 60/7 or 70/7 Rule Checking Results", this), 2, 0, 1, 2);
  lists->addWidget(cars, 3, 0, 1, 2);
  lists->addWidget(new QLabel("Why, and by how much", this), 4, 0, 1, 2);
  lists->addWidget(why, 5, 0, 1, 2);

  QPushButton* ok = MakeOkButton(this, OkButton::NotDefault);
  auto* buttons = new QHBoxLayout;
  // The employee's month in the predicted-sleepiness chart (a window of its own beside the dialog).
  QPushButton* sleepiness = MakeButton(this, "sleepiness", "Predicted Sleepiness...");
  connect(sleepiness, &QPushButton::clicked, this, [this] {
    // Without a chart collection the button does nothing.
    if (charts_ != nullptr) charts_->Open(employee_);
  });
  buttons->addWidget(sleepiness);
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addLayout(lists);
  all->addLayout(buttons);

  // Fills the three limit labels once; afterwards the bars' valueChanged keeps them current.
  UpdateStatics();
  draft_->setFocus();
}

// QScrollBar::setValue clamps to the bar's range, so a limit outside kBlockLow..kBlockHigh shows
// as the nearest end.
void PilotInfoDialog::SetLimits(int32_t minBlock, int32_t maxBlock, int32_t minDaysOff) {
  minBlock_->setValue(minBlock);
  maxBlock_->setValue(maxBlock);
  minDaysOff_->setValue(minDaysOff);
  // setValue emits nothing when a value is unchanged, so this call is what refreshes the labels in
  // that case.
  UpdateStatics();
}

void PilotInfoDialog::UpdateStatics() {
  minDaysOffText_->setText(QString::number(minDaysOff_->value()));
  // Block limits are shown as times through InfoTimeText, days off as a plain number.
  minBlockText_->setText(Latin1(InfoTimeText(minBlock_->value())));
  maxBlockText_->setText(Latin1(InfoTimeText(maxBlock_->value())));
}

void PilotInfoDialog::ShowSlot(int slot) {
  // Set first, so HistoryScrolled and Entries know which slot the controls now hold.
  shownSlot_ = slot;
  const Schedule& doc = ctx_.Document();
  const TPilot& pilot = doc.employees[employee_];
  const HistoryEntries h = HistoryEntriesOf(pilot, slot);
  slotDate_->setText(Latin1(HistorySlotDate(doc, slot)));
  slotCode_->setText(Latin1(pilot.prevDayCode[static_cast<std::size_t>(slot)]));
  dutyStart_->setText(Latin1(h.dutyStart));
  dutyStartAtBase_->setText(Latin1(h.dutyStartAtBase));
  timeOnDuty_->setText(Latin1(h.timeOnDuty));
  hardTime_->setText(Latin1(h.hardTime));
  pairingStart_->setText(Latin1(h.pairingStart));
  pairingTafb_->setText(Latin1(h.pairingTafb));
  // Values other than 1 and 2 show as unchecked.
  worked_->setCheckState(h.worked == 1 ? Qt::Checked : h.worked == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  carsDuty_->setChecked(h.carsDuty);
}

HistoryEntries PilotInfoDialog::SlotEntries() const {
  HistoryEntries h;
  h.dutyStart = Latin1Bytes(dutyStart_->text());
  h.dutyStartAtBase = Latin1Bytes(dutyStartAtBase_->text());
  h.timeOnDuty = Latin1Bytes(timeOnDuty_->text());
  h.hardTime = Latin1Bytes(hardTime_->text());
  h.pairingStart = Latin1Bytes(pairingStart_->text());
  h.pairingTafb = Latin1Bytes(pairingTafb_->text());
  const Qt::CheckState state = worked_->checkState();
  // The inverse of ShowSlot's mapping; a slot stored as anything but 1 or 2 comes back as 0.
  h.worked = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
  h.carsDuty = carsDuty_->isChecked();
  return h;
}

void PilotInfoDialog::HistoryScrolled(int slot) {
  // Nothing to store when the bar did not actually leave the shown slot.
  if (slot == shownSlot_) return;
  TPilot& pilot = ctx_.Document().employees[employee_];
  // The entries go straight into the document's employee, so Esc later does not undo a slot stored
  // here.
  if (!StoreHistoryEntries(pilot, shownSlot_, SlotEntries(), true, ctx_.UiPort())) {
    // The bar goes back to the slot whose entries are wrong.
    const QSignalBlocker block(slot_);
    slot_->setValue(shownSlot_);
    return;
  }
  ShowSlot(slot);
}

EmployeeInfoEntries PilotInfoDialog::Entries() const {
  EmployeeInfoEntries in;
  in.name = Latin1Bytes(name_->text());
  in.empNumber = Latin1Bytes(empNumber_->text());
  in.legalForCheckin = Latin1Bytes(checkin_->text());
  in.creditCarriedIn = Latin1Bytes(carriedIn_->text());
  in.extraCredit = Latin1Bytes(extra_->text());
  in.draftCredit = Latin1Bytes(draft_->text());
  in.timeBank = Latin1Bytes(timeBank_->text());
  in.trainingAtHome = Latin1Bytes(trainingAtHome_->text());
  in.notes = Latin1Bytes(notes_->toPlainText());
  in.outsideWindow = outsideWindow_->isChecked();
  in.bidReserveOrLOA = bidReserve_->isChecked();
  // checkedId() is -1 when no button is checked, e.g. when the stored specialQual matched none of
  // them; that reads as kQualNone.
  in.specialQual = quals_->checkedId() < 0 ? kQualNone : quals_->checkedId();
  in.age65 = age65_->isChecked();
  in.med = med_->isChecked();
  in.trn = trn_->isChecked();
  in.noTZ = noTZ_->isChecked();
  in.noYCG = noYCG_->isChecked();
  in.blockComplete = blockComplete_->isChecked();
  in.minDaysOff = minDaysOff_->value();
  in.minBlock = minBlock_->value();
  in.maxBlock = maxBlock_->value();
  // The slot number travels with its entries, so OK also stores the history slot still on screen.
  in.historySlot = shownSlot_;
  in.history = SlotEntries();
  return in;
}

void PilotInfoDialog::accept() {
  // On a refusal the dialog stays open with every entry as typed.
  if (!ApplyEmployeeInfo(ctx_.Document(), employee_, Entries(), ctx_.UiPort())) return;
  QDialog::accept();
}

bool RunPilotInfoDialog(AppContext& ctx, int e, SleepinessCharts* charts) {
  // With no document or no employee on row e, no dialog is shown and false is returned.
  if (!ctx.HasDocument() || !ctx.Document().IsEmployeeRow(e)) return false;
  // infoRow is e only while exec runs and goes back to -1 whether the user pressed OK or Esc.
  ctx.infoRow = e;
  PilotInfoDialog dialog(ctx, e, charts);
  // Sizing before the move makes width() and height() real; e.g. a view centre at (500,400) and a
  // 600x500 dialog put its corner at (200,150).
  dialog.adjustSize();
  const QPoint centre = ctx.View().mapToGlobal(ctx.View().rect().center());
  dialog.move(centre - QPoint(dialog.width() / 2, dialog.height() / 2));
  const bool stored = dialog.exec() == QDialog::Accepted;
  ctx.infoRow = -1;
  return stored;
}

}  // namespace qm::app

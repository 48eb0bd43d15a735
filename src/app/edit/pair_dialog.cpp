/*
 * Holds two dialogs of the pairing editor: a password prompt whose answer picks view or edit mode,
 * and the editor, which shows one pairing at a time. p_ and k_ hold the pairing and the duty day
 * on screen. Every move between pairings (+, -, the scroll bar) or duty days stores the shown data
 * first. A failed store sets the scroll bar back under a signal blocker and stays put. In view
 * mode nothing is stored, and Close runs the same path as OK.
 */
#include "app/edit/pair_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "rules/editor_effects.h"

namespace qm::app {

PairPasswordDialog::PairPasswordDialog(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui) {
  setObjectName("DIALOG_35");
  setWindowTitle("Edit Pairings");
  QLabel* text = MakeStatic(this, 101, Latin1(kPairEditPasswordText));
  text->setAlignment(Qt::AlignCenter);
  entry_ = new QLineEdit(this);
  entry_->setObjectName("102");
  entry_->setMaxLength(static_cast<int>(kPairEditPasswordLimit));
  entry_->setEchoMode(QLineEdit::Password);
  QHBoxLayout* buttons = OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(entry_);
  layout->addLayout(buttons);
}

void PairPasswordDialog::accept() {
  // Reset first, so the result reflects only the password of the last try.
  unlocked_ = false;
  switch (CheckPairEditPassword(Latin1Bytes(entry_->text()))) {
    case PairEditAccess::View:
      break;
    case PairEditAccess::Edit:
      unlocked_ = true;
      break;
    // A wrong password keeps the dialog open with the text selected for retyping; only View or
    // Edit close it.
    case PairEditAccess::Wrong:
      ui_.Message(kWrongPairEditPasswordText, "Quillmarshal", Ui::Icon::Warning);
      entry_->selectAll();
      entry_->setFocus();
      return;
  }
  QDialog::accept();
}

std::optional<bool> AskPairEditPassword(Ui& ui, QWidget* parent) {
  PairPasswordDialog dialog(ui, parent);
  // nullopt means Cancel; otherwise true is edit mode and false is view mode.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Unlocked();
}

PairDialog::PairDialog(Schedule& doc, Ui& ui, int32_t first, bool unlocked, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), unlocked_(unlocked) {
  setObjectName("DIALOG_3");
  setWindowTitle(Latin1(unlocked ? kEditPairingsTitle : kViewPairingsTitle));

  number_ = MakeDigitsEdit(this, 299, 4);
  on_ = MakeMaskEdit(this, 292, "00:00");
  off_ = MakeMaskEdit(this, 293, "00:00");
  credit_ = MakeMaskEdit(this, 294, "00:00");
  tafb_ = MakeMaskEdit(this, 350, "000:00");
  length_ = MakeMaskEdit(this, 295, {});
  for (QLineEdit* edit : {number_, on_, off_, credit_}) edit->setFixedWidth(60);
  tafb_->setFixedWidth(70);
  length_->setFixedWidth(30);
  // Off and Len are shown only and cannot be typed into.
  off_->setReadOnly(true);
  length_->setReadOnly(true);
  auto* fields = new QHBoxLayout;
  fields->addWidget(number_);
  const std::pair<const char*, QLineEdit*> labelled[] = {
      {"On", on_}, {"Off", off_}, {"Credit", credit_}, {"TAFB", tafb_}, {"Len", length_}};
  for (const auto& [label, edit] : labelled) {
    fields->addSpacing(8);
    fields->addWidget(new QLabel(label, this));
    fields->addWidget(edit);
  }
  fields->addStretch();

  auto* minus = new QPushButton("-", this);
  minus->setObjectName("291");
  auto* plus = new QPushButton("+", this);
  plus->setObjectName("290");
  for (QPushButton* b : {minus, plus}) {
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  pairBar_ = new QScrollBar(Qt::Horizontal, this);
  pairBar_->setObjectName("296");
  // With no pairings (lastPairIndex -1) the range is clamped to 0..0.
  pairBar_->setRange(0, std::max(0, doc.lastPairIndex));
  pairOf_ = MakeStatic(this, 351, QString());
  pairOf_->setMinimumWidth(90);
  connect(plus, &QPushButton::clicked, this, [this] {
    // + and - stop at the ends, and GoTo also refuses any index outside the pairings.
    if (p_ < doc_.lastPairIndex) GoTo(p_ + 1);
  });
  connect(minus, &QPushButton::clicked, this, [this] {
    if (p_ > 0) GoTo(p_ - 1);
  });
  // Dragging the bar stores and moves just as the buttons do; a refused store snaps the bar back.
  connect(pairBar_, &QScrollBar::valueChanged, this, [this](int value) { GoTo(value); });
  auto* moving = new QHBoxLayout;
  moving->addWidget(minus);
  moving->addWidget(plus);
  moving->addWidget(pairBar_, 1);
  moving->addWidget(pairOf_);

  // The month: a calendar of weeks starting on Sunday.
  auto* month = new QGroupBox("Month", this);
  auto* grid = new QGridLayout(month);
  const char* const heads[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int c = 0; c < 7; ++c) grid->addWidget(new QLabel(heads[c], month), 0, c, Qt::AlignCenter);
  // Days past kMaxMonthDays get no box; their days_ entries stay null, and ShowPairing and Texts
  // skip them.
  for (int d = 0; d < doc.dayCount && d < kMaxMonthDays; ++d) {
    // slot counts cells from the first Sunday. With firstWeekday 3, day 0 sits in row 1, column 3
    // ("Wed"), and day 4 (slot 7) starts row 2.
    const int slot = doc.firstWeekday + d;
    char label[8];
    std::snprintf(label, sizeof label, "%02d", doc.dayDate[static_cast<std::size_t>(d)].day);
    auto* box = new QCheckBox(label, month);
    // The object name follows the calendar cell (101 + slot), not the day index.
    box->setObjectName(QString::number(101 + slot));
    grid->addWidget(box, 1 + slot / 7, slot % 7);
    days_[static_cast<std::size_t>(d)] = box;
  }

  // The daily data of one duty day.
  auto* dailyGroup = new QGroupBox("Daily Data", this);
  auto* dailyLayout = new QGridLayout(dailyGroup);
  const char* const dailyLabels[] = {"Start Time", "Time On Duty", "Hard Time", "Credit Hours"};
  for (int i = 0; i < 4; ++i) {
    daily_[static_cast<std::size_t>(i)] = MakeMaskEdit(dailyGroup, 400 + i, "00:00");
    daily_[static_cast<std::size_t>(i)]->setFixedWidth(60);
    dailyLayout->addWidget(new QLabel(dailyLabels[i], dailyGroup), 0, i);
    dailyLayout->addWidget(daily_[static_cast<std::size_t>(i)], 1, i);
  }
  dayBar_ = new QScrollBar(Qt::Horizontal, dailyGroup);
  dayBar_->setObjectName("405");
  dayLabel_ = MakeStatic(dailyGroup, 404, QString());
  dailyLayout->addWidget(dayBar_, 2, 0, 1, 3);
  dailyLayout->addWidget(dayLabel_, 2, 3);
  connect(dayBar_, &QScrollBar::valueChanged, this, [this](int value) { ChangeDutyDay(value); });

  QHBoxLayout* bottom = OkButtonRow(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(moving);
  layout->addWidget(month);
  layout->addWidget(dailyGroup);
  layout->addLayout(bottom);

  // An index outside the pairings opens the first pairing.
  ShowPairing(doc.IsPairingIndex(first) ? first : 0);
}

void PairDialog::ShowPairing(int32_t p) {
  p_ = p;
  const TPair& pair = doc_.pairings[p];
  {
    // Signals are blocked so that setting the bars does not call GoTo or ChangeDutyDay back.
    const QSignalBlocker blockPair(pairBar_);
    const QSignalBlocker blockDay(dayBar_);
    pairBar_->setValue(p);
    // Duty days run from 0 to DutyDayCount - 1, and each pairing opens on its first duty day.
    dayBar_->setRange(0, DutyDayCount(pair) - 1);
    dayBar_->setValue(0);
  }
  k_ = 0;
  const PairEditTexts texts = PairingTexts(doc_, p);
  number_->setText(Latin1(texts.number));
  // Shown 1-based: index 4 of pairings 0..9 reads "5 of 10".
  pairOf_->setText(QString("%1 of %2").arg(p + 1).arg(doc_.lastPairIndex + 1));
  on_->setText(Latin1(texts.on));
  off_->setText(Latin1(texts.off));
  credit_->setText(Latin1(texts.credit));
  tafb_->setText(Latin1(texts.tafb));
  length_->setText(Latin1(texts.length));
  for (std::size_t d = 0; d < days_.size(); ++d) {
    if (days_[d] != nullptr) days_[d]->setChecked(texts.days[d]);
  }
  ShowDaily();
}

void PairDialog::ShowDaily() {
  dayLabel_->setText(QString("Day %1").arg(k_ + 1));
  const DailyTexts texts = DailyTextsOf(doc_.pairings[p_], k_);
  for (std::size_t i = 0; i < daily_.size(); ++i) daily_[i]->setText(Latin1(texts[i]));
}

PairEditTexts PairDialog::Texts() const {
  PairEditTexts texts;
  texts.number = Latin1Bytes(number_->text());
  texts.on = Latin1Bytes(on_->text());
  texts.off = Latin1Bytes(off_->text());
  texts.credit = Latin1Bytes(credit_->text());
  texts.tafb = Latin1Bytes(tafb_->text());
  texts.length = Latin1Bytes(length_->text());
  // A day without a box reads as unchecked.
  for (std::size_t d = 0; d < days_.size(); ++d) texts.days[d] = days_[d] != nullptr && days_[d]->isChecked();
  return texts;
}

DailyTexts PairDialog::Daily() const {
  DailyTexts texts;
  for (std::size_t i = 0; i < daily_.size(); ++i) texts[i] = Latin1Bytes(daily_[i]->text());
  return texts;
}

void PairDialog::ChangeDutyDay(int k) {
  // The day bar's own value change lands here; the day already shown is ignored.
  if (k == k_) return;
  // The duty day leaving the screen is passed to StoreDailyData before switching. On failure the
  // bar returns to it and a warning is shown.
  if (!StoreDailyData(doc_.pairings[p_], k_, Daily(), unlocked_)) {
    {
      const QSignalBlocker block(dayBar_);
      dayBar_->setValue(k_);
    }
    ui_.Message(kDailyDataInvalidText, "Quillmarshal", Ui::Icon::Warning);
    return;
  }
  // Only edit mode marks the schedule as modified.
  if (unlocked_) doc_.modified = 1;
  k_ = k;
  ShowDaily();
}

bool PairDialog::StoreShown() {
  // View mode never stores, so moving and closing always succeed.
  if (!unlocked_) return true;
  // The duty day on screen is stored too, so that typed daily data are never dropped unseen.
  if (!StoreDailyData(doc_.pairings[p_], k_, Daily(), true)) {
    ui_.Message(kDailyDataInvalidText, "Quillmarshal", Ui::Icon::Warning);
    return false;
  }
  const PairStoreResult stored = StorePairInfo(doc_, ui_, p_, Texts(), true);
  // A store result that does not allow leaving keeps the pairing on screen and the dialog open.
  if (!stored.MayLeave()) return false;
  // PairingEdited runs only when the pairing was actually stored, with the place it was removed
  // from.
  if (stored.outcome == PairStoreResult::Outcome::Stored) PairingEdited(doc_, ui_, p_, stored.removedFrom);
  return true;
}

bool PairDialog::GoTo(int32_t to) {
  // The pairing already shown, or an invalid index, returns false without storing anything.
  if (to == p_ || !doc_.IsPairingIndex(to)) return false;
  if (!StoreShown()) {
    const QSignalBlocker block(pairBar_);
    // Puts the bar back on the pairing still shown, without a second GoTo.
    pairBar_->setValue(p_);
    return false;
  }
  ShowPairing(to);
  return true;
}

void PairDialog::accept() {
  if (!StoreShown()) return;
  QDialog::accept();
}

void PairDialog::reject() {
  // Close and Escape run accept, so they store the shown pairing and can be refused just like OK.
  accept();
}

}  // namespace qm::app

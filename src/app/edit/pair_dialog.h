// The pairing editor's dialogs: the password dialog "Edit Pairings" (template DIALOG_35) and the pairings
// dialog `PairDialog` (template DIALOG_3), which shows the month's pairings one at a time and, when the
// password unlocked it, stores what is typed (model/pairing_editor.h checks and stores the fields).
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

#include "model/pairing_editor.h"
#include "model/schedule.h"
#include "model/ui.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace qm::app {

// The password dialog: the three-line text (static 101), the edit 102 (at most 6 characters), OK (1) and
// Cancel (2). OK with an empty entry closes in view mode, with the password in edit mode; another entry
// shows kWrongPairEditPasswordText (caption "Quillmarshal") and keeps the dialog open.
class PairPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  PairPasswordDialog(Ui& ui, QWidget* parent = nullptr);
  bool Unlocked() const { return unlocked_; }

 public slots:
  void accept() override;

 private:
  Ui& ui_;
  QLineEdit* entry_ = nullptr;
  bool unlocked_ = false;
};

// Runs the password dialog: nothing when cancelled, else whether editing is unlocked.
std::optional<bool> AskPairEditPassword(Ui& ui, QWidget* parent);

// The pairings dialog. Controls by id: edits 299 (number), 292 (On), 293 (Off, read only), 294 (Credit),
// 350 (TAFB), 295 (Len, read only); buttons 290 "+" and 291 "-"; scroll bar 296 and static 351 ("%d of
// %d"); the day boxes 101..137 of the "Month" group (id 101 + firstWeekday + day index); the daily edits
// 400..403 with scroll bar 405 and static 404 ("Day %d"); OK (1). Closing the window any other way acts
// as OK: the editor has no cancel. In edit mode, leaving a pairing (moving or OK) stores the daily data on
// screen as well as the pairing's fields; invalid daily data show kDailyDataInvalidText and keep the
// editor on the pairing rather than being dropped.
class PairDialog : public QDialog {
  Q_OBJECT
 public:
  PairDialog(Schedule& doc, Ui& ui, int32_t first, bool unlocked, QWidget* parent = nullptr);

  int32_t Shown() const { return p_; }
  int DutyDay() const { return k_; }

  // "+", "-" and the scroll bar: to pairing `to` after the shown one's fields were stored.
  bool GoTo(int32_t to);
  // The duty-day scroll bar moved to `k`.
  void ChangeDutyDay(int k);

 public slots:
  void accept() override;
  void reject() override;

 private:
  void ShowPairing(int32_t p);
  void ShowDaily();
  PairEditTexts Texts() const;
  DailyTexts Daily() const;
  // Stores the daily data and the pairing's fields before leaving the pairing; false keeps the editor on
  // it.
  bool StoreShown();

  Schedule& doc_;
  Ui& ui_;
  bool unlocked_;
  int32_t p_ = 0;
  int k_ = 0;
  QLineEdit* number_ = nullptr;
  QLineEdit* on_ = nullptr;
  QLineEdit* off_ = nullptr;
  QLineEdit* credit_ = nullptr;
  QLineEdit* tafb_ = nullptr;
  QLineEdit* length_ = nullptr;
  QScrollBar* pairBar_ = nullptr;
  QLabel* pairOf_ = nullptr;
  std::array<QCheckBox*, kMaxMonthDays> days_{};
  std::array<QLineEdit*, 4> daily_{};
  QScrollBar* dayBar_ = nullptr;
  QLabel* dayLabel_ = nullptr;
};

}  // namespace qm::app

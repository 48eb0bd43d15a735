// The Employee Info dialog `PilotInfoDialog` (template DIALOG_6, caption "Employee Info"): identity,
// credits carried in, the earliest legal report, qualifications and flags, the overrides of the month's
// blocking rules, the duty history of the days around the month's start and the three lists of check
// results, for one employee. Every control's objectName is its numeric id.
//
// OK stores everything through the core's validation (rules/employee_info.h) and stays open on a refusal;
// Esc closes without storing, except for the history slots already stored by scrolling. The dialog has no
// Cancel button.
#pragma once

#include <QDialog>

#include "rules/employee_info.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;

namespace qm::app {

class AppContext;
class SleepinessCharts;

class PilotInfoDialog : public QDialog {
  Q_OBJECT
 public:
  // The dialog for employee e; its sleepiness button opens the chart in `charts` (nullptr: no chart).
  PilotInfoDialog(AppContext& ctx, int e, SleepinessCharts* charts = nullptr);

  // OK: the entries are stored (the dialog closes) or refused (a message, the dialog stays).
  void accept() override;
  // What the controls hold now.
  EmployeeInfoEntries Entries() const;
  int Employee() const { return employee_; }

 private:
  void ShowSlot(int slot);
  HistoryEntries SlotEntries() const;
  void HistoryScrolled(int slot);
  void SetLimits(int32_t minBlock, int32_t maxBlock, int32_t minDaysOff);
  void UpdateStatics();

  AppContext& ctx_;
  int employee_;
  SleepinessCharts* charts_;
  int shownSlot_ = kInfoOpeningSlot;

  QLineEdit* name_ = nullptr;
  QLineEdit* empNumber_ = nullptr;
  QLineEdit* checkin_ = nullptr;
  QLineEdit* carriedIn_ = nullptr;
  QLineEdit* extra_ = nullptr;
  QLineEdit* draft_ = nullptr;
  QLineEdit* timeBank_ = nullptr;
  QLineEdit* trainingAtHome_ = nullptr;
  QCheckBox* outsideWindow_ = nullptr;
  QCheckBox* bidReserve_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QButtonGroup* quals_ = nullptr;
  QCheckBox* age65_ = nullptr;
  QCheckBox* med_ = nullptr;
  QCheckBox* trn_ = nullptr;
  QCheckBox* noTZ_ = nullptr;
  QCheckBox* noYCG_ = nullptr;
  QCheckBox* blockComplete_ = nullptr;
  QScrollBar* minDaysOff_ = nullptr;
  QScrollBar* minBlock_ = nullptr;
  QScrollBar* maxBlock_ = nullptr;
  QLabel* minDaysOffText_ = nullptr;
  QLabel* minBlockText_ = nullptr;
  QLabel* maxBlockText_ = nullptr;
  QScrollBar* slot_ = nullptr;
  QLabel* slotDate_ = nullptr;
  QLabel* slotCode_ = nullptr;
  QLineEdit* dutyStart_ = nullptr;
  QLineEdit* dutyStartAtBase_ = nullptr;
  QLineEdit* timeOnDuty_ = nullptr;
  QLineEdit* hardTime_ = nullptr;
  QLineEdit* pairingStart_ = nullptr;
  QLineEdit* pairingTafb_ = nullptr;
  QCheckBox* worked_ = nullptr;
  QCheckBox* carsDuty_ = nullptr;
};

// Runs the dialog for employee e, centred over the block view, with the context's infoRow set
// while it is open. Returns whether OK stored the entries. The rechecking that follows every use is the
// caller's (AfterEmployeeInfo).
bool RunPilotInfoDialog(AppContext& ctx, int e, SleepinessCharts* charts = nullptr);

}  // namespace qm::app

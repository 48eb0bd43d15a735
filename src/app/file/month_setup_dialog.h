// The dialog "Setup Month" (template DIALOG_4, title "Quillmarshal - Setup <month> <year>"): the month's
// blocking rules as nine horizontal scroll bars, each with its value shown beside it as it moves (times as
// "77:30", days as a number) and stored in the document at once; OK (1) closes.
//
//   scroll bar / value | group, label                                 | field              | range      |
//   page 101 / 201          | "Days Off Required", "Block Holder"          | daysOffBlockHolder | 8..14 | 10
//   102 / 202          | "Days Off Required", "Reserve"               | daysOffReserve     | 8..14      | 10
//   103 / 203          | "Blocking Rules", "Avg"                      | blockAvg           | 3000..6000 | 60
//   104 / 204          | "Blocking Rules", "Max"                      | blockMax           | 3000..7200 | 60
//   105 / 205          | "Blocking Rules", "Min"                      | blockMin           | 0..6000    | 60
//   106 / 206          | "Check Pilot Max Hours"                      | checkPilotMax      | 1800..7200 | 60
//   107 / 207          | "Reduced Blocks Defaults.", "Max"            | reducedMax         | 1800..7200 | 60
//   108 / 208          | "Reduced Blocks Defaults.", "Min"            | reducedMin         | 0..6000    | 60
//   109 / 209          | "Reduced Blocks Defaults.", "Min Days Off"   | reducedMinDaysOff  | 8..30      | 1
//
// The line step is one (a minute or a day); the days-off bars keep the toolkit's default page step. Static
// 300 holds the note about the reduced defaults; button 110 "Info" opens the month summary and is disabled
// while no summary operation is given. Moving a bar to a new value marks the schedule modified.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "model/schedule.h"

class QLabel;
class QScrollBar;

namespace qm::app {

// One row of the dialog.
struct MonthSetting {
  int id;             // scroll bar id; its value static is id + 100
  const char* group;  // group box title
  const char* label;  // "" for the row that is its group
  int32_t Schedule::*field;
  int minimum;
  int maximum;
  int pageStep;  // 0: the toolkit's default
  bool isTime;   // shown as hours and minutes
};
extern const std::array<MonthSetting, 9> kMonthSettings;

// The value text of a row: times FormatTime(value, false, true), days "%d".
QString MonthSettingText(const MonthSetting& row, int32_t value);

class MonthSetupDialog : public QDialog {
  Q_OBJECT
 public:
  // `info` runs the month summary (empty: "Info" disabled).
  MonthSetupDialog(Schedule& doc, std::function<void()> info, QWidget* parent = nullptr);

 private:
  Schedule& doc_;
};

// `EditMonthSettings` (Edit, "&Month..."): when blocks were built the built view is closed first (by
// `closeView`) and `buildBlocks` runs after the dialog closes.
void EditMonthSettings(Schedule& doc, QWidget* parent, const std::function<void()>& info,
                       const std::function<void()>& closeView, const std::function<void()>& buildBlocks);

}  // namespace qm::app

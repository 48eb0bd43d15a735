/*
 * Builds and writes the training CSV. It has a header with the group code and the month's first
 * and last dates, then one line per employee day that holds a pairing whose property on that day
 * is line indoc or line check, then a line with the credit minutes of each kind.
 */
#include "reports/training_report.h"

#include <algorithm>

#include "reports/report_file.h"

namespace qm {

std::string TrainingReportText(const Schedule& doc) {
  const int days = std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
  const DayDate first = doc.dayDate[0];
  // With no days, the last date is a default DayDate.
  const DayDate last = days > 0 ? doc.dayDate[days - 1] : DayDate{};
  std::string text = "Quillmarshal Training Report\n";
  text += Format("%9s,%04d%02d%02d,%04d%02d%02d\n", doc.groupCode.c_str(), first.year, first.month, first.day,
                 last.year, last.month, last.day);
  int64_t indoc = 0, check = 0;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    for (int d = 0; d < days; ++d) {
      const int32_t p = emp.dayAssign[d];
      if (!doc.IsPairingIndex(p)) continue;
      const TPair& pair = doc.pairings[p];
      const char* kind = nullptr;
      // The property is read per day of the pairing, so a pairing can count on one day and not on
      // another. Each counted day adds the pairing's full credit, not only a share of it.
      if (pair.dayProperty[d] == kDayLineIndoc) {
        kind = "INDOC";
        indoc += pair.credit;
      } else if (pair.dayProperty[d] == kDayLineCheck) {
        kind = "CHECK";
        check += pair.credit;
      } else {
        continue;
      }
      // The group's pairing letter; a group code too short to hold one names the pairing by its own
      // base letter.
      char letter = ' ';
      // With a group code of fewer than nine characters and a pairing without a prefix, the letter
      // stays a blank.
      if (doc.groupCode.size() >= 9) {
        letter = doc.groupCode[8];
      } else if (!pair.prefix.empty()) {
        letter = pair.prefix[0];
      }
      const DayDate& date = doc.dayDate[d];
      text += Format("%s,%09d,%c%4d,%4d%02d%02d\n", kind, emp.empNumber, letter, pair.number, date.year,
                     date.month, date.day);
    }
  }
  // Totals are minutes, zero-padded to eight digits.
  text += Format("TOTAL CREDIT MINS,INDOC,%08ld,CHECK,%08ld\n", static_cast<long>(indoc),
                 static_cast<long>(check));
  return text;
}

bool WriteTrainingReport(const Schedule& doc, const std::string& path, Ui& ui) {
  // Each WriteFailure stage has its own message. The final return false covers a value outside the
  // enum.
  switch (WriteWholeFile(path, TrainingReportText(doc))) {
    case WriteFailure::None:
      return true;
    case WriteFailure::Create:
      ui.Message("Cant create file for Exporting Data", "File Error", Ui::Icon::Stop);
      return false;
    case WriteFailure::Write:
      ui.Message("Cannot Save CSV File to specified disk. Disk may be full", "File Error", Ui::Icon::Stop);
      return false;
    case WriteFailure::Close:
      ui.Message("Can't Save CSV File!", "File Error", Ui::Icon::Stop);
      return false;
  }
  return false;
}

}  // namespace qm

#include "reports/pairing_report.h"

#include <algorithm>
#include <array>

#include "reports/global_summary.h"
#include "reports/report_file.h"

namespace qm {

namespace {

constexpr const char* kEnd = "\r\n";
constexpr int kClasses = 8;  // One .. Six, C/D, Seven+

// The occurrences table's column of a pairing: adjusted length - 1, Seven+ above Six, and a two-day
// pairing that spills overnight in C/D. -1 for a pairing without days. The adjusted length and the
// overnight mark are worked out here as the validation pass does, so that the table is the same whether
// or not the blocks have been built (a schedule file does not store them).
int LengthClass(const TPair& pair) {
  const int adjusted = pair.AdjustedLength();
  if (adjusted == 2 && pair.SpillsOvernightByRule()) return 6;
  int cls = adjusted - 1;
  if (cls > 5) cls = 7;
  return cls;
}

}  // namespace

std::string PairingReportBody(const Schedule& doc) {
  const int days = std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
  std::string text = Format("Pairing Report for %s %s Carry Over Removed from Running Total",
                            doc.monthShort.c_str(), doc.yearText.c_str());
  text += kEnd;
  text += kEnd;
  int64_t running = 0, monthTotal = 0;
  std::array<std::array<int32_t, kClasses>, kMaxMonthDays> table{};
  for (int p = 0; doc.IsPairingIndex(p); ++p) {
    const TPair& pair = doc.pairings[p];
    int op = 0;
    for (int d = 0; d < days; ++d) {
      if (pair.daysOfOp[d] == 0) continue;
      ++op;
      monthTotal += pair.credit;
      running += OccurrenceCreditInMonth(doc, pair, d);
    }
    int32_t hard = 0;
    for (int k = 0; k < pair.length && k < TPair::kDays; ++k) hard += pair.hardTime[k];
    text += Format("Pair %04d  Credit %s  Hard %s  OP %02d  RT %ld:%02d%s", pair.number,
                   FormatTime(pair.credit, false, true).c_str(), FormatTime(hard, false, true).c_str(), op,
                   static_cast<long>(running / 60), static_cast<int>(running % 60), kEnd);
    const int cls = LengthClass(pair);
    if (cls < 0) continue;
    for (int d = 0; d < kMaxMonthDays; ++d) {
      if (pair.daysOfOp[d] > 0) ++table[d][cls];
    }
  }
  text += kEnd;
  text += Format("Total Hours including Carry Over %ld:%02d", static_cast<long>(monthTotal / 60),
                 static_cast<int>(monthTotal % 60));
  text += kEnd;
  text += kEnd;
  text += "Pairing Occurances Report";
  text += kEnd;
  text += kEnd;
  text += "        One    Two    Three  Four   Five   Six    C/D    Seven+";
  text += kEnd;
  for (int d = 0; d < days; ++d) {
    text += Format(" %02d %2s  ", doc.dayDate[d].day, doc.dayName[d].c_str());
    for (int c = 0; c < kClasses; ++c) text += Format("%3d    ", table[d][c]);
    text += kEnd;
  }
  text += kEnd;
  return text;
}

std::string PairingReportText(const Schedule& doc) {
  return PairingReportBody(doc) + "\n\n" + doc.routeSummary;
}

}  // namespace qm

/*
 * Builds the global summary as text lines. It first walks every operated occurrence of each
 * pairing to total credit: current month, the month with overlap, and, on first-officer schedules,
 * credit held for two-captain pairings. It then walks the roster to find the last block the open
 * time can fill, averages completed blocks by kind, and adds carry-in, draft and misc credit.
 * Toolbox codes are tallied next, and the lines end with totals and the average credit per pairing
 * day. Amounts are minutes shown as hours:minutes.
 */
#include "reports/global_summary.h"

#include <algorithm>

#include "reports/report_file.h"
#include "rules/block_totals.h"

namespace qm {

namespace {

int MonthDays(const Schedule& doc) {
  // Keeps day loops within the day arrays even if dayCount is out of range.
  return std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
}

// "%5ld:%02d": hours right-aligned in 5 characters, minutes in 2 digits (C's division and remainder).
std::string Amount(int64_t minutes) {
  return Format("%5ld:%02d", static_cast<long>(minutes / 60), static_cast<int>(minutes % 60));
}

// Hard time of the occurrence starting on d: its duty days inside the month.
int32_t HardInMonth(const Schedule& doc, const TPair& pair, int d) {
  int32_t sum = 0;
  // Days past the month end are left out. A 3-day pairing starting on the last day counts only its
  // first day.
  for (int k = 0; k < pair.length && k < TPair::kDays && d + k < doc.dayCount; ++k) sum += pair.hardTime[k];
  return sum;
}

struct CodeTally {
  std::string code;
  int32_t count = 0;
  int64_t credit = 0;
};

}  // namespace

// The whole credit when the occurrence ends inside the month; otherwise the in-month day credits.
// With dayCount 30, length 3 and d = 28, 31 > 30, so only dayCredit[0] and dayCredit[1] are
// summed.
int32_t OccurrenceCreditInMonth(const Schedule& doc, const TPair& pair, int d) {
  if (d + pair.length <= doc.dayCount) return pair.credit;
  int32_t sum = 0;
  for (int k = 0; k < pair.length && k < TPair::kDays && d + k < doc.dayCount; ++k) sum += pair.dayCredit[k];
  return sum;
}

std::vector<std::string> GlobalSummaryLines(const Schedule& doc) {
  const int days = MonthDays(doc);
  const bool firstOfficers = doc.crewType == kFirstOfficers;
  int64_t current = 0, overlap = 0, twoCaptains = 0, hard = 0;
  int64_t creditSum = 0, lengthSum = 0;
  for (int p = 0; doc.IsPairingIndex(p); ++p) {
    const TPair& pair = doc.pairings[p];
    for (int d = 0; d < days; ++d) {
      // Zero means not operated that day. Every non-zero status counts toward the per-day average.
      // On first-officer schedules a negative status counts only as two-captain credit, outside
      // current, overlap and hard time.
      const int32_t status = pair.daysOfOp[d];
      if (status == 0) continue;
      creditSum += pair.credit;
      lengthSum += pair.length;
      if (firstOfficers && status < 0) {
        twoCaptains += OccurrenceCreditInMonth(doc, pair, d);
        continue;
      }
      // Overlap takes the full credit across the month end; current takes only the in-month part.
      overlap += pair.credit;
      current += OccurrenceCreditInMonth(doc, pair, d);
      hard += HardInMonth(doc, pair, d);
    }
  }

  std::vector<std::string> lines;
  // Each amount line is followed by a blank line.
  auto amountLine = [&lines](int64_t minutes, const char* text) {
    lines.push_back(Amount(minutes) + text);
    lines.emplace_back();
  };
  // The grand total starts from current-month credit; overlap and two-captain credit stay out of
  // it.
  int64_t total = current;
  amountLine(current, "  Pairing Credit for Current Month");
  if (firstOfficers) amountLine(twoCaptains, "  Pairing Credit Reserved for Two Capt Pairings");
  amountLine(overlap, "  Pairing Credit for Month with Overlap");
  const int64_t open = MeasureOpenTime(doc).open;
  amountLine(open, "  Hours currently in Open");

  // The last block the open time can bring up to its minimum, walking the roster.
  int64_t pool = open;
  int last = -1;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.bidReserveOrLOA) continue;
    const int32_t maximum = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
    const int32_t minimum = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
    const int32_t target =
        (emp.maxBlockOverride > 0 || emp.minBlockOverride > 0) ? (maximum + minimum) / 2 : doc.blockAvg;
    const int32_t credit = emp.BlockCredit();
    if (credit > maximum) {
      pool += credit - target;
    } else if (credit < minimum) {
      if (pool < minimum - credit) {
        if (pool < 0) pool = 0;
        break;
      }
      pool = pool + credit - target;
    }
    last = e;
  }
  if (last >= 0) {
    // Names the last row reached and the pool left at that point.
    lines.push_back("Last Blockholder is " + doc.employees[last].name + " with " +
                    FormatTime(static_cast<int32_t>(pool), false, true) + " in open");
  } else {
    lines.push_back("No Blocks");
  }
  lines.emplace_back();

  // Averages of the completed blocks (credit between minimum and maximum, both included).
  int64_t regularSum = 0, reducedSum = 0, checkSum = 0;
  int32_t regularCount = 0, reducedCount = 0, checkCount = 0;
  int64_t carryIn = 0, draft = 0, misc = 0;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    carryIn += emp.creditCarriedIn;
    draft += emp.DraftCreditMinutes();
    misc += emp.extraCredit;
    const int32_t maximum = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
    const int32_t minimum = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
    const int32_t credit = emp.BlockCredit();
    if (credit < minimum || credit > maximum) continue;
    // Reduced takes precedence over checker; a block that is neither counts as regular.
    const bool reduced = emp.minBlockOverride > 0 && emp.minBlockOverride < 3900;
    const bool checker = emp.maxBlockOverride > 4440 && emp.specialQual == 3;
    if (reduced) {
      reducedSum += credit;
      ++reducedCount;
    } else if (checker) {
      checkSum += credit;
      ++checkCount;
    } else {
      regularSum += credit;
      ++regularCount;
    }
  }
  // Integer averages truncate, and a kind with no completed block gets no line.
  if (regularCount > 0) amountLine(regularSum / regularCount, "  Avg for Completed Regular Blocks");
  if (reducedCount > 0) amountLine(reducedSum / reducedCount, "  Avg for Completed Reduced Blocks");
  if (checkCount > 0) amountLine(checkSum / checkCount, "  Avg for Non-Reduced Completed CCP Blocks");

  amountLine(carryIn, "  Carry In");
  amountLine(draft, "  Draft Credits");
  amountLine(misc, "  Misc Hours");
  total += carryIn + draft + misc;

  // Toolbox codes in the order first met, employee by employee, day by day.
  std::vector<CodeTally> codes;
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    const TPilot& emp = doc.employees[e];
    for (int d = 0; d < days; ++d) {
      if (emp.dayAssign[d] != kDayCode) continue;
      auto it = std::find_if(codes.begin(), codes.end(),
                             [&](const CodeTally& c) { return c.code == emp.dayCode[d]; });
      // New codes go at the end to keep first-met order; credit comes from each day's
      // kDetailCredit.
      if (it == codes.end()) it = codes.insert(codes.end(), CodeTally{emp.dayCode[d]});
      ++it->count;
      it->credit += emp.dayDetail[d][kDetailCredit];
    }
  }
  for (const CodeTally& c : codes) {
    // E.g. "   12:00 in 003 Occurrences of VA".
    lines.push_back(Amount(c.credit) + Format(" in %03d Occurrences of ", c.count) + c.code);
    total += c.credit;
  }

  lines.emplace_back("--------");
  amountLine(total, "  Total Credits for Month");
  amountLine(hard, "  Total Hard Time");
  // Full credit over total length across every operated occurrence: 1200 over 4 days gives 300,
  // printed "5:00".
  const int64_t average = lengthSum > 0 ? creditSum / lengthSum : 0;
  lines.push_back(Format("Average Pairing Credit per day is %d:%02d", static_cast<int>(average / 60),
                         static_cast<int>(average % 60)));
  return lines;
}

std::string GlobalSummaryClipboardText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line ends in CR LF, the last and blank ones included.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace qm

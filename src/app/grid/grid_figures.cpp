/*
 * Works out what the grid shows from the schedule alone: layout metrics from the font size and
 * paddings, the colours of each employee's days-off count, credit total and name, the prefix and
 * fill of a special qualification, per-day reserve counts and the viewer watermark. Each function
 * only reads the Schedule. Its loops are bounded by the day count clamped to kMaxMonthDays and the
 * employee count clamped to kMaxEmployees, so an out-of-range count cannot run past the arrays.
 */
#include "app/grid/grid_figures.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "reports/blocks_text.h"
#include "rules/block_access.h"
#include "rules/sleepiness.h"

namespace qm::app {

// The derived sizes come from W and H after they are clamped. For example, a = 7, h = 16, xPadding
// = 9 and yPadding = 5 give W = 34, H = 23, N = max(120, 204) = 204, T = max(40, 49) = 49, Cx =
// max(90, 160) = 160 and Dx = max(75, 132) = 132, which are the struct's defaults.
GridMetrics ComputeGridMetrics(int averageCharWidth, int charHeight, int xPadding, int yPadding) {
  GridMetrics m;
  m.a = averageCharWidth;
  m.h = charHeight;
  m.W = 3 * m.a + xPadding + 4;
  m.H = m.h + yPadding + 2;
  // A cell is at least a pixel wide and high, whatever a damaged preferences file says.
  m.W = std::max(m.W, 1);
  m.H = std::max(m.H, 1);
  m.N = std::max(120, 6 * m.W);
  m.T = std::max(40, 2 * m.H + 3);
  m.Cx = std::max(90, m.N - 6 * m.a - 2);
  m.Dx = std::max(75, m.Cx - 3 * m.a - 7);
  return m;
}

std::string RequestText(int32_t mark) {
  return RequestMarkText(mark);
}

namespace {

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

ColorIndex DaysOffColor(const Schedule& doc, int e, int32_t daysOff) {
  const TPilot& emp = doc.employees[e];
  const bool cabin = IsCabinCrew(doc);
  const bool reserve = IsReserveBlock(emp);
  // Counters over code days: v leave days scale the requirement, s days raise a reserve's target,
  // m and f days come out of the count, b days are added to it, half of f (u) lowers the
  // requirement, and g days lower it by at most two.
  int v = 0, s = 0, m = 0, f = 0, b = 0, g = 0;
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  for (int d = 0; d < days; ++d) {
    if (!IsCodeDay(emp, d)) continue;
    const std::string& code = emp.dayCode[d];
    const bool vacation = IsOneOf(code, {"VAC", "VAU", "VTP"});
    if (IsOneOf(code, {"LOA", "BST"}) || (cabin && vacation)) ++v;
    if (IsOneOf(code, {"STT", "STA", "STP"}) || (!cabin && vacation)) ++s;
    if (code == "MOV") ++m;
    if (code == "DFD") ++f;
    if (code == "ALB") ++b;
    if (IsOneOf(code, {"GRW", "SIW", "CRW"})) ++g;
  }
  g = std::min(g, 2);
  const int u = f / 2;
  int32_t required = emp.minDaysOffOverride > 0 ? emp.minDaysOffOverride
                                                : (reserve ? doc.daysOffReserve : doc.daysOffBlockHolder);
  if (reserve && emp.minDaysOffOverride > 0 && doc.dayCount == 31) required = 22;
  int32_t q = required - u - g;
  // With leave days the requirement is scaled to the rest of the month. For example, with 30 days,
  // v = 3 and required = 10: share = 2700 / 30 = 90, product = 900, (900 + 99) / 100 = 9, so q = 3
  // + 9 - u - g.
  if (v > 0 && doc.dayCount > 0) {
    // The share of the month not on leave, in hundredths, times the requirement, rounded up to a day.
    const int64_t share = static_cast<int64_t>(doc.dayCount - v) * 100 / doc.dayCount;
    const int64_t product = share * required;
    q = v + static_cast<int32_t>((product + 99) / 100) - u - g;
  }
  // t is the time-bank credit in whole units of 270, truncated; x below is the draft credit in the
  // same units rounded up, so 271 gives 2.
  const int32_t t = emp.timeBankCredit / 270;
  const int32_t counted = daysOff - m + b - f;
  if (reserve) {
    const int32_t x = emp.draftCredit > 0 ? (emp.draftCredit + 269) / 270 : 0;
    // A reserve block must hit its target exactly, while a block holder only needs at least q + t.
    return counted == q + s + x + t ? kReserveColor : kTotalOutOfRangeColor;
  }
  return counted < q + t ? kTotalOutOfRangeColor : kTotalInRangeColor;
}

ColorIndex CreditColor(const Schedule& doc, int e) {
  const TPilot& emp = doc.employees[e];
  if (IsReserveBlock(emp)) return kReserveColor;
  const int32_t maximum = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
  const int32_t minimum = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
  const int32_t credit = emp.BlockCredit();
  return credit > maximum || credit < minimum ? kTotalOutOfRangeColor : kTotalInRangeColor;
}

Rgb NameColor(const Schedule& doc, const ColorTable& colors, int e) {
  const TPilot& emp = doc.employees[e];
  // Any illegality outranks the bid-summary colours.
  if (!emp.illegalities.empty()) return colors[kTotalOutOfRangeColor];
  const bool sim = Contains(emp.bidSummary, "SIM:");
  const bool bank = Contains(emp.bidSummary, "TBANK: 00.0") || Contains(emp.bidSummary, "TBANK:   ");
  if (sim) return bank ? colors[kReserveColor] : Rgb{153, 50, 204};
  return bank ? colors[kTotalInRangeColor] : Rgb{0, 100, 0};
}

QualLook QualificationLook(int32_t specialQual, bool cabin) {
  switch (specialQual) {
    case 1:
      return {"# ", true, Rgb{128, 255, 255}};
    case 2:
      return {cabin ? ":" : "+ ", true, Rgb{255, 128, 192}};
    case 3:
      return {"@ ", true, Rgb{128, 255, 128}};
    case 4:
      return {"@ ", true, Rgb{0, 255, 171}};
    default:
      return {};
  }
}

const std::array<const char*, 4> kReserveRowLabels = {"E RESERVE DAYS", "A RESERVE DAYS", "B RESERVE DAYS",
                                                      "RK RESERVE DAY"};

ReserveCounts CountReserveDays(const Schedule& doc) {
  ReserveCounts counts{};
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  for (int e = 0; e < employees; ++e) {
    const TPilot& emp = doc.employees[e];
    for (int d = 0; d < days; ++d) {
      const std::string& c = emp.dayCompanyCode[d];
      if (c.empty()) continue;
      int row = -1;
      if (c == "RE" || c == "ER")
        row = 0;
      else if (c == "RA" || c == "AR")
        row = 1;
      else if (c == "RB" || c == "BR")
        row = 2;
      else if (c == "RK")
        row = 3;
      // Both letter orders count toward the same row; any other code is skipped.
      if (row >= 0) ++counts[static_cast<std::size_t>(row)][static_cast<std::size_t>(d)];
    }
  }
  return counts;
}

std::string WatermarkText(int32_t viewKind) {
  const char* word = nullptr;
  switch (viewKind) {
    case 1:
      word = "P  R  E  B  U  I  L  D  ";
      break;
    case 2:
      word = "P  R  E  S  K  E  D   ";
      break;
    case 3:
      word = "F  I  N  A  L   ";
      break;
    default:
      return {};
  }
  std::string text;
  while (text.size() < 176) text += word;
  text.resize(176);
  return text;
}

}  // namespace qm::app

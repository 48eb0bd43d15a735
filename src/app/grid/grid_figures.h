// What the block grid shows, worked out without a screen: the layout metrics from the grid font and the
// paddings, the texts of request marks, the colours the name column's figures take (days-off count,
// credit total, name) and the reserve-day counts under the roster.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "files/preferences.h"
#include "model/schedule.h"
#include "reports/status_text.h"

namespace qm::app {

// Layout metrics of the grid, in pixels: average character width a and character height h of the grid
// font; cell width W = 3a + XPadding + 4; row height H = h + YPadding + 2; name-column width
// N = max(120, 6W); header height T = max(40, 2H + 3); credit text offset Cx = max(90, N - 6a - 2) and
// days-off text offset Dx = max(75, Cx - 3a - 7), both from the name column's left edge.
struct GridMetrics {
  int a = 7;
  int h = 16;
  int W = 34;
  int H = 23;
  int N = 204;
  int T = 49;
  int Cx = 160;
  int Dx = 132;
  bool operator==(const GridMetrics&) const = default;
};
GridMetrics ComputeGridMetrics(int averageCharWidth, int charHeight, int xPadding, int yPadding);

// Columns and rows the grid scrolls over: 62 day columns and the employees plus 10 rows.
constexpr int kGridColumns = 62;
inline int GridRowRange(const Schedule& doc) {
  return doc.employeeCount + 10;
}

// The text of a requested-day-off mark: "X1".."X9", "XA", "XP", "XM", "RGD", "RPD", "X%d" (value - 19) for
// 20..51; empty for anything else.
std::string RequestText(int32_t mark);

// A reserve block: bidding reserve or on leave, or below the line.
inline bool IsReserveBlock(const TPilot& emp) {
  return emp.bidReserveOrLOA != 0 || emp.belowLine != 0;
}

// Colour of employee e's days-off count: kReserveColor or kTotalOutOfRangeColor for a reserve block,
// kTotalInRangeColor or kTotalOutOfRangeColor for a block holder, by the days-off rule (codes that count as
// days off or lower the requirement, the required days off of the month or the employee's override, the
// time-bank credit and the draft credit of a reserve block). `daysOff` is CountDaysOff's figure.
ColorIndex DaysOffColor(const Schedule& doc, int e, int32_t daysOff);

// Colour of employee e's credit total: kReserveColor for a reserve block; otherwise kTotalOutOfRangeColor
// when the credit is above the maximum (the employee's override when above 0, else the month's) or below
// the minimum (likewise), else kTotalInRangeColor. (While Esc is held the caller draws it yellow.)
ColorIndex CreditColor(const Schedule& doc, int e);

// Colour of employee e's name: colour[10] with exceptions; otherwise by the bid summary ("SIM:", and
// "TBANK: 00.0" or "TBANK:   "): purple, colour[8], dark green or colour[9].
Rgb NameColor(const Schedule& doc, const ColorTable& colors, int e);

// The name prefix of a special qualification ("# ", "+ " or ":" for Check B by crew, "@ ") and the
// name cell's fill (has = false for none).
struct QualLook {
  const char* prefix = "";
  bool fill = false;
  Rgb color;
};
QualLook QualificationLook(int32_t specialQual, bool cabin);

// Per day of the month, the employees whose company code of the day counts for each of the four reserve
// rows ("E RESERVE DAYS": "RE", "ER"; "A RESERVE DAYS": "RA", "AR"; "B RESERVE DAYS": "RB", "BR";
// "RK RESERVE DAY": "RK").
extern const std::array<const char*, 4> kReserveRowLabels;
using ReserveCounts = std::array<std::array<int32_t, kMaxMonthDays>, 4>;
ReserveCounts CountReserveDays(const Schedule& doc);

// The status-bar texts of a cell are the core's (reports/status_text.h), shared with the command-line
// tool.

// The watermark of a viewer file (viewKind 1..3): 176 characters of its repeated word; empty otherwise.
std::string WatermarkText(int32_t viewKind);

}  // namespace qm::app

/*
 * Paints the block grid from a `GridPaintInput` onto a `QPainter`, limited to a damaged rectangle.
 * `PaintBlockGrid` clears that rectangle to the background. When blocks are built it draws either
 * the last-month view or the normal view: vertical day lines, the three-band header, the corner
 * icons, each display row with its changed-cell outlines, and the reserve counts below the rows. A
 * `Frame` carries the per-paint state the helpers share, and they skip columns and rows outside
 * the damage. The exported `Grid*Rect` and `GridTimeX` helpers repeat the painter's coordinate
 * formulas, so the rectangles given for repaints match the painted cells.
 */
#include "app/grid/block_grid_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/widgets/dialog_kit.h"
#include "rules/block_access.h"
#include "rules/block_totals.h"
#include "rules/contract_limits.h"
#include "rules/sleepiness.h"

namespace qm::app {

namespace {

// Opaque QColor from an `Rgb`.
QColor Q(const Rgb& c) {
  return QColor(c.red, c.green, c.blue);
}

// Fixed colours, used where the user colour table `in.colors` is not consulted.
const QColor kGridGrey(128, 128, 128);
const QColor kLightGrey(224, 224, 224);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kIndoc(102, 178, 255);
const QColor kLineCheck(255, 51, 153);
const QColor kRecurrent(196, 255, 128);

// Drawing helpers in whole pixels, so that lines land on exact pixels at any device pixel ratio.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
  // One pixel high, from x1 up to but not including x2; nothing when x2 <= x1.
  if (x2 > x1) p.fillRect(x1, y, x2 - x1, 1, c);
}
void VLine2(QPainter& p, int x, int y1, int y2, const QColor& c) {
  // A 2-pixel pen centred on x covers x - 1 and x.
  if (y2 > y1) p.fillRect(x - 1, y1, 2, y2 - y1, c);
}
// One pixel wide at x itself, unlike VLine2.
void VLine1(QPainter& p, int x, int y1, int y2, const QColor& c) {
  if (y2 > y1) p.fillRect(x, y1, 1, y2 - y1, c);
}
// Fractional ends, usually minute positions, are rounded to the nearest pixel: 10.4..20.6 fills x
// 10..20 (width 11). Nothing is drawn when both ends round to the same pixel.
void FillSpan(QPainter& p, double x1, double x2, int y1, int y2, const QColor& c) {
  const int a = static_cast<int>(std::lround(x1));
  const int b = static_cast<int>(std::lround(x2));
  if (b > a && y2 > y1) p.fillRect(a, y1, b - a, y2 - y1, c);
}

// Everything about one paint that does not change from row to row.
struct Frame {
  const GridPaintInput& in;
  const Schedule& doc;
  const GridMetrics& m;
  QPainter& p;
  QRect damaged;
  // Ascents of `in.font` and `in.boldFont`, set by PaintBlockGrid after construction; Text adds
  // this to a cell top to get the baseline.
  int ascent = 0;
  int ascentBold = 0;
  // `doc.dayCount` clamped to 0..kMaxMonthDays.
  int dayCount = 0;
  bool cabin = false;
  // Unbounded to the right and below, so clipping to it only hides what scrolled under the name
  // column or header.
  QRect dayArea;  // right of the name column, below the header

  // Left edge of day column d after scrolling. With N=200, W=40 and firstCol=3, day 5 starts at
  // 280; days before firstCol land left of N and are clipped.
  int CellX(int d) const { return m.N + (d - in.firstCol) * m.W; }
  int RowY(int r) const { return m.T + (r - in.firstRow) * m.H; }
  // Minute of the day scaled to the column width: minute 720 with W=40 is x0 + 20.
  double TimeX(int d, int32_t minute) const { return CellX(d) + static_cast<double>(minute) * m.W / 1440.0; }
  void Text(int x, int top, const QString& s) const { p.drawText(x, top + ascent, s); }
};

// Each line sits one pixel right of the column's left edge. The column at monthEndColumn gets a
// red double line. Lines before "SA" and "MO" columns bracket each weekend, in blue during a
// search-only view, otherwise yellow. Other lines appear only with the grid setting.
void PaintVerticalLines(Frame& f, int lastColumn, int bottom, int monthEndColumn, bool markWeekends) {
  const GridMetrics& m = f.m;
  for (int c = f.in.firstCol; c <= lastColumn; ++c) {
    const int x = m.N + 1 + (c - f.in.firstCol) * m.W;
    // Columns increase left to right, so the loop stops once past the damage; the 2-pixel margin
    // covers the width of VLine2.
    if (x > f.damaged.right() + 2) break;
    if (x < f.damaged.left() - 2) continue;
    if (c == monthEndColumn) {
      VLine1(f.p, x - 1, 0, bottom, kRed);
      VLine1(f.p, x + 1, 0, bottom, kRed);
      continue;
    }
    // Slots at or beyond kDaySlots have no day name and can only get a plain grid line.
    const std::string& name = c < kDaySlots ? f.doc.dayName[static_cast<std::size_t>(c)] : std::string();
    if (markWeekends && (name == "SA" || name == "MO")) {
      VLine2(f.p, x, 0, bottom, f.in.searchOnly ? kBlue : kYellow);
    } else if (f.in.settings.grid) {
      VLine2(f.p, x, 0, bottom, kGridGrey);
    }
  }
}

// The header has three bands of height T/3: day name, day of month, and for month days the net
// coverage. Text is centred in each cell and band, lifted 2 pixels by `top`.
void PaintHeader(Frame& f) {
  const GridMetrics& m = f.m;
  const Schedule& doc = f.doc;
  const int band = m.T / 3;
  const int top = -2;
  QFontMetrics fm(f.in.font);
  auto centred = [&](int x0, int y, const QString& s, const QColor& c) {
    f.p.setPen(c);
    const int w = fm.horizontalAdvance(s);
    f.p.drawText(x0 + (m.W - w) / 2, y + (band - fm.height()) / 2 + fm.ascent(), s);
  };
  char buf[16];
  // Runs 30 columns past the month's end, never beyond kDaySlots.
  for (int c = f.in.firstCol; c <= doc.dayCount + 30 && c < kDaySlots; ++c) {
    const int x0 = f.CellX(c);
    if (x0 > f.damaged.right()) break;
    // Skips columns wholly left of the damage or still under the name column.
    if (x0 + m.W < f.damaged.left() || x0 + m.W <= m.N) continue;
    const bool weekend =
        doc.dayName[static_cast<std::size_t>(c)] == "SA" || doc.dayName[static_cast<std::size_t>(c)] == "SU";
    const QColor colour = weekend ? kBlue : kBlack;
    centred(x0, top, Latin1(doc.dayName[static_cast<std::size_t>(c)]), colour);
    std::snprintf(buf, sizeof buf, "%02d", doc.dayDate[static_cast<std::size_t>(c)].day);
    centred(x0, top + band, QString::fromLatin1(buf), colour);
    // The magnitude is shown in two digits and the sign by colour: 5 is grey "05", and -3 is red
    // "03", as is 0.
    if (c < doc.dayCount && c < kMaxMonthDays) {
      const int32_t n = doc.netCoverage[static_cast<std::size_t>(c)];
      std::snprintf(buf, sizeof buf, "%02d", n > 0 ? n : -n);
      centred(x0, top + 2 * band, QString::fromLatin1(buf), n > 0 ? kGridGrey : kRed);
    }
  }
}

// The name column of one row: fills, name, Med line, days-off count and credit total.
void PaintNameCell(Frame& f, int e, int y) {
  const Schedule& doc = f.doc;
  const TPilot& emp = doc.employees[e];
  const GridMetrics& m = f.m;
  // Text tops sit 4 pixels below the row's top separator.
  const int tt = y + 4;
  // Starts below the separator at y; `filled` also leaves the bottom 2 pixels unfilled.
  const QRect cell(0, y + 1, m.Dx - 2, m.H - 1);  // x from L to L + Dx - 3
  const QRect filled(cell.left(), cell.top(), cell.width(), cell.height() - 2);
  // Bit 0 of ageMedFlags gives a pale yellow fill; a qualification fill drawn next covers it.
  if (emp.ageMedFlags & 1) f.p.fillRect(filled, QColor(255, 255, 128));
  const QualLook qual = QualificationLook(emp.specialQual, f.cabin);
  if (qual.fill) f.p.fillRect(filled, Q(qual.color));
  // A 30-pixel orange strip at the cell's right end when any of trn, noTZ or noYCG is nonzero.
  if (emp.trn != 0 || emp.noTZ != 0 || emp.noYCG != 0) {
    f.p.fillRect(QRect(cell.right() - 29, filled.top(), 30, filled.height()), QColor(255, 184, 113));
  }
  // Blue outline only for an override from 1 to 4499.
  if (emp.maxBlockOverride > 0 && emp.maxBlockOverride < 4500) {
    f.p.setPen(QColor(102, 178, 255));
    f.p.setBrush(Qt::NoBrush);
    f.p.drawRect(filled.adjusted(0, 0, -1, -1));
  }
  char buf[64];
  // One-based roster number, qualification prefix, then the name.
  std::snprintf(buf, sizeof buf, "%d %s", e + 1, qual.prefix);
  f.p.setPen(Q(NameColor(doc, f.in.colors, e)));
  // Clipped to the cell so a long name cannot run into the days-off count drawn at Dx.
  f.p.save();
  f.p.setClipRect(cell, Qt::IntersectClip);
  f.Text(cell.left() + 2, tt, QString::fromLatin1(buf) + Latin1(emp.name));
  f.p.restore();
  // Bit 1 strikes through the name cell, on pilot schedules only.
  if ((emp.ageMedFlags & 2) && !f.cabin)
    HLine(f.p, 3, cell.right() - 3, cell.top() + cell.height() / 2, kGridGrey);
  const int32_t daysOff = CountDaysOff(doc, e);
  std::snprintf(buf, sizeof buf, "%02d", daysOff);
  f.p.setPen(Q(f.in.colors[DaysOffColor(doc, e, daysOff)]));
  f.Text(m.Dx, tt, QString::fromLatin1(buf));
  const int32_t credit = emp.BlockCredit();
  // Credit in minutes shown as hours:minutes, e.g. 4530 as "75:30".
  std::snprintf(buf, sizeof buf, "%02d:%02d", credit / 60, std::abs(credit % 60));
  // The allCredits flag overrides the credit colour with yellow.
  f.p.setPen(doc.allCredits ? kYellow : Q(f.in.colors[CreditColor(doc, e)]));
  f.Text(m.Cx, tt, QString::fromLatin1(buf));
}

// Bar colour from the pairing's property on day d. Indoc and line-check days set *special, so a
// non-operating day can still show a 2-pixel strip of that colour. Days past the month or past
// TPair::kDays use the duty colour.
QColor TypeColour(const Frame& f, const TPair& pair, int d, bool* special) {
  *special = false;
  if (d >= f.dayCount || d >= TPair::kDays) return Q(f.in.colors[kDutyTimeColor]);
  switch (pair.dayProperty[static_cast<std::size_t>(d)]) {
    case kDayLineIndoc:
      *special = true;
      return kIndoc;
    case kDayLineCheck:
      *special = true;
      return kLineCheck;
    case kDayRecurrentLck:
      return kRecurrent;
    default:
      return Q(f.in.colors[kDutyTimeColor]);
  }
}

// Draws a pairing starting on day d. The bar runs from onTime on day d to offTime on day d +
// length - 1, followed by a rest span of the cabin or pilot minimum rest. Example with W=40:
// onTime 360 starts at x0+10; length 3 with offTime 1080 ends at x0+80+30.
void PaintPairingDay(Frame& f, const TPilot& emp, int32_t pi, int d, int tt, const QColor& textBack) {
  (void)textBack;
  const TPair& pair = f.doc.pairings[pi];
  const GridMetrics& m = f.m;
  const int x0 = f.CellX(d);
  // A zero or negative length is treated as one day.
  const int len = std::max<int>(pair.length, 1);
  const double barLeft = f.TimeX(d, pair.onTime);
  const double barRight = x0 + (len - 1) * m.W + static_cast<double>(pair.offTime) * m.W / 1440.0;
  const int rest = f.cabin ? kCabinRest : kPilotMinRest;
  const double restRight = barRight + static_cast<double>(rest) * m.W / 1440.0;
  // Nothing is drawn when bar and rest span lie wholly outside the damage.
  if (restRight < f.damaged.left() || barLeft > f.damaged.right() + 1) return;
  const int barTop = tt;
  const int barBottom = tt + m.H - 6;
  // PU pairings swap colours: the bar takes the rest colour and the trailing span takes the duty
  // colour.
  const bool pu = pair.position == "PU";
  bool special = false;
  if (pu) {
    FillSpan(f.p, barLeft, barRight, barTop, barBottom, Q(f.in.colors[kRestTimeColor]));
  } else {
    const QColor typeColour = TypeColour(f, pair, d, &special);
    // The part after the month's end is always duty colour.
    const double monthEnd = f.CellX(f.dayCount);
    // The bar is split at the month's end. The part before it takes the type colour and the part
    // after takes the duty colour. The max() keeps the split inside a bar that starts after the
    // month's end.
    FillSpan(f.p, barLeft, std::min(barRight, std::max(barLeft, monthEnd)), barTop, barBottom, typeColour);
    if (barRight > monthEnd) {
      FillSpan(f.p, std::max(barLeft, monthEnd), barRight, barTop, barBottom, Q(f.in.colors[kDutyTimeColor]));
    }
    // A negative daysOfOp whites out the bar; special days keep a 2-pixel strip of their colour at
    // the bottom.
    if (d < TPair::kDays && pair.daysOfOp[static_cast<std::size_t>(d)] < 0) {
      FillSpan(f.p, barLeft, barRight, barTop, barBottom, kWhite);
      if (special) FillSpan(f.p, barLeft, barRight, barBottom - 2, barBottom, typeColour);
    }
  }
  // Duty days over a requested day off.
  for (int j = 0; j < len && d + j < kDaySlots; ++j) {
    if (emp.dayOffRequest[static_cast<std::size_t>(d + j)] <= 0) continue;
    const double cellLeft = f.CellX(d + j);
    FillSpan(f.p, std::max(barLeft, cellLeft), std::min(barRight, cellLeft + m.W), barTop, barBottom,
             Q(f.in.colors[kPairOverDayOffColor]));
  }
  FillSpan(f.p, barRight, restRight, barTop, barBottom, Q(f.in.colors[pu ? kDutyTimeColor : kRestTimeColor]));

  char buf[16];
  // Zero-padded to four digits. Without showFullPair only the last three show: 42 gives "0042",
  // shown as "042"; 12345 shows "345".
  std::snprintf(buf, sizeof buf, "%04d", pair.number);
  const char* shown =
      f.in.settings.showFullPair ? buf : buf + std::max<int>(0, static_cast<int>(std::strlen(buf)) - 3);
  // Cabin pairings whose listing contains "FRENCH PAIRING" get the bold font; the normal font is
  // restored right after.
  const bool bold = f.cabin && Contains(pair.listingText, "FRENCH PAIRING");
  f.p.setPen(kBlack);
  if (bold) {
    f.p.setFont(f.in.boldFont);
    f.p.drawText(x0 + 2, tt + f.ascentBold, QString::fromLatin1(shown));
    f.p.setFont(f.in.font);
  } else {
    f.Text(x0 + 2, tt, QString::fromLatin1(shown));
  }
  if (f.cabin && pu) HLine(f.p, x0 + 3, x0 + m.W - 3, tt + 1, kBlack);
  // A locked start day gets a 2-pixel underline at the bar's bottom.
  if (emp.dayLocked[static_cast<std::size_t>(d)]) {
    HLine(f.p, x0 + 3, x0 + m.W - 3, tt + m.H - 6, kBlack);
    HLine(f.p, x0 + 3, x0 + m.W - 3, tt + m.H - 5, kBlack);
  }
  // Stations come in 3-character groups, one per following day, at most length - 1 of them. The
  // short form shows each group's last two characters.
  if (f.in.settings.layovers && pair.length > 1) {
    const std::string& lay = pair.layovers;
    for (std::size_t k = 0; k + 3 <= lay.size() && static_cast<int>(k / 3) + 1 < len; k += 3) {
      const int x = f.CellX(d + 1 + static_cast<int>(k / 3)) + 2;
      const std::string station = f.in.settings.showFullLayOver ? lay.substr(k, 3) : lay.substr(k + 1, 2);
      f.Text(x, tt, Latin1(station));
    }
  }
}

// Draws a code day only when its cell touches the damage.
void PaintCodeDay(Frame& f, const TPilot& emp, int d, int tt, const QColor& textBack) {
  const GridMetrics& m = f.m;
  const int x0 = f.CellX(d);
  if (x0 > f.damaged.right() || x0 + m.W < f.damaged.left()) return;
  const std::string& code = emp.dayCode[static_cast<std::size_t>(d)];
  const int8_t request = emp.dayOffRequest[static_cast<std::size_t>(d)];
  QColor colour = kBlack;
  // A positive request makes the code red unless it was granted: request 13 with "GDO" or request
  // 14 with "PDO".
  if (request > 0) {
    const bool granted = (request == 13 && code == "GDO") || (request == 14 && code == "PDO");
    if (!granted) colour = kRed;
  }
  // On cabin schedules, RB days (code or company code) get a grey span from the detail's start for
  // its duration.
  if (f.cabin && (code == "RB" || emp.dayCompanyCode[static_cast<std::size_t>(d)] == "RB")) {
    const auto& detail = emp.dayDetail[static_cast<std::size_t>(d)];
    FillSpan(f.p, f.TimeX(d, detail[kDetailStart]),
             f.TimeX(d, detail[kDetailStart] + detail[kDetailDuration]), tt, tt + m.H - 6, kLightGrey);
  }
  int x = x0 + 2;
  // At most three characters; one- and two-character codes start further right (+8, +5) to sit
  // nearer the middle.
  std::string shown = code.substr(0, 3);
  if (code.size() == 1)
    x = x0 + 8;
  else if (code.size() == 2)
    x = x0 + 5;
  const QString text = Latin1(shown);
  f.p.setPen(colour);
  // Opaque background so the code stays legible over the grey span or the search highlight.
  // Transparent mode is restored so later text is not boxed.
  f.p.setBackgroundMode(Qt::OpaqueMode);
  f.p.setBackground(textBack);
  f.Text(x, tt, text);
  f.p.setBackgroundMode(Qt::TransparentMode);
}

void PaintRow(Frame& f, int r, int e) {
  const Schedule& doc = f.doc;
  const GridMetrics& m = f.m;
  const TPilot& emp = doc.employees[e];
  const int y = f.RowY(r);
  const int tt = y + 4;
  // Separators run through the month and 31 columns beyond it.
  const int lineEnd = m.N + (doc.dayCount + 31 - f.in.firstCol) * m.W;
  // Separators: light grey under even display rows, grey under odd ones; the top line of the first row
  // painted takes the colour of the row above.
  HLine(f.p, 0, lineEnd, y + m.H, r % 2 == 0 ? kLightGrey : kGridGrey);
  // The top line is drawn only for the first visible row, or when the damage starts at or above
  // it; otherwise the row above drew it as its bottom line.
  if (r == f.in.firstRow || y <= f.damaged.top())
    HLine(f.p, 0, lineEnd, y, (r - 1) % 2 == 0 ? kLightGrey : kGridGrey);

  QColor textBack = Q(f.in.colors[kBlockWindowBackground]);
  // A search match fills the row white across the name column and the month's days, and makes code
  // text backgrounds white to match. This is skipped in the search-only view.
  if (!f.in.searchOnly && f.in.searchMatch && f.in.searchMatch(e)) {
    f.p.fillRect(QRect(0, y + 1, m.N + (doc.dayCount - f.in.firstCol) * m.W, m.H - 2), kWhite);
    textBack = kWhite;
  }
  if (f.damaged.left() <= m.N) PaintNameCell(f, e, y);

  f.p.save();
  f.p.setClipRect(f.dayArea, Qt::IntersectClip);
  // Drawn from day 0's position, so it scrolls with the days and is clipped to the day area.
  const std::string watermark = WatermarkText(doc.viewKind);
  if (!watermark.empty()) {
    f.p.setPen(QColor(160, 160, 160));
    f.Text(m.N + 2 - f.in.firstCol * m.W, tt, Latin1(watermark));
  }
  // legalForCheckin minutes are shown in the rest colour from the start of day 0.
  if (emp.legalForCheckin > 0) {
    FillSpan(f.p, m.N + 1 - f.in.firstCol * m.W,
             m.N + 1 - f.in.firstCol * m.W + static_cast<double>(emp.legalForCheckin) * m.W / 1440.0, tt,
             tt + m.H - 6, Q(f.in.colors[kRestTimeColor]));
  }
  f.p.restore();

  // Prior-month mark at the right end of the name column.
  if (Contains(emp.illegalities, "<-") || Contains(emp.warnings, "<-")) {
    const QColor c = Contains(emp.illegalities, "<-") ? kRed : kBlue;
    HLine(f.p, m.N - m.W + 3, m.N - 3, tt - 2, c);
    HLine(f.p, m.N - m.W + 3, m.N - 3, tt - 1, c);
  }

  f.p.save();
  f.p.setClipRect(f.dayArea, Qt::IntersectClip);
  // Marks cover the month and 29 columns beyond it, capped at the last slot.
  const int lastMarked = std::min(doc.dayCount + 29, kDaySlots - 1);
  for (int d = f.in.firstCol; d <= lastMarked; ++d) {
    const int x0 = f.CellX(d);
    if (x0 > f.damaged.right()) break;
    const std::size_t i = static_cast<std::size_t>(d);
    // Illegal (red) wins over warning (blue); a 2-pixel line just above the text.
    if (emp.dayIllegal[i] || emp.dayWarn[i]) {
      const QColor c = emp.dayIllegal[i] ? kRed : kBlue;
      HLine(f.p, x0 + 3, x0 + m.W, tt - 2, c);
      HLine(f.p, x0 + 3, x0 + m.W, tt - 1, c);
    }
    // Request text only on empty days; three-character texts start at +3, shorter ones at +6.
    if (emp.dayAssign[i] == kDayEmpty && emp.dayOffRequest[i] > 0 && x0 + m.W >= f.damaged.left()) {
      const std::string text = RequestText(emp.dayOffRequest[i]);
      f.p.setPen(kBlue);
      if (text.size() > 2) {
        f.Text(x0 + 3, tt, Latin1(text.substr(0, 3)));
      } else {
        f.Text(x0 + 6, tt, Latin1(text.substr(0, 2)));
      }
    }
  }
  // Starts at day 0, not firstCol, so that a pairing starting before the first visible column
  // still paints the part that reaches into view. Codes before firstCol are skipped.
  for (int d = 0; d < kDaySlots; ++d) {
    if (f.CellX(d) > f.damaged.right()) break;
    const int32_t v = emp.dayAssign[static_cast<std::size_t>(d)];
    if (v == kDayEmpty) continue;
    if (v == kDayCode) {
      if (d >= f.in.firstCol) PaintCodeDay(f, emp, d, tt, textBack);
    } else if (doc.IsPairingIndex(v)) {
      PaintPairingDay(f, emp, v, d, tt, textBack);
    }
  }
  // A triangle in the top-right corner of the duty's day for each month duty whose kssMax reaches
  // the limit; a limit of 0 or less draws none.
  if (f.in.sleepinessLimit > 0) {
    const Rgb& c = f.in.sleepinessMark;
    for (const DutySleepiness& duty : emp.sleepiness.duties) {
      const int d = DutyDay(duty);
      if (!IsMonthDuty(duty) || duty.kssMax < f.in.sleepinessLimit || d < f.in.firstCol) continue;
      const int right = f.CellX(d) + m.W;
      const QPointF corner[3] = {QPointF(right - 6, tt - 3), QPointF(right, tt - 3), QPointF(right, tt + 3)};
      f.p.setPen(Qt::NoPen);
      f.p.setBrush(QColor(c.red, c.green, c.blue));
      f.p.drawPolygon(corner, 3);
      f.p.setBrush(Qt::NoBrush);
    }
  }
  f.p.restore();
}

// Four labelled rows of reserve counts start 4 pixels below the last row. A background band 10
// rows high is filled first, so stale text under it is cleared.
void PaintReserveRows(Frame& f, int rowsBottom) {
  const Schedule& doc = f.doc;
  const GridMetrics& m = f.m;
  const int top = rowsBottom + 4;
  if (top > f.damaged.bottom()) return;
  f.p.fillRect(QRect(0, top, 4000, 10 * m.H), Q(f.in.colors[kBlockWindowBackground]));
  const ReserveCounts counts = CountReserveDays(doc);
  f.p.setPen(kBlue);
  char buf[16];
  for (int k = 0; k < 4; ++k) {
    const int y = top + k * m.H;
    f.Text(0, y, QString::fromLatin1(kReserveRowLabels[static_cast<std::size_t>(k)]));
    for (int c = f.in.firstCol; c < doc.dayCount && c < kMaxMonthDays; ++c) {
      const int32_t n = counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
      std::snprintf(buf, sizeof buf, "%d", n);
      // Counts of two or more digits start at +5, single digits at +9.
      f.Text(f.CellX(c) + (n >= 10 ? 5 : 9), y, QString::fromLatin1(buf));
    }
  }
}

void PaintLastMonth(Frame& f) {
  const Schedule& doc = f.doc;
  const GridMetrics& m = f.m;
  // Without a display order there are no rows, and lines and text stop at the header.
  const int rows = f.in.displayOrder ? static_cast<int>(f.in.displayOrder->size()) : 0;
  const int bottom = f.RowY(rows);
  // 61 columns: history slots 0..30, then the month's first 30 days; the month starts at column 31.
  for (int c = f.in.firstCol; c <= 61; ++c) {
    const int x = m.N + 1 + (c - f.in.firstCol) * m.W;
    if (c == 31) {
      VLine1(f.p, x - 1, 0, bottom, kRed);
      VLine1(f.p, x + 1, 0, bottom, kRed);
    } else if (f.in.settings.grid) {
      VLine2(f.p, x, 0, bottom, kGridGrey);
    }
  }
  // In the header, history columns show only the date. Month columns show day name and date, with
  // weekends in blue. The header is clipped right of the name column.
  const int band = m.T / 3;
  QFontMetrics fm(f.in.font);
  char buf[16];
  f.p.save();
  f.p.setClipRect(QRect(m.N, 0, 100000, m.T), Qt::IntersectClip);
  for (int c = f.in.firstCol; c <= 60; ++c) {
    const int x0 = f.CellX(c);
    auto centred = [&](int yb, const QString& s, const QColor& colour) {
      f.p.setPen(colour);
      f.p.drawText(x0 + (m.W - fm.horizontalAdvance(s)) / 2, yb + (band - fm.height()) / 2 + fm.ascent(), s);
    };
    if (c < 31) {
      std::snprintf(buf, sizeof buf, "%02d", doc.prevDate[static_cast<std::size_t>(c)].day);
      centred(-2 + band, QString::fromLatin1(buf), kBlack);
    } else if (c - 31 < doc.dayCount) {
      const std::size_t d = static_cast<std::size_t>(c - 31);
      const bool weekend = doc.dayName[d] == "SA" || doc.dayName[d] == "SU";
      centred(-2, Latin1(doc.dayName[d]), weekend ? kBlue : kBlack);
      std::snprintf(buf, sizeof buf, "%02d", doc.dayDate[d].day);
      centred(-2 + band, QString::fromLatin1(buf), weekend ? kBlue : kBlack);
    }
  }
  f.p.setPen(kYellow);
  const QString title = QStringLiteral("L  A  S  T   M  O  N  T  H");
  // The title is drawn in both the first and second bands, starting at column 12.
  for (int b = 0; b < 2; ++b) {
    f.p.drawText(f.CellX(12), -2 + b * band + (band - fm.height()) / 2 + fm.ascent(), title);
  }
  f.p.restore();

  const int first = std::max(f.in.firstRow, 0);
  // Rows above the damage are skipped and the loop stops below it. Each row gets its separator,
  // its name cell and its history slots clipped to the day area.
  for (int r = first; r < rows; ++r) {
    const int y = f.RowY(r);
    if (y > f.damaged.bottom()) break;
    if (y + m.H < f.damaged.top()) continue;
    const int e = (*f.in.displayOrder)[static_cast<std::size_t>(r)];
    if (!doc.IsEmployeeRow(e)) continue;
    const TPilot& emp = doc.employees[e];
    HLine(f.p, 0, m.N + (61 - f.in.firstCol) * m.W, y + m.H, r % 2 == 0 ? kLightGrey : kGridGrey);
    PaintNameCell(f, e, y);
    const int tt = y + 4;
    f.p.save();
    f.p.setClipRect(f.dayArea, Qt::IntersectClip);
    for (int s = 0; s < kHistoryDays; ++s) {
      const std::string& text = emp.prevDayCode[static_cast<std::size_t>(s)];
      if (text.empty()) continue;
      const int x0 = f.CellX(s);
      std::string shown;
      // Texts longer than four characters are pairings. They get a duty bar from the recorded
      // start for the recorded TAFB minutes, then the minimum rest span.
      if (text.size() > 4) {
        const auto& prev = emp.prevDay[static_cast<std::size_t>(s)];
        const double barLeft = f.TimeX(s, prev[kPrevPairingStart]);
        const double barRight = f.TimeX(s, prev[kPrevPairingStart] + prev[kPrevPairingTafb]);
        FillSpan(f.p, barLeft, barRight, tt, tt + m.H - 6, Q(f.in.colors[kDutyTimeColor]));
        FillSpan(f.p, barRight,
                 barRight + static_cast<double>(f.cabin ? kCabinRest : kPilotMinRest) * m.W / 1440.0, tt,
                 tt + m.H - 6, Q(f.in.colors[kRestTimeColor]));
        // Right-aligned in five, of which the last four (ShowFullPair) or three show.
        std::string padded = text.size() < 5 ? std::string(5 - text.size(), ' ') + text : text;
        // E.g. "1234567" shows "4567" or "567"; "AB" padded to " AB" shows " AB" or "AB".
        shown = padded.substr(padded.size() - (f.in.settings.showFullPair ? 4 : 3));
      } else {
        // Right-aligned in three, of which all three (ShowFullLayOver) or the last two show.
        std::string padded = text.size() < 3 ? std::string(3 - text.size(), ' ') + text : text;
        shown = padded.substr(padded.size() - (f.in.settings.showFullLayOver ? 3 : 2));
      }
      f.p.setPen(kBlack);
      f.Text(x0 + 2, tt, Latin1(shown));
    }
    f.p.restore();
  }
}

}  // namespace

// Same formula as Frame::TimeX, for callers without a Frame.
double GridTimeX(const GridPaintInput& in, int d, int32_t minute) {
  return in.m.N + (d - in.firstCol) * in.m.W + static_cast<double>(minute) * in.m.W / 1440.0;
}

// One extra pixel in width and height takes in the right and bottom grid lines. The result is
// clipped to the day area, so cells scrolled under the name column shrink or come back empty: the
// cell just before firstCol yields an empty rectangle.
QRect GridCellsRect(const GridPaintInput& in, int row, int first, int count) {
  const GridMetrics& m = in.m;
  const int y = m.T + (row - in.firstRow) * m.H;
  const int x = m.N + (first - in.firstCol) * m.W;
  QRect r(x, y, count * m.W + 1, m.H + 1);
  return r.intersected(QRect(m.N, m.T, 1 << 20, 1 << 20));
}

// The name cell of a display row, clipped below the header.
QRect GridNameRect(const GridPaintInput& in, int row) {
  const GridMetrics& m = in.m;
  const int y = m.T + (row - in.firstRow) * m.H;
  return QRect(0, y, m.N + 1, m.H + 1).intersected(QRect(0, m.T, 1 << 20, 1 << 20));
}

// W + 2 wide so the 2-pixel line at the column's right is included.
QRect GridHeaderRect(const GridPaintInput& in, int day) {
  const GridMetrics& m = in.m;
  return QRect(m.N + (day - in.firstCol) * m.W, 0, m.W + 2, m.T);
}

// Three 32-pixel boxes at x 4, 44 and 84. A shown window gets a pale yellow box with dark blue
// ink, a hidden one a grey box with grey ink. The third icon is a funnel on cabin schedules and a
// sheet with lines otherwise.
void PaintCornerIcons(QPainter& painter, const GridPaintInput& in) {
  const bool shown[3] = {in.pairWindowShown, in.toolboxShown, in.thirdWindowShown};
  const bool cabin = in.doc != nullptr && IsCabinCrew(*in.doc);
  for (int i = 0; i < 3; ++i) {
    const QRect box(4 + 40 * i, 4, 32, 32);
    painter.fillRect(box, shown[i] ? QColor(255, 255, 224) : QColor(160, 160, 160));
    painter.setPen(kBlack);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QColor ink = shown[i] ? QColor(0, 0, 160) : QColor(96, 96, 96);
    switch (i) {
      case 0:  // pairing window: bars on rows
        for (int k = 0; k < 4; ++k)
          painter.fillRect(box.left() + 5 + (k % 2) * 8, box.top() + 6 + k * 6, 14, 3, ink);
        break;
      case 1:  // toolbox: a block of buttons
        for (int k = 0; k < 9; ++k)
          painter.fillRect(box.left() + 5 + (k % 3) * 8, box.top() + 5 + (k / 3) * 8, 6, 6, ink);
        break;
      default:
        if (cabin) {  // pairing filters: a funnel
          QPolygon funnel;
          funnel << QPoint(box.left() + 5, box.top() + 6) << QPoint(box.right() - 5, box.top() + 6)
                 << QPoint(box.center().x() + 3, box.center().y())
                 << QPoint(box.center().x() + 3, box.bottom() - 5)
                 << QPoint(box.center().x() - 3, box.bottom() - 7)
                 << QPoint(box.center().x() - 3, box.center().y());
          painter.setBrush(ink);
          painter.setPen(Qt::NoPen);
          painter.drawPolygon(funnel);
          painter.setBrush(Qt::NoBrush);
        } else {  // bids: a list on a sheet
          painter.fillRect(box.adjusted(7, 4, -7, -4), QColor(255, 255, 255));
          for (int k = 0; k < 4; ++k) painter.fillRect(box.left() + 10, box.top() + 9 + k * 5, 12, 2, ink);
        }
        break;
    }
  }
}

// Outlines the cells of row r (employee e) that the last comparison found changed.
static void OutlineChangedCells(Frame& f, int r, int e) {
  // Checks days from max(0, firstCol) to 30 past the month's end, capped at the last slot.
  // Outlines are inset so the 2-pixel pen stays inside the cell's grid lines.
  const int last = std::min(f.dayCount + 30, kDaySlots - 1);
  QPen pen(Q(f.in.colors[kTotalOutOfRangeColor]));
  pen.setWidth(2);
  for (int d = std::max(0, f.in.firstCol); d <= last; ++d) {
    if (!f.in.changedCell(e, d)) continue;
    const QRect cell = GridCellsRect(f.in, r, d, 1);
    // Cells clipped away by the name column or header are skipped.
    if (cell.isEmpty()) continue;
    f.p.save();
    f.p.setPen(pen);
    f.p.setBrush(Qt::NoBrush);
    f.p.drawRect(cell.adjusted(1, 1, -2, -2));
    f.p.restore();
  }
}

void PaintBlockGrid(QPainter& painter, const GridPaintInput& in, const QRect& damaged) {
  // The background is filled even when there is no document or no built blocks, so the view is
  // cleared.
  painter.fillRect(damaged, Q(in.colors[kBlockWindowBackground]));
  if (in.doc == nullptr || in.doc->blocksBuilt == 0) return;
  const Schedule& doc = *in.doc;
  painter.save();
  painter.setClipRect(damaged);
  painter.setFont(in.font);
  Frame f{in, doc, in.m, painter, damaged, 0, 0, 0, false, QRect()};
  f.ascent = QFontMetrics(in.font).ascent();
  f.ascentBold = QFontMetrics(in.boldFont).ascent();
  f.dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  f.cabin = IsCabinCrew(doc);
  // Helpers clip to this to keep day content out of the name column and header.
  f.dayArea = QRect(in.m.N, in.m.T, 1 << 20, 1 << 20);

  if (in.lastMonthView) {
    PaintLastMonth(f);
    // Corner icons only when the damage reaches the top-left corner.
    if (damaged.top() < in.m.T && damaged.left() < in.m.N) PaintCornerIcons(painter, in);
    painter.restore();
    return;
  }

  const int rows = in.displayOrder ? static_cast<int>(in.displayOrder->size()) : 0;
  const int bottom = f.RowY(rows);
  // Lines run 31 columns past the month; the red month-end line is at column dayCount.
  PaintVerticalLines(f, f.dayCount + 31, bottom, f.dayCount, true);
  // The DST change is a yellow line at that minute counted from day 0's start, drawn only when
  // right of the name column.
  if (doc.dstShift != 0 && doc.dstChangeMinute > 0) {
    const int x = static_cast<int>(in.m.N - in.firstCol * in.m.W +
                                   static_cast<double>(doc.dstChangeMinute) * in.m.W / 1440.0);
    if (x > in.m.N) VLine2(painter, x, 0, bottom, kYellow);
  }
  if (damaged.top() < in.m.T) {
    painter.save();
    painter.setClipRect(QRect(in.m.N, 0, 1 << 20, in.m.T), Qt::IntersectClip);
    PaintHeader(f);
    painter.restore();
    if (damaged.left() < in.m.N) PaintCornerIcons(painter, in);
  }
  // First row reached by the damage. With T=60, H=20, firstRow 5 and damage top 130, painting
  // starts at row 8. For damage above T the max() keeps it at firstRow.
  const int firstRow = std::max(in.firstRow, std::max(0, in.firstRow + (damaged.top() - in.m.T) / in.m.H));
  for (int r = firstRow; r < rows; ++r) {
    const int y = f.RowY(r);
    if (y > damaged.bottom()) break;
    const int e = (*in.displayOrder)[static_cast<std::size_t>(r)];
    // Display entries that are not employee rows stay blank.
    if (!doc.IsEmployeeRow(e)) continue;
    PaintRow(f, r, e);
    if (in.changedCell) OutlineChangedCells(f, r, e);
  }
  // Reserve rows go below the last display row, whether or not rows were painted.
  PaintReserveRows(f, bottom);
  painter.restore();
}

}  // namespace qm::app

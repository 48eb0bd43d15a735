/*
 * Paints the two printouts onto a paged device. TBlocksOut lays out a grid with one row per
 * printed employee and one column per day, 28 rows to a page, and adds reserve counts and open
 * pairings to the last page. TPairsOut draws the open pairing board and a legend on one page. Both
 * share helpers for placing text, drawing the day-boundary lines and building a stretched Arial
 * font, and both paint in logical units. PrintPages maps those units onto the device once per
 * page, calls PaintPage for each page in the range and starts a new device page between pages.
 */
#include "app/output/printouts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "app/widgets/dialog_kit.h"
#include "reports/blocks_text.h"
#include "reports/global_summary.h"

namespace qm::app {

namespace {

// Day d's column starts at x = (d + 3) * 30, so x 0..90 holds the name and hours labels. Employee
// row j starts at y = 30 * j.
constexpr int kU = 30;  // blocks printout: column width and row pitch
constexpr int kR = 10;  // blocks printout: text line height

// Formats one int into a 32-byte buffer, which snprintf truncates if the output is longer; "%04d"
// of 7 gives "0007".
std::string Printf(const char* format, int a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

// Text with its top-left corner at (x, y).
void TextAt(QPainter& p, double x, double y, const std::string& text) {
  // The 2000x200 box only fixes the top-left corner; with TextDontClip, longer text is not cut off
  // at its edges.
  p.drawText(QRectF(x, y, 2000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Latin1(text));
}

// Text centred across `box`, its top at the top of `box`.
void Centred(QPainter& p, const QRectF& box, const std::string& text) {
  p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, Latin1(text));
}

// A width of 0 gives Qt's cosmetic pen, one device pixel wide whatever the mapping. FlatCap makes
// each line end exactly at its endpoints.
void Line(QPainter& p, double x1, double y1, double x2, double y2, int width) {
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// "YVR" becomes "VR"; a station of 2 or fewer characters is returned unchanged.
std::string LastTwo(const std::string& station) {
  return station.size() > 2 ? station.substr(station.size() - 2) : station;
}

// The day columns' left-edge lines: none before Sundays, 2 units wide before Saturdays and Mondays, thin
// otherwise; and the last day's right edge.
void DayLines(QPainter& p, const Schedule& doc, int firstX, double top, double bottom) {
  // The clamp keeps dayName indexing in bounds. The loop runs days + 1 times, so the extra pass
  // draws the closing right edge; with 30 days and firstX 90, that edge is at x 990.
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  for (int d = 0; d <= days; ++d) {
    const double x = firstX + d * kU;
    if (d == days) {
      Line(p, x, top, x, bottom, 0);
      break;
    }
    const std::string& name = doc.dayName[static_cast<std::size_t>(d)];
    if (name == "SU") continue;
    Line(p, x, top, x, bottom, name == "SA" || name == "MO" ? 2 : 0);
  }
}

// Codes a cabin-crew printout shows as leave.
bool PrintsAsLoa(const std::string& code) {
  // On cabin-crew printouts these leave codes print as "LOA" in place of the code itself.
  for (const char* c : {"PSD", "MED", "WCB", "LTD", "MOD", "PWC", "SCK"})
    if (code == c) return true;
  return false;
}

}  // namespace

// Stretch is a percentage that brings the average character width to `width`. For example, width 5
// with an average of 6.0 gives 83.8, truncated to 83. The result is kept within 1..4000, and the
// stretch is left unset when the font reports no average width.
QFont PrintoutFont(int height, int width) {
  QFont font("Arial");
  font.setPixelSize(height);
  const double average = QFontMetricsF(font).averageCharWidth();
  if (average > 0) font.setStretch(std::clamp(static_cast<int>(100.0 * width / average + 0.5), 1, 4000));
  return font;
}

// The rfind at position 0 is a prefix test. The text after the lead of the first matching summary
// line is returned, or "0:00" when no line matches.
std::string AveragePairingCreditText(const Schedule& doc) {
  const std::vector<std::string> lines = GlobalSummaryLines(doc);
  const std::string lead = "Average Pairing Credit per day is ";
  for (const std::string& line : lines)
    if (line.rfind(lead, 0) == 0) return line.substr(lead.size());
  return "0:00";
}

// ---- blocks printout ----

TBlocksOut::TBlocksOut(const Schedule& doc, std::vector<int> printed, bool draft, std::string fileName)
    : doc_(doc), printed_(std::move(printed)), draft_(draft), fileName_(std::move(fileName)) {}

// Cabin crew keep the grid's display order and drop entries that are not employee rows. Pilots
// follow roster order and drop only those whose every day is a leave code. With 0 days no one
// counts as on leave, so every pilot is printed.
std::vector<int> TBlocksOut::PrintedEmployees(const Schedule& doc, const std::vector<int32_t>& displayOrder) {
  std::vector<int> rows;
  if (doc.crewType == kFlightAttendants) {
    for (int32_t e : displayOrder)
      if (doc.IsEmployeeRow(e)) rows.push_back(e);
    return rows;
  }
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    const TPilot& emp = doc.employees[e];
    bool wholeMonthLeave = days > 0;
    for (int d = 0; d < days && wholeMonthLeave; ++d)
      wholeMonthLeave = emp.dayAssign[static_cast<std::size_t>(d)] == kDayCode &&
                        IsLeaveCode(emp.dayCode[static_cast<std::size_t>(d)]);
    if (!wholeMonthLeave) rows.push_back(e);
  }
  return rows;
}

// Returns 0 when the month has no days. Pairings are scanned from 0 to lastPairIndex, capped at
// kMaxPairings.
int TBlocksOut::MostOpenOnADay(const Schedule& doc) {
  int most = 0;
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  for (int d = 0; d < days; ++d) {
    int open = 0;
    for (int p = 0; p <= doc.lastPairIndex && p < Schedule::kMaxPairings; ++p) {
      const int32_t status = doc.pairings[p].daysOfOp[static_cast<std::size_t>(d)];
      if (status == 1 || status == -1) ++open;
    }
    most = std::max(most, open);
  }
  return most;
}

// Worked example: 7 open on the busiest day and 50 printed employees give (2 + 50 + 1) / 28 + 1 =
// 1 + 1 = 2 pages.
int TBlocksOut::PageCount() const {
  return (MostOpenOnADay(doc_) / 3 + static_cast<int>(printed_.size()) + 1) / kEmployeesPerPage + 1;
}

void TBlocksOut::PaintPage(QPainter& p, int page) const {
  const Schedule& doc = doc_;
  const int days = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  const bool cabin = doc.crewType == kFlightAttendants;
  const int pages = PageCount();
  // Pages are numbered from 1; page 2 starts at printed index 28. The clamp makes a page past the
  // end paint no employee rows.
  const int firstIndex = (page - 1) * kEmployeesPerPage;
  const int count =
      std::clamp(static_cast<int>(printed_.size()) - firstIndex, 0, static_cast<int>(kEmployeesPerPage));
  const bool lastPage = page == pages;
  const int mostOpen = lastPage ? MostOpenOnADay(doc) : 0;
  // Open pairings are listed 10 units apart, three to a 30-unit row, so 7 open take (7 + 2) / 3 =
  // 3 rows. At least one row is always kept.
  const int openRows = std::max(1, (mostOpen + 2) / 3);
  const int rows = count + (lastPage ? 1 + openRows : 0);
  // Three label columns plus one column per day.
  const double right = (days + 3) * kU;

  p.setFont(PrintoutFont(9, 5));
  p.setPen(Qt::black);
  char buf[256];
  if (draft_)
    std::snprintf(buf, sizeof buf, "*** %s %s DRAFT COPY *** Page %d %s ", doc.monthShort.c_str(),
                  doc.yearText.c_str(), page, fileName_.c_str());
  else
    std::snprintf(buf, sizeof buf, "Quillmarshal %s %s FINAL. Page %d %s ", doc.monthShort.c_str(),
                  doc.yearText.c_str(), page, fileName_.c_str());
  TextAt(p, 0, 0, buf);
  TextAt(p, 0, 30, "EMP NAME");
  TextAt(p, 0, 40, "BLK HRS");

  for (int d = 0; d < days; ++d) {
    const double x = (d + 3) * kU;
    Centred(p, QRectF(x, 29, kU, 10), Printf("%02d", doc.dayDate[static_cast<std::size_t>(d)].day));
    Centred(p, QRectF(x, 39, kU, 10), doc.dayName[static_cast<std::size_t>(d)]);
  }
  // Employee rows begin at j = 2 (y 60), so the day lines run from just above the day headings to
  // 5 units above the bottom of the last row.
  DayLines(p, doc, 3 * kU, 25, (rows + 2) * kU - 5);
  Line(p, 0, 55, right, 55, 2);

  for (int k = 0; k < count; ++k) {
    const int e = printed_[static_cast<std::size_t>(firstIndex + k)];
    // A row that is not an employee row leaves its slot blank but still takes its place on the
    // page.
    if (!doc.IsEmployeeRow(e)) continue;
    const TPilot& emp = doc.employees[e];
    const int j = k + 2;
    const double y0 = kU * j + 1, y1 = y0 + kR;
    p.setPen(Qt::black);
    // Cabin crew print their roster number (e + 1); pilots print their position in the printout.
    std::snprintf(buf, sizeof buf, "%d %-9s", cabin ? e + 1 : firstIndex + k + 1,
                  emp.name.substr(0, 9).c_str());
    TextAt(p, 0, y0, buf);

    // Each "VAU" code day takes 170 minutes (cabin) or 240 minutes (pilots) off the credit, which
    // then stops at 0. For example, 1200 minutes with two VAU days for a pilot leaves 720, printed
    // "12:00".
    int32_t credit = emp.BlockCredit();
    for (int d = 0; d < days; ++d)
      if (emp.dayAssign[static_cast<std::size_t>(d)] == kDayCode &&
          emp.dayCode[static_cast<std::size_t>(d)] == "VAU")
        credit -= cabin ? 170 : 240;
    credit = std::max(credit, 0);
    const int32_t carried = emp.creditCarriedIn + emp.DraftCreditMinutes() + emp.extraCredit;
    // The minutes are printed without their sign, so -90 prints as "-1:30".
    std::snprintf(buf, sizeof buf, "%2d:%02d %d:%02d", credit / 60, credit % 60, carried / 60,
                  std::abs(carried % 60));
    TextAt(p, 0, y1 + 2, buf);

    // The box starts at the first day column (x 90) and is as wide as the excess over 660 scaled
    // at 30 units per 1440. For example, 2100 gives 1440 over, a box one column wide.
    if (emp.legalForCheckin > 660) {
      const double width = (emp.legalForCheckin - 660) * double(kU) / 1440;
      p.setPen(QPen(Qt::black, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(90, y0 - 4, width, y1 - (y0 - 4)));
      TextAt(p, 92, y0 - 3, "CARRYIN");
    }

    for (int d = 0; d < days; ++d) {
      const auto slot = static_cast<std::size_t>(d);
      const double x = (d + 3) * kU;
      const int32_t assign = emp.dayAssign[slot];
      p.setPen(Qt::black);
      // A multi-day pairing that does not spill overnight prints the last two letters of each
      // 3-character layover station in the following columns, stopping at the month's end. A
      // pairing that spills gets a short dash into the next column when that day is empty.
      if (doc.IsPairingIndex(assign)) {
        const TPair& pair = doc.pairings[assign];
        Centred(p, QRectF(x, y0, kU, kR), Printf("%04d", pair.number));
        if (cabin && pair.position == "PU") Line(p, x + 3, y1 - 2, x + kU - 3, y1 - 2, 2);
        p.setPen(Qt::black);
        if (pair.spillsOvernight == 0) {
          if (pair.length > 1) {
            for (std::size_t l = 0; (l + 1) * 3 <= pair.layovers.size(); ++l) {
              const int column = d + 1 + static_cast<int>(l);
              if (column >= days) break;
              Centred(p, QRectF((column + 3) * kU, y0, kU, kR), LastTwo(pair.layovers.substr(l * 3, 3)));
            }
          }
        } else if (d + 1 < days && emp.dayAssign[slot + 1] == kDayEmpty) {
          Line(p, x + kU, y1 + 7, x + kU + 10, y1 + 7, 0);
        }
      } else if (assign == kDayCode) {
        const std::string& code = emp.dayCode[slot];
        // Cabin-crew leave codes print as "LOA"; any other code prints as it is.
        Centred(p, QRectF(x, y0, kU, kR), cabin && PrintsAsLoa(code) ? "LOA" : code);
      }
      // Request marks print in grey on the row's second line, and only when SetPrintXes(true) was
      // called.
      if (printXes_ && emp.dayOffRequest[slot] > 0) {
        p.setPen(QColor(128, 128, 128));
        Centred(p, QRectF(x, y1 + 2, kU, kR), RequestMarkText(emp.dayOffRequest[slot]));
      }
    }
    Line(p, 0, kU * (j + 1), right, kU * (j + 1), 0);
  }

  // Only the last page carries the reserves and open rows.
  if (!lastPage) return;
  const int jReserves = count + 2;
  p.setPen(Qt::black);
  TextAt(p, 0, kU * jReserves + 1, "RESERVES");
  for (int d = 0; d < days; ++d) {
    int reserves = 0;
    // Reserves are counted over every employee on the roster, not just the printed ones: a code
    // day whose reserve detail is nonzero counts once.
    for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
      const TPilot& emp = doc.employees[e];
      if (emp.dayAssign[static_cast<std::size_t>(d)] == kDayCode &&
          emp.dayDetail[static_cast<std::size_t>(d)][kDetailReserve] != 0)
        ++reserves;
    }
    Centred(p, QRectF((d + 3) * kU, kU * jReserves + 1, kU, kR), std::to_string(reserves));
  }
  Line(p, 0, kU * (jReserves + 1), right, kU * (jReserves + 1), 0);
  // Each day's open pairings are stacked 10 units apart, starting just under the reserves row's
  // bottom line.
  const double openTop = kU * (jReserves + 1) + 1;
  TextAt(p, 0, openTop, "OPEN");
  for (int d = 0; d < days; ++d) {
    int n = 0;
    for (int q = 0; q <= doc.lastPairIndex && q < Schedule::kMaxPairings; ++q) {
      const int32_t status = doc.pairings[q].daysOfOp[static_cast<std::size_t>(d)];
      if (status != 1 && status != -1) continue;
      Centred(p, QRectF((d + 3) * kU, openTop + 10 * n, kU, kR), Printf("%04d", doc.pairings[q].number));
      ++n;
    }
  }
}

// ---- pairings printout ----

TPairsOut::TPairsOut(const Schedule& doc, std::string fileName) : doc_(doc), fileName_(std::move(fileName)) {}

void TPairsOut::PaintPage(QPainter& p, int page) const {
  const Schedule& doc = doc_;
  // Days are also capped at the board's column count. There is no label column here: day d starts
  // at x = d * 30, and board row k starts at y = (k + 6) * 20, just under the heavy line at 112.
  const int days = std::clamp(doc.dayCount, 0, std::min(kMaxMonthDays, PairingBoard::kColumns));
  constexpr int kW = 30, kH = 20;
  p.setFont(PrintoutFont(10, 6));
  p.setPen(Qt::black);
  char buf[512];
  std::snprintf(buf, sizeof buf, "Quillmarshal Visual Pairings. %s %s  Quick Reference Only. See Pairings",
                doc.monthShort.c_str(), doc.yearText.c_str());
  TextAt(p, 0, 0, buf);
  std::snprintf(buf, sizeof buf, "Avg Pair Credit %s per/day.  File %s  Page %d ",
                AveragePairingCreditText(doc).c_str(), fileName_.c_str(), page);
  TextAt(p, 0, 20, buf);
  TextAt(p, 0, 45,
         "Pairings are sorted in order of length, followed by continious duties. Pairings are then sub "
         "sorted by checkin time, from early to late. ");
  TextAt(p, 0, 60,
         "Stars below the pairing number indicate credit hours per day. * 4-5 hrs/day  ** 5-6 hrs/day  "
         "*** 6-7 hrs/day  **** 7 or more hrs/day.");

  for (int d = 0; d < days; ++d) {
    Centred(p, QRectF(d * kW, 80, kW, 20), Printf("%02d", doc.dayDate[static_cast<std::size_t>(d)].day));
    Centred(p, QRectF(d * kW, 100, kW, 20), doc.dayName[static_cast<std::size_t>(d)]);
  }
  const int boardRows = std::clamp(doc.openBoard.rowCount, 0, PairingBoard::kRows);
  DayLines(p, doc, 0, 80, (boardRows + 7) * kH);
  Line(p, 0, 112, days * kW, 112, 2);

  static const char* const kStars[] = {"*", "**", "***", "****"};
  p.setPen(Qt::black);
  // At most kRowsOnPage rows are drawn (1160 / 20 - 7 = 51); the rows beyond them are not printed.
  for (int k = 0; k < std::min(boardRows, kRowsOnPage); ++k) {
    const double top = (k + 6) * kH;
    for (int d = 0; d < days; ++d) {
      const int32_t index = doc.openBoard.At(d, k);
      if (!doc.IsPairingIndex(index)) continue;
      const TPair& pair = doc.pairings[index];
      const double x = d * kW;
      Centred(p, QRectF(x, top, kW, 11), Printf("%03d", pair.number));
      // Credit classes 0..3 print 1 to 4 stars; any higher class prints 4.
      Centred(p, QRectF(x, top + 11, kW, 9), kStars[std::min<int>(pair.creditClass, 3)]);
      if (pair.spillsOvernight == 0) {
        if (pair.length > 1) {
          for (std::size_t l = 0; (l + 1) * 3 <= pair.layovers.size(); ++l) {
            const int column = d + static_cast<int>(l) + 1;
            if (column >= days) break;
            // Unlike the blocks printout, layover letters are left-aligned, 5 units into each
            // following column.
            TextAt(p, column * kW + 5, top, LastTwo(pair.layovers.substr(l * 3, 3)));
          }
        }
      } else if (d + 1 < days) {
        // A pairing that spills overnight marks the next column with "--" whether or not that cell
        // holds another pairing.
        Centred(p, QRectF(x + kW, top, kW, 11), "--");
      }
    }
  }
}

// ---- printing ----

template <class Printout>
bool PrintPages(const Printout& out, QPagedPaintDevice& device, int first, int last) {
  QPainter painter;
  // If the device cannot be opened, nothing is painted.
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    // If the device fails to start a page, the remaining pages are skipped and the result is
    // whatever painter.end() returns.
    if (page > first && !device.newPage()) break;
    painter.resetTransform();
    // The window and viewport are set again for every page after resetTransform, because a new
    // page may report its own size.
    painter.setWindow(0, 0, Printout::kLogicalWidth, Printout::kLogicalHeight);
    painter.setViewport(5, 30, device.width(), device.height());
    painter.setRenderHint(QPainter::TextAntialiasing);
    out.PaintPage(painter, page);
  }
  return painter.end();
}

// The template is defined only here, so these explicit instantiations are the only printouts other
// files can pass to PrintPages.
template bool PrintPages<TBlocksOut>(const TBlocksOut&, QPagedPaintDevice&, int, int);
template bool PrintPages<TPairsOut>(const TPairsOut&, QPagedPaintDevice&, int, int);

}  // namespace qm::app

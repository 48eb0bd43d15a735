// The two printouts: TBlocksOut, a calendar of every printed employee's month (28 employees per page, the
// reserve counts and the open pairings of each day on the last page), and TPairsOut, a one-page picture
// of the pairing window's board with a legend. Both paint on any QPagedPaintDevice (QPrinter for the
// system printer or a PDF file) in logical units mapped onto the printable page with the origin 5 and 30
// device units in.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "model/schedule.h"

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace qm::app {

class TBlocksOut {
 public:
  static constexpr int kLogicalWidth = 1050;
  static constexpr int kLogicalHeight = 990;
  static constexpr int kEmployeesPerPage = 28;

  // `printed`: roster rows in the order printed; `draft` chooses the page heading; `fileName` is the
  // schedule's file name as the heading shows it.
  TBlocksOut(const Schedule& doc, std::vector<int> printed, bool draft, std::string fileName);

  // The employees a printout holds: on cabin-crew schedules the rows the grid displays (`displayOrder`),
  // on pilot schedules every employee except those on leave the whole month.
  static std::vector<int> PrintedEmployees(const Schedule& doc, const std::vector<int32_t>& displayOrder);
  // The most open pairings (status 1 or -1) on any one day of the month.
  static int MostOpenOnADay(const Schedule& doc);

  // (most open on a day / 3 + printed employees + 1) / 28 + 1.
  int PageCount() const;
  // Requested days off print their codes in grey on the second line.
  void SetPrintXes(bool on) { printXes_ = on; }

  // Paints page `page` (1..PageCount()) in logical units (the caller has mapped them).
  void PaintPage(QPainter& painter, int page) const;

 private:
  const Schedule& doc_;
  std::vector<int> printed_;
  bool draft_ = false;
  std::string fileName_;
  bool printXes_ = false;
};

class TPairsOut {
 public:
  static constexpr int kLogicalWidth = 960;
  static constexpr int kLogicalHeight = 1160;

  TPairsOut(const Schedule& doc, std::string fileName);
  int PageCount() const { return 1; }
  // Board rows that fit under the header on the page.
  static constexpr int kRowsOnPage = kLogicalHeight / 20 - 7;
  void PaintPage(QPainter& painter, int page) const;

 private:
  const Schedule& doc_;
  std::string fileName_;
};

// The average pairing credit per day of the month summary, "%d:%02d".
std::string AveragePairingCreditText(const Schedule& doc);

// Prints pages first..last of a printout onto `device`: one painter, a new page between pages, each page's
// logical width x height mapped onto the printable area from device point (5, 30). Returns false when the
// device could not be opened for painting.
template <class Printout>
bool PrintPages(const Printout& out, QPagedPaintDevice& device, int first, int last);

// The Arial font of a printout, `height` logical units tall and `width` wide on average.
QFont PrintoutFont(int height, int width);

}  // namespace qm::app

/*
 * Draws one employee's month of predicted sleepiness and wraps it in a chart widget, a tool window
 * and a modal fatigue report. PaintSleepinessChart is the one drawing routine: the widget's
 * paintEvent, its offscreen Image (used by Copy) and Print all call it with the same document and
 * settings, so screen, clipboard and page agree. SleepinessCharts creates the window at the first
 * Open, then passes the grid's picked rows to it while it is visible. InstallSleepinessCommands
 * loads the settings into the context, which the chart holds by reference, and registers both
 * commands, each enabled only once blocks are built.
 */
#include "app/windows/sleepiness_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "app/widgets/dialog_kit.h"
#include "reports/fatigue_report.h"
#include "rules/duty_timeline.h"
#include "rules/sleepiness.h"

namespace qm::app {

namespace {}  // namespace

void PaintSleepinessChart(QPainter& p, const QRect& area, const Schedule& doc, int e,
                          const SleepinessSettings& settings) {
  const double limit = settings.limit;
  p.save();
  p.fillRect(area, Qt::white);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QFontMetrics fm = p.fontMetrics();
  // Clamping to at least one day keeps `to - from` above zero, so xOf never divides by zero.
  const int days = std::clamp(doc.dayCount, 1, kMaxMonthDays);
  // Plot frame: room on the left for the KSS labels, under it two lanes and the day numbers.
  const int left = area.left() + fm.horizontalAdvance("KSS 9") + 10;
  const int right = area.right() - 10;
  const int top = area.top() + fm.height() + 8;
  const int laneH = std::max(10, fm.height());
  const int bottom = area.bottom() - 2 * laneH - fm.height() - 14;
  // An area smaller than 50 by 40 pixels for the plot gets only the white fill.
  if (right - left < 50 || bottom - top < 40) {
    p.restore();
    return;
  }
  const int32_t from = kTimelineMonthStart * kMinutesPerDay;
  const int32_t to = (kTimelineMonthStart + days) * kMinutesPerDay;
  // Minutes map linearly across the frame: with 30 days, the start of day index 15 lands exactly
  // halfway between left and right.
  const auto xOf = [&](int32_t m) { return left + (right - left) * double(m - from) / double(to - from); };
  // KSS 1 sits on the bottom edge and 9 on the top; KSS 5 is (bottom - top) * 4 / 8 above the
  // bottom, at half height.
  const auto yOf = [&](double kss) { return bottom - (bottom - top) * (kss - 1.0) / 8.0; };

  // Axes and grid: KSS 1..9, a line per day, day numbers under the lanes.
  p.setPen(QColor(225, 225, 225));
  for (int k = 1; k <= 9; ++k) p.drawLine(QPointF(left, yOf(k)), QPointF(right, yOf(k)));
  // The loop runs to `days` inclusive so a final line closes the last day; each line runs down
  // through both lanes.
  for (int d = 0; d <= days; ++d) {
    const double x = xOf(from + d * kMinutesPerDay);
    p.drawLine(QPointF(x, top), QPointF(x, bottom + 2 * laneH + 4));
  }
  p.setPen(Qt::black);
  p.drawRect(QRectF(left, top, right - left, bottom - top));
  for (int k = 1; k <= 9; ++k)
    p.drawText(QRectF(area.left(), yOf(k) - fm.height() / 2.0, left - area.left() - 6, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(k));
  const int dayTextY = bottom + 2 * laneH + 8;
  for (int d = 0; d < days; ++d) {
    const double x0 = xOf(from + d * kMinutesPerDay), x1 = xOf(from + (d + 1) * kMinutesPerDay);
    // With more than 16 days and columns narrower than "00" plus 2 pixels, odd indices are
    // skipped, so only every second day is labelled.
    if (days > 16 && d % 2 == 1 && (x1 - x0) < fm.horizontalAdvance("00") + 2) continue;
    p.drawText(QRectF(x0, dayTextY, x1 - x0, fm.height()), Qt::AlignCenter,
               QString::asprintf("%02d", doc.dayDate[static_cast<std::size_t>(d)].day));
  }
  p.drawText(QRectF(area.left(), bottom + 2, left - area.left() - 6, laneH),
             Qt::AlignRight | Qt::AlignVCenter, "Duty");
  p.drawText(QRectF(area.left(), bottom + laneH + 4, left - area.left() - 6, laneH),
             Qt::AlignRight | Qt::AlignVCenter, "Sleep");

  // A row that is not an employee's, such as -1, leaves only the axes, lane labels and limit line.
  if (doc.IsEmployeeRow(e)) {
    const TPilot& emp = doc.employees[e];
    const BlockSleepiness& b = emp.sleepiness;
    const QRectF plot(left, top, right - left, bottom - top);
    // Sleep bars.
    for (const SleepPiece& s : b.sleeps) {
      // Pieces wholly outside the month are skipped, the rest are clipped to it; the 1-pixel
      // minimum width keeps very short pieces visible.
      if (s.end <= from || s.start >= to) continue;
      const double x0 = xOf(std::max(s.start, from)), x1 = xOf(std::min(s.end, to));
      p.fillRect(QRectF(x0, bottom + laneH + 4, std::max(1.0, x1 - x0), laneH - 2), QColor(120, 140, 200));
    }
    // Duty bars, at or above the limit in the mark's colour.
    const Rgb mark = settings.mark;
    for (const DutySleepiness& d : b.duties) {
      if (d.release <= from || d.report >= to) continue;
      const double x0 = xOf(std::max(d.report, from)), x1 = xOf(std::min(d.release, to));
      // The test is `>=`, so a duty exactly at the limit is marked too.
      const QColor c = d.kssMax >= limit ? QColor(mark.red, mark.green, mark.blue) : QColor(60, 60, 60);
      p.fillRect(QRectF(x0, bottom + 2, std::max(1.0, x1 - x0), laneH - 2), c);
    }
    // The KSS line while awake, broken during sleep.
    p.save();
    // Clipping to the frame matters because values are clamped only to 0.5..9.5, half a step
    // beyond the frame's KSS 1..9.
    p.setClipRect(plot);
    const AlertnessCurve curve(b.sleeps);
    QPainterPath path;
    bool drawing = false;
    // Samples every 10 minutes; a sample with no KSS (asleep) ends the current stroke, and the
    // next awake sample starts a new one with moveTo.
    for (int32_t m = from; m <= to; m += 10) {
      const std::optional<double> kss = curve.KssAt(m);
      if (!kss) {
        drawing = false;
        continue;
      }
      const QPointF pt(xOf(m), yOf(std::clamp(*kss, 0.5, 9.5)));
      if (drawing)
        path.lineTo(pt);
      else
        path.moveTo(pt);
      drawing = true;
    }
    p.setPen(QPen(QColor(0, 90, 170), 1.5));
    p.drawPath(path);
    // The largest KSS of each duty as a dot.
    p.setBrush(QColor(0, 90, 170));
    // Only duties whose peak time falls inside the month get a dot, drawn with the blue pen and
    // brush set above.
    for (const DutySleepiness& d : b.duties)
      if (d.maxAt >= from && d.maxAt <= to) p.drawEllipse(QPointF(xOf(d.maxAt), yOf(d.kssMax)), 2.5, 2.5);
    // Restoring drops the clip, pen and brush, so the header and limit label can draw in the strip
    // above the frame.
    p.restore();
    const std::optional<double> largest = LargestKss(b, -1);
    p.setPen(Qt::black);
    // The header strip shows the employee number as e + 1 padded to three digits (row 6 gives
    // "007"), the name, and "none" when LargestKss has no value.
    p.drawText(QRectF(left, area.top() + 2, right - left, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QString("%1 %2   largest KSS %3")
                   .arg(e + 1, 3, 10, QChar('0'))
                   .arg(Latin1(emp.name))
                   .arg(largest ? QString::number(*largest, 'f', 2) : QString("none")));
  }
  // The limit.
  p.setPen(QPen(QColor(200, 0, 0), 1.5, Qt::DashLine));
  p.drawLine(QPointF(left, yOf(limit)), QPointF(right, yOf(limit)));
  // Shares the header strip with the employee text, right-aligned, the limit with one decimal.
  p.drawText(QRectF(left, area.top() + 2, right - left, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
             QString("limit %1").arg(limit, 0, 'f', 1));
  p.restore();
}

SleepinessChart::SleepinessChart(const Schedule& doc, const SleepinessSettings& settings, QWidget* parent)
    : QWidget(parent), doc_(doc), settings_(settings) {
  setObjectName("SleepinessChart");
  setMinimumSize(640, 320);
}

void SleepinessChart::SetEmployee(int e) {
  employee_ = e;
  update();
}

// Renders at the widget's current size and font, so the copied image matches what is on screen.
QImage SleepinessChart::Image() const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font());
  PaintSleepinessChart(p, image.rect(), doc_, employee_, settings_);
  return image;
}

void SleepinessChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSleepinessChart(p, rect(), doc_, employee_, settings_);
}

SleepinessWindow::SleepinessWindow(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Tool), ctx_(ctx) {
  setObjectName("SleepinessWindow");
  setWindowTitle("Predicted Sleepiness");
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  title_->setWordWrap(true);
  title_->setText(
      "KSS predicted by the Three-Process Model from the duties and the sleep they leave room for. It "
      "predicts; it does not rule.");
  layout->addWidget(title_);
  // The chart keeps references to the document and the context's settings; both must outlive the
  // window.
  chart_ = new SleepinessChart(ctx.Document(), ctx.Sleepiness(), this);
  layout->addWidget(chart_, 1);
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton("&Copy", this);
  copy->setObjectName("copy");
  auto* print = new QPushButton("&Print...", this);
  print->setObjectName("print");
  auto* close = new QPushButton("Close", this);
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(print);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(copy, &QPushButton::clicked, this, &SleepinessWindow::CopyImage);
  connect(print, &QPushButton::clicked, this, &SleepinessWindow::Print);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  // Closing the built view hides the window rather than deleting it.
  connect(&ctx.Notes(), &ChangeNotes::builtViewClosing, this, &QWidget::hide);
  resize(980, 460);
}

void SleepinessWindow::ShowEmployee(int e) {
  chart_->SetEmployee(e);
  const Schedule& doc = ctx_.Document();
  // The title changes only for employee rows; an invalid row leaves the previous name in the title
  // while the chart draws empty.
  if (doc.IsEmployeeRow(e))
    setWindowTitle(QString("Predicted Sleepiness - %1").arg(Latin1(doc.employees[e].name)));
}

void SleepinessWindow::CopyImage() {
  QApplication::clipboard()->setImage(chart_->Image());
}

void SleepinessWindow::Print() {
  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter p(&printer);
  // Prints whatever employee the chart currently shows, scaled to the printer's viewport instead
  // of the widget's size.
  PaintSleepinessChart(p, p.viewport(), ctx_.Document(), chart_->Employee(), ctx_.Sleepiness());
}

FatigueReportDialog::FatigueReportDialog(const Schedule& doc, double limit, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FatigueReport");
  setWindowTitle("Fatigue Report");
  // The lines are computed once when the dialog is made; Copy adds a trailing newline after the
  // last line.
  for (const std::string& line : FatigueReportLines(doc, -1, limit)) lines_.push_back(Latin1(line));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit(this);
  text->setObjectName("lines");
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(lines_.join('\n'));
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton("&Copy", this);
  auto* close = new QPushButton("Close", this);
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(lines_.join(QChar('\n')) + QChar('\n')); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(900, 420);
}

// Parented to the view, so it is deleted with it.
SleepinessCharts::SleepinessCharts(AppContext& ctx, BlockGrid& grid) : QObject(&ctx.View()), ctx_(ctx) {
  // The chart follows the rows picked in the grid while it is shown.
  connect(&grid, &BlockGrid::rowPicked, this, [this](int row) {
    // window_ is a QPointer, so this stays null-checked even if the window was destroyed; hidden
    // windows ignore picks.
    if (window_ != nullptr && window_->isVisible()) window_->ShowEmployee(row);
  });
}

void SleepinessCharts::Open(int e) {
  // Made once and then reused; later opens only change the employee and raise it.
  if (window_ == nullptr) window_ = new SleepinessWindow(ctx_, &ctx_.View());
  window_->ShowEmployee(e);
  window_->show();
  window_->raise();
}

SleepinessCharts& InstallSleepinessCommands(AppContext& ctx, BlockGrid& grid) {
  // The settings must be in the context before any chart is made, because the chart reads them by
  // reference.
  ctx.Sleepiness() = ReadSleepinessSettings(ctx.Preferences());
  auto* charts = new SleepinessCharts(ctx, grid);
  // Shared as the enabled test of both commands: a document must exist and its blocks be built.
  const auto built = [&ctx] { return ctx.HasDocument() && ctx.Document().blocksBuilt != 0; };
  ctx.Commands().SetHandler(
      cmd::kSleepinessChart,
      [&ctx, &grid, charts] {
        const Schedule& doc = ctx.Document();
        // The info row wins when set (>= 0), otherwise the grid's picked row; a non-employee row
        // falls back to row 0, or -1 with no employees, which draws an empty chart.
        int e = ctx.infoRow >= 0 ? ctx.infoRow : grid.pickedRow;
        if (!doc.IsEmployeeRow(e)) e = doc.employeeCount > 0 ? 0 : -1;
        charts->Open(e);
      },
      built);
  ctx.Commands().SetHandler(
      cmd::kFatigueReport,
      [&ctx] {
        // Modal and built with the limit at this moment; changing the limit later does not alter
        // an open report.
        FatigueReportDialog dialog(ctx.Document(), ctx.Sleepiness().limit, ctx.DialogParent());
        dialog.exec();
      },
      built);
  return *charts;
}

}  // namespace qm::app

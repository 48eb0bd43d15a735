#include "app/shell/toolbar_gadgets.h"

#include <algorithm>

#include "rules/block_totals.h"

namespace qm::app {

MonthGauge::MonthGauge(QWidget* parent) : QProgressBar(parent) {
  setObjectName("350");
  setOrientation(Qt::Horizontal);
  setFixedSize(200, 20);
  setTextVisible(true);
  setAlignment(Qt::AlignCenter);
  // A range of 0..0 would make Qt show a busy bar; the gauge starts empty at 0 instead.
  setRange(0, 1);
  setValue(0);
  setFormat(QString());
}

void MonthGauge::SetCredits(int64_t totalMinutes, int64_t openMinutes) {
  const OpenTime figures{totalMinutes, openMinutes};
  // A range of 0..0 would turn the bar into a busy indicator; an empty month keeps 0..1.
  setRange(0, std::max(1, figures.GaugeRange()));
  setValue(std::clamp(figures.GaugePosition(), 0, maximum()));
  setFormat(QString::fromLatin1(figures.GaugeText()));
}

TimeBankStatic::TimeBankStatic(QWidget* parent) : QLabel(parent) {
  setFixedSize(100, 15);
  setText(" TB 000:00");
}

void TimeBankStatic::SetTimeBank(int32_t minutes) {
  setText(QString::fromLatin1(TimeBankText(minutes)));
}

}  // namespace qm::app

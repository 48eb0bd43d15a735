#include "toolbar_gadgets.h"

#include <cstdio>
#include <cstdlib>

namespace qm::app {

namespace {

// Hours and minutes of a minute count, the sign shown once in front.
std::string HoursMinutes(const char* hourFormat, int32_t minutes) {
  const int64_t m = minutes;
  const int64_t magnitude = m < 0 ? -m : m;
  char text[48];
  std::snprintf(text, sizeof text, hourFormat, m < 0 ? "-" : "", static_cast<long long>(magnitude / 60),
                static_cast<int>(magnitude % 60));
  return text;
}

}  // namespace

std::string MonthGaugeCaption(int32_t openMinutes) {
  return HoursMinutes("%s%04lld:%02d", openMinutes);
}

std::string TimeBankText(int32_t minutes) {
  return HoursMinutes(" TB %s%lld:%02d", minutes);
}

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

void MonthGauge::SetCredits(int32_t totalMinutes, int32_t openMinutes) {
  const int top = totalMinutes / 1000;
  const int value = openMinutes / 1000;
  setRange(0, top > 0 ? top : 1);
  setValue(value < 0 ? 0 : (value > maximum() ? maximum() : value));
  setFormat(QString::fromLatin1(MonthGaugeCaption(openMinutes)));
}

TimeBankStatic::TimeBankStatic(QWidget* parent) : QLabel(parent) {
  setFixedSize(100, 15);
  setText(" TB 000:00");
}

void TimeBankStatic::SetTimeBank(int32_t minutes) {
  setText(QString::fromLatin1(TimeBankText(minutes)));
}

}  // namespace qm::app

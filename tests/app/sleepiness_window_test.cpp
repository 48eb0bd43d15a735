// The predicted-sleepiness pieces of the desktop: the settings in the preferences file, the Fatigue Report,
// the chart window (it follows the picked row and draws the limit and the bars), the grid's status text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "app/app_fixture.h"
#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "app/grid/grid_figures.h"
#include "app/windows/sleepiness_window.h"
#include "files/profile_file.h"
#include "support/schedule_builder.h"

namespace qm::app {
namespace {

using qm::test::ScheduleBuilder;

// ALPHA: 08:00-16:00 on the 3rd, 22:00 on the 5th to 06:00 on the 6th (KSS 7.80 at 04:25); BRAVO nothing.
void NightMonth(ScheduleBuilder& b) {
  b.doc().groupCode = "YULE75CAV";
  const int day = b.AddPairing({.number = 101, .onTime = 480, .tafb = 480, .dutyPerDay = 480, .days = {2}});
  const int night =
      b.AddPairing({.number = 202, .onTime = 1320, .tafb = 480, .dutyPerDay = 480, .days = {4}});
  const int alpha = b.AddEmployee("ALPHA", 1001);
  b.AddEmployee("BRAVO", 1002);
  b.Hold(alpha, day, 2);
  b.Hold(alpha, night, 4);
}

class SleepinessWindowTest : public test::AppTest {};

TEST_F(SleepinessWindowTest, SettingsReportStatusAndChart) {
  // The preferences: defaults, a stored limit and colour, values out of range ignored.
  {
    ProfileFile prefs(home.File("s.ini"));
    EXPECT_EQ(ReadSleepinessSettings(prefs).limit, 7.0);
    WriteSleepinessSettings(prefs, {6.5, Rgb{1, 2, 3}});
    EXPECT_EQ(prefs.ReadString("QM", "SleepinessLimit", "", 20), "6.5");
    EXPECT_EQ(prefs.ReadString("QM", "SleepinessColor", "", 20), "001,002,003");
    const SleepinessSettings back = ReadSleepinessSettings(prefs);
    EXPECT_EQ(back.limit, 6.5);
    EXPECT_EQ(back.mark, (Rgb{1, 2, 3}));
    prefs.WriteString("QM", "SleepinessLimit", "12");
    EXPECT_EQ(ReadSleepinessSettings(prefs).limit, 7.0);
  }

  Start();
  ScheduleBuilder b;
  NightMonth(b);
  LoadBuilt(b.doc());
  const Schedule& doc = win->Document();
  win->Context().Sleepiness().limit = 7.0;

  FatigueReportDialog report(doc, 7.0, nullptr);
  EXPECT_EQ(report.Lines(),
            (QStringList{"Duties at or above KSS 7.0, worst first",
                         "001 ALPHA (1001) 2026-04-05 22:00 to 2026-04-06 06:00: KSS 4.99 at report, largest "
                         "7.80 at 2026-04-06 04:25, 7.67 at release *"}));

  // The status bar of the night pairing's day ends with its largest KSS; the day pairing's too.
  const std::string night = DayStatusText(doc, 0, 4);
  EXPECT_EQ(night.substr(night.size() - 18), "  KSS 7.8 at 04:25");
  EXPECT_NE(DayStatusText(doc, 0, 2).find("  KSS 4.1 at 08:00"), std::string::npos);

  // The chart: opened on the picked row, follows the next pick, draws the limit line in red.
  win->Grid().pickedRow = 1;
  win->Commands().Execute(cmd::kSleepinessChart);
  auto* window = win->findChild<SleepinessWindow*>("SleepinessWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Chart()->Employee(), 1);
  win->Grid().rowPicked(0);
  EXPECT_EQ(window->Chart()->Employee(), 0);
  window->Chart()->resize(900, 400);
  const QImage image = window->Chart()->Image();
  int red = 0, sleepBlue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 180 && c.green() < 40 && c.blue() < 40) ++red;
      if (c == QColor(120, 140, 200)) ++sleepBlue;
    }
  EXPECT_GT(red, 100);        // the dashed limit line
  EXPECT_GT(sleepBlue, 500);  // the sleep bars
}

}  // namespace
}  // namespace qm::app

/*
 * Looks up a comma-separated airport table with four fields per station: the code, its time
 * offset, its transit time and a Y/N daylight-saving flag. BaseObservesDaylightSaving reads only
 * the first three letters of a base, and it counts a station that is missing or cut short before
 * its flag as observing. TimeZoneDifference subtracts the base's offset from the station's, giving
 * minutes: YVR 08:00 minus YYZ 05:00 is 180. It returns nullopt when either station is missing or
 * its offset is not a valid time.
 */
#include "model/airport_table.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr std::string_view kTable =
    "YYZ,05:00,00:30,Y,YQR,06:00,00:40,N,YVR,08:00,01:15,Y,XXX,99:00,00:30,Y,";

MonthCalendar March2026() {
  MonthCalendar cal;
  BuildMonthCalendar(cal, Date::Make(1, 3, 2026), Date::Make(31, 3, 2026));
  return cal;
}

TEST(AirportTable, BaseObservesDaylightSavingUnlessItsFlagIsN) {
  EXPECT_TRUE(BaseObservesDaylightSaving(kTable, "YYZDH8CAZ"));
  EXPECT_FALSE(BaseObservesDaylightSaving(kTable, "YQRDH8CAZ"));
  EXPECT_TRUE(BaseObservesDaylightSaving(kTable, "YULDH8CAM"));  // not in the table
  EXPECT_TRUE(BaseObservesDaylightSaving(kTable, "YQ"));
  EXPECT_TRUE(BaseObservesDaylightSaving("YQR,06:00,00:40", "YQR"));  // cut before the flag
}

// On the March calendar's spring date, from minute 120, YYZ has moved forward an hour while YQR
// ('N') has not, so 60 becomes 120. On the fall date it returns to 60 from minute 120. Swapping
// station and base flips the sign.
TEST(AirportTable, TimeZoneDifferenceCorrectsForDaylightSavingWhenOnlyOneObservesIt) {
  const MonthCalendar cal = March2026();
  const Date spring = cal.dstSpringDate;  // 8 March 2026
  ASSERT_EQ(spring, Date::Make(8, 3, 2026));
  struct Case {
    const char* station;
    const char* base;
    Date date;
    int32_t time;
    std::optional<int32_t> diff;
  };
  const Case cases[] = {
      {"YVR", "YYZ", Date::Make(2, 3, 2026), 600, 180},
      {"YQR", "YYZ", Date::Make(2, 3, 2026), 600, 60},  // before the change
      {"YQR", "YYZ", spring, 119, 60},                  // the change comes at 02:00
      {"YQR", "YYZ", spring, 120, 120},                 // 10:00 at Regina is 12:00 at Toronto in the summer
      {"YYZ", "YQR", Date::Make(20, 3, 2026), 0, -120},
      {"YQR", "YYZ", cal.dstFallDate, 119, 120},
      {"YQR", "YYZ", cal.dstFallDate, 120, 60},
      {"YQR", "YQR", Date::Make(20, 3, 2026), 0, 0},
      {"LAX", "YYZ", Date::Make(2, 3, 2026), 0, std::nullopt},
      {"YYZ", "YUL", Date::Make(2, 3, 2026), 0, std::nullopt},
      {"YY", "YYZ", Date::Make(2, 3, 2026), 0, std::nullopt},
      {"XXX", "YYZ", Date::Make(2, 3, 2026), 0, std::nullopt},  // no time in its offset field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.station) + " " + c.base + " " + std::to_string(c.time));
    EXPECT_EQ(TimeZoneDifference(kTable, c.station, c.base, cal, c.date, c.time), c.diff);
  }
}

}  // namespace
}  // namespace qm

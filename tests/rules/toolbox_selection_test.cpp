/*
 * Tests how the toolbox buttons are built from a schedule. The request marks fill the first twelve
 * places. One button follows for each absence definition shown in the toolbox, and the default
 * rows depend on the crew kind. Putting a code through a found button copies its label code and
 * reserve detail onto the employee's day.
 */
#include "rules/toolbox_selection.h"

#include <gtest/gtest.h>

#include "rules/assignment_engine.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

TEST(ToolboxSelection, RequestMarksComeFirst) {
  ScheduleBuilder b;
  std::vector<ToolboxSelection> buttons = ToolboxButtons(b.doc());
  ASSERT_GE(buttons.size(), 12u);
  // Each request mark's value is minus its one-based place, so the fourth is -4 and the twelfth
  // -12.
  EXPECT_EQ(buttons[3].code, "X4");
  EXPECT_EQ(buttons[3].description, "X4 Forth Request");
  EXPECT_EQ(buttons[3].value, -4);
  EXPECT_EQ(buttons[11].code, "XM");
  EXPECT_EQ(buttons[11].description, "XM Off in the Middle of Day");
  EXPECT_EQ(buttons[11].value, -12);
}

TEST(ToolboxSelection, DefinitionsShowLabelCodesAndReserveRule) {
  ScheduleBuilder b;
  Schedule& doc = b.doc();
  TAbsence rsv{
      .code = "RSV", .companyCode = "RK", .caption = "Check reserve", .startTime = 420, .endTime = 1140};
  TAbsence rtb{.code = "RTB", .companyCode = "RA", .startTime = 1320, .endTime = 120, .includeCredit = 0};
  TAbsence hidden{.code = "HID", .companyCode = "HD", .showInToolbox = 0};
  doc.absences[0] = rsv;
  doc.absences[1] = rtb;
  doc.absences[2] = hidden;
  doc.absenceCount = 3;
  std::vector<ToolboxSelection> buttons = ToolboxButtons(doc);
  // Twelve request marks plus the two visible definitions make 14; HID, with showInToolbox 0, gets
  // no button.
  ASSERT_EQ(buttons.size(), 14u);
  // The button shows the company code, not the definition's own code.
  EXPECT_EQ(buttons[12].code, "RK");
  // hoursAtWork is the span from start to end: 1140 - 420 = 720 minutes.
  EXPECT_EQ(buttons[12].hoursAtWork, 720);
  EXPECT_EQ(buttons[12].reserve, 1);
  EXPECT_EQ(buttons[13].code, "RA");  // a label code
  EXPECT_EQ(buttons[13].reserve, 0);  // but "RTB" is never reserve
  // RTB runs past midnight, from 1320 to 120, so the span wraps: 1440 - 1320 + 120 = 240.
  EXPECT_EQ(buttons[13].hoursAtWork, 240);
  // includeCredit 0 on the definition shows up as excludeCredit 1 on the button.
  EXPECT_EQ(buttons[13].excludeCredit, 1);
  EXPECT_FALSE(FindToolboxButton(doc, "HID"));

  int e = b.AddEmployee("ALPHA");
  FakeUi ui;
  ASSERT_TRUE(PutCode(doc, ui, e, 4, *FindToolboxButton(doc, "RK")));
  EXPECT_EQ(doc.employees[e].dayCode[4], "RK");
  EXPECT_EQ(doc.employees[e].dayCompanyCode[4], "RK");
  EXPECT_EQ(doc.employees[e].dayDetail[4][kDetailReserve], 1);
}

// The flight-attendant schedule has RB, while the default builder's schedule lacks the cabin row
// TBK but has RCK.
TEST(ToolboxSelection, DefaultRowsOfTheCrewKind) {
  ScheduleBuilder cabin(kFlightAttendants);
  std::optional<ToolboxSelection> rb = FindToolboxButton(cabin.doc(), "RB");
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->hoursAtWork, 840);
  EXPECT_EQ(rb->startTime, 720);
  EXPECT_EQ(rb->value, 240);
  EXPECT_EQ(rb->reserve, 1);
  EXPECT_EQ(rb->containsDuty, 1);
  ScheduleBuilder pilots;
  EXPECT_FALSE(FindToolboxButton(pilots.doc(), "TBK"));  // a cabin-crew row
  std::optional<ToolboxSelection> rck = FindToolboxButton(pilots.doc(), "RCK");
  ASSERT_TRUE(rck);
  EXPECT_EQ(rck->reserve, 1);
  EXPECT_EQ(rck->carsDuty, 1);
}

}  // namespace
}  // namespace qm

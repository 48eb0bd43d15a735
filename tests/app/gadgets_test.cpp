/*
 * Checks the toolbar gadgets' ranges and captions, and how the list dialog splits text into lines.
 */
#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include "app/shell/toolbar_gadgets.h"
#include "app/widgets/list_dialog.h"

namespace qm::app {
namespace {

TEST(MonthGauge, RangeValueAndCaptionFollowTheCredits) {
  MonthGauge gauge;
  EXPECT_EQ(gauge.value(), 0);
  EXPECT_GT(gauge.maximum(), gauge.minimum());  // never the busy bar
  // The minutes are shown as hours and minutes: 45030 gives 0750:30, and both range and value are
  // the credits divided by 1000.
  gauge.SetCredits(120000, 45030);
  EXPECT_EQ(gauge.maximum(), 120);
  EXPECT_EQ(gauge.value(), 45);
  EXPECT_EQ(gauge.format(), "0750:30");
  gauge.SetCredits(500, 0);
  EXPECT_EQ(gauge.value(), 0);
  EXPECT_EQ(gauge.format(), "0000:00");
}

TEST(TimeBankStatic, ShowsHoursAndMinutes) {
  TimeBankStatic tb;
  // Before any set, the text has three hour digits; after a set, hours are unpadded and negatives
  // keep their sign, so -90 gives -1:30.
  EXPECT_EQ(tb.text(), " TB 000:00");
  tb.SetTimeBank(0);
  EXPECT_EQ(tb.text(), " TB 0:00");
  tb.SetTimeBank(605);
  EXPECT_EQ(tb.text(), " TB 10:05");
  tb.SetTimeBank(-90);
  EXPECT_EQ(tb.text(), " TB -1:30");
  tb.SetTimeBank(-30);
  EXPECT_EQ(tb.text(), " TB -0:30");
}

TEST(ListDialog, OneLinePerSentenceAlsoOnTheClipboard) {
  // The text splits at each full stop, keeping leading spaces; a tail after the last stop is
  // dropped, so text with no stop gives no lines.
  EXPECT_EQ(ListDialogLines("First remark. Second.Tail"), (QStringList{"First remark", " Second"}));
  EXPECT_TRUE(ListDialogLines("no stop").isEmpty());
  // Building the dialog copies its lines to the clipboard, each one ended by a newline.
  ListDialog dialog("A.B.", "Crew Absences");
  EXPECT_EQ(dialog.windowTitle(), "Crew Absences");
  EXPECT_EQ(QApplication::clipboard()->text(), "A\nB\n");
}

}  // namespace
}  // namespace qm::app

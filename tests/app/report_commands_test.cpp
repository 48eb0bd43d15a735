// The report and export commands of the block window: Global Information (127), the CrewTrac export
// dialog (135), the pairing report to the clipboard (225 and the "=" key), the training report (351) and
// Internet publishing (11843).
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "app/context/command_table.h"
#include "app/output/export_dialog.h"
#include "app/output/global_dialog.h"
#include "app/output/report_commands.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "reports/training_report.h"
#include "scripted_chooser.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ReadAll;
using qm::test::ScheduleBuilder;

// Captains, April 2026: V0101 on the 4th held by ALPHA (a line check), open on the 10th; BRAVO has VAC on
// the 12th. Named in the temporary folder.
class ReportCommandsTest : public AppTest {
 protected:
  // Pairing 101 runs on day indexes 3 and 9. ALPHA holds index 3 as a line check, and BRAVO's VAC
  // takes all of day index 11 with 240 credit.
  void StartWithSchedule() {
    Start();
    ScheduleBuilder b;
    const int p = b.AddPairing({.number = 101, .credit = 300, .days = {3, 9}});
    const int alpha = b.AddEmployee("ALPHA", 1001);
    const int bravo = b.AddEmployee("BRAVO", 1002);
    b.Hold(alpha, p, 3);
    b.doc().pairings[p].dayProperty[3] = kDayLineCheck;
    b.Code(bravo, 11, {.code = "VAC", .companyCode = "VC", .start = 0, .duration = 1440, .credit = 240});
    b.doc().employees[alpha].SetBlockCredit(300);
    b.doc().employees[bravo].SetBlockCredit(240);
    CopyMonth(b.doc(), {.groupCode = "YULE75CAV", .fileName = home.File("APR26.qm2")});
    win->DocumentChanged();
  }
  // Found by object name among the window's children.
  ReportCommands* Reports() { return win->findChild<ReportCommands*>("ReportCommands"); }
};

TEST_F(ReportCommandsTest, CommandsAreEnabledWithAnOpenSchedule) {
  Start();
  for (int id : {cmd::kGlobalInfo, cmd::kExportCrewTrac, cmd::kPairingReport, cmd::kTrainingReport,
                 cmd::kSaveInternet}) {
    EXPECT_FALSE(win->Commands().IsEnabled(id)) << id;
  }
  // The same five commands turn on once the window state says a schedule is open.
  SetState(true, false, true, false);
  for (int id : {cmd::kGlobalInfo, cmd::kExportCrewTrac, cmd::kPairingReport, cmd::kTrainingReport,
                 cmd::kSaveInternet}) {
    EXPECT_TRUE(win->Commands().IsEnabled(id)) << id;
  }
}

TEST_F(ReportCommandsTest, ExportDialogPrefillsExportsAndListsTheSummary) {
  StartWithSchedule();
  ExportDialog dialog(win->Document(), ui);
  EXPECT_EQ(dialog.objectName(), "DIALOG_27");
  EXPECT_EQ(dialog.windowTitle(), "Export Schedules for Bornemann Crew Trac");
  // The dialog opens prefilled with these field values for this schedule.
  EXPECT_EQ(Control<QLineEdit>(&dialog, 102)->text(), "AP26V8CA");
  EXPECT_EQ(Control<QLineEdit>(&dialog, 103)->text(), "V");
  EXPECT_EQ(Control<QLineEdit>(&dialog, 104)->text(), "8");
  EXPECT_TRUE(Control<QRadioButton>(&dialog, 105)->isChecked());
  EXPECT_EQ(Control<QRadioButton>(&dialog, 107)->text(), "FA/PU");
  EXPECT_FALSE(Control<QPushButton>(&dialog, 9)->isEnabled());
  // The edits' character rules.
  QLineEdit* name = Control<QLineEdit>(&dialog, 102);
  int pos = 0;
  QString lower = "ab";
  // Lowercase letters are rejected in field 102, and a letter is rejected in field 104.
  EXPECT_EQ(name->validator()->validate(lower, pos), QValidator::Invalid);
  QString digit = "V";
  EXPECT_EQ(Control<QLineEdit>(&dialog, 104)->validator()->validate(digit, pos), QValidator::Invalid);
  EXPECT_EQ(name->maxLength(), 50);

  // Button 119 exports. The file goes to the Export subfolder, named from field 102 with a .BAW
  // extension, one CRLF-ended line per employee.
  ASSERT_TRUE(Click(&dialog, 119));
  auto* list = Control<QListWidget>(&dialog, 114);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Export Completed");
  EXPECT_EQ(ReadAll(home.File("Export/AP26V8CA.BAW")), "000001001 PV8001CA\r\n000001002 PV8002CA\r\n");

  // With an empty name the list holds only the error, replacing the earlier line, and the same
  // text is shown as a message.
  Control<QLineEdit>(&dialog, 102)->clear();
  ASSERT_TRUE(Click(&dialog, 119));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "FileName needs to be 1-8 char long. ");
  EXPECT_EQ(ui.Messages().back(), "FileName needs to be 1-8 char long. ");
}

TEST_F(ReportCommandsTest, GlobalInformationListsAndCopiesTheSummary) {
  StartWithSchedule();
  GlobalDialog dialog(win->Document(), ui);
  EXPECT_EQ(dialog.objectName(), "DIALOG_28");
  EXPECT_EQ(dialog.windowTitle(), "Global Information");
  auto* list = Control<QListWidget>(&dialog, 101);
  ASSERT_GT(list->count(), 2);
  // 10:00 is pairing 101's 5:00 credit counted for each of its two days.
  EXPECT_EQ(list->item(0)->text(), "   10:00  Pairing Credit for Current Month");
  EXPECT_FALSE(Control<QPushButton>(&dialog, 9)->isEnabled());
  // Button 200 copies the list to the clipboard with CRLF line ends and a blank line after the
  // first entry, then confirms.
  ASSERT_TRUE(Click(&dialog, 200));
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{"Copied to Clipboard."});
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("   10:00  Pairing Credit for Current Month\r\n\r\n"))
      << copied.toStdString();
  EXPECT_TRUE(copied.endsWith("Average Pairing Credit per day is 5:00\r\n"));
}

TEST_F(ReportCommandsTest, PairingReportGoesToTheClipboard) {
  StartWithSchedule();
  win->Document().routeSummary = "ROUTE SUMMARY";
  ASSERT_TRUE(win->Commands().Execute(cmd::kPairingReport));
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(
      text.startsWith("Pairing Report for Apr 2026 Carry Over Removed from Running Total\r\n\r\n"
                      "Pair 0101  Credit 05:00  Hard 04:00  OP 02  RT 10:00\r\n"));
  // The route summary is appended after two line feeds, ending the report.
  EXPECT_TRUE(text.endsWith("\n\nROUTE SUMMARY"));
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"Pairing Report Copied to Clipboard. To view select Edit, Paste from "
                                     "your Word Processing program."});
}

TEST_F(ReportCommandsTest, TrainingReportAsksForItsFile) {
  StartWithSchedule();
  auto chooser = std::make_unique<ScriptedChooser>();
  ScriptedChooser* script = chooser.get();
  Reports()->SetChooser(std::move(chooser));
  // The first save request returns nothing, as Cancel does, so no file is written and no message
  // is shown.
  script->saves.push_back(std::nullopt);  // Cancel
  script->saves.push_back(home.File("training.csv"));
  ASSERT_TRUE(win->Commands().Execute(cmd::kTrainingReport));
  EXPECT_FALSE(std::filesystem::exists(home.File("training.csv")));
  ASSERT_TRUE(win->Commands().Execute(cmd::kTrainingReport));
  ASSERT_EQ(script->requests.size(), 2u);
  EXPECT_EQ(script->requests[0].title, "Export Training and Line Check Data");
  EXPECT_EQ(script->requests[0].filter, "Pilot Bid Files(*.csv)|*.csv|All Files (*.*)|*.*");
  EXPECT_EQ(script->requests[0].defaultExtension, "CSV");
  EXPECT_EQ(script->requests[0].folder, home.Path().string());
  // The second request writes exactly the training report text; both requests are recorded with
  // the home folder.
  EXPECT_EQ(ReadAll(home.File("training.csv")), TrainingReportText(win->Document()));
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReportCommandsTest, SaveInternetWritesThePageTheCsvFilesAndCalendars) {
  StartWithSchedule();
  // One command writes the HTML page, the CSV files and one calendar per employee, in the
  // schedule's folder.
  ASSERT_TRUE(win->Commands().Execute(cmd::kSaveInternet));
  EXPECT_TRUE(std::filesystem::exists(home.File("APR26.htm")));
  EXPECT_TRUE(std::filesystem::exists(home.File("APR26 CT Planned Absences.csv")));
  EXPECT_TRUE(std::filesystem::exists(home.File("APR26_ics/1002_BRAVO.ics")));
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"HTML and Various CVS Files Saved to folder " + home.Path().string()});
}

TEST_F(ReportCommandsTest, CrewBlocksFromBawAndLinPutsAnExportBack) {
  StartWithSchedule();
  ExportDialog dialog(win->Document(), ui);
  // The export writes the BAW file that the import then reads.
  ASSERT_TRUE(Click(&dialog, 119));
  Schedule& doc = win->Document();
  // Clear ALPHA's pairing; the import puts it back.
  doc.employees[0].dayAssign[3] = kDayEmpty;
  doc.pairings[0].daysOfOp[3] = kPairOpen;
  auto chooser = std::make_unique<ScriptedChooser>();
  ScriptedChooser* script = chooser.get();
  Reports()->SetChooser(std::move(chooser));
  script->opens.push_back(home.File("Export/AP26V8CA.BAW"));
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportBawLin));
  ASSERT_EQ(script->requests.size(), 1u);
  EXPECT_EQ(script->requests[0].folder, home.File("Export"));
  // Index 0 is pairing 101 placed back on ALPHA's day index 3, while BRAVO's VAC is reported as
  // not placed.
  EXPECT_EQ(doc.employees[0].dayAssign[3], 0);
  EXPECT_EQ(ui.Texts("list").back(),
            "Placed 1 pairings and 0 codes. BRAVO: code VAC of day 12 could not be placed. ");
}

}  // namespace
}  // namespace qm::app::test

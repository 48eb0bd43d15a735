// The new-file wizard (DIALOG_10): its presets, the crew-group step, the order of its steps, Back, and File
// New running it over the demo month of samples/ to a built, saved schedule.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "app/context/command_table.h"
#include "app/file/file_commands.h"
#include "app/file/new_file_wizard.h"
#include "app/windows/toolbox_win.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/preferences.h"
#include "files/profile_file.h"
#include "scripted_chooser.h"
#include "support/demo_month.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

namespace fs = std::filesystem;
using qm::test::Sample;

// Steps that record what ran and answer from fixed results.
class RecordedSteps : public NewFileSteps {
 public:
  // Every step call in order, with the enable and disable calls around steps.
  std::vector<std::string> calls;
  // Results for the steps that return bool; a test sets one to false to make that step fail.
  bool roster = true, absences = true, lastMonth = true, pairings = true;

  void LoadToolbox() override { calls.push_back("toolbox"); }
  void RebuildToolbox() override { calls.push_back("toolbox buttons"); }
  void MonthSettings() override { calls.push_back("month"); }
  bool ImportRoster() override { return Call("roster", roster); }
  // Two names, so the tests can tell this month's absences from the next month's.
  bool ImportAbsences(bool next) override { return Call(next ? "next absences" : "absences", absences); }
  bool ImportLastMonth() override { return Call("last month", lastMonth); }
  bool LoadPairings() override { return Call("pairings", pairings); }
  void ScanLis() override { calls.push_back("lis"); }
  void SaveAs() override { calls.push_back("save"); }
  // Recorded, so calls shows the disabling around a step; Steps() leaves these out.
  void SetBlockWindowEnabled(bool on) override { calls.push_back(on ? "enable" : "disable"); }
  void RepaintBlockWindow() override { calls.push_back("repaint"); }

  // The calls without the enabling around each step.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const std::string& c : calls)
      if (c != "enable" && c != "disable") steps.push_back(c);
    return steps;
  }

 private:
  // Records the step's name, then returns the result the test chose.
  bool Call(const char* name, bool result) {
    calls.push_back(name);
    return result;
  }
};

class WizardDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // docOwned is checked before use, and the month must be set before any dialog opens.
    ASSERT_TRUE(docOwned && docOwned->SetMonthDates(Date::Make(1, 4, 2027), Date::Make(30, 4, 2027), ui));
  }
  std::unique_ptr<NewFileDialogACR> Open() {
    // Each call builds a new dialog over the same document, preferences, ui and steps, so
    // preferences written by an earlier dialog preset the next one.
    return std::make_unique<NewFileDialogACR>(doc, prefs, ui, steps);
  }
  static bool Checked(QWidget* dialog, int id) { return Control<QRadioButton>(dialog, id)->isChecked(); }
  static std::string Instruction(QWidget* dialog) {
    return Control<QPlainTextEdit>(dialog, 500)->toPlainText().toStdString();
  }
  static std::string Status(QWidget* dialog, int id) {
    return Control<QLabel>(dialog, id)->text().toStdString();
  }

  qm::test::TempDir home;
  // Preferences live in a file in the test's own temp folder.
  ProfileFile prefs{home.File("qmarsh.ini")};
  qm::test::FakeUi ui;
  // Members are initialised in the order declared: ui before CreateSchedule(ui), and docOwned
  // before doc binds to it.
  std::unique_ptr<Schedule> docOwned = CreateSchedule(ui);
  Schedule& doc = *docOwned;
  RecordedSteps steps;
};

TEST_F(WizardDialogTest, ButtonsArePresetFromThePreferences) {
  struct Case {
    const char* base;
    const char* eqp;
    const char* status;
    int baseId, eqpId, statusId;
    bool equipmentEnabled;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 106, 112, 600, true},  // defaults 4, 1, 0: YYZ, DH8, Capt
      {"5", "9", "7", 106, 112, 600, true},              // other values: YYZ, DH8, Capt
      {"1", "3", "1", 103, 105, 601, true},
      {"2", "4", "2", 104, 126, 602, false},  // FA / PU: the equipment buttons are disabled
      {"6", "2", "0", 107, 102, 600, true},
      {"8", "1", "0", 109, 112, 600, true},
  };
  for (const Case& c : cases) {
    // A null row writes nothing and keeps the defaults. The preferences stay written for later
    // rows, and each later row overwrites all three.
    if (c.base != nullptr) {
      prefs.WriteString("QM", "BuildingBase", c.base);
      prefs.WriteString("QM", "BuildingEqp", c.eqp);
      prefs.WriteString("QM", "BuildingStatus", c.status);
    }
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), "DIALOG_10");
    EXPECT_EQ(dialog->windowTitle(), "Create a New File Wizard");
    EXPECT_TRUE(Checked(dialog.get(), c.baseId)) << c.baseId;
    EXPECT_TRUE(Checked(dialog.get(), c.eqpId)) << c.eqpId;
    EXPECT_TRUE(Checked(dialog.get(), c.statusId)) << c.statusId;
    // Status "2" disables the four equipment buttons; every other status leaves them enabled.
    for (int id : {112, 105, 126, 102})
      EXPECT_EQ(Control<QRadioButton>(dialog.get(), id)->isEnabled(), c.equipmentEnabled);
    for (int id : {405, 401, 402, 403}) EXPECT_EQ(Status(dialog.get(), id), "Not Loaded");
    EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(0));
    // 502 and 1 both start disabled on the first step.
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), 502)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), 1)->isEnabled());
  }
  // Choosing a status enables or disables the equipment.
  auto dialog = Open();
  // Changing the status button alone turns the equipment buttons on or off.
  Control<QRadioButton>(dialog.get(), 600)->setChecked(true);
  EXPECT_TRUE(Control<QRadioButton>(dialog.get(), 112)->isEnabled());
  Control<QRadioButton>(dialog.get(), 602)->setChecked(true);
  EXPECT_FALSE(Control<QRadioButton>(dialog.get(), 112)->isEnabled());
}

TEST_F(WizardDialogTest, CrewGroupStepConfirmsWritesTheMonthSettingsAndLoadsTheToolbox) {
  auto dialog = Open();
  Control<QRadioButton>(dialog.get(), 107)->setChecked(true);  // YUL
  Control<QRadioButton>(dialog.get(), 102)->setChecked(true);  // E75
  Control<QRadioButton>(dialog.get(), 601)->setChecked(true);  // F/O
  ui.Answer(Ui::Answer::Yes);
  // 124 is the Next button. With Yes to the question, the crew-group step writes the group code,
  // the crew type, the month limits and the three button preferences.
  Click(dialog.get(), 124);
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"Confirm You Would Like to Create a New File for YUL E75 FO"});
  EXPECT_EQ(doc.groupCode, "YULE75FOM");
  EXPECT_EQ(doc.crewType, kFirstOfficers);
  EXPECT_EQ(std::vector<int32_t>({doc.daysOffBlockHolder, doc.daysOffReserve, doc.reducedMax, doc.reducedMin,
                                  doc.reducedMinDaysOff}),
            std::vector<int32_t>({12, 12, 2700, 2400, 21}));
  EXPECT_EQ(prefs.ReadString("QM", "BuildingBase", ""), "6");
  EXPECT_EQ(prefs.ReadString("QM", "BuildingEqp", ""), "2");
  EXPECT_EQ(prefs.ReadString("QM", "BuildingStatus", ""), "1");
  // The step's calls come between one disable and one enable.
  EXPECT_EQ(steps.calls,
            (std::vector<std::string>{"disable", "toolbox", "toolbox buttons", "month", "enable"}));
  // The counter moves to 1 and the instruction to step 1.
  EXPECT_EQ(dialog->Counter(), 1);
  EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(1));
  EXPECT_TRUE(Control<QPushButton>(dialog.get(), 502)->isEnabled());

  // Flight attendants: base and status only, and the cabin month settings.
  std::unique_ptr<Schedule> cabinOwned = CreateSchedule(ui);
  Schedule& cabin = *cabinOwned;
  // The same preferences (6, 2, 1 from above) preset this dialog, so E75 stays checked while the
  // FA status disables it; the buttons are then changed to 106 and 602.
  NewFileDialogACR second(cabin, prefs, ui, steps);
  Control<QRadioButton>(&second, 106)->setChecked(true);
  Control<QRadioButton>(&second, 602)->setChecked(true);
  ui.events.clear();
  ui.Answer(Ui::Answer::Yes);
  second.Next();
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"Confirm You Would Like to Create a New File for YYZ FA"});
  EXPECT_EQ(cabin.groupCode, "YYZE75FAZ");  // the equipment button still checked, though disabled
  EXPECT_EQ(cabin.crewType, kFlightAttendants);
  EXPECT_EQ(std::vector<int32_t>({cabin.daysOffBlockHolder, cabin.daysOffReserve, cabin.reducedMax,
                                  cabin.reducedMin, cabin.reducedMinDaysOff}),
            std::vector<int32_t>({10, 12, 3000, 2400, 12}));
}

TEST_F(WizardDialogTest, CrewGroupStepStaysOnInvalidCombinationOrNo) {
  auto dialog = Open();
  // The alternate edits written together make fewer than 9 characters.
  Control<QCheckBox>(dialog.get(), 116)->setChecked(true);
  // Check box 116 switches the group code to the alternate edits. Here they make "YYZDH8CA", 8
  // characters, which is refused with one ask event and leaves the counter at 0.
  Control<QLineEdit>(dialog.get(), 118)->setText("YYZ");
  Control<QLineEdit>(dialog.get(), 120)->setText("DH8");
  Control<QLineEdit>(dialog.get(), 121)->setText("CA");
  ui.Answer(Ui::Answer::Ok);
  dialog->Next();
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].kind, "ask");
  EXPECT_EQ(ui.events[0].text, "YYZDH8CA Is Not a Valid Base/Eqp/Status/Pairing Combination");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(dialog->Counter(), 0);
  EXPECT_EQ(doc.groupCode, "");

  // No to the confirmation: nothing changes.
  Control<QLineEdit>(dialog.get(), 125)->setText("Q");
  // Edit 125 adds "Q" to make 9 characters, so the confirmation question is asked this time.
  ui.events.clear();
  ui.Answer(Ui::Answer::No);
  dialog->Next();
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"Confirm You Would Like to Create a New File for YYZ DH8 CA"});
  EXPECT_EQ(dialog->Counter(), 0);
  EXPECT_EQ(doc.groupCode, "");
  // No writes no preferences and runs no steps.
  EXPECT_EQ(prefs.ReadString("QM", "BuildingBase", "<absent>"), "<absent>");
  EXPECT_EQ(steps.Steps(), std::vector<std::string>{});

  // Yes: the alternate group code; the preferences still come from the buttons.
  ui.Answer(Ui::Answer::Yes);
  dialog->Next();
  EXPECT_EQ(doc.groupCode, "YYZDH8CAQ");
  // The base preference comes from the checked button, the default "4", not from the alternate
  // edits.
  EXPECT_EQ(prefs.ReadString("QM", "BuildingBase", ""), "4");
  EXPECT_EQ(dialog->Counter(), 1);
}

TEST_F(WizardDialogTest, StepsRunInOrderMarkDoneAndBackShowsTheStepBefore) {
  auto dialog = Open();
  steps.absences = true;
  steps.lastMonth = false;  // a failed step still advances; its status stays "Not Loaded"
  // Only the group confirmation and the second-month question are asked in five Next calls.
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes});  // the group; the second month's absences
  // Five Next calls: group, roster, absences with the next month's, last month, pairings.
  for (int i = 0; i < 5; ++i) dialog->Next();
  EXPECT_EQ(dialog->Counter(), 5);
  EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(5));
  EXPECT_EQ(Status(dialog.get(), 405), "Done");
  EXPECT_EQ(Status(dialog.get(), 401), "Done");
  // The failed last-month step leaves 402 at "Not Loaded"; the others read "Done".
  EXPECT_EQ(Status(dialog.get(), 402), "Not Loaded");
  EXPECT_EQ(Status(dialog.get(), 403), "Done");
  EXPECT_EQ(ui.Questions().back(), "Do you want to load the Second Month's Absences");

  // Back from counter 5 goes to the pairings step.
  dialog->Back();
  EXPECT_EQ(dialog->Counter(), 4);
  EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(4));
  // Each pairings step is followed by a repaint, so the repeated step shows twice in Steps().
  dialog->Next();  // the pairings again
  dialog->Next();  // the LIS files, and straight on with the save
  EXPECT_EQ(steps.Steps(), (std::vector<std::string>{"toolbox", "toolbox buttons", "month", "roster",
                                                     "absences", "next absences", "last month", "pairings",
                                                     "repaint", "pairings", "repaint", "lis", "save"}));
  // The LIS step goes straight on to the save, which makes counter 6 and the finished state.
  EXPECT_EQ(dialog->Counter(), 6);
  EXPECT_TRUE(dialog->FinishedSteps());
  EXPECT_EQ(Instruction(dialog.get()), WizardSavedInstruction());
  EXPECT_FALSE(Control<QPushButton>(dialog.get(), 124)->isEnabled());
  EXPECT_TRUE(Control<QPushButton>(dialog.get(), 1)->isEnabled());

  // Back from counter 6 shows the LIS step's instruction.
  dialog->Back();
  // Back from the finished state shows the LIS instruction again.
  EXPECT_EQ(dialog->Counter(), 5);
  EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(5));
  EXPECT_NE(Instruction(dialog.get()).find("Step 6: Click Next to Scan the LIS file(s)"), std::string::npos);
  // Back never goes below the first step.
  for (int i = 0; i < 8; ++i) dialog->Back();
  // Eight Back calls from 5 stop at 0.
  EXPECT_EQ(dialog->Counter(), 0);
  EXPECT_EQ(Instruction(dialog.get()), WizardInstruction(0));
}

TEST_F(WizardDialogTest, AbsencesNotLoadedAskNoSecondMonth) {
  auto dialog = Open();
  steps.absences = false;
  ui.Answer(Ui::Answer::Yes);
  // With absences failed, three Next calls ask only the group question, not the second month's.
  for (int i = 0; i < 3; ++i) dialog->Next();
  EXPECT_EQ(ui.Questions().size(), 1u);  // only the group's confirmation
  EXPECT_EQ(Status(dialog.get(), 401), "Not Loaded");
  EXPECT_EQ(dialog->Counter(), 3);
}

// ---- File New through the program, with the demo month's files ----

class NewFileWizardTest : public AppTest {
 protected:
  void StartProgram() {
    Start();
    auto owned = std::make_unique<ScriptedChooser>();
    chooser = owned.get();
    // File New's dialogs are answered from the scripted chooser.
    win->Files().SetChooser(std::move(owned));
    // The fixed today places File New in March 2027.
    win->Files().SetToday([] { return Date::Make(15, 3, 2027); });  // proposes April 2027
  }
  ScriptedChooser* chooser = nullptr;
};

TEST_F(NewFileWizardTest, FileNewMakesBuildsAndSavesTheDemoCaptainsMonth) {
  StartProgram();
  // One path for each open request, in the order the steps ask, as listed in the titles check
  // below.
  chooser->opens = {Sample("YYZ2027.box"),  Sample("0427perp.ext"), Sample("0427absp.ext"),
                    Sample("0527absp.ext"), Sample("0327actp.ext"), Sample("0327prgp.ext"),
                    Sample("APR27.PRG"),    Sample("APR27P.LIS")};
  const std::string saved = home.File("April 2027 DH8 Capt.qm2");
  chooser->saves = {saved};
  // A new file; the crew group YYZ DH8 Capt as preset; the second month's absences.
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::Yes});
  // Statuses and the Finish state are read inside the handler, while the wizard is still open.
  std::vector<std::string> statuses;
  bool finishedEnabled = false;
  // The dates dialog and the month dialog are accepted as shown. The month handler is registered
  // inside the wizard's, before the Next that opens it.
  WhenShown("DIALOG_30", [](QWidget* dates) { Click(dates, 1); });
  WhenShown("DIALOG_10", [&](QWidget* wizard) {
    WhenShown("DIALOG_4", [](QWidget* month) { Click(month, 1); });
    // Six Next clicks take the wizard through every step to the save; Click(wizard, 1) then closes
    // it.
    for (int i = 0; i < 6; ++i) Click(wizard, 124);
    for (int id : {405, 401, 402, 403}) statuses.push_back(Control<QLabel>(wizard, id)->text().toStdString());
    finishedEnabled = Control<QPushButton>(wizard, 1)->isEnabled();
    Click(wizard, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kNew));

  EXPECT_EQ(statuses, (std::vector<std::string>{"Done", "Done", "Done", "Done"}));
  EXPECT_TRUE(finishedEnabled);
  std::vector<std::string> titles;
  for (const auto& r : chooser->requests)
    if (r.kind == "open") titles.push_back(r.title);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Load ToolBox Absences", "Load Crew Roster from Extract",
                                      "Load Crew Absences Extract", "Load Crew Absences Extract",
                                      "Load Overlap Information from Extract",
                                      "Open Updated Pairing Data from Extract", "Load This Month's Pairings",
                                      "Flag ACType/FR Pairs from LIS. CTRL for Multiple Files"}));
  EXPECT_EQ(chooser->requests.back().kind, "save");
  // No question beyond the three answered; the import summaries only.
  EXPECT_EQ(ui.Questions().size(), 3u);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{});

  const Schedule& doc = win->Document();
  EXPECT_EQ(doc.groupCode, "YYZDH8CAZ");
  EXPECT_EQ(doc.dayCount, 30);
  // The expected counts come from helpers that scan the sample files, not from fixed numbers.
  EXPECT_EQ(doc.employeeCount, qm::test::CountRosterMatches(Sample("0427perp.ext"), "YYZDH8CA"));
  EXPECT_EQ(doc.lastPairIndex + 1, qm::test::CountPairingEntries(Sample("APR27.PRG"), "Z8", {"CA"}));
  EXPECT_EQ(doc.absenceCount, 17);
  EXPECT_EQ(doc.docState, kDocLoaded);
  EXPECT_EQ(doc.blocksBuilt, 1);
  EXPECT_EQ(frame->CurrentMenu(), MenuKind::ScheduleOpen);
  EXPECT_EQ(doc.fileName, saved);
  EXPECT_TRUE(fs::exists(saved));
  // The toolbox folder stored is the samples folder the first file came from.
  EXPECT_EQ(ProfileFile(IniPath()).ReadString("QM", "LastBoxPath", ""), std::string(QM_SAMPLES));

  // The month started from the menu is saved by File Save.
  fs::remove(saved);
  // With the file removed, File Save must write it again under the stored fileName.
  ASSERT_TRUE(win->Commands().Execute(cmd::kSave));
  EXPECT_TRUE(fs::exists(saved));
}

TEST_F(NewFileWizardTest, CabinMonthTakesEveryPairingOfTheBaseAndItsFrenchListings) {
  StartProgram();
  ProfileFile(IniPath()).WriteString("QM", "BuildingStatus", "2");  // FA / PU preset
  // Cabin files, with no next month's absences, since the second-month question is answered No.
  chooser->opens = {Sample("YYZ2027.box"),  Sample("0427perc.ext"), Sample("0427absc.ext"),
                    Sample("0327actc.ext"), Sample("0327prgc.ext"), Sample("APR27.PRG"),
                    Sample("APR27C.LIS")};
  chooser->saves = {home.File("April 2027 FA.qm2")};
  // A new file; the group; no second month. Build Blocks then finds the invalid pairings: No, build.
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::No, Ui::Answer::No});
  // The report handler is registered inside the wizard's handler, before Finish, when Build Blocks
  // shows it.
  WhenShown("DIALOG_30", [](QWidget* dates) { Click(dates, 1); });
  WhenShown("DIALOG_10", [&](QWidget* wizard) {
    WhenShown("DIALOG_4", [](QWidget* month) { Click(month, 1); });
    for (int i = 0; i < 6; ++i) Click(wizard, 124);
    WhenShown("DIALOG_29", [](QWidget* report) { Click(report, 1); });
    Click(wizard, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kNew));

  const Schedule& doc = win->Document();
  EXPECT_EQ(ui.Questions()[1], "Confirm You Would Like to Create a New File for YYZ FA");
  // The group code takes DH8 from the still-checked equipment button even though cabin crews have
  // no equipment step.
  EXPECT_EQ(doc.groupCode, "YYZDH8FAZ");
  EXPECT_EQ(doc.crewType, kFlightAttendants);
  EXPECT_EQ(doc.employeeCount, qm::test::CountRosterMatches(Sample("0427perc.ext"), "YYZ"));
  // Every Z pairing of the PU and FA positions is loaded.
  EXPECT_EQ(doc.lastPairIndex + 1, qm::test::CountPairingEntries(Sample("APR27.PRG"), "Z", {"PU", "FA"}));
  EXPECT_EQ(doc.absenceCount, 13);
  EXPECT_NE(doc.pairings[0].listingText.find(" FRENCH PAIRING"), std::string::npos);
  EXPECT_EQ(doc.blocksBuilt, 1);
}

// The toolbox buttons follow the crew group as soon as it is confirmed: the cabin crew's default codes
// (no toolbox file chosen), not the pilots', before any Build Blocks.
TEST_F(NewFileWizardTest, ToolboxButtonsFollowTheConfirmedCrewGroup) {
  // Only the crew-group step runs before Cancel; the toolbox chooser is cancelled, so the default
  // codes apply.
  StartProgram();
  ProfileFile(IniPath()).WriteString("QM", "BuildingStatus", "2");  // FA / PU preset
  chooser->opens = {std::nullopt};                                  // no toolbox file: the default codes
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes});
  QStringList labels;
  WhenShown("DIALOG_30", [](QWidget* dates) { Click(dates, 1); });
  WhenShown("DIALOG_10", [&](QWidget* wizard) {
    WhenShown("DIALOG_4", [](QWidget* month) { Click(month, 1); });
    Click(wizard, 124);
    // The labels are read from the toolbox window while the wizard is still open, before Cancel.
    for (QPushButton* b : win->Toolbox().findChildren<QPushButton*>()) labels << b->text();
    Click(wizard, 2);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kNew));
  // Cancelled before Build Blocks, so no blocks are built.
  EXPECT_EQ(win->Document().blocksBuilt, 0);
  for (const char* cabin : {"X1", "XM", "GO", "TBK", "RE"}) EXPECT_TRUE(labels.contains(cabin)) << cabin;
  for (const char* pilots : {"SIM", "RCK"}) EXPECT_FALSE(labels.contains(pilots)) << pilots;
}

TEST_F(NewFileWizardTest, CancelLeavesNoScheduleOpen) {
  StartProgram();
  // The toolbox chooser is cancelled; the roster file is chosen on the second Next.
  chooser->opens = {std::nullopt, Sample("0427perp.ext")};  // no toolbox file; the roster
  ui.Answers({Ui::Answer::Yes, Ui::Answer::Yes});
  WhenShown("DIALOG_30", [](QWidget* dates) { Click(dates, 1); });
  WhenShown("DIALOG_10", [&](QWidget* wizard) {
    WhenShown("DIALOG_4", [](QWidget* month) { Click(month, 1); });
    Click(wizard, 124);
    Click(wizard, 124);
    Click(wizard, 2);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kNew));

  const Schedule& doc = win->Document();
  EXPECT_EQ(doc.docState, kDocEmpty);
  EXPECT_EQ(frame->CurrentMenu(), MenuKind::NoSchedule);
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kSave));
  // No save was asked for; the two requests are the toolbox and the roster.
  EXPECT_TRUE(chooser->saves.empty() && chooser->requests.size() == 2u);
  // Closing the program asks nothing: there is no month to lose.
  const std::size_t asked = ui.Questions().size();
  // With no schedule open, CanClose adds no question.
  EXPECT_TRUE(win->CanClose());
  EXPECT_EQ(ui.Questions().size(), asked);
  // The cancelled wizard left no .qm2 file in the home folder.
  for (const auto& entry : fs::directory_iterator(home.Path()))
    EXPECT_NE(entry.path().extension(), ".qm2") << entry.path();
}

}  // namespace
}  // namespace qm::app::test

// The toolbox window with the grid, the enabling of every command by document state, the Preferences,
// font and Colors dialogs against the preferences file, and the help window.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QValidator>

#include <set>

#include "app/build/build_commands.h"
#include "app/file/import_commands.h"
#include "app/grid/block_grid.h"
#include "app/shell/settings_dialogs.h"
#include "app/windows/help_keys_dialog.h"
#include "app/windows/help_win.h"
#include "app/windows/toolbox_win.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "model/trace_log.h"
#include "scripted_chooser.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;

// A built captains' month of April 2026 with ALPHA and BRAVO and, when `definitions` is given, that many
// code definitions shown in the toolbox (the last one "RSV" / "RK").
class ToolboxTest : public AppTest {
 protected:
  void StartBuilt(int definitions = 0, int8_t crew = kCaptains) {
    Start();
    ScheduleBuilder b(crew);
    b.AddPairing({.number = 101, .onTime = 480, .tafb = 600, .days = {4}});
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    CopyMonth(b.doc());
    Schedule& to = win->Document();
    for (int i = 0; i < definitions; ++i) {
      TAbsence& a = to.absences[i];
      a.code = i + 1 == definitions ? "RSV" : "C" + std::to_string(i);
      a.companyCode = i + 1 == definitions ? "RK" : "ZZ";
      a.caption = "Code " + std::to_string(i);
      a.startTime = 1200;
      a.endTime = 360;
      a.credit = 240;
    }
    to.absenceCount = definitions;
    to.toolboxDate = "01APR26";
    ShowMonth({.size = QSize(1400, 800)});
  }

  TButtonWin& box() { return win->Toolbox(); }
  QPoint DayCell(int r, int d) {
    const GridMetrics& m = win->Grid().Metrics();
    return {m.N + 1 + (d - win->Grid().FirstCol()) * m.W + m.W / 2,
            m.T + (r - win->Grid().FirstRow()) * m.H + m.H / 2 + 2};
  }
  void Click(QPoint at) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(at), QPointF(win->viewport()->mapToGlobal(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(win->viewport(), &e);
    }
  }
  int ButtonIndex(const QString& label) {
    for (std::size_t i = 0; i < box().Buttons().size(); ++i)
      if (box().Buttons()[i]->text() == label) return static_cast<int>(i);
    return -1;
  }

  int alpha = -1, bravo = -1;
};

TEST_F(ToolboxTest, DefaultToolboxButtonThenGridClickPutsTheCodeThroughTheEngine) {
  StartBuilt();
  ASSERT_TRUE(box().isVisible());  // Build Blocks shows it
  EXPECT_EQ(box().windowTitle(), "Default ToolBox");
  EXPECT_TRUE(win->Commands().Action(cmd::kToolBox)->isChecked());
  const auto& buttons = box().Buttons();
  ASSERT_GT(buttons.size(), 12u);
  EXPECT_EQ(buttons[0]->text(), "X1");
  EXPECT_EQ(buttons[11]->text(), "XM");
  EXPECT_EQ(buttons[12]->geometry(), QRect(0, 22, 35, 20));  // code buttons start the second row
  EXPECT_EQ(buttons[13]->geometry(), QRect(37, 22, 35, 20));
  const int rows = (static_cast<int>(buttons.size()) + 11) / 12;
  EXPECT_EQ(box().size(), QSize(450, 22 * rows));

  // A request mark, then a code: each click of an empty day puts the current selection there.
  box().Press(2);
  EXPECT_EQ(box().windowTitle(), "X3 Third Request");
  Click(DayCell(alpha, 5));
  EXPECT_EQ(win->Document().employees[alpha].dayOffRequest[5], 3);
  const int code = 12;
  const std::string label = buttons[code]->text().toStdString();
  box().Press(code);
  Click(DayCell(bravo, 6));
  EXPECT_EQ(win->Document().employees[bravo].dayCode[6], label);
  EXPECT_EQ(win->Document().employees[bravo].dayAssign[6], kDayCode);
}

TEST_F(ToolboxTest, F5HidesAndShowsAtTheSamePlaceKeepingTheSelection) {
  StartBuilt();
  box().move(321, 234);
  box().Press(5);
  win->Commands().Execute(cmd::kToolBox);
  EXPECT_FALSE(box().isVisible());
  EXPECT_EQ(win->Document().toolboxWindowOpen, 0);
  EXPECT_FALSE(win->Commands().Action(cmd::kToolBox)->isChecked());
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(win, &f5);  // F5 shows it again
  EXPECT_TRUE(box().isVisible());
  EXPECT_EQ(box().pos(), QPoint(321, 234));
  EXPECT_EQ(box().Selection().code, "X6");
  // The close box hides; closing the built view hides too.
  box().close();
  EXPECT_FALSE(box().isVisible());
  win->Commands().Execute(cmd::kToolBox);
  win->CloseBuiltView();
  EXPECT_FALSE(box().isVisible());
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kToolBox));
  // The next start puts it where it was left.
  EXPECT_EQ(win->Preferences().Find("QM", "ToolBoxX"), "321");
  EXPECT_EQ(win->Preferences().Find("QM", "ToolBoxY"), "234");
  Stop();
  Start();
  EXPECT_EQ(win->Toolbox().pos(), QPoint(321, 234));
}

TEST_F(ToolboxTest, ThirtyDefinitionsGiveFourRowsAndLabelCodesShowTheirCompanyCode) {
  StartBuilt(30);
  EXPECT_EQ(box().windowTitle(), "ToolBox Date 01APR26");
  ASSERT_EQ(box().Buttons().size(), 42u);
  EXPECT_EQ(box().size(), QSize(450, 4 * 22));
  EXPECT_EQ(box().Buttons()[36]->geometry(), QRect(0, 66, 35, 20));
  const int rk = ButtonIndex("RK");
  ASSERT_EQ(rk, 41);
  EXPECT_EQ(ButtonIndex("RSV"), -1);
  box().Press(rk);
  EXPECT_EQ(box().Selection().hoursAtWork, 360 - 1200 + 1440);
  Click(DayCell(alpha, 8));
  EXPECT_EQ(win->Document().employees[alpha].dayCode[8], "RK");
}

TEST_F(ToolboxTest, LoadingAToolboxFileShowsItsCodesAtOnceAndACancelChangesNothing) {
  StartBuilt();
  auto owned = std::make_unique<ScriptedChooser>();
  ScriptedChooser* chooser = owned.get();
  win->Imports().SetChooser(std::move(owned));
  box().Press(4);
  chooser->opens.push_back(std::nullopt);  // cancelled
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportToolbox));
  EXPECT_EQ(box().windowTitle(), "X5 Fifth Request");
  EXPECT_EQ(box().Selection().code, "X5");
  chooser->opens.push_back(std::string(QM_SAMPLES) + "/YYZ2027.box");
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportToolbox));
  EXPECT_TRUE(box().isVisible());
  EXPECT_EQ(box().windowTitle(), "ToolBox Date " + QString::fromStdString(win->Document().toolboxDate));
  EXPECT_EQ(box().Selection().code, "X1");
  std::size_t shown = 12;
  for (int i = 0; i < win->Document().absenceCount; ++i) shown += win->Document().absences[i].showInToolbox;
  EXPECT_EQ(box().Buttons().size(), shown);
  EXPECT_GT(shown, 12u);
}

TEST_F(ToolboxTest, KeysOnTheToolboxReachTheBlockWindow) {
  StartBuilt();
  std::vector<std::string> seen;
  win->SetKeyHandler(
      Qt::Key_Escape, [&] { seen.push_back("down"); }, [&] { seen.push_back("up"); });
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box().Buttons()[3], &press);
  QApplication::sendEvent(&box(), &release);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace qm::app::test

namespace qm::app::test {
namespace {

// Each command id of the table is enabled exactly when its document-state rule holds and it has an
// operation. The ids listed as waiting belong to windows and printing still to come and stay disabled.
TEST_F(AppTest, EveryCommandIsEnabledInTheDocumentStatesItsRowNames) {
  Start();
  // Commands whose operations are not built yet (the filter window and the bids window are checked by
  // crew below), "&Roster from Extract..." which has none, and two ids without a menu item that nothing
  // sends.
  const std::set<int> waiting = {cmd::kImportRoster, cmd::kCopySelectedBlock, 18873};
  struct State {
    const char* name;
    bool open, neverSaved, built;
  };
  const State states[] = {{"no schedule", false, false, false},
                          {"new, never saved", true, true, false},
                          {"saved", true, false, false},
                          {"blocks built", true, false, true}};
  for (const State& s : states) {
    SetState(s.open, s.neverSaved, s.built, false);
    const EnablingState e = win->Enabling();
    for (const CommandInfo& c : Commands()) {
      bool rule = true;
      switch (c.enabling) {
        case Enabling::Always:
          break;
        case Enabling::Open:
          rule = s.open;
          break;
        case Enabling::OpenAndSaved:
        case Enabling::Saved:
          rule = s.open && !s.neverSaved;
          break;
        case Enabling::SavedAndMail:
          rule = s.open && !s.neverSaved && e.mailPresent;
          break;
        case Enabling::BlocksBuilt:
          rule = s.built;
          break;
      }
      if (c.id == cmd::kFilterWindow || c.id == cmd::kBidsWindow) continue;  // by crew: the test below
      if (waiting.count(c.id) != 0) {
        EXPECT_FALSE(win->Commands().IsEnabled(c.id)) << s.name << " " << c.id;
        continue;
      }
      EXPECT_TRUE(win->Commands().HasHandler(c.id)) << c.id;
      // Some operations need more than the row's rule (a schedule document, a shown pairing window); they
      // are never enabled where the rule fails.
      if (!rule) {
        EXPECT_FALSE(win->Commands().IsEnabled(c.id)) << s.name << " " << c.id;
      }
    }
  }
  // The rows themselves, as the table gives them.
  const std::pair<int, Enabling> rows[] = {
      {203, Enabling::OpenAndSaved},  {204, Enabling::Open},        {300, Enabling::SavedAndMail},
      {129, Enabling::Saved},         {124, Enabling::BlocksBuilt}, {130, Enabling::BlocksBuilt},
      {105, Enabling::BlocksBuilt},   {101, Enabling::BlocksBuilt}, {102, Enabling::BlocksBuilt},
      {11854, Enabling::BlocksBuilt}, {553, Enabling::BlocksBuilt}, {550, Enabling::BlocksBuilt},
      {201, Enabling::Always},        {136, Enabling::Always},      {103, Enabling::Always},
      {140, Enabling::Always},        {106, Enabling::Always},      {11852, Enabling::Always}};
  for (const auto& [id, rule] : rows) EXPECT_EQ(FindCommand(id)->enabling, rule) << id;
  for (int id : {101, 102, 11854, 553, 552, 551, 554, 557, 555, 556, 550})
    EXPECT_TRUE(FindCommand(id)->checkable);

  // With blocks built and a schedule saved, every command with an operation and no further condition runs.
  SetState(true, false, true, false);
  for (int id :
       {203, 204, 129, 105, 124, 130, 147, 160, 101, 102, 136, 11852, 205, 106, 107, 155, 140, 108, 200})
    EXPECT_TRUE(win->Commands().IsEnabled(id)) << id;
}

TEST_F(AppTest, PilotOnlyAndCabinOnlyCommandsSaySoOnTheOtherCrew) {
  Start();
  SetState(true, false, true, false);
  win->Document().crewType = kCaptains;
  win->DocumentChanged();
  ASSERT_TRUE(win->Commands().Execute(cmd::kFilterWindow));
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{"Please Select the Filter Window from the Bids Window"}));
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
  ui.events.clear();
  win->Document().crewType = kFlightAttendants;
  win->DocumentChanged();
  ASSERT_TRUE(win->Commands().Execute(cmd::kBidsWindow));
  EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"This Feauture is for Pilot use only."}));
  // The filter window opens on cabin schedules, the bids window on pilot ones.
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kFilterWindow));
  win->Document().crewType = kCaptains;
  win->DocumentChanged();
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kBidsWindow));
  win->Document().crewType = kFlightAttendants;
  win->DocumentChanged();
  ui.events.clear();
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  QApplication::sendEvent(win, &insert);
  EXPECT_TRUE(ui.events.empty());
}

// The preferences file after OK on a file without "QM" keys: every key in the order OK writes them.
TEST_F(AppTest, PreferencesShowTheFileAndOkWritesEveryKeyAndSetsTheLiveSettings) {
  Start();
  EXPECT_EQ(win->Settings().xPadding, 9);
  EXPECT_EQ(win->Settings().yPadding, 5);
  {
    PrefDialog dialog(win->SettingsTargets(), win);
    EXPECT_EQ(dialog.windowTitle(), "Quillmarshal Preferences");
    EXPECT_EQ(dialog.Edit(101)->text(), "10");
    EXPECT_EQ(dialog.Edit(102)->text(), "07");
    EXPECT_TRUE(dialog.Box(503)->isChecked());   // Print Day Off Requests
    EXPECT_FALSE(dialog.Box(500)->isChecked());  // Grid
    EXPECT_FALSE(dialog.Box(106)->isEnabled());
    EXPECT_EQ(dialog.Box(107)->text().toStdString(), "Log Events to " + TracePath());
    dialog.Box(500)->setChecked(true);
    dialog.Box(501)->setChecked(false);
    dialog.Edit(101)->setText("12");
    dialog.Edit(102)->setText("3");
    dialog.accept();
  }
  EXPECT_EQ(qm::test::ReadAll(IniPath()),
            "[QM]\nGrid=1\nLayovers=0\nAutoSave=1\nRemindBackup=1\nPrintXes=1\nShowFullPair=0\n"
            "ShowFullLayOver=0\nHoldCtrlKey=1\nAllowIllegal=1\nDebugFile=0\nXPadding=12\nYPadding=3\n");
  EXPECT_TRUE(win->Settings().grid);
  EXPECT_FALSE(win->Settings().layovers);
  EXPECT_EQ(win->Settings().xPadding, 12);
  EXPECT_EQ(win->Settings().yPadding, 3);
  EXPECT_TRUE(ui.events.empty());
  // The edits take two digits at most.
  PrefDialog again(win->SettingsTargets(), win);
  EXPECT_EQ(again.Edit(101)->maxLength(), 2);
  int pos = 0;
  QString letters = "a1";
  EXPECT_NE(again.Edit(101)->validator()->validate(letters, pos), QValidator::Acceptable);
}

TEST_F(AppTest, LogEventsChangesSayWhenTheyTakeEffectAndLeaveTheLogAsItIs) {
  qm::test::WriteAll(IniPath(), "[QM]\nDebugFile=1\n");
  Start();
  ASSERT_TRUE(win->Settings().debugFile);
  {
    PrefDialog dialog(win->SettingsTargets(), win);
    dialog.Box(107)->setChecked(false);
    dialog.accept();
  }
  EXPECT_EQ(
      ui.Messages(),
      (std::vector<std::string>{"Debug File will continue to be saved until Quillmarshal is Restarted"}));
  EXPECT_FALSE(win->Settings().debugFile);
  EXPECT_TRUE(Trace().IsOpen());
  ui.events.clear();
  {
    PrefDialog dialog(win->SettingsTargets(), win);
    dialog.Box(107)->setChecked(true);
    dialog.accept();
  }
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{"Debug File will not be saved until Quillmarshal is Restarted"}));
}

TEST_F(AppTest, FontChooserWritesTheFontAndRebuildsTheBoldOne) {
  Start();
  SetState(true, false, false, false);
  win->Document().crewType = kFlightAttendants;
  QFont offered;
  Choosers().font = [&](const QFont& current, QWidget*) -> std::optional<QFont> {
    offered = current;
    QFont f("DejaVu Sans");
    f.setPointSize(36);
    f.setWeight(QFont::DemiBold);
    return f;
  };
  PrefDialog dialog(win->SettingsTargets(), win);
  Click(&dialog, 504);
  Choosers() = SettingsChoosers{};
  const std::optional<FontDescription> stored = ReadFontDescription(win->Preferences());
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->weight, 400);  // cabin schedules keep the normal weight
  EXPECT_EQ(stored->height, -27);  // size 20 at most: 20 points are 27 pixels
  EXPECT_EQ(stored->faceName, "DejaVu Sans");
  EXPECT_EQ(win->BoldGridFont().weight(), QFont::Bold);
  EXPECT_EQ(win->GridFont().pixelSize(), 27);
  EXPECT_EQ(win->Settings().xPadding, 10);  // taken from the edits, not yet written
  EXPECT_FALSE(win->Preferences().Find("QM", "XPadding").has_value());
}

TEST_F(AppTest, ColorsApplyForTheRunAndOnlyOkOrRestoreWriteThem) {
  Start();
  const ColorTable before = win->Colors();
  Choosers().color = [](Rgb, QWidget*) -> std::optional<Rgb> { return Rgb{1, 2, 3}; };
  {
    ColorDialog dialog(win->SettingsTargets(), win);
    EXPECT_EQ(dialog.List()->count(), 14);  // the 13 colours and the sleepiness mark
    dialog.List()->setCurrentRow(11);
    Click(&dialog, 103);
    EXPECT_EQ(win->Colors(), before);  // the copy only
    Click(&dialog, 102);
    EXPECT_EQ(win->Colors()[11], (Rgb{1, 2, 3}));
    dialog.reject();
  }
  EXPECT_EQ(win->Colors()[11], (Rgb{1, 2, 3}));
  EXPECT_FALSE(win->Preferences().Find("QM", "CustomColors").has_value());
  {
    ColorDialog dialog(win->SettingsTargets(), win);
    dialog.List()->setCurrentRow(0);
    Click(&dialog, 103);
    dialog.accept();
  }
  ColorTable expected = before;
  expected[0] = expected[11] = Rgb{1, 2, 3};
  EXPECT_EQ(*win->Preferences().Find("QM", "CustomColors"), FormatCustomColors(expected));
  {
    ColorDialog dialog(win->SettingsTargets(), win);
    Click(&dialog, 104);
    EXPECT_EQ(dialog.Copy(), ParseCustomColors(kDefaultCustomColors));
    dialog.reject();
  }
  Choosers() = SettingsChoosers{};
  EXPECT_EQ(win->Colors(), ParseCustomColors(kDefaultCustomColors));
  EXPECT_EQ(*win->Preferences().Find("QM", "CustomColors"), kDefaultCustomColors);
}

// The Colors list opens tall enough for all 13 entries: the last one shows without scrolling.
TEST_F(AppTest, ColorsListShowsItsLastEntryWithoutScrolling) {
  Start();
  ColorDialog dialog(win->SettingsTargets(), win);
  dialog.show();
  QApplication::processEvents();
  QListWidget* list = dialog.List();
  const QRect last = list->visualItemRect(list->item(12));
  EXPECT_TRUE(list->viewport()->rect().contains(last)) << last.bottom() << " " << list->viewport()->height();
  EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
}

// The keyboard shortcuts dialog lists only keys that do something (F2 switches the block filters; there
// is no employee filter dialog for F7) and is wide enough for its own caption.
TEST_F(AppTest, KeyboardShortcutsListOnlyBoundKeysUnderAWholeCaption) {
  Start();
  EXPECT_TRUE(HelpKeysDialog::Lines().contains("F2  Filter Blocks On/Off"));
  for (const QString& line : HelpKeysDialog::Lines())
    EXPECT_FALSE(line.startsWith("F7")) << line.toStdString();
  EXPECT_NE(win->findChild<QShortcut*>("key11850"), nullptr);
  HelpKeysDialog dialog(win);
  dialog.show();
  QApplication::processEvents();
  QFont bold = dialog.font();
  bold.setBold(true);
  EXPECT_GT(dialog.width(), QFontMetrics(bold).horizontalAdvance("Quillmarshal Keyboard Shortcuts") + 60);
}

TEST_F(AppTest, HelpCommandsOpenTheManualWithContentsAndSearch) {
  Start();
  ASSERT_TRUE(win->Commands().Execute(cmd::kHelpContents));
  auto* help = win->findChild<HelpWindow*>("HelpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_GE(help->Contents()->count(), 7);
  EXPECT_EQ(help->Contents()->item(0)->text(), "The month's road");
  EXPECT_TRUE(help->Browser()->toPlainText().contains("RA RB RE Mix On"));
  EXPECT_TRUE(help->Find("export-crewtrac"));
  EXPECT_EQ(help->Browser()->textCursor().selectedText(), "export-crewtrac");
  EXPECT_FALSE(help->Find("no such words anywhere"));
  ASSERT_TRUE(win->Commands().Execute(cmd::kHelpOnHelp));
  EXPECT_EQ(win->findChildren<HelpWindow*>().size(), 1);
}

}  // namespace
}  // namespace qm::app::test

// The File, Import commands 128, 11844 and 11848 with the dialog "Load Bornemann Pairings", and the
// progress and summary list dialogs the imports show.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

#include "app/file/import_commands.h"
#include "app/file/load_pairs_dialog.h"
#include "app/shell/toolbar_gadgets.h"
#include "app/widgets/list_dialog.h"
#include "app/widgets/progress_dialog.h"
#include "app/widgets/qt_ui.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/preferences.h"
#include "imports/import_test_support.h"
#include "imports/prg_import.h"
#include "imports/roster_import.h"
#include "scripted_chooser.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

namespace fs = std::filesystem;
using qm::test::ImportData;

// Expected texts are compared whole, so any change to the program's wording must be copied here.
const char kNoBaseCode[] = "You have not entered a Base Code.";
const char kAbsencesQuestion[] = "This will erase all conflicting Toolbox assignments. Proceed";

// Types `text` into `edit` key by key, as the keyboard would.
void Type(QLineEdit* edit, const QString& text) {
  // Focus comes first so the edit takes the keys as it would from the keyboard, and each character
  // goes in as its own KeyPress; setText would skip the per-key handling that limits each edit to
  // one character of its kind.
  edit->setFocus();
  for (const QChar c : text) {
    // Key code 0 with the character in the event text: the edit inserts from the text, so the key
    // code needn't match.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

// ---- The dialog "Load Bornemann Pairings" ----

TEST(LoadPairsOnlyDialog, ControlsAndTexts) {
  // The dialog is built but never shown or clicked, so only its starting state is checked: both
  // edits empty, box 104 unchecked.
  qm::test::FakeUi ui;
  LoadPairsOnlyDialog dialog(ui);
  EXPECT_EQ(dialog.objectName(), "DIALOG_19");
  EXPECT_EQ(dialog.windowTitle(), "Load Bornemann Pairings");
  // ASSERT, so the text() calls below never run on a null control.
  ASSERT_NE(Control<QLineEdit>(&dialog, 101), nullptr);
  ASSERT_NE(Control<QLineEdit>(&dialog, 107), nullptr);
  EXPECT_EQ(Control<QLineEdit>(&dialog, 101)->text(), "");
  EXPECT_EQ(Control<QLineEdit>(&dialog, 107)->text(), "");
  EXPECT_EQ(Control<QCheckBox>(&dialog, 104)->text(),
            "Use these Manual Settings instead of previously designated");
  EXPECT_FALSE(Control<QCheckBox>(&dialog, 104)->isChecked());
  EXPECT_EQ(Control<QLabel>(&dialog, 103)->text(),
            "Enter a Base Code for the Pairings you want to load. This is the First Letter of the Pairing "
            "Number. ");
  EXPECT_EQ(Control<QLabel>(&dialog, 106)->text(),
            "Enter the Eqp Code. Second Digit of Pairings. Leave empty for FA");
  EXPECT_EQ(Control<QLabel>(&dialog, 109)->text(),
            "Click OK to Load the Pairings. Only use settings above if nessasary");
  EXPECT_EQ(Control<QLabel>(&dialog, 102)->text(), "Base Code");
  EXPECT_EQ(Control<QLabel>(&dialog, 108)->text(), "Eqp Code");
  // 1 is the button the later tests click as OK, and 2 the one they click as Cancel.
  EXPECT_NE(Control<QPushButton>(&dialog, 1), nullptr);
  EXPECT_NE(Control<QPushButton>(&dialog, 2), nullptr);
}

// Each case gets a new dialog, so earlier input can't use up the one-character limit. The base
// edit 101 keeps one uppercase letter ("m", "7" and "-" leave it empty; "ZV" keeps "Z" because the
// second key is refused). The eqp edit 107 keeps one digit ("42" keeps "4"; "A" and " " are
// refused).
TEST(LoadPairsOnlyDialog, EditsTakeOneCharacterOfTheirKind) {
  qm::test::FakeUi ui;
  const struct {
    int id;
    const char* typed;
    const char* kept;
  } cases[] = {
      {101, "M", "M"}, {101, "m", ""}, {101, "7", ""},   {101, "ZV", "Z"}, {101, "-", ""},
      {107, "8", "8"}, {107, "A", ""}, {107, "42", "4"}, {107, " ", ""},
  };
  for (const auto& c : cases) {
    LoadPairsOnlyDialog dialog(ui);
    dialog.show();
    auto* edit = Control<QLineEdit>(&dialog, c.id);
    Type(edit, c.typed);
    // The id and the typed text go into the failure message, so it names the case.
    EXPECT_EQ(edit->text(), c.kept) << c.id << " " << c.typed;
  }
}

// The base code is checked only while box 104 is checked. Unchecked, even empty edits are
// accepted, and typed codes still come back in Options with useManualSettings false.
TEST(LoadPairsOnlyDialog, OkChecksTheBaseCodeOnlyForManualSettings) {
  const struct {
    bool manual;
    const char* base;
    const char* eqp;
    bool closes;
  } cases[] = {
      {false, "", "", true},                            // the schedule's own base and equipment
      {true, "", "8", false},                           // manual settings need a base code
      {true, "M", "", true},                            // no equipment: every equipment of the base
      {true, "M", "8", true}, {false, "M", "8", true},  // typed but not used
  };
  for (const auto& c : cases) {
    // A new FakeUi for each case, so the empty-events check on OK and the single expected message
    // on refusal see only that case's events.
    qm::test::FakeUi ui;
    LoadPairsOnlyDialog dialog(ui);
    dialog.show();
    Control<QCheckBox>(&dialog, 104)->setChecked(c.manual);
    Type(Control<QLineEdit>(&dialog, 101), c.base);
    Type(Control<QLineEdit>(&dialog, 107), c.eqp);
    Click(&dialog, 1);
    // An accepted OK hides the dialog; a refused one leaves it visible, with the message.
    EXPECT_EQ(dialog.isVisible(), !c.closes) << c.base << c.eqp;
    if (c.closes) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_TRUE(ui.events.empty());
      const PrgLoadOptions options = dialog.Options();
      EXPECT_EQ(options.useManualSettings, c.manual);
      EXPECT_EQ(options.baseCode, c.base);
      EXPECT_EQ(options.eqpCode, c.eqp);
    } else {
      ASSERT_EQ(ui.Messages(), (std::vector<std::string>{kNoBaseCode}));
      // The refusal is a message box captioned with the program's name.
      EXPECT_EQ(ui.events.back().caption, "Quillmarshal");
    }
  }
}

// ---- The commands ----

class ImportCommandsTest : public AppTest {
 protected:
  // The program with an open, saved schedule for the YYZ DH8 captains of April 2026 and scripted file
  // choices.
  void StartApril() {
    // The scripted chooser answers every file dialog of the imports from `opens` and records each
    // request. Imports owns it, so only a raw pointer is kept.
    Start();
    auto owned = std::make_unique<ScriptedChooser>();
    chooser = owned.get();
    win->Imports().SetChooser(std::move(owned));
    Schedule& doc = win->Document();
    ASSERT_TRUE(doc.SetMonthDates(Date::Make(1, 4, 2026), Date::Make(30, 4, 2026), ui));
    doc.groupCode = "YYZDH8CAZ";
    doc.crewType = kCaptains;
    // fileName is set so the window title after a load can be compared against it.
    doc.fileName = home.File("april.qm2");
    SetState(true, false, false, false);
  }

  // The ini file is read anew on each call. The "<absent>" default tells a key that was never
  // written apart from an empty value.
  std::string Ini(std::string_view key) { return ProfileFile(IniPath()).ReadString("QM", key, "<absent>"); }
  // The folder of the test data, taken as the parent of any path ImportData builds; "x" is never
  // opened.
  static std::string DataFolder() { return fs::path(ImportData("x")).parent_path().string(); }

  // Not owning; valid only after StartApril and while Imports keeps the chooser.
  ScriptedChooser* chooser = nullptr;
};

TEST_F(ImportCommandsTest, ImportCommandsAreEnabledButNotTheRosterEntry) {
  StartApril();
  for (int id : {cmd::kImportPairings, cmd::kImportAbsences, cmd::kImportNextAbsences}) {
    EXPECT_TRUE(win->Commands().IsEnabled(id)) << id;
  }
  // "&Roster from Extract..." has no operation: the roster comes in with a new schedule.
  EXPECT_FALSE(win->Commands().IsEnabled(cmd::kImportRoster));
}

// A built view and a gauge of 6000/600 are set up first, so the checks below show that the command
// closed the view, rebuilt the blocks and recomputed the gauge.
TEST_F(ImportCommandsTest, PairingsCommandLoadsTheChosenFileAndRemembersItsFolder) {
  StartApril();
  Schedule& doc = win->Document();
  doc.blocksBuilt = 1;
  win->DocumentChanged();
  frame->Gauge()->SetCredits(6000, 600);
  chooser->opens = {ImportData("captains_apr.prg")};
  int viewClosed = 0;
  QObject::connect(&win->Context().Notes(), &ChangeNotes::builtViewClosing, [&] { ++viewClosed; });
  // The pairing validation report shows during the load, modally.
  int validations = 0;
  // The report handler is registered inside the dialog's handler, before OK is clicked. The report
  // opens modally during the load that OK starts, so a handler added after that click would come
  // too late.
  WhenShown("DIALOG_19", [&validations](QWidget* dialog) {
    WhenShown("DIALOG_29", [&validations](QWidget* report) {
      EXPECT_EQ(report->windowTitle(), "Pairing Warnings and Report");
      ++validations;
      Click(report, 1);
    });
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportPairings));
  EXPECT_EQ(validations, 1);

  // The pairing file, then the LIS files of the month (cancelled here).
  ASSERT_EQ(chooser->requests.size(), 2u);
  EXPECT_EQ(chooser->requests[1].title, "Flag ACType/FR Pairings from LIS. CTRL for Multiple Files");
  const ScriptedChooser::Request& asked = chooser->requests[0];
  EXPECT_EQ(asked.kind, "open");
  EXPECT_EQ(asked.title, "Load This Month's Pairings");
  // With no LastPrgPath yet, the pairing chooser starts in "C:\\".
  EXPECT_EQ(asked.folder, "C:\\");  // nothing remembered yet
  EXPECT_EQ(asked.filter,
            std::string("Pairing Files (*.Bornemann *.PRG)|*.Bornemann;*.PRG|All Files (*.*)|*.*"));
  EXPECT_EQ(asked.defaultExtension, std::string("PRG"));

  // lastPairIndex is the index of the last pairing, so 5 means six pairings were loaded.
  EXPECT_EQ(doc.lastPairIndex, 5);
  EXPECT_EQ(doc.pairings[0].number, 8101);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(viewClosed, 1);       // the built view was closed before the load
  EXPECT_EQ(doc.blocksBuilt, 1);  // and the blocks built again after it
  EXPECT_EQ(Ini("LastPrgPath"), DataFolder());
  EXPECT_EQ(ui.events.front().kind, "progress");
  EXPECT_EQ(ui.events.front().text, "Loading PRG Pairings");
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
  EXPECT_EQ(frame->windowTitle().toStdString(), "Quillmarshal - " + doc.fileName);
  // These replace the 6000/600 set at the start, which shows Build Blocks ran on the new pairings.
  EXPECT_EQ(frame->Gauge()->format(), "0053:40");  // Build Blocks shows the new pairings' open credit
  EXPECT_EQ(frame->Gauge()->value(), 3);

  // The next time the chooser starts in that folder; the manual settings load another base.
  chooser->opens = {ImportData("captains_apr.prg")};
  // The edits are set directly; their key filtering isn't under test here. With manual base M and
  // eqp 8, the same file yields one pairing, numbered 8201.
  WhenShown("DIALOG_19", [](QWidget* dialog) {
    Control<QCheckBox>(dialog, 104)->setChecked(true);
    Control<QLineEdit>(dialog, 101)->setText("M");
    Control<QLineEdit>(dialog, 107)->setText("8");
    WhenShown("DIALOG_29", [](QWidget* report) { Click(report, 1); });
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportPairings));
  // The second run adds the pairing request and the LIS request again, so index 2 is its pairing
  // chooser, and it starts in the folder the first run remembered.
  ASSERT_EQ(chooser->requests.size(), 4u);
  EXPECT_EQ(chooser->requests[2].folder, DataFolder());
  EXPECT_EQ(doc.lastPairIndex, 0);
  EXPECT_EQ(doc.pairings[0].number, 8201);
}

TEST_F(ImportCommandsTest, PairingsCommandCancelledOrRefusedChangesNothing) {
  StartApril();
  Schedule& doc = win->Document();
  // Loaded directly, without the command, so the chooser records no request. modified and events
  // are then reset, so only the command's effects remain.
  ASSERT_TRUE(LoadPrgPairings(doc, ImportData("captains_apr.prg"), {}, ui));
  doc.modified = 0;
  ui.events.clear();

  // Cancel in the dialog: no pairing file is asked for, only the LIS files.
  WhenShown("DIALOG_19", [](QWidget* dialog) { Click(dialog, 2); });
  win->Commands().Execute(cmd::kImportPairings);
  // Only the LIS chooser was asked for; Cancel in the dialog skips the pairing file.
  ASSERT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(chooser->requests[0].title, "Flag ACType/FR Pairings from LIS. CTRL for Multiple Files");
  // The LIS step marks the schedule modified even when its dialog is cancelled.
  EXPECT_EQ(doc.modified, 1);
  // Reset, so the next run's modified flag can be told apart from this one's.
  doc.modified = 0;
  chooser->requests.clear();

  // OK, then Cancel in the file chooser.
  chooser->opens = {std::nullopt};
  // The nullopt in opens answers the pairing chooser as a Cancel.
  WhenShown("DIALOG_19", [](QWidget* dialog) { Click(dialog, 1); });
  win->Commands().Execute(cmd::kImportPairings);
  EXPECT_EQ(chooser->requests.size(), 2u);
  // A cancelled chooser stores no folder.
  EXPECT_EQ(Ini("LastPrgPath"), "<absent>");
  doc.modified = 0;

  // A file that is not a PRG file: its message, and the pairings stay.
  chooser->opens = {ImportData("starts_with_leg.prg")};
  WhenShown("DIALOG_19", [](QWidget* dialog) { Click(dialog, 1); });
  win->Commands().Execute(cmd::kImportPairings);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{
                               "This does not appear to be a valid PRG file. The first char should be 1"});
  // The rejected file leaves the six pairings and their first number unchanged.
  EXPECT_EQ(doc.lastPairIndex, 5);
  EXPECT_EQ(doc.pairings[0].number, 8101);
}

// The roster gives employees for the absences to land on.
TEST_F(ImportCommandsTest, AbsencesCommandsAskChooseAndImport) {
  StartApril();
  Schedule& doc = win->Document();
  ASSERT_TRUE(ImportRoster(doc, ImportData("yyzperp.ext"), ui));
  doc.freshSchedule = 0;  // a schedule that has been saved: this month's import asks first
  ui.events.clear();

  // With No to the question, the chooser is never opened.
  ui.Answer(Ui::Answer::No);
  win->Commands().Execute(cmd::kImportAbsences);
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{kAbsencesQuestion});
  EXPECT_TRUE(chooser->requests.empty());

  ui.Answer(Ui::Answer::Yes);
  chooser->opens = {ImportData("yyzabsp.ext")};
  win->Commands().Execute(cmd::kImportAbsences);
  ASSERT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(chooser->requests[0].title, "Load Crew Absences Extract");
  // With no LastCrewAbsPath stored, the absences chooser starts in "" (the pairing chooser starts
  // in "C:\\").
  EXPECT_EQ(chooser->requests[0].folder, "");
  EXPECT_EQ(
      chooser->requests[0].filter,
      std::string("CrewTrac Extract Files (*absp.ext *absc.ext)|*absp.ext;*absc.ext|All Files (*.*)|*.*"));
  EXPECT_EQ(doc.employees[0].dayCode[0], "VAC");
  EXPECT_EQ(Ini("LastCrewAbsPath"), DataFolder());
  // Warnings come as one list event with its own caption, not as message boxes.
  ASSERT_EQ(ui.Texts("list"),
            std::vector<std::string>{"No Matching Code for XX. No Credit or Duty Info Recorded"});
  EXPECT_EQ(ui.events.back().caption, "Warnings from Absences Extract Load");

  // Next month: no question, the chooser starts in the remembered folder, day 01 lands after the month.
  ui.events.clear();
  chooser->opens = {ImportData("next_month_absp.ext")};
  win->Commands().Execute(cmd::kImportNextAbsences);
  EXPECT_TRUE(ui.Questions().empty());
  ASSERT_EQ(chooser->requests.size(), 2u);
  EXPECT_EQ(chooser->requests[1].folder, DataFolder());
  // April's days are indexes 0 to 29, so day 01 of the next month lands at index 30.
  EXPECT_EQ(doc.employees[0].dayCode[30], "VAC");

  // A file that cannot be opened: its message, and the folder is not taken.
  ui.events.clear();
  // A path under a folder that doesn't exist gives the open failure. LastCrewAbsPath keeps the
  // folder from the earlier import.
  chooser->opens = {home.File("missing/yyzabsp.ext")};
  win->Commands().Execute(cmd::kImportNextAbsences);
  EXPECT_EQ(ui.events.back().caption, "Unable to Open File");
  EXPECT_EQ(Ini("LastCrewAbsPath"), DataFolder());
}

// ---- Progress and summary list dialogs ----

// A widget that counts its paints.
class PaintCounter : public QWidget {
 public:
  // Counts paintEvent calls; nothing is drawn.
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The owner is shown and events are processed, so its first paints are done before counting
// starts.
TEST(ProgressDialog, DisablesItsOwnerShowsGaugeAndLineAndKeepsRepainting) {
  PaintCounter owner;
  owner.resize(300, 200);
  owner.show();
  QApplication::processEvents();
  {
    // Leaving this block destroys progress and qtUi; after that the owner must be enabled again.
    QtUi qtUi(&owner);
    auto progress = qtUi.BeginProgress("Loading PRG Pairings", 100);
    TProgressDialog* dialog = nullptr;
    // BeginProgress returns only the progress handle, so the dialog is found among the visible
    // top-level widgets by its object name.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "23001" && w->isVisible()) dialog = qobject_cast<TProgressDialog*>(w);
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Loading PRG Pairings");
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, 2)->isVisible());

    // update() queues a paint of the owner. The count rises only if SetValue or SetText process
    // pending events while the load runs.
    const int before = owner.paints;
    owner.update();
    progress->SetValue(42);
    progress->SetText(0, "Completed 42 of 100");
    EXPECT_GT(owner.paints, before);  // waiting repaints ran during the update
    auto* gauge = Control<QProgressBar>(dialog, 23003);
    EXPECT_EQ(gauge->value(), 42);
    EXPECT_EQ(gauge->text(), "42%");
    EXPECT_EQ(Control<QLabel>(dialog, 23002)->text(), "Completed 42 of 100");
    EXPECT_EQ(Control<QLabel>(dialog, 23002)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // Esc and the close box do not end it.
    dialog->reject();
    // Neither reject (Esc) nor close ends the dialog; only the end of progress does.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
  }
  EXPECT_TRUE(owner.isEnabled());
}

// Percent = whole part of value × 100.5 / total, limited to 0..100. For example 1 of 3 → 33.5 →
// 33; 2 of 3 → 67; 199 of 200 → 99.9975 → 99; 25 of 10 → 100; a total of 0 or a negative value →
// 0.
TEST(ProgressDialog, GaugeIsTheWholePartOfValueTimes100Point5OverTheUpperValue) {
  const struct {
    int32_t total;
    int32_t value;
    int percent;
  } cases[] = {
      {100, 0, 0},    {100, 50, 50},   {100, 99, 99}, {100, 100, 100}, {3, 1, 33},   {3, 2, 67},
      {200, 199, 99}, {200, 200, 100}, {10, 25, 100}, {0, 5, 0},       {100, -4, 0},
  };
  for (const auto& c : cases) {
    TProgressDialog dialog(nullptr, "", c.total);
    // An empty title falls back to "Progress".
    EXPECT_EQ(dialog.windowTitle(), "Progress");
    dialog.SetValue(c.value);
    EXPECT_EQ(Control<QProgressBar>(&dialog, 23003)->value(), c.percent) << c.total << " " << c.value;
  }
}

// Each '.' ends one list line and is dropped. Nothing is trimmed: the second line keeps its
// leading space, and messages with no stop between them stay on one line. The space after the last
// stop doesn't become a line.
TEST(ListDialogTest, OneLinePerSentenceCopiedToTheClipboard) {
  const std::string text =
      "No Matching Code for XX. No Credit or Duty Info RecordedCannot Assign Code VA in 1 J SMITH on day 03 "
      "Due Pairing Assigned. ";
  ListDialog dialog(text, "Warnings from Absences Extract Load");
  EXPECT_EQ(dialog.objectName(), "DIALOG_33");
  EXPECT_EQ(dialog.windowTitle(), "Warnings from Absences Extract Load");
  auto* list = Control<QListWidget>(&dialog, 101);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "No Matching Code for XX");
  EXPECT_EQ(
      list->item(1)->text(),
      " No Credit or Duty Info RecordedCannot Assign Code VA in 1 J SMITH on day 03 Due Pairing Assigned");
  // The clipboard gets each line followed by "\n", the last line included.
  EXPECT_EQ(QApplication::clipboard()->text(),
            "No Matching Code for XX\n No Credit or Duty Info RecordedCannot Assign Code VA in 1 J SMITH on "
            "day 03 Due Pairing Assigned\n");
  ASSERT_NE(Control<QPushButton>(&dialog, 1), nullptr);

  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {".", {""}},
      {".Starts with a stop.", {"", "Starts with a stop"}},
      {"A..B.", {"A", "", "B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListDialogLines(c.text), c.lines) << c.text;
}

TEST_F(ImportCommandsTest, ToolboxCommandLoadsDefinitionsAndRemembersItsFolder) {
  StartApril();
  Schedule& doc = win->Document();
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kImportToolbox));
  chooser->opens = {ImportData("captains.box")};
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportToolbox));
  ASSERT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(chooser->requests[0].title, "Load ToolBox Absences");
  EXPECT_EQ(chooser->requests[0].filter,
            std::string("ToolBox Definition Files(*.box)|*.box|All Files (*.*)|*.*"));
  // Like the absences chooser, the toolbox chooser starts in "" before any folder is stored.
  EXPECT_EQ(chooser->requests[0].folder, "");
  EXPECT_EQ(doc.absenceCount, 3);
  EXPECT_EQ(doc.modified, 1);
  EXPECT_EQ(Ini("LastBoxPath"), DataFolder());

  // A damaged file: its message, no definitions; the next dialog starts in the remembered folder.
  chooser->opens = {ImportData("mid_block.box")};
  // The damaged file leaves no definitions at all (absenceCount 0, down from 3), and the chooser
  // starts in the folder the first load stored.
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportToolbox));
  EXPECT_EQ(chooser->requests[1].folder, DataFolder());
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Error Loading Absences. File may be Currupt"});
  EXPECT_EQ(doc.absenceCount, 0);
}

TEST_F(ImportCommandsTest, LastMonthsDataCommandAsksForBothExtracts) {
  StartApril();
  Schedule& doc = win->Document();
  ASSERT_TRUE(ImportRoster(doc, ImportData("yyzperp.ext"), ui));
  // A marker value: it is still 55 after the second dialog is cancelled, which shows nothing from
  // the first extract is applied until both files are chosen.
  doc.employees[0].prevDay[30][kPrevCredit] = 55;

  // Cancel in the second dialog: nothing changes.
  chooser->opens = {ImportData("yyzactp.ext"), std::nullopt};
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportLastMonth));
  ASSERT_EQ(chooser->requests.size(), 2u);
  EXPECT_EQ(chooser->requests[0].title, "Load Overlap Information from Extract");
  EXPECT_EQ(
      chooser->requests[0].filter,
      std::string("CrewTrac Extract Files (*actp.ext *actc.ext)|*actp.ext;*actc.ext|All Files (*.*)|*.*"));
  EXPECT_EQ(chooser->requests[1].title, "Open Updated Pairing Data from Extract");
  EXPECT_EQ(
      chooser->requests[1].filter,
      std::string("CrewTrac Extract Files (*prgp.ext *prgc.ext.)|*prgp.ext;*prgc.ext|All Files (*.*)|*.*"));
  EXPECT_EQ(doc.employees[0].prevDay[30][kPrevCredit], 55);
  // The overlap folder is stored from the first file even though the run was cancelled at the
  // second.
  EXPECT_EQ(Ini("LastOverlapDataPath"), DataFolder());

  chooser->opens = {ImportData("yyzactp.ext"), ImportData("yyzprgp.ext")};
  // The third request is the first dialog of this run, so it starts in the stored folder.
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportLastMonth));
  EXPECT_EQ(chooser->requests[2].folder, DataFolder());
  EXPECT_EQ(doc.employees[0].prevDayCode[30], "Z1001");
  EXPECT_EQ(doc.employees[0].legalForCheckin, 600);
  EXPECT_EQ(doc.employees[0].prevDay[30][kPrevWorked], 1);
  EXPECT_EQ(doc.employees[1].prevDay[30][kPrevTimeOnDuty], 600);
}

TEST_F(ImportCommandsTest, PilotBidsCommandIsForPilotsOnly) {
  StartApril();
  Schedule& doc = win->Document();
  ASSERT_TRUE(ImportRoster(doc, ImportData("yyzperp.ext"), ui));
  ui.events.clear();
  chooser->opens = {ImportData("pilots.csv")};
  // The crew type from StartApril is captains, so the command goes ahead.
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportBids));
  ASSERT_EQ(chooser->requests.size(), 1u);
  EXPECT_EQ(chooser->requests[0].title, "Load Pilot Bids");
  EXPECT_EQ(chooser->requests[0].filter, std::string("Pilot Bid Files(*.csv)|*.csv|All Files (*.*)|*.*"));
  EXPECT_TRUE(doc.employees[0].bidSummary.starts_with("SMITH J    100001\n"));
  EXPECT_EQ(ui.events.back().caption, "Missing Bids / Warnings.  List Copied to Clipboard");

  // For flight attendants the command stops with its message before any chooser request.
  doc.crewType = kFlightAttendants;
  ui.events.clear();
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportBids));
  EXPECT_EQ(chooser->requests.size(), 1u);  // no file dialog
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"This Feature is for Pilot Use Only"});
}

TEST_F(ImportCommandsTest, LisCommandChoosesAgainWhenAFileNameIsNotConfirmed) {
  StartApril();
  Schedule& doc = win->Document();
  ASSERT_TRUE(LoadPrgPairings(doc, ImportData("captains_apr.prg"), {}, ui));
  doc.modified = 0;
  ui.events.clear();
  // A copy of the April LIS file under a name without the month, so the file-name question is
  // asked.
  const std::string noMonth = home.File("captains.lis");
  qm::test::WriteAll(noMonth, qm::test::ReadAll(ImportData("captains_apr.lis")));
  chooser->opens = {noMonth, ImportData("captains_apr.lis")};
  // No rejects the month-less file, and the chooser asks again.
  ui.Answer(Ui::Answer::No);
  ASSERT_TRUE(win->Commands().Execute(cmd::kImportLis));
  ASSERT_EQ(chooser->requests.size(), 2u);
  EXPECT_EQ(chooser->requests[0].title, "Flag ACType/FR Pairings from LIS. CTRL for Multiple Files");
  EXPECT_EQ(chooser->requests[0].filter, std::string("LIS Pairing Files(*.LIS)|*.lis|All Files (*.*)|*.*"));
  // The repeated chooser starts in the rejected file's folder, the temp home.
  EXPECT_EQ(chooser->requests[1].folder, home.Path().string());
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"CAPTAINS.LIS does not contain APR in the File Name. Are "
                                     "you sure this is the correct LIS File"});
  EXPECT_NE(doc.pairings[0].listingText.find(" *** CRA100% "), std::string::npos);
  EXPECT_EQ(ui.events.back().caption, "Flag French Pairings from LIS Summary");
  EXPECT_EQ(doc.modified, 1);
  // The stored folder comes from the accepted file, not the rejected one.
  EXPECT_EQ(Ini("LastFrenchPath"), DataFolder());
}

}  // namespace
}  // namespace qm::app::test

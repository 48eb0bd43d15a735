#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/grid/block_grid.h"
#include "app/windows/help_keys_dialog.h"
#include "app_fixture.h"
#include "files/schedule_file.h"
#include "support/schedule_builder.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;
using qm::test::WriteAll;

class DesktopKeysTest : public AppTest {
 protected:
  // The block window's shortcut for `keys` (nullptr when there is none).
  QShortcut* ShortcutFor(const QKeySequence& keys) const {
    for (QShortcut* s : win->findChildren<QShortcut*>())
      if (s->key() == keys) return s;
    return nullptr;
  }

  // Drops `urls` on the frame; returns whether the enter and the drop were accepted.
  std::pair<bool, bool> Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    QApplication::processEvents();
    return {enter.isAccepted(), drop.isAccepted()};
  }

  QUrl FileUrl(const std::string& name, bool create = true) {
    if (create) WriteAll(home.File(name), "");
    return QUrl::fromLocalFile(QString::fromStdString(home.File(name)));
  }
};

// Each usual key runs its command through the command table, and only while the command is enabled.
TEST_F(DesktopKeysTest, UsualKeysRunTheirCommandsWhenEnabled) {
  Start();
  SetState(/*open=*/true, /*neverSaved=*/false, /*built=*/true, /*modified=*/false);
  const struct {
    QKeySequence keys;
    int command;
  } cases[] = {
      {QKeySequence("Ctrl+Z"), cmd::kUndo},        {QKeySequence("Ctrl+O"), cmd::kOpen},
      {QKeySequence("Ctrl+S"), cmd::kSave},        {QKeySequence("Ctrl+Shift+S"), cmd::kSaveAs},
      {QKeySequence("Ctrl+P"), cmd::kPrintBlocks}, {QKeySequence("Ctrl+Q"), cmd::kExit},
  };
  std::vector<int> ran;
  for (const auto& c : cases)
    win->Commands().SetHandler(c.command, [&ran, id = c.command] { ran.push_back(id); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.toString().toStdString());
    QShortcut* shortcut = ShortcutFor(c.keys);
    ASSERT_NE(shortcut, nullptr);
    ran.clear();
    emit shortcut->activated();
    EXPECT_EQ(ran, std::vector<int>{c.command});
  }

  // Without a schedule Save, Save As and Print Blocks are greyed out: their keys do nothing, while Open,
  // Undo and Exit still run.
  SetState(false, true, false, false);
  ran.clear();
  for (const auto& c : cases) emit ShortcutFor(c.keys)->activated();
  EXPECT_EQ(ran, (std::vector<int>{cmd::kUndo, cmd::kOpen, cmd::kExit}));

  // The old keys are still there beside the new ones.
  ASSERT_NE(ShortcutFor(QKeySequence(Qt::Key_F1)), nullptr);
  ran.clear();
  emit ShortcutFor(QKeySequence(Qt::Key_F1))->activated();
  EXPECT_EQ(ran, std::vector<int>{cmd::kUndo});
}

// No two keys of the block window are the same, no key takes one the grid handles itself, and the
// keyboard shortcuts dialog names every new key.
TEST_F(DesktopKeysTest, NewKeysShadowNoOtherKey) {
  Start();
  std::set<QString> seen;
  int withCtrl = 0;
  for (QShortcut* s : win->findChildren<QShortcut*>()) {
    const QString text = s->key().toString(QKeySequence::PortableText);
    EXPECT_TRUE(seen.insert(text).second) << "twice: " << text.toStdString();
    ASSERT_EQ(s->key().count(), 1);
    EXPECT_FALSE(win->Grid().HandlesKey(s->key()[0].key())) << text.toStdString();
    if (s->key()[0].keyboardModifiers() & Qt::ControlModifier) ++withCtrl;
  }
  EXPECT_EQ(withCtrl, 11);                          // Z O S Shift+S P Q F + = - 0
  EXPECT_TRUE(win->Grid().HandlesKey(Qt::Key_Up));  // the check above sees the grid's keys

  const QStringList& lines = HelpKeysDialog::Lines();
  EXPECT_EQ(lines.first(), "F1  Undo");
  for (const char* key : {"Ctrl+Z ", "Ctrl+O ", "Ctrl+S ", "Ctrl+Shift+S ", "Ctrl+P ", "Ctrl+Q ", "Ctrl+F ",
                          "Ctrl++ ", "Ctrl+0 "}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [key](const QString& l) {
      return l.startsWith(key);
    })) << key;
  }
}

// Ctrl+F takes the focus to the tool bar's search box with its text selected; before blocks are built the
// box is not shown and the key does nothing.
TEST_F(DesktopKeysTest, CtrlFGoesToTheSearchBox) {
  Start();
  frame->show();
  QApplication::processEvents();
  win->setFocus();
  emit ShortcutFor(QKeySequence("Ctrl+F"))->activated();
  EXPECT_EQ(frame->focusWidget(), win);

  ScheduleBuilder b(kCaptains);
  b.AddEmployee("ALPHA");
  LoadBuilt(b.doc());
  ASSERT_TRUE(win->SearchEdit()->isVisible());
  win->SearchEdit()->setText("delta");
  win->setFocus();
  emit ShortcutFor(QKeySequence("Ctrl+F"))->activated();
  EXPECT_EQ(frame->focusWidget(), win->SearchEdit());
  EXPECT_EQ(win->SearchEdit()->selectedText(), "delta");
}

// The zoom keys make the grid font larger and smaller by 2 pixels a step within their range, Ctrl+0 goes
// back to the preferences' font; the step is kept in the preferences file and shown at the next start.
TEST_F(DesktopKeysTest, ZoomKeysChangeTheGridFontAndKeepTheStep) {
  Start();
  const int base = win->GridFont().pixelSize();
  ASSERT_EQ(base, 16);  // Arial 16 without a "Font" of the preferences
  const auto press = [this](const char* keys) { emit ShortcutFor(QKeySequence(keys))->activated(); };
  press("Ctrl++");
  press("Ctrl+=");
  EXPECT_EQ(win->GridFont().pixelSize(), 20);
  EXPECT_EQ(win->BoldGridFont().pixelSize(), 18);  // the bold one is Arial 14
  EXPECT_EQ(win->Preferences().ReadInt("QM", "GridZoom", 99), 2);
  for (int i = 0; i < 5; ++i) press("Ctrl+-");
  EXPECT_EQ(win->GridFont().pixelSize(), 10);
  EXPECT_EQ(win->Preferences().ReadInt("QM", "GridZoom", 99), -3);
  for (int i = 0; i < 5; ++i) press("Ctrl+-");  // no smaller than 4 steps down
  EXPECT_EQ(win->GridFont().pixelSize(), 8);
  press("Ctrl+0");
  EXPECT_EQ(win->GridFont().pixelSize(), 16);
  EXPECT_EQ(win->Preferences().ReadInt("QM", "GridZoom", 99), 0);
  for (int i = 0; i < 15; ++i) press("Ctrl++");  // no larger than 10 steps up
  EXPECT_EQ(win->GridFont().pixelSize(), 36);
  Stop();

  Start();
  EXPECT_EQ(win->GridFont().pixelSize(), 36);
  EXPECT_EQ(win->BoldGridFont().pixelSize(), 34);
  Stop();

  // A step out of range in the file is brought into it.
  ASSERT_TRUE(ProfileFile(IniPath()).WriteInt("QM", "GridZoom", -40));
  Start();
  EXPECT_EQ(win->GridFont().pixelSize(), 8);
}

// A dropped schedule file opens through the same operation as the recent-files entries; any other drop
// is refused.
TEST_F(DesktopKeysTest, DroppedScheduleFileOpensOthersAreRefused) {
  Start();
  std::vector<std::string> opened;
  win->SetScheduleOpener([&opened](const std::string& path) { opened.push_back(path); });

  std::filesystem::create_directory(home.File("folder.qm2"));
  const QUrl march = FileUrl("march.QM2");
  EXPECT_EQ(Drop({march}), std::make_pair(true, true));
  EXPECT_EQ(opened, std::vector<std::string>{home.File("march.QM2")});

  const struct {
    const char* what;
    QList<QUrl> urls;
  } refused[] = {
      {"another kind of file", {FileUrl("march.txt")}},
      {"a schedule file that is not there", {FileUrl("gone.qm2", false)}},
      {"two schedule files", {march, FileUrl("april.qm2")}},
      {"a remote file", {QUrl("https://example.com/march.qm2")}},
      {"a folder named like a schedule", {FileUrl("folder.qm2", false)}},
      {"nothing", {}},
  };
  opened.clear();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(Drop(r.urls), std::make_pair(false, false));
  }
  EXPECT_TRUE(opened.empty());
}

// With the program's own opener a modified schedule is asked about first, as File, Open does.
TEST_F(DesktopKeysTest, DroppedScheduleAsksBeforeReplacingAModifiedOne) {
  Start();
  const std::string path = home.File("march.qm2");
  {
    qm::test::FakeUi quiet;
    auto doc = CreateSchedule(quiet);
    ASSERT_TRUE(doc->SetMonthDates(Date::Make(2, 3, 2024), Date::Make(31, 3, 2024), quiet));
    doc->groupCode = "YULA32CAV";
    doc->fileName = path;
    ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, quiet));
  }
  SetState(true, true, false, true);
  win->Document().groupCode = "YYZA32CAV";
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));

  ui.Answer(Ui::Answer::No);
  EXPECT_EQ(Drop({url}), std::make_pair(true, true));
  EXPECT_EQ(ui.Questions(),
            std::vector<std::string>{"All changes to file will be overwritten. Open File Anyway"});
  EXPECT_EQ(win->Document().groupCode, "YYZA32CAV");

  ui.Answer(Ui::Answer::Yes);
  Drop({url});
  EXPECT_EQ(win->Document().groupCode, "YULA32CAV");
  EXPECT_EQ(win->Document().fileName, path);
}

}  // namespace
}  // namespace qm::app::test

// The desktop soak: the desktop program on a copy of a schedule (the demo month), driven by random mouse,
// keyboard and menu actions: clicks and drags in the grid and the pairing window, right clicks on days and
// names, toolbox buttons, the keys of the command table, menu commands whose dialogs and questions are
// answered at random (OK / Cancel / Yes / No and whatever buttons they have), undo, save.
//
// After every hundred actions and at the end the document must hold together (every held occurrence held
// by exactly one employee's day, CheckInvariants) and save -> load -> save must give the same bytes. A
// watchdog thread ends the run when no action finishes for WATCHDOG seconds (a hang). Exit 0 when the run
// ends clean, 1 on a broken document, a hang or an exception (with the seed and the last actions).
//
//   desktop_soak SCHEDULE.qm2 [--seconds N] [--actions N] [--seed S] [--watchdog SECONDS]
//
// The schedule is copied into a temporary folder first; preferences and trace log live there too
// (QUILLMARSHAL_HOME), so the run touches nothing of the user's. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/context/command_table.h"
#include "app/file/file_chooser.h"
#include "app/file/file_commands.h"
#include "app/file/import_commands.h"
#include "app/output/report_commands.h"
#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "files/schedule_file.h"
#include "files/stream.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace {

using namespace qm;
using namespace qm::app;
namespace fs = std::filesystem;

std::mt19937 rng;
int Pick(int n) {
  return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n));
}
bool Chance(int percent) {
  return Pick(100) < percent;
}

// The last actions, for the report of a failure.
std::deque<std::string> recent;
std::atomic<long> progress{0};
std::string lastAction;

void Note(const std::string& what) {
  lastAction = what;
  recent.push_back(what);
  if (recent.size() > 20) recent.pop_front();
}

void ReportRecent() {
  std::fprintf(stderr, "last actions:\n");
  for (const std::string& a : recent) std::fprintf(stderr, "  %s\n", a.c_str());
}

// File choices stay inside the run's folder: a schedule there, a copy of it, a sample file, or Cancel.
class SoakChooser : public FileChooser {
 public:
  SoakChooser(fs::path folder, fs::path samples) : folder_(std::move(folder)), samples_(std::move(samples)) {}

  std::optional<std::string> OpenFile(QWidget*, const FileDialogDescription&, const std::string&) override {
    if (Chance(60)) return std::nullopt;
    std::vector<fs::path> files;
    for (const fs::path& where : {folder_, samples_}) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(where, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    if (files.empty()) return std::nullopt;
    const std::string chosen = files[static_cast<std::size_t>(Pick(static_cast<int>(files.size())))].string();
    Note("  chooser: open " + chosen);
    return chosen;
  }
  std::optional<std::string> SaveFile(QWidget*, const FileDialogDescription& description, const std::string&,
                                      const std::string&) override {
    if (Chance(50)) return std::nullopt;
    std::string ext = description.defaultExtension;
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string chosen = (folder_ / ("saved" + std::to_string(Pick(3)) + "." + ext)).string();
    Note("  chooser: save " + chosen);
    return chosen;
  }
  std::optional<std::string> ChooseFolder(QWidget*, const std::string&, const std::string&) override {
    if (Chance(50)) return std::nullopt;
    return (folder_ / "backups").string();
  }

 private:
  fs::path folder_;
  fs::path samples_;
};

// Answers whatever modal window or popup menu is up, at random; called by a timer, so it also runs inside
// the nested loops of dialogs and message boxes.
void AnswerOne() {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    if (auto* menu = qobject_cast<QMenu*>(popup); menu != nullptr && Chance(60)) {
      const int downs = Pick(6);
      for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
      Note("  popup: item " + std::to_string(downs));
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      Note("  popup: closed");
      popup->close();
    }
    ++progress;
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return;
  static QPointer<QWidget> lastModal;
  static int ticks = 0;
  ticks = modal == lastModal ? ticks + 1 : 0;
  lastModal = modal;
  auto* dialog = qobject_cast<QDialog*>(modal);
  const std::string title = modal->windowTitle().toStdString();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    const QList<QAbstractButton*> buttons = box->buttons();
    if (!buttons.isEmpty()) {
      QAbstractButton* b = buttons[Pick(static_cast<int>(buttons.size()))];
      Note("  message \"" + box->text().left(60).toStdString() + "\": " + b->text().toStdString());
      b->click();
      ++progress;
      return;
    }
  }
  // The toolkit's own file, print and page dialogs are never accepted: they would write outside the run.
  const bool foreign = qobject_cast<QFileDialog*>(modal) != nullptr || modal->inherits("QPrintDialog") ||
                       modal->inherits("QPageSetupDialog") || modal->inherits("QPrintPreviewDialog") ||
                       modal->inherits("QAbstractPrintDialog");
  if (dialog != nullptr && (foreign || ticks > 40)) {
    Note("  dialog \"" + title + "\": rejected");
    dialog->reject();
    ++progress;
    return;
  }
  if (dialog == nullptr) {
    if (ticks > 40) {
      Note("  window \"" + title + "\": closed");
      modal->close();
      ++progress;
    }
    return;
  }
  // Play with the dialog's controls for a while, then press one of its buttons.
  if (ticks < 3 || Chance(40)) {
    const QList<QWidget*> children = modal->findChildren<QWidget*>();
    std::vector<QWidget*> controls;
    for (QWidget* w : children) {
      if (!w->isVisible() || !w->isEnabled()) continue;
      if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QListWidget*>(w))
        controls.push_back(w);
    }
    if (!controls.empty() && ticks < 20) {
      QWidget* w = controls[static_cast<std::size_t>(Pick(static_cast<int>(controls.size())))];
      if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->click();
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        static const char* texts[] = {"", "0", "12:30", "99:99", "-5", "ABC", "1", "X", "300", "7:00"};
        edit->selectAll();
        QTest::keyClicks(edit, texts[Pick(10)]);
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() > 0) combo->setCurrentIndex(Pick(combo->count()));
      } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (list->count() > 0) list->setCurrentRow(Pick(list->count()));
      }
      Note("  dialog \"" + title + "\": control " + w->objectName().toStdString());
      return;
    }
  }
  std::vector<QPushButton*> buttons;
  for (QPushButton* b : modal->findChildren<QPushButton*>())
    if (b->isVisible() && b->isEnabled()) buttons.push_back(b);
  if (buttons.empty() || Chance(10)) {
    const bool accept = Chance(50);
    Note("  dialog \"" + title + "\": " + (accept ? "accepted" : "rejected"));
    accept ? dialog->accept() : dialog->reject();
  } else {
    QPushButton* b = buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
    Note("  dialog \"" + title + "\": button " + b->text().toStdString());
    b->click();
  }
  ++progress;
}

// The first rule the document breaks, or "".
std::string Broken(const Schedule& doc) {
  const std::vector<std::string> invariants = CheckInvariants(doc);
  if (!invariants.empty()) return invariants.front();
  std::vector<uint8_t> holders(static_cast<std::size_t>(Schedule::kPairingSlots) * TPair::kDays, 0);
  for (int e = 0; e < doc.employeeCount; ++e) {
    for (int d = 0; d < TPair::kDays; ++d) {
      const int p = doc.employees[e].dayAssign[d];
      if (p >= 0 && p < Schedule::kPairingSlots) ++holders[static_cast<std::size_t>(p) * TPair::kDays + d];
    }
  }
  for (int p = 0; p <= doc.lastPairIndex; ++p) {
    for (int d = 0; d < TPair::kDays; ++d) {
      const int n = holders[static_cast<std::size_t>(p) * TPair::kDays + d];
      if (n > 1 || (doc.pairings[p].HeldOn(d) && n != 1 && d < doc.dayCount))
        return "pairing " + std::to_string(p) + " day " + std::to_string(d) + " has " + std::to_string(n) +
               " holders, status " + std::to_string(doc.pairings[p].daysOfOp[d]);
    }
  }
  const std::vector<uint8_t> bytes = EncodeSchedule(doc, ScheduleFileKind::Schedule);
  auto loaded = std::make_unique<Schedule>();
  InStream in(bytes);
  SilentUi quiet;
  const LoadResult result = ReadSchedule(*loaded, in, "soak", quiet);
  if (!result.loaded || result.damaged) return "the saved schedule does not load";
  // What opening the file does with the flags the load hands back: Build Blocks reopens the windows.
  loaded->blocksBuilt = result.wasBuilt ? 1 : 0;
  loaded->pairWindowOpen = result.pairWindowOpen ? 1 : 0;
  loaded->toolboxWindowOpen = result.toolboxWindowOpen ? 1 : 0;
  loaded->bidsWindowOpen = result.bidsWindowOpen ? 1 : 0;
  const std::vector<uint8_t> again = EncodeSchedule(*loaded, ScheduleFileKind::Schedule);
  if (again != bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && at < again.size() && bytes[at] == again[at]) ++at;
    // Both files are kept for a look with quillmarshal-cli dump.
    for (const auto& [name, data] :
         {std::pair{"soak-first.qm2", &bytes}, std::pair{"soak-again.qm2", &again}}) {
      if (std::FILE* f = std::fopen((fs::temp_directory_path() / name).c_str(), "wb")) {
        std::fwrite(data->data(), 1, data->size(), f);
        std::fclose(f);
      }
    }
    return "save, load, save differs from byte " + std::to_string(at) + " (" + std::to_string(bytes.size()) +
           " and " + std::to_string(again.size()) + " bytes; both in " + fs::temp_directory_path().string() +
           "/soak-first.qm2 and soak-again.qm2)";
  }
  return "";
}

// The commands the soak never runs: those that end the program or start other programs.
bool Excluded(int id) {
  return id == cmd::kExit || id == cmd::kMail || id == cmd::kCalculator || id == cmd::kHelpOnHelp;
}

struct Soak {
  TqmWin* win = nullptr;
  TMainDecFrameWin* frame = nullptr;
  std::vector<int> commands;

  QWidget* RandomVisible(const char* className) {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::allWidgets())
      if (w->isVisible() && w->inherits(className) && w->width() > 4 && w->height() > 4) found.push_back(w);
    return found.empty() ? nullptr : found[static_cast<std::size_t>(Pick(static_cast<int>(found.size())))];
  }

  QPoint RandomPoint(QWidget* w) { return QPoint(Pick(w->width()), Pick(w->height())); }

  void Click(QWidget* w, const char* what) {
    if (w == nullptr) return;
    const QPoint at = RandomPoint(w);
    const int kind = Pick(10);
    const Qt::KeyboardModifiers mods =
        Chance(15) ? (Chance(50) ? Qt::ControlModifier : Qt::ShiftModifier) : Qt::NoModifier;
    Note(std::string(what) +
         (kind < 6   ? " left"
          : kind < 9 ? " right"
                     : " double") +
         " click at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    if (kind < 6)
      QTest::mouseClick(w, Qt::LeftButton, mods, at);
    else if (kind < 9)
      QTest::mouseClick(w, Qt::RightButton, mods, at);
    else
      QTest::mouseDClick(w, Qt::LeftButton, mods, at);
  }

  void Drag(QWidget* w, const char* what) {
    if (w == nullptr) return;
    const QPoint from = RandomPoint(w);
    const QPoint to = Chance(50) ? QPoint(from.x() + Pick(200) - 100, from.y()) : RandomPoint(w);
    Note(std::string(what) + " drag " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
         std::to_string(to.x()) + "," + std::to_string(to.y()));
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
  }

  void Key() {
    static const int keys[] = {
        Qt::Key_F1,     Qt::Key_Escape, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,
        Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
        Qt::Key_End,    Qt::Key_F2,     Qt::Key_F3,     Qt::Key_F4,     Qt::Key_F5,       Qt::Key_F6,
        Qt::Key_F7,     Qt::Key_F8,     Qt::Key_F9,     Qt::Key_F10,    Qt::Key_F11,      Qt::Key_F12,
        Qt::Key_A,      Qt::Key_B,      Qt::Key_L,      Qt::Key_P,      Qt::Key_S,        Qt::Key_Space};
    const int key = keys[Pick(static_cast<int>(sizeof keys / sizeof keys[0]))];
    const Qt::KeyboardModifiers mods =
        Chance(30) ? (Chance(70) ? Qt::ControlModifier : Qt::ShiftModifier) : Qt::NoModifier;
    QWidget* target = QApplication::focusWidget() != nullptr && Chance(50) ? QApplication::focusWidget()
                                                                           : static_cast<QWidget*>(win);
    // Ctrl+Q or Alt+F4 would end the program: its exit is no part of the soak.
    if (key == Qt::Key_F4 && mods != Qt::NoModifier) return;
    Note("key " + QKeySequence(key | mods).toString().toStdString() + " to " +
         target->metaObject()->className());
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  }

  void Command() {
    if (commands.empty()) return;
    const int id = commands[static_cast<std::size_t>(Pick(static_cast<int>(commands.size())))];
    if (!win->Commands().IsEnabled(id)) return;
    const CommandInfo* info = FindCommand(id);
    Note("command " + std::to_string(id) + " " + (info != nullptr ? info->text : ""));
    win->Commands().Execute(id);
  }

  void Scroll() {
    QScrollBar* bar = Chance(50) ? win->horizontalScrollBar() : win->verticalScrollBar();
    if (bar->maximum() <= 0) return;
    const int to = bar->minimum() + Pick(bar->maximum() - bar->minimum() + 1);
    Note("scroll to " + std::to_string(to));
    bar->setValue(to);
  }

  void Act() {
    const int roll = Pick(100);
    if (roll < 22) {
      Click(RandomVisible("qm::app::TPairWin"), "pairing window");
    } else if (roll < 50) {
      Click(win->viewport(), "grid");
    } else if (roll < 58) {
      Drag(win->viewport(), "grid");
    } else if (roll < 61) {
      Drag(RandomVisible("qm::app::TPairWin"), "pairing window");
    } else if (roll < 68) {
      Click(RandomVisible("qm::app::TButtonWin"), "toolbox");
    } else if (roll < 76) {
      Key();
    } else if (roll < 88) {
      Command();
    } else if (roll < 91) {
      Note("undo");
      win->Commands().Execute(cmd::kUndo);
    } else if (roll < 93) {
      Note("save");
      win->Commands().Execute(cmd::kSave);
    } else if (roll < 96) {
      Scroll();
    } else {
      Click(RandomVisible("QWidget"), "any widget");
    }
  }
};

int Usage() {
  std::fprintf(
      stderr,
      "usage: desktop_soak SCHEDULE.qm2 [--seconds N] [--actions N] [--seed S] [--watchdog SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string schedule;
  long seconds = 0, actions = 0, seed = 1, watchdog = 120;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](long& out) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      out = std::strtol(argv[++i], &end, 10);
      return end != nullptr && *end == '\0' && out >= 0;
    };
    if (a == "--seconds") {
      if (!value(seconds)) return Usage();
    } else if (a == "--actions") {
      if (!value(actions)) return Usage();
    } else if (a == "--seed") {
      if (!value(seed)) return Usage();
    } else if (a == "--watchdog") {
      if (!value(watchdog) || watchdog == 0) return Usage();
    } else if (schedule.empty() && !a.starts_with("--")) {
      schedule = a;
    } else {
      return Usage();
    }
  }
  if (schedule.empty() || (seconds == 0 && actions == 0)) return Usage();

  char pattern[] = "/tmp/desktop-soak-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  fs::create_directories(folder / "backups");
  const fs::path work = folder / "soak.qm2";
  std::error_code ec;
  fs::copy_file(schedule, work, ec);
  if (ec) {
    std::fprintf(stderr, "desktop_soak: cannot copy %s: %s\n", schedule.c_str(), ec.message().c_str());
    return 1;
  }
  setenv("QUILLMARSHAL_HOME", folder.c_str(), 1);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  rng.seed(static_cast<uint32_t>(seed));

  QApplication application(argc, argv);
  Q_INIT_RESOURCE(quillmarshal);
  auto* win = new TqmWin(nullptr, (folder / "qmarsh.ini").string());
  auto frame = std::make_unique<TMainDecFrameWin>(win);
  frame->resize(1400, 900);
  frame->show();
  if (win->Setup("\"" + work.string() + "\"")) {
    std::fprintf(stderr, "desktop_soak: the program did not start\n");
    return 1;
  }
  win->Files().SetChooser(std::make_unique<SoakChooser>(folder, QM_SAMPLES));
  win->Files().SetMailer([](const std::string&) { return true; });
  win->Imports().SetChooser(std::make_unique<SoakChooser>(folder, QM_SAMPLES));
  if (auto* reports = win->findChild<ReportCommands*>()) {
    reports->SetChooser(std::make_unique<SoakChooser>(folder, QM_SAMPLES));
  }
  Soak soak{win, frame.get(), {}};
  for (const CommandInfo& info : Commands())
    if (!Excluded(info.id)) soak.commands.push_back(info.id);

  QTimer answerer;
  // The answer runs as a posted call, not inside the timer's own slot: a button it presses may open the
  // next box, whose nested loop must see the timer fire again.
  QObject::connect(&answerer, &QTimer::timeout, [] {
    QMetaObject::invokeMethod(
        qApp, [] { AnswerOne(); }, Qt::QueuedConnection);
  });
  answerer.start(2);

  std::atomic<bool> done{false};
  std::thread dog([&] {
    long seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const long now = progress.load();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(watchdog)) {
        std::fprintf(stderr, "desktop_soak: no progress for %ld s (seed %ld), at: %s\n", watchdog, seed,
                     lastAction.c_str());
        std::_Exit(1);
      }
    }
  });

  const auto began = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  long count = 0;
  int status = 0;
  for (;;) {
    if (actions > 0 && count >= actions) break;
    if (seconds > 0 && elapsed() >= static_cast<double>(seconds)) break;
    try {
      soak.Act();
      QApplication::processEvents();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "desktop_soak: exception after action %ld (seed %ld): %s\n", count, seed,
                   e.what());
      status = 1;
      break;
    }
    ++count;
    ++progress;
    if (count % 100 == 0) {
      if (!win->HasDocument()) continue;
      const std::string broken = Broken(win->Document());
      if (!broken.empty()) {
        std::fprintf(stderr, "desktop_soak: after action %ld (seed %ld): %s\n", count, seed, broken.c_str());
        status = 1;
        break;
      }
    }
  }
  if (status == 0 && win->HasDocument()) {
    const std::string broken = Broken(win->Document());
    if (!broken.empty()) {
      std::fprintf(stderr, "desktop_soak: at the end (seed %ld): %s\n", seed, broken.c_str());
      status = 1;
    }
  }
  if (status != 0) ReportRecent();
  done = true;
  dog.join();
  answerer.stop();
  std::printf("desktop_soak: %ld actions in %.1f s, seed %ld: %s\n", count, elapsed(), seed,
              status == 0 ? "clean" : "FAILED");
  // The document may be modified: the end of the soak saves nothing.
  if (win->HasDocument()) win->Document().modified = 0;
  frame.reset();
  fs::remove_all(folder, ec);
  return status;
}

#include "app/file/import_commands.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/build/build_commands.h"
#include "app/build/pairing_validation_dialog.h"
#include "app/file/load_pairs_dialog.h"
#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_gadgets.h"
#include "files/preferences.h"
#include "imports/absences_import.h"
#include "imports/activity_import.h"
#include "imports/bids_import.h"
#include "imports/lis_scan.h"
#include "imports/prg_import.h"
#include "imports/toolbox_import.h"

namespace qm::app {

namespace {

constexpr char kPairingsTitle[] = "Load This Month's Pairings";
constexpr char kAbsencesTitle[] = "Load Crew Absences Extract";
constexpr char kActivityTitle[] = "Load Overlap Information from Extract";
constexpr char kPriorPairingsTitle[] = "Open Updated Pairing Data from Extract";
constexpr char kBidsTitle[] = "Load Pilot Bids";
constexpr char kLisTitle[] = "Flag ACType/FR Pairings from LIS. CTRL for Multiple Files";
constexpr char kToolboxTitle[] = "Load ToolBox Absences";

// Whether the file can be opened for reading (the folder of a chosen file is kept once it opens).
bool Opens(const std::string& path) {
  return std::ifstream(path).is_open();
}

}  // namespace

ImportCommands::ImportCommands(TqmWin& win)
    : QObject(&win), win_(win), chooser_(std::make_unique<QtFileChooser>()) {
  CommandTable& commands = win_.Commands();
  const auto hasDocument = [this] { return win_.HasDocument(); };
  commands.SetHandler(
      cmd::kImportPairings, [this] { LoadPairings(); }, hasDocument);
  commands.SetHandler(
      cmd::kImportAbsences, [this] { LoadAbsences(false); }, hasDocument);
  commands.SetHandler(
      cmd::kImportNextAbsences, [this] { LoadAbsences(true); }, hasDocument);
  commands.SetHandler(
      cmd::kImportLastMonth, [this] { LoadLastMonthsData(); }, hasDocument);
  commands.SetHandler(
      cmd::kImportBids, [this] { LoadPilotBids(); }, hasDocument);
  commands.SetHandler(
      cmd::kImportLis, [this] { ScanLis(); }, hasDocument);
  commands.SetHandler(
      cmd::kImportToolbox, [this] { LoadToolboxFile(); }, hasDocument);
}

ImportCommands::~ImportCommands() = default;

void ImportCommands::SetChooser(std::unique_ptr<FileChooser> chooser) {
  chooser_ = std::move(chooser);
}

void ImportCommands::RememberFolder(std::string_view key, const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty()) win_.Preferences().WriteString(pref::kQM, key, folder);
}

void ImportCommands::Refresh() {
  win_.DocumentChanged();
  win_.viewport()->update();
}

void ImportCommands::ShowLoadingOnGauge(const std::string& path) {
  if (win_.Frame() == nullptr) return;
  // The gauge's range follows the file's size in thousands of bytes; its caption says what is going on.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  const int upper = error ? 0 : static_cast<int>(std::min<std::uintmax_t>(size / 1000, 1u << 30)) - 3;
  MonthGauge* gauge = win_.Frame()->Gauge();
  gauge->setRange(0, std::max(upper, 0));
  gauge->setValue(0);
  gauge->setFormat("Loading Pairs");
  gauge->repaint();
}

void ImportCommands::LoadPairings() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  LoadPairsOnlyDialog dialog(ui, win_.window());
  dialog.adjustSize();
  dialog.move(win_.mapToGlobal(win_.rect().center()) - dialog.rect().center());
  if (dialog.exec() == QDialog::Accepted) {
    // The chooser starts in the last folder when that still is one (otherwise in the current folder).
    FileDialogDescription description = win_.FileDialog(FileKind::Pairings);
    description.title = kPairingsTitle;
    const auto path =
        chooser_->OpenFile(win_.window(), description, ReadText(win_.Preferences(), pref::kLastPRGPath));
    if (path) {
      RememberFolder(pref::kLastPrgPathWritten, *path);
      win_.CloseBuiltView();
      ShowLoadingOnGauge(*path);
      // The pairing validation report runs modally inside the load, once the held assignments are
      // re-linked and before the daylight-saving change.
      PrgLoadOptions options = dialog.Options();
      options.validate = [this, &ui](Schedule& loaded) {
        if (BuildCommands* build = BuildCommandsOf(win_))
          build->ShowValidation();
        else
          ShowPairingValidation(loaded, ui, {}, win_.window());
      };
      LoadPrgPairings(doc, *path, options, ui);
      if (win_.Frame() != nullptr) {
        win_.Frame()->SetCaption(doc.fileName.empty() ? QString() : QString::fromLocal8Bit(doc.fileName));
        // The tool-bar gauge is cleared; Build Blocks fills it with the month's credits again.
        win_.Frame()->Gauge()->setValue(0);
        win_.Frame()->Gauge()->setFormat(QString());
        win_.Frame()->Gauge()->repaint();
      }
      Refresh();
      win_.Commands().Execute(cmd::kBuildBlocks);
    }
  }
  // The listings of the month belong with its pairings: the LIS scan follows, by OK or Cancel.
  win_.Commands().Execute(cmd::kImportLis);
  Refresh();
}

void ImportCommands::LoadAbsences(bool nextMonth) {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  if (!ConfirmAbsenceImport(doc, nextMonth, ui)) return;
  FileDialogDescription description = win_.FileDialog(FileKind::AbsencesExtract);
  description.title = kAbsencesTitle;
  const auto path =
      chooser_->OpenFile(win_.window(), description, ReadText(win_.Preferences(), pref::kLastCrewAbsPath));
  if (!path) return;
  // The folder is kept once the file opens, also when the import then stops at its validity question.
  if (std::ifstream(*path).is_open()) RememberFolder(pref::kLastCrewAbsPath.name, *path);
  AbsenceImportOptions options;
  options.nextMonth = nextMonth;
  options.confirmed = true;
  options.closeView = [this] { win_.CloseBuiltView(); };
  ImportAbsences(doc, *path, options, ui);
  Refresh();
}

void ImportCommands::LoadLastMonthsData() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  FileDialogDescription description = win_.FileDialog(FileKind::ActivityExtract);
  description.title = kActivityTitle;
  const auto path = chooser_->OpenFile(win_.window(), description,
                                       ReadText(win_.Preferences(), pref::kLastOverlapDataPath));
  if (!path) return;
  if (Opens(*path)) RememberFolder(pref::kLastOverlapDataPath.name, *path);
  ActivityImportOptions options;
  options.choosePriorPairings = [this] {
    FileDialogDescription prior = win_.FileDialog(FileKind::PairingExtract);
    prior.title = kPriorPairingsTitle;
    return chooser_->OpenFile(win_.window(), prior, ReadText(win_.Preferences(), pref::kLastOverlapDataPath));
  };
  options.closeView = [this] { win_.CloseBuiltView(); };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ImportLastMonthsData(doc, *path, options, ui);
  QApplication::restoreOverrideCursor();
  Refresh();
}

void ImportCommands::LoadPilotBids() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  if (!BidsAllowed(doc, ui)) return;
  FileDialogDescription description = win_.FileDialog(FileKind::Bids);
  description.title = kBidsTitle;
  const auto path = chooser_->OpenFile(win_.window(), description, std::string());
  if (!path) return;
  ImportPilotBids(doc, *path, {}, ui);
  Refresh();
}

void ImportCommands::ScanLis() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  FileDialogDescription description = win_.FileDialog(FileKind::Lis);
  description.title = kLisTitle;
  for (;;) {
    const std::vector<std::string> files =
        chooser_->OpenFiles(win_.window(), description, ReadText(win_.Preferences(), pref::kLastFrenchPath));
    if (files.empty()) {
      // A cancelled dialog still leaves the schedule marked modified.
      doc.modified = 1;
      break;
    }
    RememberFolder(pref::kLastFrenchPath.name, files.front());
    if (ScanLisFiles(doc, files, ui) != LisScanResult::Rechoose) break;
  }
  Refresh();
}

void ImportCommands::LoadToolboxFile() {
  Schedule& doc = win_.Document();
  Ui& ui = win_.UiPort();
  FileDialogDescription description = win_.FileDialog(FileKind::Toolbox);
  description.title = kToolboxTitle;
  const auto path =
      chooser_->OpenFile(win_.window(), description, ReadText(win_.Preferences(), pref::kLastBoxPath));
  if (!path) return;
  if (LoadToolbox(doc, *path, ui) != ToolboxLoadResult::NotOpened)
    RememberFolder(pref::kLastBoxPath.name, *path);
  Refresh();
}

}  // namespace qm::app

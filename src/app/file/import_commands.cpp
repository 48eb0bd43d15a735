/*
 * Wires seven File, Import commands to handlers that share one pattern: show a file chooser that
 * starts in a folder read from the preferences, keep the chosen file's folder, run a core import
 * on the open document, then Refresh. Each command is registered with the same condition, that a
 * document is open. The chooser is a member so tests can replace it. LoadPairings shows its
 * options dialog first, then runs Build Blocks and always the LIS scan through the command table,
 * so those commands run their own handlers afterwards.
 */
#include "app/file/import_commands.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QProgressBar>
#include "app/build/build_commands.h"
#include "app/build/pairing_validation_dialog.h"
#include "app/context/app_context.h"
#include "app/context/frame_view.h"
#include "app/file/load_pairs_dialog.h"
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
  // The stream is only opened to test readability and is closed at once when the temporary is
  // destroyed.
  return std::ifstream(path).is_open();
}

}  // namespace

// The object is parented to the view, so Qt deletes it together with the view.
ImportCommands::ImportCommands(AppContext& ctx, BuildCommands& build)
    : QObject(&ctx.View()), ctx_(ctx), build_(build), chooser_(std::make_unique<QtFileChooser>()) {
  CommandTable& commands = ctx_.Commands();
  // One predicate is passed with every handler, so all seven commands depend only on whether a
  // document is open.
  const auto hasDocument = [this] { return ctx_.HasDocument(); };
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
  // A bare file name has an empty parent path, so nothing is written. "/data/jan.prg" stores
  // "/data"; "jan.prg" stores nothing.
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty()) ctx_.Preferences().WriteString(pref::kQM, key, folder);
}

void ImportCommands::Refresh() {
  ctx_.DocumentChanged();
  ctx_.RepaintView();
}

void ImportCommands::ShowLoadingOnGauge(const std::string& path) {
  // There is no gauge without a frame, so loading proceeds with no progress shown.
  if (ctx_.Frame() == nullptr) return;
  // The gauge's range follows the file's size in thousands of bytes; its caption says what is going on.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A 250000-byte file gives 250 - 3 = 247. A file under 3000 bytes, or a size error, gives a
  // negative value, which the next line clamps to 0. The 1<<30 cap keeps the cast within int.
  const int upper = error ? 0 : static_cast<int>(std::min<std::uintmax_t>(size / 1000, 1u << 30)) - 3;
  QProgressBar* gauge = ctx_.Frame()->MonthGaugeBar();
  gauge->setRange(0, std::max(upper, 0));
  gauge->setValue(0);
  gauge->setFormat("Loading Pairs");
  gauge->repaint();
}

void ImportCommands::LoadPairings() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  LoadPairsOnlyDialog dialog(ui, ctx_.DialogParent());
  dialog.adjustSize();
  // Centres the dialog on the centre of the view, in global coordinates.
  dialog.move(ctx_.View().mapToGlobal(ctx_.View().rect().center()) - dialog.rect().center());
  if (dialog.exec() == QDialog::Accepted) {
    // The chooser starts in the last folder when that still is one (otherwise in the current folder).
    FileDialogDescription description = MakeFileDialogDescription(FileKind::Pairings);
    description.title = kPairingsTitle;
    const auto path = chooser_->OpenFile(ctx_.DialogParent(), description,
                                         ReadText(ctx_.Preferences(), pref::kLastPRGPath));
    if (path) {
      RememberFolder(pref::kLastPrgPathWritten, *path);
      // The built view is closed before the load changes the schedule.
      ctx_.CloseBuiltView();
      ShowLoadingOnGauge(*path);
      // The pairing validation report runs modally inside the load, once the held assignments are
      // re-linked and before the daylight-saving change.
      PrgLoadOptions options = dialog.Options();
      // The callback ignores its Schedule argument and shows the report through build_.
      options.validate = [this](Schedule&) { build_.ShowValidation(); };
      LoadPrgPairings(doc, *path, options, ui);
      if (ctx_.Frame() != nullptr) {
        // With no file name the caption is set empty.
        ctx_.Frame()->SetCaption(doc.fileName.empty() ? QString() : QString::fromLocal8Bit(doc.fileName));
        // The tool-bar gauge is cleared; Build Blocks fills it with the month's credits again.
        QProgressBar* gauge = ctx_.Frame()->MonthGaugeBar();
        gauge->setValue(0);
        gauge->setFormat(QString());
        gauge->repaint();
      }
      Refresh();
      // No result of the load is checked here, so Build Blocks runs after any load of a chosen
      // file.
      ctx_.Commands().Execute(cmd::kBuildBlocks);
    }
  }
  // The listings of the month belong with its pairings: the LIS scan follows, by OK or Cancel.
  ctx_.Commands().Execute(cmd::kImportLis);
  // On the OK path Refresh runs twice, once before Build Blocks and once after the LIS scan.
  Refresh();
}

void ImportCommands::LoadAbsences(bool nextMonth) {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  // A refused confirmation ends the command before any chooser shows.
  if (!ConfirmAbsenceImport(doc, nextMonth, ui)) return;
  FileDialogDescription description = MakeFileDialogDescription(FileKind::AbsencesExtract);
  description.title = kAbsencesTitle;
  const auto path = chooser_->OpenFile(ctx_.DialogParent(), description,
                                       ReadText(ctx_.Preferences(), pref::kLastCrewAbsPath));
  if (!path) return;
  // The folder is kept once the file opens, also when the import then stops at its validity question.
  if (std::ifstream(*path).is_open()) RememberFolder(pref::kLastCrewAbsPath.name, *path);
  AbsenceImportOptions options;
  options.nextMonth = nextMonth;
  // Set because ConfirmAbsenceImport has already returned true above.
  options.confirmed = true;
  // The import receives the closing of the built view as a callback instead of it being closed
  // here.
  options.closeView = [this] { ctx_.CloseBuiltView(); };
  ImportAbsences(doc, *path, options, ui);
  Refresh();
}

void ImportCommands::LoadLastMonthsData() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  FileDialogDescription description = MakeFileDialogDescription(FileKind::ActivityExtract);
  description.title = kActivityTitle;
  const auto path = chooser_->OpenFile(ctx_.DialogParent(), description,
                                       ReadText(ctx_.Preferences(), pref::kLastOverlapDataPath));
  if (!path) return;
  if (Opens(*path)) RememberFolder(pref::kLastOverlapDataPath.name, *path);
  ActivityImportOptions options;
  // The second chooser is shown only if the import calls this. It starts in the same remembered
  // folder as the activity extract, and its own folder is not saved.
  options.choosePriorPairings = [this] {
    FileDialogDescription prior = MakeFileDialogDescription(FileKind::PairingExtract);
    prior.title = kPriorPairingsTitle;
    return chooser_->OpenFile(ctx_.DialogParent(), prior,
                              ReadText(ctx_.Preferences(), pref::kLastOverlapDataPath));
  };
  options.closeView = [this] { ctx_.CloseBuiltView(); };
  // The wait cursor covers only the import call itself.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ImportLastMonthsData(doc, *path, options, ui);
  QApplication::restoreOverrideCursor();
  Refresh();
}

void ImportCommands::LoadPilotBids() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  // The bids gate comes before the chooser, and a refusal ends the command.
  if (!BidsAllowed(doc, ui)) return;
  FileDialogDescription description = MakeFileDialogDescription(FileKind::Bids);
  description.title = kBidsTitle;
  // No start folder is passed, and the bids file's folder is never saved.
  const auto path = chooser_->OpenFile(ctx_.DialogParent(), description, std::string());
  if (!path) return;
  ImportPilotBids(doc, *path, {}, ui);
  Refresh();
}

void ImportCommands::ScanLis() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  FileDialogDescription description = MakeFileDialogDescription(FileKind::Lis);
  description.title = kLisTitle;
  // The chooser repeats only while ScanLisFiles answers Rechoose. Any other result, or a cancelled
  // chooser, ends the loop.
  for (;;) {
    const std::vector<std::string> files = chooser_->OpenFiles(
        ctx_.DialogParent(), description, ReadText(ctx_.Preferences(), pref::kLastFrenchPath));
    if (files.empty()) {
      // A cancelled dialog still leaves the schedule marked modified.
      doc.modified = 1;
      break;
    }
    // Only the first chosen file's folder is kept.
    RememberFolder(pref::kLastFrenchPath.name, files.front());
    if (ScanLisFiles(doc, files, ui) != LisScanResult::Rechoose) break;
  }
  Refresh();
}

void ImportCommands::LoadToolboxFile() {
  Schedule& doc = ctx_.Document();
  Ui& ui = ctx_.UiPort();
  FileDialogDescription description = MakeFileDialogDescription(FileKind::Toolbox);
  description.title = kToolboxTitle;
  const auto path =
      chooser_->OpenFile(ctx_.DialogParent(), description, ReadText(ctx_.Preferences(), pref::kLastBoxPath));
  if (!path) return;
  // The folder is saved for any result except NotOpened, so a file that opened but failed later
  // still moves the start folder.
  if (LoadToolbox(doc, *path, ui) != ToolboxLoadResult::NotOpened)
    RememberFolder(pref::kLastBoxPath.name, *path);
  Refresh();
}

}  // namespace qm::app

#include "app/output/report_commands.h"

#include "app/output/export_dialog.h"
#include "app/output/global_dialog.h"
#include "app/shell/qm_win.h"
#include "app/shell/toolbar_figures.h"
#include "reports/crewtrac_import.h"
#include "reports/internet_publish.h"
#include "reports/pairing_report.h"
#include "reports/report_file.h"
#include "reports/training_report.h"

namespace qm::app {

ReportCommands::ReportCommands(TqmWin& win)
    : QObject(&win), win_(win), chooser_(std::make_unique<QtFileChooser>()) {
  setObjectName("ReportCommands");
  const auto open = [&win] { return win.ScheduleOpen(); };
  CommandTable& commands = win.Commands();
  commands.SetHandler(
      cmd::kGlobalInfo, [this] { GlobalInfo(); }, open);
  commands.SetHandler(
      cmd::kExportCrewTrac, [this] { ExportCrewTrac(); }, open);
  commands.SetHandler(
      cmd::kPairingReport, [this] { PairingReport(); }, open);
  commands.SetHandler(
      cmd::kTrainingReport, [this] { TrainingReport(); }, open);
  commands.SetHandler(
      cmd::kSaveInternet, [this] { SaveInternet(); }, open);
  commands.SetHandler(
      cmd::kImportBawLin, [this] { ImportBawLin(); }, open);
}

void ReportCommands::SetChooser(std::unique_ptr<FileChooser> chooser) {
  chooser_ = std::move(chooser);
}

void ReportCommands::GlobalInfo() {
  // The dialog's open time is the gauge's; the gauge is brought up to date with it.
  RefreshToolbarFigures(win_);
  GlobalDialog dialog(win_.Document(), win_.UiPort(), win_.window());
  dialog.exec();
}

void ReportCommands::ExportCrewTrac() {
  ExportDialog dialog(win_.Document(), win_.UiPort(), win_.window());
  dialog.exec();
}

void ReportCommands::PairingReport() {
  if (!CopyTextToClipboard(PairingReportText(win_.Document()))) {
    win_.UiPort().Message("Error Copying to Clipboard.", "Quillmarshal", Ui::Icon::None);
    return;
  }
  win_.UiPort().Message(kPairingReportCopied, "Quillmarshal", Ui::Icon::None);
}

void ReportCommands::TrainingReport() {
  FileDialogDescription d = MakeFileDialogDescription(FileKind::Bids);
  d.mustExist = false;
  d.overwritePrompt = true;
  d.fileName.clear();
  d.title = "Export Training and Line Check Data";
  const Schedule& doc = win_.Document();
  const std::optional<std::string> path = chooser_->SaveFile(win_.window(), d, FolderOf(doc.fileName), "");
  if (!path) return;
  WriteTrainingReport(doc, *path, win_.UiPort());
}

void ReportCommands::ImportBawLin() {
  FileDialogDescription d;
  d.mustExist = true;
  d.filter = "CrewTrac Block Files(*.BAW)|*.BAW;*.baw|All Files (*.*)|*.*";
  d.defaultExtension = "BAW";
  d.title = "Crew Blocks from BAW and LIN";
  Schedule& doc = win_.Document();
  std::string folder = FolderOf(doc.fileName);
  if (!folder.empty()) folder += "/Export";
  const std::optional<std::string> baw = chooser_->OpenFile(win_.window(), d, folder);
  if (!baw) return;
  ImportCrewTrac(doc, *baw, LinPathOf(*baw), win_.UiPort());
  win_.viewport()->update();
  RefreshToolbarFigures(win_);
  win_.DocumentChanged();
}

void ReportCommands::SaveInternet() {
  PublishForInternet(win_.Document(), win_.UiPort(), {.calendars = true, .changes = false, .stamp = {}});
}

}  // namespace qm::app

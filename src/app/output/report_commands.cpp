/*
 * Connects six report and export commands in the context's command table to member handlers, each
 * enabled only while the context reports a schedule open. The handlers read the context's document
 * and show their dialogs and messages through its UI port. Choosing files goes through a
 * FileChooser that can be replaced. Only the BAW import changes the document; afterwards it
 * repaints the view, refreshes the figures and reports the change.
 */
#include "app/output/report_commands.h"

#include "app/context/app_context.h"
#include "app/output/export_dialog.h"
#include "app/output/global_dialog.h"
#include "reports/crewtrac_import.h"
#include "reports/internet_publish.h"
#include "reports/pairing_report.h"
#include "reports/report_file.h"
#include "reports/training_report.h"

namespace qm::app {

// With the view as its Qt parent, the object is deleted along with the view. The file dialogs
// default to QtFileChooser.
ReportCommands::ReportCommands(AppContext& ctx)
    : QObject(&ctx.View()), ctx_(ctx), chooser_(std::make_unique<QtFileChooser>()) {
  setObjectName("ReportCommands");
  // All six commands share this one enable check, which captures the context by reference.
  const auto open = [&ctx] { return ctx.ScheduleOpen(); };
  CommandTable& commands = ctx.Commands();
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

// The new chooser is used by every later TrainingReport and ImportBawLin call.
void ReportCommands::SetChooser(std::unique_ptr<FileChooser> chooser) {
  chooser_ = std::move(chooser);
}

void ReportCommands::GlobalInfo() {
  // The dialog's open time is the gauge's; the gauge is brought up to date with it.
  ctx_.RefreshFigures();
  GlobalDialog dialog(ctx_.Document(), ctx_.UiPort(), ctx_.DialogParent());
  dialog.exec();
}

void ReportCommands::ExportCrewTrac() {
  ExportDialog dialog(ctx_.Document(), ctx_.UiPort(), ctx_.DialogParent());
  dialog.exec();
}

void ReportCommands::PairingReport() {
  // When copying fails, only the error message is shown and the success message is skipped.
  if (!CopyTextToClipboard(PairingReportText(ctx_.Document()))) {
    ctx_.UiPort().Message("Error Copying to Clipboard.", "Quillmarshal", Ui::Icon::None);
    return;
  }
  ctx_.UiPort().Message(kPairingReportCopied, "Quillmarshal", Ui::Icon::None);
}

void ReportCommands::TrainingReport() {
  // Starts from the bid-file description but allows a new file, asks before overwriting and
  // suggests no name; the dialog opens in the schedule's folder. Cancelling writes nothing.
  FileDialogDescription d = MakeFileDialogDescription(FileKind::Bids);
  d.mustExist = false;
  d.overwritePrompt = true;
  d.fileName.clear();
  d.title = "Export Training and Line Check Data";
  const Schedule& doc = ctx_.Document();
  const std::optional<std::string> path =
      chooser_->SaveFile(ctx_.DialogParent(), d, FolderOf(doc.fileName), "");
  if (!path) return;
  WriteTrainingReport(doc, *path, ctx_.UiPort());
}

void ReportCommands::ImportBawLin() {
  FileDialogDescription d;
  d.mustExist = true;
  d.filter = "CrewTrac Block Files(*.BAW)|*.BAW;*.baw|All Files (*.*)|*.*";
  d.defaultExtension = "BAW";
  d.title = "Crew Blocks from BAW and LIN";
  Schedule& doc = ctx_.Document();
  std::string folder = FolderOf(doc.fileName);
  // The dialog opens in the Export folder beside the schedule; when the schedule has no folder, no
  // folder is suggested.
  if (!folder.empty()) folder += "/Export";
  const std::optional<std::string> baw = chooser_->OpenFile(ctx_.DialogParent(), d, folder);
  if (!baw) return;
  // The .LIN file is not asked for: LinPathOf derives it from the chosen .BAW path.
  ImportCrewTrac(doc, *baw, LinPathOf(*baw), ctx_.UiPort());
  ctx_.RepaintView();
  ctx_.RefreshFigures();
  ctx_.DocumentChanged();
}

void ReportCommands::SaveInternet() {
  // Publishes the calendars without the changes files and with an empty stamp.
  PublishForInternet(ctx_.Document(), ctx_.UiPort(), {.calendars = true, .changes = false, .stamp = {}});
}

}  // namespace qm::app

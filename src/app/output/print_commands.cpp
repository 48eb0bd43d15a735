/*
 * Wires the print, clipboard and mail commands into the command table and runs them against the
 * open schedule. It also prints a schedule to PDF from the command line without a window.
 * PrintCommands keeps one QPrinter for the session, so Print Setup choices carry over to later
 * printouts. Each printout first asks Choose for the printer and page range, then PrintPages draws
 * a TBlocksOut or TPairsOut. ParsePrintRequest turns the arguments into a PrintRequest, and
 * PrintToPdf loads, rebuilds and prints that schedule through a UI that writes to standard error.
 */
#include "app/output/print_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/file/file_commands.h"
#include "app/grid/block_grid.h"
#include "app/output/printouts.h"
#include "app/widgets/dialog_kit.h"
#include "files/preferences.h"
#include "files/profile_file.h"
#include "files/schedule_file.h"
#include "reports/blocks_text.h"
#include "rules/build_blocks.h"
#include "rules/crew_complement.h"
#include "rules/open_time_board.h"

namespace qm::app {

namespace {

// The schedule's file name as the printouts show it: without its folder.
std::string PrintedFileName(const Schedule& doc) {
  return std::filesystem::path(doc.fileName).filename().string();
}

// Names the print job after the schedule file; the orientation is the printout's own (landscape blocks,
// portrait pairings) unless `keepOrientation` (the user chose one in Print Setup).
void SetUpPrinter(QPrinter& printer, const Schedule& doc, bool landscape, bool keepOrientation = false) {
  printer.setDocName(QString::fromLocal8Bit(PrintedFileName(doc)));
  if (!keepOrientation)
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// CopyToClipDlg: every employee name to choose from, and the two switches of the calendar text.
class CopyToClipDlg : public QDialog {
 public:
  // The list is filled in employee order, so a selected row number is also the employee index.
  CopyToClipDlg(const Schedule& doc, bool xes, bool pairings, QWidget* parent) : QDialog(parent) {
    setObjectName("Dialog_22");
    setWindowTitle("Select Blocks to Copy to the Clipboard");
    list_ = MakeList(this, 101, {});
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int e = 0; e < doc.employeeCount; ++e) list_->addItem(QString::fromLatin1(doc.employees[e].name));
    xes_ = MakeCheckBox(this, 102, "Include X's", xes);
    pairings_ = MakeCheckBox(this, 103, "Include Full Pairings", pairings);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(xes_);
    layout->addWidget(pairings_);
    layout->addLayout(OkCancelButtons(this));
    resize(320, 420);
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int i = 0; i < list_->count(); ++i)
      if (list_->item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  bool Xes() const { return xes_->isChecked(); }
  bool Pairings() const { return pairings_->isChecked(); }

 private:
  QListWidget* list_ = nullptr;
  QCheckBox* xes_ = nullptr;
  QCheckBox* pairings_ = nullptr;
};

QString HtmlEscaped(const std::string& text) {
  return Latin1(text).toHtmlEscaped();
}

// A Ui for printing without a screen: messages on standard error as "caption: text", every question
// answered with the answer that leaves things unchanged.
class StderrUi : public SilentUi {
 public:
  void Message(std::string_view text, std::string_view caption, Icon) override {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
  }
  // Lists go out as one message, since there is no window to show them in.
  void ShowList(std::string_view text, std::string_view caption) override {
    Message(text, caption, Icon::None);
  }
};

}  // namespace

// Parented to the view, so the commands live as long as it does. The high-resolution printer is
// shared by every printout.
PrintCommands::PrintCommands(AppContext& ctx, FileCommands& files, const BlockGrid& grid)
    : QObject(&ctx.View()),
      ctx_(ctx),
      files_(files),
      grid_(grid),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName("PrintCommands");
  // The default chooser offers pages 1 to pages and preselects all of them. It offers a page range
  // only when there is more than one page.
  choose_ = [&ctx](QPrinter& printer, int pages) {
    QPrintDialog dialog(&printer, ctx.DialogParent());
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 1);
    return dialog.exec() == QDialog::Accepted;
  };
  // The default mailer asks xdg-email to open a message with the schedule file attached. It
  // reports only whether the process could start.
  mail_ = [](const std::string& path) {
    return QProcess::startDetached("xdg-email", {"--attach", QString::fromLocal8Bit(path)});
  };
  CommandTable& commands = ctx.Commands();
  // Printing and copying blocks need built blocks. The clipboard text and mail need only an open
  // schedule, and Print Setup has no condition.
  const auto built = [&ctx] { return ctx.ScheduleOpen() && ctx.Document().blocksBuilt != 0; };
  const auto open = [&ctx] { return ctx.ScheduleOpen(); };
  commands.SetHandler(
      cmd::kPrintBlocks, [this] { PrintBlocks(); }, built);
  commands.SetHandler(
      cmd::kPrintPairings, [this] { PrintPairings(); }, built);
  commands.SetHandler(cmd::kPrintSetup, [this] { PrintSetup(); });
  commands.SetHandler(
      cmd::kCopyBlocks, [this] { CopyBlocks(); }, built);
  commands.SetHandler(
      cmd::kBlocksToClipboard, [this] { BlocksToClipboard(); }, open);
  commands.SetHandler(
      cmd::kMail, [this] { Mail(); }, open);
}

PrintCommands::~PrintCommands() = default;

// Replaces the page-range dialog. A chooser that returns false cancels the printout.
void PrintCommands::SetPrintChooser(std::function<bool(QPrinter&, int)> choose) {
  choose_ = std::move(choose);
}

void PrintCommands::SetMailer(std::function<bool(const std::string&)> mail) {
  mail_ = std::move(mail);
}

// Returns false when no chooser is set, so nothing prints.
bool PrintCommands::Choose(int pages) {
  return choose_ && choose_(*printer_, pages);
}

void PrintCommands::PrintBlocks() {
  Schedule& doc = ctx_.Document();
  const bool cabin = doc.crewType == kFlightAttendants;
  // Flight attendants' schedules get their own wording; in either case Yes makes the printout a
  // draft.
  const Ui::Answer draft =
      cabin ? ctx_.UiPort().Ask("Is this a DRAFT Printout of the Currently Displayed Blocks",
                                "Print ONLY Displayed Blocks", Ui::Buttons::YesNo, Ui::Icon::Question)
            : ctx_.UiPort().Ask("Is this a DRAFT Printout", "Quillmarshal - Print Blocks", Ui::Buttons::YesNo,
                                Ui::Icon::Question);
  // The employees to print are taken from the grid's display order.
  TBlocksOut out(doc, TBlocksOut::PrintedEmployees(doc, grid_.DisplayOrder()), draft == Ui::Answer::Yes,
                 PrintedFileName(doc));
  const int pages = out.PageCount();
  // The printout is landscape unless a Print Setup was accepted, which keeps the user's
  // orientation.
  SetUpPrinter(*printer_, doc, true, setupChosen_);
  if (!Choose(pages)) return;
  // The X's switch is read after the dialog, from the QM section of the preferences.
  out.SetPrintXes(ctx_.Preferences().ReadInt("QM", "PrintXes", 0) != 0);
  int first = printer_->fromPage(), last = printer_->toPage();
  // A printer with no range chosen reports 0, which means all pages. The range is then clipped, so
  // with 5 pages a choice of 2 to 9 prints pages 2 to 5.
  if (first <= 0 || last <= 0) first = 1, last = pages;
  PrintPages(out, *printer_, std::max(first, 1), std::min(last, pages));
}

void PrintCommands::PrintPairings() {
  Schedule& doc = ctx_.Document();
  TPairsOut out(doc, PrintedFileName(doc));
  SetUpPrinter(*printer_, doc, false, setupChosen_);
  if (!Choose(out.PageCount())) return;
  PrintPages(out, *printer_, 1, out.PageCount());
}

void PrintCommands::PrintSetup() {
  QPageSetupDialog dialog(printer_.get(), ctx_.DialogParent());
  // Only an accepted setup stops later printouts from forcing their own orientation, and that
  // lasts for the rest of the session.
  if (dialog.exec() == QDialog::Accepted) setupChosen_ = true;
}

void PrintCommands::CopyBlocks() {
  Schedule& doc = ctx_.Document();
  ProfileFile& prefs = ctx_.Preferences();
  CopyToClipDlg dialog(doc, prefs.ReadInt("CLIPBOARD", "ClipXes", 0) == 1,
                       prefs.ReadInt("CLIPBOARD", "ClipPairs", 0) == 1, ctx_.DialogParent());
  // Cancel, or OK with nothing selected, leaves the preferences and the clipboard untouched.
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<int> rows = dialog.Selected();
  if (rows.empty()) return;
  // Marks the chosen employees in the schedule before the text is built.
  MarkBlocksForClipboard(doc, rows);
  // The switches are saved as "1" or "0", to match the == 1 test when the dialog next opens.
  prefs.WriteString("CLIPBOARD", "ClipXes", dialog.Xes() ? "1" : "0");
  prefs.WriteString("CLIPBOARD", "ClipPairs", dialog.Pairings() ? "1" : "0");
  const std::string text = SelectedBlocksText(doc, dialog.Xes(), dialog.Pairings());
  QApplication::clipboard()->setText(Latin1(text));
}

void PrintCommands::BlocksToClipboard() {
  const Schedule& doc = ctx_.Document();
  const std::string text = CrewLinesText(doc, FileTitle(doc.fileName));
  // The clipboard takes ownership of the mime data. Plain text and an HTML pre block in Courier
  // New carry the same text, so programs that paste rich text keep the columns.
  auto* data = new QMimeData;
  data->setText(Latin1(text));
  data->setHtml("<pre style=\"font-family:'Courier New'; font-size:11px; font-weight:normal\">" +
                HtmlEscaped(text) + "</pre>");
  QApplication::clipboard()->setMimeData(data);
  ctx_.UiPort().Message(kCrewLinesCopied, "Quillmarshal", Ui::Icon::None);
}

void PrintCommands::Mail() {
  Schedule& doc = ctx_.Document();
  // Unsaved changes are saved first, so the mail attaches the file as it stands. A save that
  // returns false stops the mail.
  if (doc.modified != 0 && !files_.Save()) return;
  if (ctx_.UiPort().Ask(
          "This email file will include all personal data.\n Use Export feature for Saving without "
          "personal data.\n Do you want to Continue?",
          "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes)
    return;
  // The error shows only when there is no mailer or the mailer reports failure. What the mail
  // program does afterwards is not checked.
  if (!mail_ || !mail_(doc.fileName))
    ctx_.UiPort().Message("The mail program could not be started.", "Quillmarshal", Ui::Icon::Error);
}

std::optional<PrintRequest> ParsePrintRequest(const QStringList& arguments, QString& error) {
  // With no --print anywhere there is no print request: the result is empty and error is left
  // untouched.
  const qsizetype at = arguments.indexOf("--print");
  if (at < 0) return std::nullopt;
  PrintRequest request;
  // Index 0 is the program path. Example: "qm --print blocks june.sched -o june.pdf --draft" gives
  // kind blocks, that file, that output and a draft.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == "--print") {
      // A trailing --print leaves kind empty, which the checks below report.
      if (i + 1 >= arguments.size()) break;
      request.kind = arguments[++i];
    } else if (a == "-o" || a == "--output") {
      if (i + 1 < arguments.size()) request.output = arguments[++i];
    } else if (a == "--draft") {
      request.draft = true;
    } else if (request.file.isEmpty() && !a.startsWith('-')) {
      request.file = a;
    } else {
      error = "unexpected argument " + a;
      return request;
    }
  }
  // The request is returned even when error is set, so callers must check error and not only the
  // optional.
  if (request.kind != "blocks" && request.kind != "pairings")
    error = "--print takes blocks or pairings";
  else if (request.file.isEmpty())
    error = "--print needs a schedule file";
  else if (request.output.isEmpty())
    error = "--print needs -o OUT.pdf";
  return request;
}

int PrintToPdf(const PrintRequest& request) {
  StderrUi ui;
  // Each failure prints its reason to standard error and returns exit status 1.
  std::unique_ptr<Schedule> doc = CreateSchedule(ui);
  if (!doc) return 1;
  const std::string path = std::filesystem::absolute(request.file.toLocal8Bit().toStdString()).string();
  const LoadResult load = OpenSchedule(*doc, path, ui);
  if (!load.loaded) {
    std::fprintf(stderr, "quillmarshal: cannot open %s as a schedule file\n", path.c_str());
    return 1;
  }
  // Only a schedule whose blocks were built before can be printed. Its blocks are built again
  // here, using the window switches saved in the file.
  if (!load.wasBuilt) {
    std::fprintf(stderr, "quillmarshal: %s: the blocks of this schedule were never built\n", path.c_str());
    return 1;
  }
  FlagTwoCaptPairs(*doc);
  BuildOptions options;
  options.showPairingWindow = load.pairWindowOpen;
  options.showToolbox = load.toolboxWindowOpen;
  options.showBids = load.bidsWindowOpen;
  if (BuildBlocks(*doc, ui, options).outcome != BuildResult::Outcome::Built) {
    std::fprintf(stderr, "quillmarshal: %s: the blocks could not be built\n", path.c_str());
    return 1;
  }
  FillOpenTimeBoard(*doc);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(request.output);
  const bool blocks = request.kind == "blocks";
  SetUpPrinter(printer, *doc, blocks);
  int pages = 1;
  bool written = false;
  if (blocks) {
    // There is no grid here to give a display order, so every employee goes into the blocks
    // printout in row order.
    std::vector<int32_t> all(static_cast<std::size_t>(doc->employeeCount));
    for (int e = 0; e < doc->employeeCount; ++e) all[static_cast<std::size_t>(e)] = e;
    TBlocksOut out(*doc, TBlocksOut::PrintedEmployees(*doc, all), request.draft, PrintedFileName(*doc));
    // There is no application context here, so the preferences are read straight from the
    // preferences file.
    ProfileFile prefs(PreferencesPath().string());
    out.SetPrintXes(prefs.ReadInt("QM", "PrintXes", 0) != 0);
    pages = out.PageCount();
    written = PrintPages(out, printer, 1, pages);
  } else {
    TPairsOut out(*doc, PrintedFileName(*doc));
    written = PrintPages(out, printer, 1, out.PageCount());
  }
  // Success needs both PrintPages to report it and the output file to exist.
  if (!written || !QFileInfo::exists(request.output)) {
    std::fprintf(stderr, "quillmarshal: could not write %s\n", request.output.toLocal8Bit().constData());
    return 1;
  }
  // Reports on standard output; a single page drops the plural s.
  std::printf("printed %d page%s of the %s of %s %s to %s\n", pages, pages == 1 ? "" : "s",
              blocks ? "blocks" : "pairings", doc->monthShort.c_str(), doc->yearText.c_str(),
              request.output.toLocal8Bit().constData());
  return 0;
}

}  // namespace qm::app

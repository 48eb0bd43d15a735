// The block window's printing and text commands:
//   124   "&Print Blocks...": asks whether the printout is a draft, then the print dialog (pages 1..N), and
//         prints TBlocksOut
//   130   "Print Pairin&gs...": the print dialog, then TPairsOut (one page)
//   147   "P&rint Setup...": the printer's page setup, kept for the next printouts
//   105   "Copy &Blocks to Clipboard": the employee chooser CopyToClipDlg, then the calendar text
//   160   "Print Blocks to Clipboard": the crew lines sheet as Courier New text
//   300   "e-&mail to...": saves a modified schedule, warns about personal data and hands the file to
//         xdg-email --attach (the command is disabled when xdg-email is not installed)
// And the printouts without a screen: `quillmarshal --print blocks|pairings FILE -o OUT.pdf`.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace qm::app {

class AppContext;
class BlockGrid;
class FileCommands;

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  // Wires the commands of `ctx`; the object lives as the block view's child. `files` saves a modified
  // schedule before it is mailed; the printed blocks follow `grid`'s rows.
  PrintCommands(AppContext& ctx, FileCommands& files, const BlockGrid& grid);
  ~PrintCommands() override;

  // Test seams. The print chooser gets the printer set up for the printout and its page count; it returns
  // whether to print (default: the system print dialog offering pages 1..count). The mailer hands a file
  // to the mail program (default: xdg-email --attach).
  void SetPrintChooser(std::function<bool(QPrinter& printer, int pages)> choose);
  void SetMailer(std::function<bool(const std::string& path)> mail);

  void PrintBlocks();
  void PrintPairings();
  void PrintSetup();
  void CopyBlocks();
  void BlocksToClipboard();
  void Mail();

  // The printer the commands print on (Print Setup changes it).
  QPrinter& Printer() { return *printer_; }

 private:
  bool Choose(int pages);
  AppContext& ctx_;
  FileCommands& files_;
  const BlockGrid& grid_;
  std::unique_ptr<QPrinter> printer_;
  std::function<bool(QPrinter&, int)> choose_;
  std::function<bool(const std::string&)> mail_;
  bool setupChosen_ = false;  // Print Setup was accepted: its orientation holds for both printouts
};

// The message shown once the crew lines are on the clipboard.
inline constexpr const char* kCrewLinesCopied =
    "Blocks copied to Clipboard. To view select Edit, Paste from your Word Processing program.";

// A printout request on the command line: --print blocks|pairings FILE -o OUT.pdf [--draft].
struct PrintRequest {
  QString kind;  // "blocks" or "pairings"
  QString file;
  QString output;
  bool draft = false;
};
// Finds --print in the arguments (argv[1..]). Returns nullopt when it is not there; `error` is set when
// it is there but the request is incomplete or unknown.
std::optional<PrintRequest> ParsePrintRequest(const QStringList& arguments, QString& error);

// Opens the schedule file, builds its blocks in memory and writes the printout as a PDF file; messages go
// to standard error as "caption: text". Returns the exit status: 0 written, 1 failed.
int PrintToPdf(const PrintRequest& request);

}  // namespace qm::app

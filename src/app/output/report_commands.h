// The block window's report and export commands:
//   127   View, "&Global Info..." (also F9): the Global Information dialog
//   135   "&Export Schedules for Bornemann CrewTrac": the CrewTrac export dialog
//   225   "Print Pairing Report to Clipboard" (also the "=" key): the pairing report to the clipboard, then
//         "Pairing Report Copied to Clipboard. To view select Edit, Paste ..." (caption
//         "Quillmarshal")
//   351   "Generate Training Report...": asks for the file ("Export Training and Line Check Data", the
//         bid-file description) and writes the training report
//   11843 "Save &Internet .htm and .csv files": the HTML page, the CSV files and the crew calendars
//   11875 File, Import, "Crew Blocks from BAW and LIN...": blocks read back from a CrewTrac export
// Each is enabled while a schedule is open.
#pragma once

#include <QObject>

#include <memory>

#include "app/file/file_chooser.h"

namespace qm::app {

class AppContext;

class ReportCommands : public QObject {
  Q_OBJECT
 public:
  // Wires the commands of `ctx`; the object lives as the window's child.
  explicit ReportCommands(AppContext& ctx);
  // Test seam: the file chooser (default: the toolkit's file dialogs).
  void SetChooser(std::unique_ptr<FileChooser> chooser);

  void GlobalInfo();
  void ExportCrewTrac();
  void PairingReport();
  void TrainingReport();
  void SaveInternet();
  // Asks for the .BAW file (its .LIN file is the one beside it) and reads the pair back into the schedule.
  void ImportBawLin();

 private:
  AppContext& ctx_;
  std::unique_ptr<FileChooser> chooser_;
};

}  // namespace qm::app

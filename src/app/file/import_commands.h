// The File, Import commands of the block window that read the month's company files into the open
// schedule: "This Month's Pairings..." (128) with the dialog "Load Bornemann Pairings", "&Crew Absences
// from Extract..." (11844), "&Next Month's Absences from Extract..." (11848), "Last Month's Data from
// Extract..." (11846), "Pilot Bids..." (11855), "AC Type and &French Data from LIS Files..." (11853) and
// "&ToolBox Items..." (901).
//
// The imports themselves are the core's (imports/prg_import.h, imports/absences_import.h); this unit shows
// the dialog and the file chooser, keeps the folder of the last file of each kind in the preferences file
// ("LastPrgPath", "LastCrewAbsPath", "LastOverlapDataPath", "LastFrenchPath", "LastBoxPath"), closes the
// built view before the schedule changes, and afterwards brings the caption, the menu, the command enabling
// and the grid up to date. Progress and the summary list come through the block window's Ui port
// (TProgressDialog, ListDialog).
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "app/file/file_chooser.h"

namespace qm::app {

class AppContext;
class BuildCommands;

class ImportCommands : public QObject {
  Q_OBJECT
 public:
  // Wires the commands 128, 11844 and 11848 of `ctx`; `build` shows the pairing validation report.
  ImportCommands(AppContext& ctx, BuildCommands& build);
  ~ImportCommands() override;

  // Test seam: the file chooser (default: the toolkit's file dialogs).
  void SetChooser(std::unique_ptr<FileChooser> chooser);

  // Command 128: the dialog "Load Bornemann Pairings"; on OK the pairing file is chosen ("Load This
  // Month's Pairings", starting in the folder of the last one), the built view closes, the file is loaded
  // and Build Blocks runs whatever the load gave. Afterwards, by OK or Cancel, the LIS scan (11853) runs.
  void LoadPairings();
  // Commands 11844 (this month) and 11848 (next month): the confirmation (this month, unless the schedule
  // is fresh), the extract chosen ("Load Crew Absences Extract", starting in the folder of the last one),
  // then the import.
  void LoadAbsences(bool nextMonth);
  // Command 11846: the activity extract ("Load Overlap Information from Extract"), then, once it is
  // accepted, the prior-period pairings extract ("Open Updated Pairing Data from Extract"); the history is
  // rebuilt and the built view closed.
  void LoadLastMonthsData();
  // Command 11855: pilot schedules only; the bids file ("Load Pilot Bids"), the existing-bids questions,
  // then the import.
  void LoadPilotBids();
  // Command 11853: the LIS files ("Flag ACType/FR Pairings from LIS. CTRL for Multiple Files", several may
  // be chosen), chosen again while a file name without the month code is not confirmed; then the scan.
  void ScanLis();
  // Command 901: the toolbox definition file ("Load ToolBox Absences").
  void LoadToolboxFile();

 private:
  void RememberFolder(std::string_view key, const std::string& file);
  void Refresh();
  // The tool-bar gauge while a pairing file loads: caption "Loading Pairs".
  void ShowLoadingOnGauge(const std::string& path);

  AppContext& ctx_;
  BuildCommands& build_;
  std::unique_ptr<FileChooser> chooser_;
};

}  // namespace qm::app

// The new-file wizard "Create a New File Wizard" (`NewFileDialogACR`, template DIALOG_10), which File New
// opens once the month's dates are set. It walks the user through the month's setup in a fixed order with
// ">> Next >>": step 0 chooses the crew group (base, equipment and status radio buttons preset from the
// preferences "BuildingBase", "BuildingEqp" and "BuildingStatus", or the four "Alternate Info" edits),
// confirms it, writes the month settings of its crew type, loads the toolbox definition file and runs the
// month settings dialog; then the roster, this (and optionally next) month's absences, last month's
// activity, the month's pairings, the LIS listings and finally Save As. Each step marks its status text
// "Done" when its import succeeded; a failed or cancelled step still advances. "<< Back <<" steps back one
// (nothing is undone), "Finished" (enabled after the last step) closes it and Cancel closes it as it is.
//
// Controls (object names are the template's ids): 500 the instruction text; 101 group "Base" with 103
// YVR, 104 YYC, 106 YYZ, 107 YUL, 109 YHZ; 110 group "Eqp. Pilots Only" with 112 DH8, 105 DH4, 126 CRJ,
// 102 E75; 605 group "Status" with 600 Capt, 601 F/O, 602 FA / PU; 117 group "Alternate Info" with check
// box 116 and the edits 118 Base, 120 Eqp, 121 Status, 125 First Letter of Pairings; status texts 405
// Roster, 401 Absences, 402 Overlap Info, 403 Current Pairings; buttons 124 Next, 502 Back, 1 Finished,
// 2 Cancel.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "files/profile_file.h"
#include "model/schedule.h"
#include "model/ui.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qm::app {

class AppContext;
class FileChooser;

// What the wizard's steps run: each import with its file dialog, the month settings dialog and Save As.
// The desktop program's steps (MakeNewFileSteps) choose the files with the block window's file chooser,
// remember their folders and call the core imports.
class NewFileSteps {
 public:
  virtual ~NewFileSteps() = default;
  // The toolbox definition file ("Load ToolBox Absences"); Cancel keeps the default code table.
  virtual void LoadToolbox() = 0;
  // The toolbox window's buttons made again for the schedule's crew kind and code definitions.
  virtual void RebuildToolbox() = 0;
  // The month settings dialog "Setup Month" (DIALOG_4).
  virtual void MonthSettings() = 0;
  // The imports; true when the file was chosen and read.
  virtual bool ImportRoster() = 0;
  virtual bool ImportAbsences(bool nextMonth) = 0;
  virtual bool ImportLastMonth() = 0;
  virtual bool LoadPairings() = 0;
  virtual void ScanLis() = 0;
  // Save As of the schedule file; a cancelled save is not an error here.
  virtual void SaveAs() = 0;
  // The block window is disabled while a step runs, and repainted after the pairings.
  virtual void SetBlockWindowEnabled(bool enabled) = 0;
  virtual void RepaintBlockWindow() = 0;
};

// The instruction text for step counter 0..6, and after the file was saved (entries 1, 2, 3, 4, 5, 8, 9
// and 7 of the string table).
const char* WizardInstruction(int counter);
const char* WizardSavedInstruction();

class NewFileDialogACR : public QDialog {
  Q_OBJECT
 public:
  NewFileDialogACR(Schedule& doc, ProfileFile& preferences, Ui& ui, NewFileSteps& steps,
                   QWidget* parent = nullptr);

  // The step counter (0..6) and whether the last step (Save As) has run.
  int Counter() const { return counter_; }
  bool FinishedSteps() const { return finished_; }

  // The buttons' actions (also reachable by clicking them).
  void Next();
  void Back();

 private:
  bool ChooseCrewGroup();
  void UpdateEquipmentEnabled();
  void ShowInstruction(const char* text);
  void MarkDone(QLabel* status);
  void RunStep(int counter);

  Schedule& doc_;
  ProfileFile& prefs_;
  Ui& ui_;
  NewFileSteps& steps_;
  int counter_ = 0;
  bool finished_ = false;

  QPlainTextEdit* instruction_ = nullptr;
  std::array<QRadioButton*, 5> bases_{};
  std::array<QRadioButton*, 4> equipment_{};
  std::array<QRadioButton*, 3> status_{};
  QCheckBox* alternate_ = nullptr;
  QLineEdit* altBase_ = nullptr;
  QLineEdit* altEqp_ = nullptr;
  QLineEdit* altStatus_ = nullptr;
  QLineEdit* altLetter_ = nullptr;
  QLabel* rosterStatus_ = nullptr;
  QLabel* absencesStatus_ = nullptr;
  QLabel* overlapStatus_ = nullptr;
  QLabel* pairingsStatus_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* finishedButton_ = nullptr;
};

// The desktop program's steps, on the block window's schedule with `chooser` for the file dialogs.
std::unique_ptr<NewFileSteps> MakeNewFileSteps(AppContext& ctx, FileChooser& chooser,
                                               std::function<void()> saveAs);

// File New after the month's dates: runs the wizard over the block window. "Finished" (or any close by
// OK) switches to the schedule menu with the document loaded, and builds the blocks when every step ran;
// Cancel leaves the menu and the document state as File New left them.
void RunNewFileWizard(AppContext& ctx, FileChooser& chooser, std::function<void()> saveAs);

}  // namespace qm::app

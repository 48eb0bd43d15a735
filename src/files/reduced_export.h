// The reduced files: a viewer file (".qmv", for distribution to crews) or a company file, both a copy of the
// schedule without personal data, written into a "Viewer" or "Company" folder beside the schedule file.
//
// The export saves the ordinary file first, blanks the personal fields in memory (employees' bid phone
// numbers, notes, bid filter and bid summary, locked days and day-off requests; the viewer file also loses
// the shared notes; both lose the undo list), writes the reduced file, and then reads the ordinary file
// back, so the document in memory has all its data again afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/schedule_file.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

enum class ReducedFile { Viewer, Company };

// Viewer kinds as chosen in the viewer export dialog (viewerExportKind).
enum : int { kViewerPreBuild = 1, kViewerPreSked = 2, kViewerFinal = 3 };

inline constexpr std::string_view kMustBeNamedText = "File Must be Named First, Select Save As";

// The reduced file's path for the schedule file `fileName`: the file's folder, then "Viewer" or "Company",
// then for a viewer file "PreBuild_", "Presked_" or "Final_" (kinds 1, 2, 3) and the file's name with its
// extension replaced by ".qmv"; for a company file the file's own name.
std::string ReducedFileTarget(const std::string& fileName, ReducedFile which, int viewerKind);

// The question asked after the reduced file was written (caption "Quillmarshal", Yes/No): viewer
// "Viewer File Saved as %s without personal data.\nDo you want to e-mail the qmv file now." with the
// target; company "File Saved as %s without personal data.\nDo you want to e-mail the qm2 file now." with
// the target's extension replaced by ".qm2".
std::string ReducedFileQuestion(ReducedFile which, const std::string& target);

struct ReducedExportResult {
  bool written = false;        // the reduced file was written
  std::string target;          // its path
  bool mailRequested = false;  // Yes to the mail question: the caller hands `target` to the mail facility
  bool reloaded = false;       // the ordinary file was read back
  LoadResult reload;           // what that read found
};

// Export for the viewer or for the company. The caller shows the exceptions report first (it comes before
// everything here). Then:
//   1. The schedule must have a full path (its fileName has a folder); otherwise "File Must be Named
//      First, Select Save As" (caption "File Error") and nothing else happens.
//   2. Viewer only: chooseViewerKind() asks the kind (1 Pre-Build, 2 Pre-Sked, 3 Final; 0 = Cancel, which
//      ends the export); the answer is stored in viewerExportKind.
//   3. The ordinary file is saved (SaveSchedule kind 0). If that fails the export stops there: the
//      document in memory holds changes the disk does not, and must not be blanked and read back.
//   4. The target folder is created when missing; the personal fields are blanked; the target is written
//      (viewer: the chosen viewer kind; company: kind 0).
//   5. The ordinary file is read back (LoadSchedule, then ExtendCalendar). Should it not load, the
//      blanked fields are put back from memory instead, so no personal data is ever lost.
//   6. Only when the target was written: the mail question (ReducedFileQuestion) through `ui`.
// The caller then runs the crew-complement pass, and Build Blocks when result.reload.wasBuilt asks for
// it, as after opening a file.
ReducedExportResult ExportReducedFile(Schedule& doc, ReducedFile which, Ui& ui,
                                      const std::function<int()>& chooseViewerKind);

// Blanks the personal fields of the document as the export does before writing the reduced file.
void BlankPersonalData(Schedule& doc, ReducedFile which);

}  // namespace qm

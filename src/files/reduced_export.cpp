/*
 * Writes a viewer or company copy of the schedule with the personal fields blanked. The ordinary
 * file is saved first. The personal fields are then copied into a snapshot and blanked, the
 * reduced file is saved, and the ordinary file is loaded back over the document. The snapshot is
 * restored only when that load fails, so after a good load the document holds exactly what is on
 * disk. The target path and the question text come from separate functions, so they can be built
 * without exporting.
 */
#include "files/reduced_export.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qm {

namespace {

namespace fs = std::filesystem;

// The personal fields of one employee, kept while the reduced file is written.
struct PersonalFields {
  std::string bidNote1, bidNote2, notes, bidText, bidSummary;
  std::array<uint8_t, kDaySlots> dayLocked{};
  std::array<int8_t, kDaySlots> dayOffRequest{};
};

struct PersonalSnapshot {
  std::vector<PersonalFields> employees;
  std::string sharedNotes;
  std::vector<TAction> undo;
};

// Clamped to 0..kMaxEmployees so a bad count neither goes past the employee table nor runs
// negative; a count of -2 gives 0 rows.
int32_t EmployeeRows(const Schedule& doc) {
  return std::clamp<int32_t>(doc.employeeCount, 0, Schedule::kMaxEmployees);
}

PersonalSnapshot TakeSnapshot(const Schedule& doc) {
  PersonalSnapshot snap;
  const int32_t rows = EmployeeRows(doc);
  snap.employees.reserve(static_cast<std::size_t>(rows));
  for (int32_t e = 0; e < rows; ++e) {
    const TPilot& p = doc.employees[e];
    snap.employees.push_back(
        {p.bidNote1, p.bidNote2, p.notes, p.bidText, p.bidSummary, p.dayLocked, p.dayOffRequest});
  }
  snap.sharedNotes = doc.sharedNotes;
  snap.undo = doc.undo;
  return snap;
}

void RestoreSnapshot(Schedule& doc, const PersonalSnapshot& snap) {
  // The snapshot's size was bounded by EmployeeRows when it was taken, so it also bounds these
  // indexes.
  for (std::size_t e = 0; e < snap.employees.size(); ++e) {
    TPilot& p = doc.employees[e];
    const PersonalFields& f = snap.employees[e];
    p.bidNote1 = f.bidNote1;
    p.bidNote2 = f.bidNote2;
    p.notes = f.notes;
    p.bidText = f.bidText;
    p.bidSummary = f.bidSummary;
    p.dayLocked = f.dayLocked;
    p.dayOffRequest = f.dayOffRequest;
  }
  doc.sharedNotes = snap.sharedNotes;
  doc.undo = snap.undo;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
  fs::path p(path);
  // replace_extension on "/s/June.qm" with ".qm2" gives "/s/June.qm2".
  p.replace_extension(extension);
  return p.string();
}

}  // namespace

std::string ReducedFileTarget(const std::string& fileName, ReducedFile which, int viewerKind) {
  const fs::path file(fileName);
  // Example: "/s/June.qm" becomes "/s/Company/June.qm".
  if (which == ReducedFile::Company) return (file.parent_path() / "Company" / file.filename()).string();
  // Any kind other than 2 or 3 gives "PreBuild_". Example: "/s/June.qm" with kind 3 becomes
  // "/s/Viewer/Final_June.qmv".
  const char* prefix = viewerKind == kViewerPreSked ? "Presked_"
                       : viewerKind == kViewerFinal ? "Final_"
                                                    : "PreBuild_";
  fs::path name = file.filename();
  name.replace_extension(".qmv");
  return (file.parent_path() / "Viewer" / (prefix + name.string())).string();
}

std::string ReducedFileQuestion(ReducedFile which, const std::string& target) {
  if (which == ReducedFile::Viewer) {
    return "Viewer File Saved as " + target +
           " without personal data.\nDo you want to e-mail the qmv file now.";
  }
  return "File Saved as " + WithExtension(target, ".qm2") +
         " without personal data.\nDo you want to e-mail the qm2 file now.";
}

void BlankPersonalData(Schedule& doc, ReducedFile which) {
  doc.undo.clear();
  // The company file also clears 31 days past the schedule's end. With dayCount 30, the company
  // export clears slots 0 to 60 and the viewer export clears 0 to 29, both capped at kDaySlots.
  const int32_t days = which == ReducedFile::Viewer ? doc.dayCount : doc.dayCount + 31;
  const int32_t lastDay = std::clamp<int32_t>(days, 0, kDaySlots);
  const int32_t rows = EmployeeRows(doc);
  for (int32_t e = 0; e < rows; ++e) {
    TPilot& p = doc.employees[e];
    p.bidNote1.clear();
    p.bidNote2.clear();
    p.notes.clear();
    p.bidText.clear();
    p.bidSummary.clear();
    for (int32_t d = 0; d < lastDay; ++d) {
      p.dayLocked[d] = 0;
      p.dayOffRequest[d] = 0;
    }
  }
  if (which == ReducedFile::Viewer) doc.sharedNotes.clear();
}

ReducedExportResult ExportReducedFile(Schedule& doc, ReducedFile which, Ui& ui,
                                      const std::function<int()>& chooseViewerKind) {
  ReducedExportResult result;
  // A bare file name has an empty parent path, so there is no folder to put the target beside.
  if (fs::path(doc.fileName).parent_path().empty()) {
    ui.Message(kMustBeNamedText, kFileErrorCaption, Ui::Icon::None);
    return result;
  }
  ScheduleFileKind kind = ScheduleFileKind::Schedule;
  if (which == ReducedFile::Viewer) {
    const int chosen = chooseViewerKind ? chooseViewerKind() : kViewerPreBuild;
    // Cancel (0), or any answer outside 1..3, ends the export before anything is saved or changed.
    if (chosen < kViewerPreBuild || chosen > kViewerFinal) return result;
    doc.viewerExportKind = chosen;
    kind = static_cast<ScheduleFileKind>(chosen);
  }
  // The ordinary file is saved as kind Schedule even for a viewer export; only the target gets the
  // chosen kind.
  if (!SaveSchedule(doc, doc.fileName, ScheduleFileKind::Schedule, ui)) return result;

  // For a company export, viewerExportKind is whatever an earlier export left, and
  // ReducedFileTarget ignores it.
  result.target = ReducedFileTarget(doc.fileName, which, doc.viewerExportKind);
  std::error_code ec;
  fs::create_directories(fs::path(result.target).parent_path(), ec);  // a failure shows as the save's

  // The snapshot must be taken before the blanking, and it is kept past the reload so it can stand
  // in for a failed load.
  const PersonalSnapshot snapshot = TakeSnapshot(doc);
  BlankPersonalData(doc, which);
  result.written = SaveSchedule(doc, result.target, kind, ui);

  // The ordinary file, saved moments earlier, is read back over the blanked document.
  result.reload = LoadSchedule(doc, ui);
  result.reloaded = result.reload.loaded;
  if (!result.reloaded) RestoreSnapshot(doc, snapshot);
  // ExtendCalendar runs whether or not the load succeeded.
  ExtendCalendar(doc);

  if (result.written) {
    const Ui::Answer answer = ui.Ask(ReducedFileQuestion(which, result.target), kQuillmarshalCaption,
                                     Ui::Buttons::YesNo, Ui::Icon::Question);
    // A No, or no question at all because the write failed, leaves mailRequested false.
    result.mailRequested = answer == Ui::Answer::Yes;
  }
  return result;
}

}  // namespace qm

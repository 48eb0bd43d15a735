/*
 * Makes hand edits to one employee's day: toggling or clearing a day lock, dragging a pairing to
 * another employee, removing a pairing by right-click, and re-checking after an edit. Edits that
 * change a block keep the kept figures in step through RefreshFigureRow or NoteOccurrenceChange
 * before the rule checks run. A failed drag is undone by putting the pairing back through a Ui
 * that answers its own questions, then restoring the snapshot of undo, selection and modified.
 */
#include "rules/block_edits.h"

#include <cstdio>

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"

namespace qm {

bool ToggleDayLock(Schedule& doc, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= doc.dayCount || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  // Only a day holding a pairing takes a lock; any other day is refused with nothing changed.
  if (PairingIndexOn(doc, emp, d) < 0) return false;
  uint8_t& lock = emp.dayLocked[static_cast<std::size_t>(d)];
  lock = lock ? 0 : 1;
  // The lock is stored with the schedule: closing without saving must ask.
  doc.modified = 1;
  return true;
}

void UnlockDay(Schedule& doc, int e, int d) {
  // Unlike ToggleDayLock, d is not checked against dayCount and modified is not set.
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return;
  doc.employees[e].dayLocked[static_cast<std::size_t>(d)] = 0;
}

namespace {

// Putting a pairing back where it was held: the engine's repaint notes go to the screen, and its one
// question left for a forced assignment (an employee bidding reserve) is answered Yes, as it was when the
// pairing was first given.
class PutBackUi : public Ui {
 public:
  explicit PutBackUi(Ui& screen) : screen_(screen) {}
  // Every question is answered Yes, fitted to the buttons offered, so the put-back never waits on
  // the user.
  Answer Ask(std::string_view, std::string_view, Buttons buttons, Icon) override {
    return FitAnswer(buttons, Answer::Yes);
  }
  void Message(std::string_view text, std::string_view caption, Icon icon) override {
    screen_.Message(text, caption, icon);
  }
  void Beep() override {}
  void ShowList(std::string_view text, std::string_view caption) override { screen_.ShowList(text, caption); }
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override {
    return screen_.BeginProgress(caption, total);
  }
  void Changed(const ChangeNote& note) override { screen_.Changed(note); }

 private:
  Ui& screen_;
};

}  // namespace

std::optional<AssignResult> DragPairing(Schedule& doc, Ui& ui, int from, int to, int d) {
  if (!doc.IsEmployeeRow(from) || d < 0 || d >= kDaySlots) return std::nullopt;
  const int32_t p = PairingIndexOn(doc, doc.employees[from], d);
  if (p < 0) return std::nullopt;
  // These fields are snapshotted because a failed drop restores them, so the drop leaves no undo
  // entry and no selection change.
  const std::vector<TAction> undo = doc.undo;
  const int32_t sel[] = {doc.selPair, doc.selDay, doc.selRow, doc.lastPair, doc.lastDay, doc.lastRow};
  const auto modified = doc.modified;
  if (RemovePairing(doc, ui, from, p, d) != kRemoved) return std::nullopt;
  const AssignResult result = AssignPairing(doc, ui, to, p, d, false);
  if (result == kAssigned) return result;
  PutBackUi putBack(ui);
  // The assignment is forced so the rules that refused the drop do not stop the pairing from
  // returning to `from`.
  AssignPairing(doc, putBack, from, p, d, true);
  doc.undo = undo;
  doc.selPair = sel[0], doc.selDay = sel[1], doc.selRow = sel[2];
  doc.lastPair = sel[3], doc.lastDay = sel[4], doc.lastRow = sel[5];
  doc.modified = modified;
  return result;
}

bool RemovePairingByRightClick(Schedule& doc, Ui& ui, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  // This is the day's own dayAssign entry; any value that is not a pairing index returns false
  // with nothing changed.
  const int32_t p = emp.dayAssign[static_cast<std::size_t>(d)];
  if (!doc.IsPairingIndex(p)) return false;
  TPair& pair = doc.pairings[p];
  if (Trace().IsOpen()) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "RemovePair %d %s %d RC", pair.number, emp.name.c_str(),
                  doc.dayDate[static_cast<std::size_t>(d)].day);
    TraceLine(buf);
  }
  // Occurrence status exists only for the first kDays days, and the status keeps its sign as held
  // turns to open.
  if (d < TPair::kDays) {
    int32_t& status = pair.daysOfOp[static_cast<std::size_t>(d)];
    const bool wasHeld = status == kPairHeld || status == -kPairHeld;
    if (status == kPairHeld)
      status = kPairOpen;
    else if (status == -kPairHeld)
      status = -kPairOpen;
    // Only a held occurrence turns open, so only then do the kept open credit and coverage get it
    // back.
    if (wasHeld) NoteOccurrenceChange(doc, p, d, false);
  }
  emp.dayAssign[static_cast<std::size_t>(d)] = kDayEmpty;
  RefreshFigureRow(doc, e);
  RecordTransaction(doc, e, p, d, false);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (IsCabinCrew(doc)) {
    CheckFrenchComplement(doc, e, p, d);
    RecheckFrench(doc, ui);
  }
  doc.modified = 1;
  // When the pairing window shows held pairings, the board is left as it is.
  if (!(doc.pairWindowOpen && doc.showHeld)) RebuildOpenTimeBoard(doc, ui);
  return true;
}

void RecheckEmployee(Schedule& doc, Ui& ui, int e) {
  if (!doc.IsEmployeeRow(e)) return;
  ComputeCredit(doc, ui, e, false);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  doc.modified = 1;
}

}  // namespace qm

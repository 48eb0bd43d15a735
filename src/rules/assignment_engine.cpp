/*
 * Carries out block changes for one employee: assigning and removing pairing occurrences, putting
 * and removing toolbox codes, and toggling request marks, each followed by rechecks, credit and
 * line totals, coverage and repaints. AssignmentFindings lists without asking what AssignPairing
 * would refuse or ask about; both start with FirstRefusal and MeasureRest. MeasureRest measures,
 * in minutes from the start of day 0, the rest between the new duty and the nearest duties before
 * and after it. An assignment writes the employee's day, marks the occurrence held, notes the
 * change for the board and undo, then runs FinishPairingChange; a removal reverses these steps.
 * The open-time board is repaired in place when the kept figures allow it, and rebuilt otherwise.
 */
#include "rules/assignment_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/trace_log.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/contract_limits.h"
#include "rules/engine_hooks.h"
#include "rules/open_time_board.h"
#include "rules/undo_list.h"

namespace qm {

namespace {

// Stands for "no later duty": it lies 62 days of minutes out, so the after-rest comparisons of a
// duty inside the month find enough rest.
constexpr int32_t kNoNextDuty = 62 * kMinutesPerDay;

// Minutes shown as H:MM with the side named. Example: 570 gives " 9:30 Crew Rest Before ".
std::string RestNote(int32_t rest, const char* which) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %d:%02d Crew Rest %s ", rest / 60, rest % 60, which);
  return buf;
}

// The format takes only the pairing number. Name and " on <day>" are appended after it. snprintf's
// count is clamped to the buffer, so truncated text keeps only what was written. With no trace
// open, nothing is formatted.
void Trace3(const char* format, int number, const std::string& name, int dayOfMonth) {
  if (!Trace().IsOpen()) return;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, format, number);
  std::string line(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  line += name;
  std::snprintf(buf, sizeof buf, " on %d", dayOfMonth);
  line += buf;
  Trace().Line(line);
}

// An index outside the day slots gives 0.
int DayOfMonth(const Schedule& doc, int d) {
  return d >= 0 && d < kDaySlots ? doc.dayDate[d].day : 0;
}

// Repaint of an employee's cells from day `first` over `count` days.
void RepaintCells(Ui& ui, int e, int first, int count) {
  // Days past kDaySlots are dropped from the note. Callers pass the pairing length + 1 to cover an
  // overnight spill.
  Ui::ChangeNote note;
  note.what = Ui::ChangeNote::Rows | Ui::ChangeNote::Days;
  note.rows = {e};
  for (int k = 0; k < count && first + k < kDaySlots; ++k) note.days.push_back(first + k);
  ui.Changed(note);
}

// In debug builds the kept board is compared with a fresh fill (see FigureMismatches).
void VerifyBoardCurrent([[maybe_unused]] Schedule& doc) {
#ifndef NDEBUG
  // Copies rowCount + 1 rows, clamped to the board's size, before the refill, then compares the
  // row count and every copied cell with the fresh fill.
  const int rows = std::clamp(doc.openBoard.rowCount + 1, 0, PairingBoard::kRows);
  std::vector<int32_t> kept;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < PairingBoard::kColumns; ++c) kept.push_back(doc.openBoard.At(c, r));
  const int32_t keptRows = doc.openBoard.rowCount;
  FillOpenTimeBoard(doc);
  bool same = keptRows == doc.openBoard.rowCount;
  for (int r = 0; r < rows && same; ++r)
    for (int c = 0; c < PairingBoard::kColumns && same; ++c)
      same = kept[static_cast<std::size_t>(r * PairingBoard::kColumns + c)] == doc.openBoard.At(c, r);
  // The board is the fresh fill now either way.
  if (!same) NoteFigureMismatch("pairing board");
#endif
}

// The pairing window after occurrences of pairing p turned held or open: in the show-held mode an open
// window only repaints, otherwise the board is brought up to date.
void RefreshPairingWindow(Schedule& doc, Ui& ui, int p) {
  if (doc.pairWindowOpen && doc.showHeld) {
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Board;
    ui.Changed(note);
  } else if (doc.figures.BoardCurrentFor(doc.lastPairIndex, doc.dayCount, doc.showHeld, doc.pairFilterOn) &&
             RepairOpenTimeBoard(doc, p)) {
    // While held occurrences are shown, one turning held or open takes the same cells and the board stays
    // as it is; with open ones only, p's run is packed again. Either gives the board a whole refill would,
    // so only the rest of a rebuild is done.
    VerifyBoardCurrent(doc);
    // The selected occurrence's row is looked up again, because repacking can move it.
    if (doc.selPair >= 0) doc.selRow = BoardRowOf(doc, doc.selPair, doc.selDay);
    if (Hooks().rebuildOpenTimeBoard) Hooks().rebuildOpenTimeBoard(doc, ui);
    if (doc.pairWindowOpen) {
      Ui::ChangeNote note;
      note.what = Ui::ChangeNote::Board;
      ui.Changed(note);
    }
  } else {
    RebuildOpenTimeBoard(doc, ui);
  }
}

// The checks that follow any change of employee e's block.
void RecheckAfterChange(Schedule& doc, Ui& ui, int e) {
  // Every block change runs CheckBlock. The two-captain check runs only for captain schedules, and
  // the French recheck only for cabin crew.
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  if (IsCabinCrew(doc)) RecheckFrench(doc, ui);
}

// The order matters: board first, then e's credit, then the line, which reads every block's
// credit, then coverage, and last the modified mark and the status note.
void FinishPairingChange(Schedule& doc, Ui& ui, int e, int p) {
  RefreshPairingWindow(doc, ui, p);
  ComputeCredit(doc, ui, e, false);
  // ComputeLine measures the open time and notes the gauge (ComputeOpenTime) with the blocks as they now
  // are; measuring again after setting modified would give the same figures, so only the status (which
  // shows the modified mark) is noted again.
  ComputeLine(doc, ui);
  // The header's coverage numbers follow every change of a block, whoever made it (grid, undo, who is
  // legal, the command-line tool); they read the kept figures, so this costs little.
  ComputeNetCoverage(doc, ui);
  doc.modified = 1;
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
}

// What the rest computation sees of the duties around a new one.
struct RestWindow {
  // Moments are minutes from the start of day 0 (day i starts at i * kMinutesPerDay).
  int32_t prevStart = 0;
  // The default release, used when no earlier duty is found, is legalForCheckin less the minimum
  // rest before. For pilots, minRestBefore and minRest are both kPilotMinRest, so TooShortBefore
  // reduces to report < legalForCheckin.
  int32_t prevRelease = 0;
  // Cleared when the previous day is a code without duty, so no short-rest question is asked for
  // the time before the new duty.
  bool beforeNote = true;
  int32_t nextStart = kNoNextDuty;
};

RestWindow FindRestWindow(const Schedule& doc, const TPilot& emp, int d, bool cabin) {
  RestWindow w;
  int32_t minRestBefore = cabin ? kCabinRest : kPilotMinRest;
  w.prevRelease = emp.legalForCheckin - minRestBefore;
  // Walks back to the nearest day holding a pairing or code. Empty days and other values are
  // skipped.
  for (int i = d - 1; i >= 0; --i) {
    int32_t v = emp.dayAssign[i];
    if (v == kDayEmpty) continue;
    if (const TPair* q = PairingOn(doc, emp, i)) {
      w.prevStart = q->onTime + i * kMinutesPerDay;
      w.prevRelease = w.prevStart + q->tafb;
    } else if (v == kDayCode) {
      w.prevStart = emp.dayDetail[i][kDetailStart] + i * kMinutesPerDay;
      if (emp.dayDetail[i][kDetailContainsDuty]) {
        w.prevRelease = w.prevStart + emp.dayDetail[i][kDetailDuration];
      } else {
        // A code without duty releases at its own start.
        w.prevRelease = w.prevStart;
        w.beforeNote = false;
      }
    } else {
      continue;  // a damaged value holds nothing
    }
    break;
  }
  int last = LastWalkDay(doc);
  // Walks forward as far as LastWalkDay. A code without duty has the minimum rest added to its
  // start. For pilots that makes the after-check fail only when the code starts before the new
  // duty's release.
  for (int j = d + 1; j <= last; ++j) {
    int32_t v = emp.dayAssign[j];
    if (v == kDayEmpty) continue;
    if (const TPair* q = PairingOn(doc, emp, j)) {
      w.nextStart = q->onTime + j * kMinutesPerDay;
    } else if (v == kDayCode) {
      w.nextStart = emp.dayDetail[j][kDetailStart] + j * kMinutesPerDay;
      if (!emp.dayDetail[j][kDetailContainsDuty]) w.nextStart += cabin ? kCabinRest : kPilotMinRest;
    } else {
      continue;
    }
    break;
  }
  return w;
}

// The rest around a new duty of pairing p on day d, as the engine measures it.
struct NewDutyRest {
  RestWindow w;
  int32_t report = 0;
  int32_t release = 0;
  int32_t minRest = 0;
  bool TooShortBefore() const { return report < w.prevRelease + minRest; }
  bool TooShortAfter() const { return w.nextStart < release + minRest; }
};

// Only one side is adjusted for a daylight-saving change. When the change falls between the
// previous start and the report, the report moves by dstShift (with 60, a report at 5000 is
// measured as 4940). Otherwise, when it falls between the report and the next start, the release
// moves by dstShift.
NewDutyRest MeasureRest(const Schedule& doc, const TPilot& emp, const TPair& pair, int d) {
  const bool cabin = IsCabinCrew(doc);
  NewDutyRest r;
  r.w = FindRestWindow(doc, emp, d, cabin);
  r.report = pair.onTime + d * kMinutesPerDay;
  r.release = r.report + pair.tafb;
  if (doc.dstShift != 0) {
    if (r.w.prevStart < doc.dstChangeMinute && doc.dstChangeMinute <= r.report) {
      r.report -= doc.dstShift;
    } else if (r.report < doc.dstChangeMinute && doc.dstChangeMinute <= r.w.nextStart) {
      r.release += doc.dstShift;
    }
  }
  r.minRest = cabin ? kCabinMinRest : kPilotMinRest;
  return r;
}

// Floor division for negative moments. With a 1440-minute day: -1 gives -1, -1440 gives -1, -1441
// gives -2.
int DayOfMoment(int32_t m) {
  return m >= 0 ? m / kMinutesPerDay : -1 - (-m - 1) / kMinutesPerDay;
}

// A rest finding of the engine: before (from the previous release to the report) or after (from the
// release to the next start) the new duty.
Finding RestFinding(std::string_view rule, FindingKind kind, const NewDutyRest& r, bool before, int d, int p,
                    int32_t limit) {
  Finding f;
  f.rule = rule;
  f.kind = kind;
  f.unit = FindingUnit::kMinutes;
  f.day = d;
  f.pairing = p;
  f.from = before ? r.w.prevRelease : r.release;
  f.to = before ? r.report : r.w.nextStart;
  f.first = DayOfMoment(f.from);
  f.last = DayOfMoment(f.to);
  // The difference is taken in 64 bits. Example: prevRelease 1000, report 1500 and limit 600 give
  // actual 500 and margin -100.
  f.actual = int64_t{f.to} - f.from;
  f.limit = limit;
  f.margin = f.actual - limit;
  return f;
}

Finding PlainFinding(std::string_view rule, FindingKind kind, int d, int p) {
  Finding f;
  f.rule = rule;
  f.kind = kind;
  f.day = f.first = f.last = d;
  f.pairing = p;
  return f;
}

// why may be null. The result is returned either way.
AssignResult Refuse(Finding* why, AssignResult result, const Finding& f) {
  if (why) *why = f;
  return result;
}

// The refusal that needs no question, with its finding; kAssigned when there is none.
AssignResult FirstRefusal(const Schedule& doc, int e, int p, int d, Finding* why) {
  // Range checks come before any array is read. A taken day is tested before operation and held
  // state, so a taken day reports the pairing already on it.
  if (!doc.IsEmployeeRow(e))
    return Refuse(why, kAssignBadEmployee, PlainFinding("engine.row-range", FindingKind::kRefusal, d, -1));
  if (!doc.IsPairingIndex(p))
    return Refuse(why, kAssignBadPairing, PlainFinding("engine.pairing-range", FindingKind::kRefusal, d, -1));
  if (d < 0 || d >= MonthDays(doc))
    return Refuse(why, kAssignNotOperating,
                  PlainFinding("engine.not-operating", FindingKind::kRefusal, d, p));
  const TPilot& emp = doc.employees[e];
  const TPair& pair = doc.pairings[p];
  if (emp.dayAssign[d] != kDayEmpty) {
    Finding f = PlainFinding("engine.day-taken", FindingKind::kRefusal, d, p);
    // Names the pairing already on that day when there is one, and otherwise p.
    f.pairing = PairingIndexOn(doc, emp, d) >= 0 ? PairingIndexOn(doc, emp, d) : p;
    return Refuse(why, kAssignDayTaken, f);
  }
  if (pair.daysOfOp[d] == 0)
    return Refuse(why, kAssignNotOperating,
                  PlainFinding("engine.not-operating", FindingKind::kRefusal, d, p));
  if (pair.HeldOn(d))
    return Refuse(why, kAssignHeld, PlainFinding("engine.held", FindingKind::kRefusal, d, p));
  return kAssigned;
}

}  // namespace

// Follows AssignPairing's order without asking anything. The reserve question is listed, not
// asked. forced stops after it, as forced skips every later check in AssignPairing. Minimum-rest
// refusals end the list before the French and short-rest questions.
Findings AssignmentFindings(Schedule& doc, int e, int p, int d, bool forced) {
  Findings out;
  Finding why;
  if (FirstRefusal(doc, e, p, d, &why) != kAssigned) {
    out.push_back(why);
    return out;
  }
  const TPilot& emp = doc.employees[e];
  const TPair& pair = doc.pairings[p];
  if (emp.bidReserveOrLOA) out.push_back(PlainFinding("engine.reserve-bid", FindingKind::kQuestion, d, p));
  if (forced) return out;
  const NewDutyRest r = MeasureRest(doc, emp, pair, d);
  if (r.TooShortBefore())
    out.push_back(RestFinding("rest.minimum-before", FindingKind::kRefusal, r, true, d, p, r.minRest));
  if (r.TooShortAfter())
    out.push_back(RestFinding("rest.minimum-after", FindingKind::kRefusal, r, false, d, p, r.minRest));
  if (r.TooShortBefore() || r.TooShortAfter()) return out;
  if (IsCabinCrew(doc)) {
    // The French check notes the other members for a recheck; a look changes nothing.
    std::vector<uint8_t> flags;
    // CheckFrenchComplement clears frenchUpToDate on every holder it visits. The flags are saved
    // here and restored after it, so a look leaves no recheck pending.
    for (int i = 0; doc.IsEmployeeRow(i); ++i) flags.push_back(doc.employees[i].frenchUpToDate);
    const bool holds = CheckFrenchComplement(doc, e, p, d).holds;
    for (std::size_t i = 0; i < flags.size(); ++i) doc.employees[i].frenchUpToDate = flags[i];
    if (!holds) out.push_back(PlainFinding("french.complement-ask", FindingKind::kQuestion, d, p));
  }
  // Short-rest questions apply only to employees with a positive number, as in AssignPairing.
  if (emp.empNumber > 0) {
    if (r.report < r.w.prevRelease + kRestNoteBelow && r.w.beforeNote)
      out.push_back(RestFinding("rest.short-before", FindingKind::kQuestion, r, true, d, p, kRestNoteBelow));
    if (r.w.nextStart < r.release + kRestNoteBelow)
      out.push_back(RestFinding("rest.short-after", FindingKind::kQuestion, r, false, d, p, kRestNoteBelow));
  }
  return out;
}

// kAssigned, a refused reserve question and any other value give an empty text.
std::string AssignResultText(AssignResult result) {
  switch (result) {
    case kAssignDayTaken:
      return "Can't Assign. Previous Assignment that day";
    case kAssignNotOperating:
      return "Can't Assign. Pairing not Operating that day";
    case kAssignHeld:
      return "Can't Assign. Pairing allready Assigned";
    case kAssignBadEmployee:
      return "Can't Assign. Employee out of Range";
    case kAssignBadPairing:
      return "Can't Assign. Pairing out of Range";
    default:
      return "";
  }
}

// The reserve question is asked even when forced. Rest and French refusals return kAssignDayTaken;
// their finding is what tells them apart.
AssignResult AssignPairing(Schedule& doc, Ui& ui, int e, int p, int d, bool forced, Finding* why) {
  if (const AssignResult refused = FirstRefusal(doc, e, p, d, why); refused != kAssigned) return refused;
  TPilot& emp = doc.employees[e];
  TPair& pair = doc.pairings[p];

  if (emp.bidReserveOrLOA) {
    if (ui.Ask("Employee Bidding Reserve. Do you want to assign this pairing anyways", "", Ui::Buttons::YesNo,
               Ui::Icon::Question) != Ui::Answer::Yes)
      return Refuse(why, kAssignReserveRefused,
                    PlainFinding("engine.reserve-bid", FindingKind::kQuestion, d, p));
  }

  Trace3("AssignPair %d to ", pair.number, emp.name, DayOfMonth(doc, d));

  if (!forced) {
    bool cabin = IsCabinCrew(doc);
    const NewDutyRest rest = MeasureRest(doc, emp, pair, d);
    const RestWindow& w = rest.w;
    const int32_t report = rest.report;
    const int32_t release = rest.release;
    if (rest.TooShortBefore())
      return Refuse(
          why, kAssignDayTaken,
          RestFinding("rest.minimum-before", FindingKind::kRefusal, rest, true, d, p, rest.minRest));
    if (rest.TooShortAfter())
      return Refuse(
          why, kAssignDayTaken,
          RestFinding("rest.minimum-after", FindingKind::kRefusal, rest, false, d, p, rest.minRest));

    std::string notes;
    // Both notes can be collected, and they are asked about in one question below.
    if (report < w.prevRelease + kRestNoteBelow && w.beforeNote)
      notes += RestNote(report - w.prevRelease, "Before");
    if (w.nextStart < release + kRestNoteBelow) notes += RestNote(w.nextStart - release, "After");

    if (cabin) {
      const FrenchComplement french = CheckFrenchComplement(doc, e, p, d);
      const int other = french.other;
      if (!french.holds) {
        std::string text;
        if (other == e) {
          text =
              "Employee " + emp.name +
              " is not French Qualified and is the Junior Cabin Member. One Cabin Member must be French for "
              "this pairing. Do you want to assign it anyway";
        } else {
          text = "Employee " + emp.name + " is not French Qualified and is Senior to " +
                 doc.employees[other].name +
                 ". One Cabin Member must be French for this pairing. Do you want to assign it anyway";
        }
        if (ui.Ask(text, "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes)
          return Refuse(why, kAssignDayTaken,
                        PlainFinding("french.complement-ask", FindingKind::kQuestion, d, p));
      }
    }
    if (emp.empNumber > 0 && !notes.empty()) {
      std::string text = "This Assignment Provides Only " + notes + ".  Do You want to Assign It Anyway";
      if (ui.Ask(text, "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes) {
        // The shorter of the two rests decides the finding.
        const bool before =
            report < w.prevRelease + kRestNoteBelow && w.beforeNote &&
            !(w.nextStart < release + kRestNoteBelow && w.nextStart - release < report - w.prevRelease);
        // Example: a before rest of 500 and an after rest of 400, both under kRestNoteBelow. After
        // is shorter, so before is false and rest.short-after is reported.
        return Refuse(why, kAssignDayTaken,
                      RestFinding(before ? "rest.short-before" : "rest.short-after", FindingKind::kQuestion,
                                  rest, before, d, p, kRestNoteBelow));
      }
    }
  }

  emp.dayAssign[d] = p;
  // The sign of daysOfOp is kept and only the magnitude becomes held. RemovePairing does the same
  // with open.
  pair.daysOfOp[d] = pair.daysOfOp[d] < 0 ? -kPairHeld : kPairHeld;
  NoteOccurrenceChange(doc, p, d, true);
  RecordTransaction(doc, e, p, d, true);

  // length + 1 days are repainted, so the day of an overnight spill is included.
  RepaintCells(ui, e, d, pair.length + 1);
  RecheckAfterChange(doc, ui, e);
  // When the assigned pairing is the selected one, the selection is saved in the last* fields and
  // cleared.
  if (p == doc.selPair) {
    doc.lastPair = doc.selPair;
    doc.lastDay = doc.selDay;
    doc.lastRow = doc.selRow;
    doc.selPair = -1;
  }
  FinishPairingChange(doc, ui, e, p);
  return kAssigned;
}

// Checks run in order: ranges, a day without a pairing (a negative day value), an occurrence not
// operating, an occurrence not held, and last a day holding a different pairing.
RemoveResult RemovePairing(Schedule& doc, Ui& ui, int e, int p, int d) {
  if (!doc.IsEmployeeRow(e)) return kRemoveBadEmployee;
  if (!doc.IsPairingIndex(p)) return kRemoveBadPairing;
  if (d < 0 || d >= MonthDays(doc)) return kRemoveNotOperating;
  TPilot& emp = doc.employees[e];
  TPair& pair = doc.pairings[p];
  if (emp.dayAssign[d] < 0) return kRemoveNoPairing;
  if (pair.daysOfOp[d] == 0) return kRemoveNotOperating;
  if (!pair.HeldOn(d)) return kRemoveOpen;
  // Taking off a pairing the day does not hold would leave that one held by nobody and free this one
  // while its real holder keeps it.
  if (emp.dayAssign[d] != p) return kRemoveNoPairing;

  Trace3("Remove Pair %d from ", pair.number, emp.name, DayOfMonth(doc, d));
  emp.dayAssign[d] = kDayEmpty;
  pair.daysOfOp[d] = pair.daysOfOp[d] < 0 ? -kPairOpen : kPairOpen;
  NoteOccurrenceChange(doc, p, d, false);
  RecordTransaction(doc, e, p, d, false);

  RepaintCells(ui, e, d, pair.length + 1);
  RecheckAfterChange(doc, ui, e);
  // Unlike assignment, the last* fields are set and the selection cleared whatever was selected.
  doc.lastPair = p;
  doc.lastDay = doc.selDay;
  doc.lastRow = doc.selRow;
  doc.selPair = -1;
  FinishPairingChange(doc, ui, e, p);
  return kRemoved;
}

// A code can't go on a day inside a pairing's run, except on the run's last day. Example: a
// pairing on day 3 with length 3 refuses d = 4 (4 < 5) and allows d = 5.
bool PutCode(Schedule& doc, Ui& ui, int e, int d, const ToolboxSelection& selection) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  for (int s = d; s >= 0; --s) {
    if (const TPair* q = PairingOn(doc, emp, s)) {
      if (d < s + q->length - 1) return false;
      break;
    }
  }
  bool changed = false;
  // Request marks go to ToggleRequestMark. A code is placed only on an empty day of an employee
  // whose number is not -1. Any other case changes nothing but still repaints.
  if (selection.IsRequestMark()) {
    changed = ToggleRequestMark(doc, ui, e, d, selection.value);
  } else if (emp.dayAssign[d] == kDayEmpty && emp.empNumber != -1) {
    emp.dayAssign[d] = kDayCode;
    auto& detail = emp.dayDetail[d];
    detail = {};
    detail[kDetailStart] = selection.startTime;
    detail[kDetailDuration] = selection.hoursAtWork;
    detail[kDetailCredit] = selection.value;
    detail[kDetailHardTime] = selection.hardTime;
    detail[kDetailReserve] = selection.reserve ? 1 : 0;
    detail[kDetailContainsDuty] = selection.containsDuty ? 1 : 0;
    detail[kDetailExcludeCredit] = selection.excludeCredit ? 1 : 0;
    detail[kDetailCarsDuty] = selection.carsDuty ? 1 : 0;
    emp.dayCode[d] = selection.code;
    emp.dayCompanyCode[d] = selection.companyCode;
    if (selection.reserve) {
      // The reserve count rows under the roster are part of the day's column.
      Ui::ChangeNote note;
      note.what = Ui::ChangeNote::Days;
      note.days = {d};
      ui.Changed(note);
    }
    // The credit comes before the line, which reads every block's credit.
    ComputeCredit(doc, ui, e, false);
    ComputeLine(doc, ui);
    emp.UpdateWholeMonthLeave(doc.dayCount);
    ComputeNetCoverage(doc, ui);
    doc.modified = 1;
    RecheckAfterChange(doc, ui, e);
    changed = true;
  }
  // The cell is repainted even when nothing changed.
  RepaintCells(ui, e, d, 1);
  return changed;
}

bool RemoveCode(Schedule& doc, Ui& ui, int e, int d) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  if (emp.dayAssign[d] != kDayCode) return false;
  // The reserve flag is read before the detail is cleared, because it decides whether the day's
  // column is repainted.
  const bool reserve = emp.dayDetail[d][kDetailReserve] != 0;
  emp.dayDetail[d] = {};
  emp.dayAssign[d] = kDayEmpty;
  emp.dayCode[d].clear();
  emp.dayCompanyCode[d].clear();
  if (reserve) {
    // The reserve count rows under the roster are part of the day's column.
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Days;
    note.days = {d};
    ui.Changed(note);
  }
  RepaintCells(ui, e, d, 1);
  doc.modified = 1;
  emp.UpdateWholeMonthLeave(doc.dayCount);
  ComputeCredit(doc, ui, e, false);
  ComputeLine(doc, ui);
  ComputeNetCoverage(doc, ui);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  // Unlike PutCode, open time is measured again here after the checks.
  ComputeOpenTime(doc, ui);
  return true;
}

// Only empty days of employees numbered other than -1 take marks. A day that already has a mark is
// cleared whatever mark is passed. Otherwise |mark| must lie in 1..51: -7 stores 7, and 0 or 52
// return false with nothing changed.
bool ToggleRequestMark(Schedule& doc, Ui& ui, int e, int d, int32_t mark) {
  if (!doc.IsEmployeeRow(e) || d < 0 || d >= kDaySlots) return false;
  TPilot& emp = doc.employees[e];
  if (emp.dayAssign[d] != kDayEmpty || emp.empNumber == -1) return false;
  if (emp.dayOffRequest[d] > 0) {
    emp.dayOffRequest[d] = 0;
  } else {
    int32_t value = std::abs(mark);
    if (value < 1 || value > 51) return false;
    emp.dayOffRequest[d] = static_cast<int8_t>(value);
  }
  RefreshFigureRow(doc, e);
  // A requested day off counts no more towards the day's coverage (and a cleared one counts again).
  ComputeNetCoverage(doc, ui);
  doc.modified = 1;
  RepaintCells(ui, e, d, 1);
  return true;
}

// Applies only to pairings whose listing contains "FRENCH PAIRING", and only when e's ageMedFlags
// is zero. Any other case holds at once with other = e.
FrenchComplement CheckFrenchComplement(Schedule& doc, int e, int p, int d) {
  FrenchComplement result{.holds = true, .other = e};
  int& other = result.other;
  if (!doc.IsEmployeeRow(e) || !doc.IsPairingIndex(p)) return result;
  const TPair& pair = doc.pairings[p];
  const TPilot& emp = doc.employees[e];
  if (!Contains(pair.listingText, "FRENCH PAIRING") || emp.ageMedFlags != 0) return result;
  int positions[10];
  int positionCount = 0;
  // Collects up to 10 other copies of the pairing with the same number and prefix.
  for (int q = 0; q <= doc.lastPairIndex && q < Schedule::kMaxPairings && positionCount < 10; ++q) {
    if (q == p) continue;
    const TPair& copy = doc.pairings[q];
    if (copy.number == pair.number && copy.prefix == pair.prefix) positions[positionCount++] = q;
  }
  int nonFrench = 0;
  for (int k = 0; k < positionCount; ++k) {
    for (int i = 0; i < doc.employeeCount && i < Schedule::kMaxEmployees; ++i) {
      if (i == e) {
        other = e;
        continue;
      }
      TPilot& holder = doc.employees[i];
      // Each holder of a copy on day d is flagged for RecheckFrench. other ends as the
      // highest-index holder above e of the last copy, or e when that copy has no holder above e.
      if (d < 0 || d >= kDaySlots || holder.dayAssign[d] != positions[k]) continue;
      holder.frenchUpToDate = 0;
      other = i;
      if (holder.ageMedFlags == 0) ++nonFrench;
    }
  }
  // A copy held by nobody raises positionCount without raising nonFrench. Example: two copies, one
  // held by a holder with zero flags, give 1 < 2, which holds. With no other copy, 0 < 0 fails.
  result.holds = nonFrench < positionCount;
  return result;
}

void RecheckFrench(Schedule& doc, Ui& ui) {
  // Rechecks each employee flagged out of date and marks it current again.
  for (int e = 0; e < doc.employeeCount && e < Schedule::kMaxEmployees; ++e) {
    if (doc.employees[e].frenchUpToDate) continue;
    CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
    doc.employees[e].frenchUpToDate = 1;
  }
}

// A full refill, then the hook, then a board repaint only while the pairing window is open.
void RebuildOpenTimeBoard(Schedule& doc, Ui& ui) {
  FillOpenTimeBoard(doc);
  if (Hooks().rebuildOpenTimeBoard) Hooks().rebuildOpenTimeBoard(doc, ui);
  if (doc.pairWindowOpen) {
    Ui::ChangeNote note;
    note.what = Ui::ChangeNote::Board;
    ui.Changed(note);
  }
}

}  // namespace qm

/*
 * Lets the user choose which pairing occurrences carry an extra crew member and applies that
 * choice to the Schedule. On first-officer schedules the extra member is a pairing line: an
 * employee row with empNumber -1 holding the pairing that day. On other schedules it is a copy of
 * the pairing appended after lastBasePairIndex that operates on that one day.
 * CrewComplementSession snapshots pairings, lastPairIndex, employeeCount and each row's dayAssign,
 * then strips the existing extras into one selectable line per operating day. After that, Done
 * applies the selection or Cancel restores the snapshot; the destructor cancels when neither has
 * run. A marked occurrence carries a negative status in daysOfOp.
 */
#include "rules/crew_complement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/block_access.h"

namespace qm {

namespace {

int LastPairing(const Schedule& doc) {
  return std::min(doc.lastPairIndex, Schedule::kMaxPairings - 1);
}

// The base pairings end at lastBasePairIndex but never beyond the last pairing in use.
int LastBasePairing(const Schedule& doc) {
  return std::min(doc.lastBasePairIndex, LastPairing(doc));
}

int RowCount(const Schedule& doc) {
  // A negative employeeCount counts as zero rows.
  return std::clamp<int>(doc.employeeCount, 0, Schedule::kMaxEmployees);
}

// The crew-complement mark on a status: -1 or -2 for 1 or 2 (a marked status stays marked).
int32_t Marked(int32_t status) {
  // For example 2 becomes -2, -2 stays -2 and 0 (not operating) stays 0, so marking twice is
  // harmless.
  return -std::abs(status);
}

// Cuts the listing suffix that starts with `marker` off, together with the blank before it.
void CutSuffix(std::string& listing, std::string_view marker) {
  std::size_t pos = listing.find(marker);
  if (pos == std::string::npos) return;
  // Everything from the blank before the marker to the end goes, e.g. "ABC TWO CAPTS ON 3 5"
  // becomes "ABC"; a marker at position 0 empties the listing.
  listing.erase(pos > 0 ? pos - 1 : 0);
}

// Appends the suffix (once) and the day of month of day index d.
void AppendSuffixDay(const Schedule& doc, std::string& listing, std::string_view test,
                     std::string_view suffix, int d) {
  // The suffix is added only while `test` is absent, so later days add just their numbers, e.g.
  // the suffix followed by " 3" and then " 5".
  if (!Contains(listing, test)) listing += suffix;
  char buf[24];
  std::snprintf(buf, sizeof buf, " %d", doc.dayDate[d].day);
  listing += buf;
}

std::string LineText(const Schedule& doc, int p, int d) {
  const TPair& q = doc.pairings[p];
  char letter = q.prefix.empty() ? ' ' : q.prefix[0];
  char buf[96];
  // The text ends with the 3-digit pairing index and 2-digit day index, e.g. pairing 7 on day
  // index 4 ends in "00704".
  std::snprintf(buf, sizeof buf, " %c%04d   %-30s%03d%02d", letter, q.number,
                DateOfDay(doc, d).Text().c_str(), p, d);
  return buf;
}

// The first row whose day d holds pairing p, or -1.
int HolderOf(const Schedule& doc, int p, int d) {
  for (int e = 0; e < RowCount(doc); ++e)
    if (doc.employees[e].dayAssign[d] == p) return e;
  return -1;
}

}  // namespace

// On first-officer schedules, each occurrence held by a pairing-line row is marked. On captain
// schedules, each copy's first operating day is marked in the copy and in the first base pairing
// with the same number. Other crew types are left unchanged.
void FlagTwoCaptPairs(Schedule& doc) {
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc.figures.Invalidate();
  TraceLine("FlagTwoCaptPairsBegin");
  ExtendCalendar(doc);
  const int days = MonthDays(doc);
  if (doc.crewType == kFirstOfficers) {
    for (int e = 0; e < RowCount(doc); ++e) {
      const TPilot& emp = doc.employees[e];
      if (emp.empNumber != -1) continue;
      for (int j = 0; j < days; ++j) {
        int32_t p = PairingIndexOn(doc, emp, j);
        if (p >= 0) doc.pairings[p].daysOfOp[j] = Marked(doc.pairings[p].daysOfOp[j]);
      }
    }
  } else if (doc.crewType == kCaptains) {
    // Copies are the pairings after the last base pairing; a copy with no operating day is
    // skipped.
    for (int c = LastBasePairing(doc) + 1; c <= LastPairing(doc); ++c) {
      TPair& copy = doc.pairings[c];
      int d = 0;
      while (d < days && copy.daysOfOp[d] == 0) ++d;
      if (d == days) continue;
      copy.daysOfOp[d] = Marked(copy.daysOfOp[d]);
      for (int b = 0; b <= LastBasePairing(doc); ++b) {
        if (doc.pairings[b].number != copy.number) continue;
        doc.pairings[b].daysOfOp[d] = Marked(doc.pairings[b].daysOfOp[d]);
        break;
      }
    }
  }
  TraceLine("FlagTwoCaptPairsEnd");
}

// The snapshot is taken before setup because setup empties blocks, unmarks statuses and drops
// copies or trailing rows; Cancel writes it back. Cabin schedules use the "EXTRA FA ON" marker and
// list only purser bases.
CrewComplementSession::CrewComplementSession(Schedule& doc) : doc_(doc), cabin_(IsCabinCrew(doc)) {
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc_.figures.Invalidate();
  savedLastPairIndex_ = doc_.lastPairIndex;
  savedEmployeeCount_ = doc_.employeeCount;
  const int last = LastPairing(doc_);
  savedPairings_.reserve(static_cast<std::size_t>(last + 1));
  for (int p = 0; p <= last; ++p) savedPairings_.push_back(doc_.pairings[p]);
  const int rows = RowCount(doc_);
  savedDayAssign_.reserve(static_cast<std::size_t>(rows));
  for (int e = 0; e < rows; ++e) savedDayAssign_.push_back(doc_.employees[e].dayAssign);

  if (doc_.crewType == kFirstOfficers)
    SetupPairingLines();
  else
    SetupCopies(cabin_ ? "EXTRA FA ON" : "TWO CAPTS ON", cabin_);
}

CrewComplementSession::~CrewComplementSession() {
  Cancel();
}

// Every base pairing loses its suffix and marks. Each listed operating day becomes a line,
// preselected when a copy with the same number operates that day. A held copy is taken off its
// holder's day, and the first such holder's row is appended as three digits and kept in
// line.holder for DoneCopies. Afterwards all copies are dropped by cutting lastPairIndex back to
// the base pairings.
void CrewComplementSession::SetupCopies(std::string_view marker, bool pursersOnly) {
  const int days = MonthDays(doc_);
  const int lastBase = LastBasePairing(doc_);
  const int last = LastPairing(doc_);
  for (int i = 0; i <= lastBase; ++i) {
    TPair& base = doc_.pairings[i];
    CutSuffix(base.listingText, marker);
    const bool listed = !pursersOnly || base.position == "PU";
    for (int j = 0; j < days; ++j) {
      base.daysOfOp[j] = std::abs(base.daysOfOp[j]);
      if (base.daysOfOp[j] == 0 || !listed) continue;
      CrewComplementLine line{LineText(doc_, i, j), i, j, -1, false};
      for (int k = lastBase + 1; k <= last; ++k) {
        const TPair& copy = doc_.pairings[k];
        if (copy.number != base.number || copy.daysOfOp[j] == 0) continue;
        line.selected = true;
        if (std::abs(copy.daysOfOp[j]) != kPairHeld) continue;
        int holder = HolderOf(doc_, k, j);
        if (holder < 0) continue;
        doc_.employees[holder].dayAssign[j] = kDayEmpty;
        if (line.holder < 0) {
          line.holder = holder;
          char buf[24];
          std::snprintf(buf, sizeof buf, "%03d", holder);
          line.text += buf;
        }
      }
      lines_.push_back(std::move(line));
    }
  }
  doc_.lastPairIndex = doc_.lastBasePairIndex;
  // No block may keep an index of a dropped copy (a copy whose base pairing no longer operates that day
  // has no line to bring it back).
  for (int e = 0; e < RowCount(doc_); ++e)
    for (int32_t& v : doc_.employees[e].dayAssign)
      if (v > doc_.lastPairIndex) v = kDayEmpty;
}

// For each base operating day, the first pairing-line row holding it is emptied, the status reset
// to kPairOpen and the line preselected. Afterwards only pairing-line rows at the end of the
// roster are trimmed; ones between employees remain.
void CrewComplementSession::SetupPairingLines() {
  const int days = MonthDays(doc_);
  for (int i = 0; i <= LastBasePairing(doc_); ++i) {
    TPair& base = doc_.pairings[i];
    CutSuffix(base.listingText, "TWO CAPTS ON");
    for (int j = 0; j < days; ++j) {
      base.daysOfOp[j] = std::abs(base.daysOfOp[j]);
      if (base.daysOfOp[j] == 0) continue;
      CrewComplementLine line{LineText(doc_, i, j), i, j, -1, false};
      for (int e = 0; e < RowCount(doc_); ++e) {
        TPilot& emp = doc_.employees[e];
        if (emp.empNumber != -1 || emp.dayAssign[j] != i) continue;
        line.selected = true;
        emp.dayAssign[j] = kDayEmpty;
        base.daysOfOp[j] = kPairOpen;
        break;
      }
      lines_.push_back(std::move(line));
    }
  }
  while (doc_.employeeCount > 0 && doc_.employeeCount <= Schedule::kMaxEmployees &&
         doc_.employees[doc_.employeeCount - 1].empNumber == -1)
    --doc_.employeeCount;
}

// Indices outside the line list are ignored by Select and Toggle.
void CrewComplementSession::Select(std::size_t i, bool on) {
  if (i < lines_.size()) lines_[i].selected = on;
}

void CrewComplementSession::Toggle(std::size_t i) {
  if (i < lines_.size()) lines_[i].selected = !lines_[i].selected;
}

// Returns false when the session was already finished or cancelled, so the destructor's Cancel
// then does nothing.
bool CrewComplementSession::Done(Ui& ui) {
  if (finished_) return false;
  finished_ = true;
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc_.figures.Invalidate();
  ExtendCalendar(doc_);
  if (doc_.crewType == kFirstOfficers)
    DonePairingLines(ui);
  else
    DoneCopies(ui);
  return true;
}

// Each selected occurrence is marked -kPairOpen and given the suffix, and its current holder is
// freed and unlocked. The code then tries existing pairing-line rows in order until AssignPairing
// reports kAssigned. Failing that, it appends a new pairing-line row, unless the roster is full.
void CrewComplementSession::DonePairingLines(Ui& ui) {
  for (const CrewComplementLine& line : lines_) {
    if (!line.selected) continue;
    const int p = line.pairing, d = line.day;
    TPair& q = doc_.pairings[p];
    q.daysOfOp[d] = -kPairOpen;
    AppendSuffixDay(doc_, q.listingText, "TWO CAPTS", kTwoCaptsSuffix, d);
    if (int holder = HolderOf(doc_, p, d); holder >= 0) {
      doc_.employees[holder].dayAssign[d] = kDayEmpty;
      doc_.employees[holder].dayLocked[d] = 0;
    }
    bool taken = false;
    for (int e = 0; e < RowCount(doc_) && !taken; ++e)
      if (doc_.employees[e].empNumber == -1) taken = AssignPairing(doc_, ui, e, p, d, false) == kAssigned;
    if (taken || doc_.employeeCount >= Schedule::kMaxEmployees) continue;
    // A new pairing line at the end of the roster; the row counts as in use before the engine sees it.
    const int row = doc_.employeeCount;
    TPilot& emp = doc_.employees[row];
    emp.Clear();
    emp.name = kPairingLineName;
    emp.empNumber = -1;
    ++doc_.employeeCount;
    // A refused assignment removes the new row again, leaving employeeCount as it was.
    if (AssignPairing(doc_, ui, row, p, d, false) != kAssigned) --doc_.employeeCount;
  }
}

void CrewComplementSession::DoneCopies(Ui& ui) {
  (void)ui;
  const int days = MonthDays(doc_);
  for (const CrewComplementLine& line : lines_) {
    if (!line.selected) continue;
    // Copying stops once the pairings array is full; the remaining selected lines are not applied.
    if (doc_.lastPairIndex + 1 >= Schedule::kMaxPairings) break;
    const int p = line.pairing, d = line.day;
    const int c = ++doc_.lastPairIndex;
    TPair& copy = doc_.pairings[c];
    copy = doc_.pairings[p];
    if (cabin_) copy.position = "FA";
    copy.daysOfOp.fill(kPairNotOperating);
    copy.daysOfOp[d] = -kPairOpen;
    // The copy goes back to the row that held it before setup only when that row's day is still
    // empty; otherwise it stays open.
    if (doc_.IsEmployeeRow(line.holder) && doc_.employees[line.holder].dayAssign[d] == kDayEmpty) {
      doc_.employees[line.holder].dayAssign[d] = c;
      copy.daysOfOp[d] = -kPairHeld;
    }
  }
  const int lastBase = LastBasePairing(doc_);
  const std::string_view test = cabin_ ? "EXTRA FA ON" : "TWO CAPTS";
  const std::string_view suffix = cabin_ ? kExtraFaSuffix : kTwoCaptsSuffix;
  for (int c = lastBase + 1; c <= LastPairing(doc_); ++c) {
    const TPair& copy = doc_.pairings[c];
    int d = 0;
    while (d < days && copy.daysOfOp[d] == 0) ++d;
    if (d == days) continue;
    for (int b = 0; b <= lastBase; ++b) {
      TPair& base = doc_.pairings[b];
      if (base.number != copy.number) continue;
      // Captain schedules change only the first base with the copy's number; cabin schedules
      // change every base sharing it, one per position.
      base.daysOfOp[d] = -base.daysOfOp[d];
      AppendSuffixDay(doc_, base.listingText, test, suffix, d);
      if (!cabin_) break;
    }
  }
  // Copies take over their base's listing text, suffix and day numbers included.
  for (int c = lastBase + 1; c <= LastPairing(doc_); ++c) {
    for (int b = 0; b <= lastBase; ++b) {
      if (doc_.pairings[b].number != doc_.pairings[c].number) continue;
      doc_.pairings[c].listingText = doc_.pairings[b].listingText;
      break;
    }
  }
}

bool CrewComplementSession::Cancel() {
  if (finished_) return false;
  finished_ = true;
  // Occurrences and blocks change outside the engine: its figures are recounted next time.
  doc_.figures.Invalidate();
  // Only the saved pairings and rows are written back; lastPairIndex and employeeCount hide
  // anything appended after them.
  for (std::size_t p = 0; p < savedPairings_.size(); ++p) doc_.pairings[p] = savedPairings_[p];
  doc_.lastPairIndex = savedLastPairIndex_;
  doc_.employeeCount = savedEmployeeCount_;
  for (std::size_t e = 0; e < savedDayAssign_.size(); ++e) doc_.employees[e].dayAssign = savedDayAssign_[e];
  return true;
}

void ChangeCrewComplement(Schedule& doc, Ui& ui, const std::function<void(CrewComplementSession&)>& dialog,
                          BuildOptions build) {
  // Closing first clears blocksBuilt so the BuildBlocks at the end actually rebuilds.
  CloseBuiltView(doc, ui);
  {
    CrewComplementSession session(doc);
    if (dialog) dialog(session);
  }  // a session the dialog neither finished nor cancelled is cancelled here
  build.showPairingWindow = true;
  build.showToolbox = true;
  build.showBids = false;
  BuildBlocks(doc, ui, build);
}

}  // namespace qm

/*
 * Exercises the roster editor's insert, delete, move and drag operations and its list and dialog
 * texts on a fixture of five employees, each given a pairing through AssignPairing so the undo
 * list starts with five entries. After each edit, Inconsistencies checks that row shifts carried
 * every assignment with its employee and left each held pairing day with exactly one holder.
 * Refusals are read back from a FakeUi as the messages shown, alongside the RosterField returned
 * for focus. Insert, delete and drag are expected to empty the undo list, while MoveEmployee keeps
 * its entries pointing at the same employees.
 */
#include "model/roster_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/assignment_engine.h"
#include "rules/build_blocks.h"
#include "rules/editor_effects.h"
#include "rules/undo_list.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// The whole document's consistency: the schedule's own rules, and in the other direction every held
// occurrence held by exactly one employee.
std::vector<std::string> Inconsistencies(const Schedule& doc) {
  // Starts from the schedule's own invariant failures and appends the cross checks below, so an
  // empty result means both directions agree.
  std::vector<std::string> broken = CheckInvariants(doc);
  // Counts holders per (pairing index, day) key; dayAssign values below 0 do not name a pairing
  // and are skipped.
  std::map<std::pair<int, int>, int> holders;
  for (int e = 0; e < doc.employeeCount; ++e) {
    for (int d = 0; d < TPair::kDays; ++d) {
      if (doc.employees[e].dayAssign[d] >= 0) ++holders[{doc.employees[e].dayAssign[d], d}];
    }
  }
  for (int p = 0; p <= doc.lastPairIndex; ++p) {
    for (int d = 0; d < TPair::kDays; ++d) {
      const int n = holders.count({p, d}) ? holders.at({p, d}) : 0;
      // A day counts as held only with exactly one holder, so zero or two holders on a held day,
      // or any holder on an open day, is reported with the raw daysOfOp status so that a negative
      // mark shows.
      if (doc.pairings[p].HeldOn(d) != (n == 1)) {
        broken.push_back("pairing " + std::to_string(p) + " day " + std::to_string(d) + " status " +
                         std::to_string(doc.pairings[p].daysOfOp[d]) + " holders " + std::to_string(n));
      }
    }
  }
  // Rows past employeeCount must have no name, which catches an edit that shifted rows up without
  // clearing the old last row.
  for (int e = doc.employeeCount; e < Schedule::kMaxEmployees; ++e) {
    if (!doc.employees[e].name.empty()) broken.push_back("unused row " + std::to_string(e) + " has a name");
  }
  return broken;
}

// Names in row order, used to check where each shift put each employee.
std::vector<std::string> Names(const Schedule& doc) {
  std::vector<std::string> names;
  for (int e = 0; e < doc.employeeCount; ++e) names.push_back(doc.employees[e].name);
  return names;
}

// Five employees, each holding one pairing through the engine (so the undo list has five transactions),
// a marked occurrence held by the third.
class RosterEditorTest : public ::testing::Test {
 protected:
  // Pairings 101 to 105 each operate on days 3 and 4, and employees ANAME to ENAME get numbers 100
  // to 104.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      pairing[i] = b.AddPairing({.number = 101 + i, .days = {3, 4}});
      row[i] = b.AddEmployee(std::string(1, static_cast<char>('A' + i)) + "NAME", 100 + i);
      // i % 2 puts rows 0, 2 and 4 on day 3 and rows 1 and 3 on day 4, so CNAME holds pairing[2]
      // on day 3.
      ASSERT_EQ(AssignPairing(doc(), ui, row[i], pairing[i], 3 + (i % 2), false), kAssigned);
    }
    // Negating the status keeps pairing[2] held on day 3 while marking it; the delete test checks
    // that the sign survives when its holder goes.
    doc().pairings[pairing[2]].daysOfOp[3] = -kPairHeld;
    // Cleared so that each test can tell which edits set the modified flag.
    doc().modified = 0;
    ASSERT_EQ(doc().undo.size(), 5u);
    ASSERT_TRUE(Inconsistencies(doc()).empty());
  }
  Schedule& doc() { return b.doc(); }

  ScheduleBuilder b;
  FakeUi ui;
  int pairing[5]{};
  int row[5]{};
};

TEST_F(RosterEditorTest, ListLinesAndMoveDialogTexts) {
  // Positions print 1-based with three digits: row 0 shows as 001, and target row 1 as 002.
  EXPECT_EQ(RosterListLine(doc(), 0), "001   ANAME   100");
  EXPECT_EQ(MoveListLine(doc(), 4), "005 ENAME");
  EXPECT_EQ(MoveDialogText(doc(), 1), "Select Position to Move BNAME to.");
  EXPECT_EQ(DragStatusText(doc(), 4, 1), "MOVE ENAME TO POSITION 002");
}

TEST_F(RosterEditorTest, InsertAtIndexOneShiftsEveryoneDownKeepingTheirBlocks) {
  // The index is a 1-based position, so 1 puts the newcomer in row 0 and every existing row moves
  // down one.
  EXPECT_EQ(InsertEmployee(doc(), ui, 1, "NEWCOMER", 0), RosterField::None);
  EXPECT_EQ(Names(doc()),
            (std::vector<std::string>{"NEWCOMER", "ANAME", "BNAME", "CNAME", "DNAME", "ENAME"}));
  EXPECT_EQ(doc().employees[0].empNumber, 0);
  for (int d = 0; d < kDaySlots; ++d) EXPECT_EQ(doc().employees[0].dayAssign[d], kDayEmpty);
  // CNAME, now in row 3, still holds pairing[2] on day 3, so the day assignments moved with the
  // row.
  EXPECT_EQ(doc().employees[3].dayAssign[3], pairing[2]);
  // Undo entries address employees by row index (action.employee), and an insert clears all of
  // them.
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_EQ(doc().modified, 1);
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  // A second employee numbered 0 is no duplicate; 19 characters are kept whole; the end of the list is a
  // position too.
  EXPECT_EQ(InsertEmployee(doc(), ui, 7, "NINETEENCHARACTERSX", 0), RosterField::None);
  // With six rows, position 7 is one past the last row, so the newcomer is appended at row 6.
  EXPECT_EQ(doc().employees[6].name, "NINETEENCHARACTERSX");
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_TRUE(Inconsistencies(doc()).empty());
}

TEST_F(RosterEditorTest, InsertRefusalsInOrderChangeNothing) {
  struct Case {
    int64_t index;
    std::string name;
    int64_t number;
    RosterField focus;
    std::string message;
  };
  // Each case trips one check: positions 0 and 7 are out of range with five rows, position 6
  // (append) reaches the empty name, then -1 and CNAME's 102 fail on the number. The second case
  // also has an empty name and number -1, yet the index is reported, so the index is checked
  // first.
  const Case cases[] = {
      {0, "X", 5, RosterField::Index, "Invalid Roster Number!"},
      {7, "", -1, RosterField::Index, "Invalid Roster Number!"},
      {6, "", -1, RosterField::Name, "Name must be 1 + letters!"},
      {2, "X", -1, RosterField::Number, "Invalid Employee Number!"},
      {2, "X", 102, RosterField::Number, "Duplicate Employee Number with CNAME"},
  };
  for (const Case& c : cases) {
    // A fresh FakeUi per case, so each case sees only its own message.
    FakeUi said;
    EXPECT_EQ(InsertEmployee(doc(), said, c.index, c.name, c.number), c.focus) << c.message;
    EXPECT_EQ(said.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(said.events.at(0).caption, "Oops");
  }
  // After all five refusals, the row count, the undo list and the modified flag are as SetUp left
  // them.
  EXPECT_EQ(doc().employeeCount, 5);
  EXPECT_EQ(doc().undo.size(), 5u);
  EXPECT_EQ(doc().modified, 0);
}

TEST_F(RosterEditorTest, AFullRosterRefusesAnInsert) {
  while (doc().employeeCount < Schedule::kMaxEmployees) b.AddEmployee("FILL");
  // Position, name and number are all valid here, so the refusal comes from the full roster alone.
  EXPECT_EQ(InsertEmployee(doc(), ui, 1, "ONEMORE", 0), RosterField::Index);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{std::string(kRosterFullText)});
  EXPECT_EQ(doc().employeeCount, Schedule::kMaxEmployees);
  EXPECT_EQ(doc().employees[0].name, "ANAME");
}

TEST_F(RosterEditorTest, DeletingAHolderLeavesItsOccurrencesOpen) {
  // Deleting CNAME moves DNAME and ENAME up one row with their assignments, and pairing[2] day 3
  // goes from -kPairHeld to -kPairOpen: released, with the negative mark kept.
  EXPECT_TRUE(DeleteEmployee(doc(), ui, row[2]));
  EXPECT_EQ(Names(doc()), (std::vector<std::string>{"ANAME", "BNAME", "DNAME", "ENAME"}));
  EXPECT_EQ(doc().pairings[pairing[2]].daysOfOp[3], -kPairOpen);  // the mark stays
  EXPECT_EQ(doc().pairings[pairing[3]].daysOfOp[4], kPairHeld);
  EXPECT_EQ(doc().employees[2].dayAssign[4], pairing[3]);
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RosterEditorTest, DeleteRefusesNoSelectionAndPlaceholderRows) {
  const int placeholder = b.AddEmployee("CAPT LINE");
  // An employee number of -1 makes a placeholder row, which cannot be deleted and is left out of
  // RosterListRows.
  doc().employees[placeholder].empNumber = -1;
  // A row of -1 means nothing is selected.
  EXPECT_FALSE(DeleteEmployee(doc(), ui, -1));
  EXPECT_FALSE(DeleteEmployee(doc(), ui, placeholder));
  EXPECT_EQ(ui.Messages(),
            (std::vector<std::string>{"I Don't know who to Delete!",
                                      "Cannot delete Capt Pairings Lines. Use Edit.. Setup Crew Types"}));
  EXPECT_EQ(ui.events[1].caption, "Quillmarshal");
  // The placeholder made six rows, and neither refusal removed a row or touched undo.
  EXPECT_EQ(doc().employeeCount, 6);
  EXPECT_EQ(doc().undo.size(), 5u);
  // Placeholders are not listed.
  EXPECT_EQ(RosterListRows(doc()), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(RosterEditorTest, DraggingRowFiveToTwoShiftsTheRowsBetweenAndEmptiesUndo) {
  doc().employees[4].warnings = "E WARN+";
  // Dragging row 4 to row 1 puts ENAME second and shifts BNAME, CNAME and DNAME down one, so
  // CNAME's pairing[2] is now in row 3.
  EXPECT_EQ(DragEmployee(doc(), 4, 1), "ENAME MOVED TO POSITION 002");
  EXPECT_EQ(Names(doc()), (std::vector<std::string>{"ANAME", "ENAME", "BNAME", "CNAME", "DNAME"}));
  EXPECT_EQ(doc().employees[1].dayAssign[3], pairing[4]);
  EXPECT_EQ(doc().employees[1].warnings, "E WARN+");  // the messages go with their employee
  EXPECT_EQ(doc().employees[3].dayAssign[3], pairing[2]);
  EXPECT_TRUE(doc().undo.empty());
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  // A drag onto its own row changes nothing and returns an empty status text.
  EXPECT_EQ(DragEmployee(doc(), 2, 2), "");
}

TEST_F(RosterEditorTest, TheSmallMoveKeepsUndoNamingTheSameEmployees) {
  // The newest transaction is DNAME's assignment; move DNAME to the top.
  ASSERT_EQ(doc().undo[1].employee, row[3]);
  // Rows are 0-based: DNAME goes from row 3 to row 0, ANAME to CNAME move down one, and ENAME
  // stays in row 4.
  ASSERT_TRUE(MoveEmployee(doc(), ui, row[3], 0));
  EXPECT_EQ(Names(doc()), (std::vector<std::string>{"DNAME", "ANAME", "BNAME", "CNAME", "ENAME"}));
  ASSERT_EQ(doc().undo.size(), 5u);
  // Each undo entry must now name the row that holds its employee, with the recorded assignment in
  // place there.
  for (const TAction& action : doc().undo) {
    EXPECT_EQ(doc().employees[action.employee].dayAssign[action.day], action.pairing);
  }
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  // Undo still takes the newest assignment (ENAME's) off ENAME.
  EXPECT_EQ(UndoLast(doc(), ui), kRemoved);
  // ENAME is still in row 4 after the move, so undo clears its day 3 slot.
  EXPECT_EQ(doc().employees[4].dayAssign[3], kDayEmpty);
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  // A move to the same row, or to a row past the last one, is refused.
  EXPECT_FALSE(MoveEmployee(doc(), ui, 0, 0));
  EXPECT_FALSE(MoveEmployee(doc(), ui, 0, 9));
}

TEST_F(RosterEditorTest, BuiltScheduleStaysConsistentThroughASeriesOfEdits) {
  BuildOptions options;
  ASSERT_EQ(BuildBlocks(doc(), ui, options).outcome, BuildResult::Outcome::Built);
  // Traced names: position 3 gives A, B, MIDDLE, C, D, E; row 5 to row 0 gives E, A, B, MIDDLE, C,
  // D; deleting row 0 drops E; dragging row 0 to row 3 gives the list checked at the end.
  ASSERT_EQ(InsertEmployee(doc(), ui, 3, "MIDDLE", 555), RosterField::None);
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  ASSERT_TRUE(MoveEmployee(doc(), ui, 5, 0));
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  ASSERT_TRUE(DeleteEmployee(doc(), ui, 0));
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  ASSERT_FALSE(DragEmployee(doc(), 0, 3).empty());
  EXPECT_TRUE(Inconsistencies(doc()).empty());
  EXPECT_EQ(Names(doc()), (std::vector<std::string>{"BNAME", "MIDDLE", "CNAME", "ANAME", "DNAME"}));
}

TEST_F(RosterEditorTest, TheSmallMoveLeavesTheLineAndCoverageAsAFreshBuildWould) {
  // Blocks with credit targets that put the line inside the roster.
  for (int i = 0; i < 5; ++i) doc().employees[row[i]].minBlockOverride = 400;
  ASSERT_EQ(BuildBlocks(doc(), ui, {}).outcome, BuildResult::Outcome::Built);
  // ENAME moves from row 4 to the top of a built schedule. The line index, net coverage and each
  // row's belowLine are then recorded and compared with a second build of the edited roster.
  ASSERT_TRUE(MoveEmployee(doc(), ui, 4, 0));
  const int32_t line = doc().lineIndex;
  const auto coverage = doc().netCoverage;
  std::vector<uint8_t> below;
  for (int e = 0; e < doc().employeeCount; ++e) below.push_back(doc().employees[e].belowLine);
  // The built view is closed before the second build, which must reproduce the recorded figures.
  CloseBuiltView(doc(), ui);
  ASSERT_EQ(BuildBlocks(doc(), ui, {}).outcome, BuildResult::Outcome::Built);
  EXPECT_EQ(doc().lineIndex, line);
  EXPECT_EQ(doc().netCoverage, coverage);
  for (int e = 0; e < doc().employeeCount; ++e) EXPECT_EQ(doc().employees[e].belowLine, below[e]) << e;
}

}  // namespace
}  // namespace qm

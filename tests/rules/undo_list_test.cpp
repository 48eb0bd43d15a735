/*
 * Tests the undo list. UndoLast reverses the newest record through the assignment engine and drops
 * it whether or not the engine accepts it, showing one message on refusal. RecordTransaction keeps
 * at most 201 records, newest first. UndoString writes a four-digit count followed by
 * fourteen-digit records, and LoadUndoString reads that form back. HistoryText lists the
 * transactions newest first.
 */
#include "rules/undo_list.h"

#include <gtest/gtest.h>

#include "rules/assignment_engine.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

TEST(UndoLast, UndoingAnAssignmentOpensThePairingAgain) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {5}});
  int e = b.AddEmployee("ALPHA");
  Schedule& doc = b.doc();
  FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, e, p, 5, false), kAssigned);
  EXPECT_EQ(UndoLast(doc, ui), kRemoved);
  EXPECT_TRUE(doc.undo.empty());
  EXPECT_EQ(doc.pairings[p].daysOfOp[5], kPairOpen);
  EXPECT_EQ(doc.employees[e].dayAssign[5], kDayEmpty);
  // With the list empty, UndoLast does nothing but beep once and shows no message.
  EXPECT_EQ(UndoLast(doc, ui).call, UndoResult::Call::kNone);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(UndoLast, RemoveReassignThenUndoTwice) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {5}});
  int first = b.AddEmployee("FIRST");
  int second = b.AddEmployee("SECOND");
  Schedule& doc = b.doc();
  FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, first, p, 5, false), kAssigned);
  ASSERT_EQ(RemovePairing(doc, ui, first, p, 5), kRemoved);
  ASSERT_EQ(AssignPairing(doc, ui, second, p, 5, false), kAssigned);
  ASSERT_EQ(doc.undo.size(), 3u);
  EXPECT_EQ(UndoLast(doc, ui), kRemoved);
  EXPECT_EQ(doc.employees[second].dayAssign[5], kDayEmpty);
  // Undoing the remove gives the pairing back to FIRST, as the older record says.
  EXPECT_EQ(UndoLast(doc, ui), kAssigned);
  EXPECT_EQ(doc.employees[first].dayAssign[5], p);
  EXPECT_EQ(doc.pairings[p].daysOfOp[5], kPairHeld);
  ASSERT_EQ(doc.undo.size(), 1u);
  // Only the first assignment's record is left: assign 1, day 5, employee FIRST, pairing p.
  EXPECT_EQ(doc.undo[0], (TAction{1, 5, first, p}));
}

TEST(UndoLast, ARefusedUndoIsReportedAndDropped) {
  ScheduleBuilder b;
  int p = b.AddPairing({.days = {5}});
  int e = b.AddEmployee("ALPHA");
  Schedule& doc = b.doc();
  FakeUi ui;
  ASSERT_EQ(AssignPairing(doc, ui, e, p, 5, false), kAssigned);
  ASSERT_EQ(RemovePairing(doc, ui, e, p, 5), kRemoved);
  b.Code(e, 5, {});  // the day is filled since
  // The refused record is still dropped, so the assignment record under it becomes the newest.
  EXPECT_EQ(UndoLast(doc, ui), kAssignDayTaken);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "Unable to UNDO that Transaction");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  ASSERT_EQ(doc.undo.size(), 1u);
  EXPECT_EQ(doc.undo[0].assign, 1);
}

// Of 250 records only the newest 201 stay: pairing 249 at the front and 249 - 200 = 49 at the
// back.
TEST(RecordTransaction, KeepsTheNewest201) {
  ScheduleBuilder b;
  for (int i = 0; i < 250; ++i) RecordTransaction(b.doc(), i % 7, i, i % 30, true);
  const auto& undo = b.doc().undo;
  ASSERT_EQ(undo.size(), 201u);
  EXPECT_EQ(undo.front().pairing, 249);
  EXPECT_EQ(undo.back().pairing, 49);
}

TEST(UndoString, StoredFormRoundTrip) {
  ScheduleBuilder b;
  Schedule& doc = b.doc();
  EXPECT_EQ(UndoString(doc), "0000");
  RecordTransaction(doc, 12, 345, 3, true);
  RecordTransaction(doc, 999, 2999, 30, false);
  RecordTransaction(doc, 0, 0, 0, true);
  const std::string text = UndoString(doc);
  // The records come newest first, each with two digits for assign and four each for day, employee
  // and pairing; RecordTransaction(doc, 12, 345, 3, true) gives 01 0003 0012 0345.
  EXPECT_EQ(text,
            "0003"
            "01000000000000"
            "00003009992999"
            "01000300120345");
  EXPECT_EQ(text.size(), 4u + 14u * 3u);
  std::vector<TAction> saved = doc.undo;
  ClearUndo(doc);
  EXPECT_EQ(LoadUndoString(doc, text), 3u);
  EXPECT_EQ(doc.undo, saved);
}

// A text shorter than the four-digit count leaves the list as it was. Otherwise the list is
// replaced by the whole records the text holds, no more than the count says and at most 201.
TEST(LoadUndoString, ShortAndDamagedTexts) {
  struct Case {
    std::string text;
    std::size_t expected;  // transactions afterwards
  } cases[] = {
      {"", 1},  // ignored: the list stays as it was
      {"3", 1},
      {"0000", 0},
      {"0002"
       "01000300120345",
       1},  // the second record is missing
      {"0001"
       "0100030012",
       0},  // a record cut short
      {"9999" + std::string(14 * 250, '0'), 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    ScheduleBuilder b;
    // The one record already present shows whether a load replaced the list or left it alone.
    RecordTransaction(b.doc(), 1, 1, 1, true);
    LoadUndoString(b.doc(), c.text);
    EXPECT_EQ(b.doc().undo.size(), c.expected);
  }
}

TEST(HistoryText, OneEntryPerTransactionNewestFirst) {
  ScheduleBuilder b;
  int p = b.AddPairing({.number = 8101, .days = {4}});
  int e = b.AddEmployee("ALPHA");
  FakeUi ui;
  ASSERT_EQ(AssignPairing(b.doc(), ui, e, p, 4, false), kAssigned);
  ASSERT_EQ(RemovePairing(b.doc(), ui, e, p, 4), kRemoved);
  // Entries end with '+' and their fields are split by tabs: the action, the pairing number, day
  // index 4 as 05/04/2026, and the employee's name.
  EXPECT_EQ(HistoryText(b.doc()), "Remove\t8101\t05/04/2026\tALPHA+Assign\t8101\t05/04/2026\tALPHA+");
}

}  // namespace
}  // namespace qm

#include "rules/trade.h"

#include <gtest/gtest.h>

#include "files/schedule_file.h"
#include "model/undo_text.h"
#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "rules/undo_list.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// ALPHA holds 101 on 4 April (5:00) and the late 105 on 6 April (release 7 April 06:00); BRAVO holds 102
// on 7 April (6:00); 103 on 7 April and 104 on 10 April are open.
struct TradeMonth {
  ScheduleBuilder b;
  int p101, p102, p103, p104, p105;
  int alpha, bravo;
  TradeMonth() {
    p101 = b.AddPairing({.number = 101, .days = {3}});
    p102 = b.AddPairing({.number = 102, .credit = 360, .days = {6}});
    p103 = b.AddPairing({.number = 103, .days = {6}});
    p104 = b.AddPairing({.number = 104, .credit = 420, .days = {9}});
    p105 = b.AddPairing({.number = 105, .onTime = 1200, .tafb = 600, .days = {5}});
    alpha = b.AddEmployee("ALPHA");
    bravo = b.AddEmployee("BRAVO");
    b.Hold(alpha, p101, 3);
    b.Hold(bravo, p102, 6);
    Recount();
  }
  // The credits as the engine keeps them (the file stores them), after holding work without the engine.
  void Recount() {
    FakeUi ui;
    ComputeAllCredits(b.doc(), ui, false);
    b.doc().modified = false;
  }
  Schedule& doc() { return b.doc(); }
  std::vector<uint8_t> Bytes() { return EncodeSchedule(doc(), ScheduleFileKind::Schedule); }
};

TEST(CheckTrade, ATwoWayTradeSwapsBothBlocksAndOneUndoTakesItBack) {
  TradeMonth m;
  m.b.Hold(m.alpha, m.p104, 9);  // some history before the trade
  m.Recount();
  m.doc().undo = {{1, 9, m.alpha, m.p104}};
  const std::vector<uint8_t> before = m.Bytes();
  FakeUi ui;
  TradeResult r = CheckTrade(m.doc(), ui, TwoWayTrade(m.alpha, m.bravo, m.p101, 3, m.p102, 6), true);
  ASSERT_TRUE(r.accepted) << r.refusal;
  EXPECT_TRUE(r.applied);
  EXPECT_EQ(m.doc().employees[m.alpha].dayAssign[6], m.p102);
  EXPECT_EQ(m.doc().employees[m.bravo].dayAssign[3], m.p101);
  ASSERT_EQ(r.sides.size(), 2u);
  EXPECT_EQ(r.sides[0].employee, m.alpha);
  EXPECT_EQ(r.sides[0].creditBefore, 300 + 420);
  EXPECT_EQ(r.sides[0].creditAfter, 360 + 420);
  EXPECT_EQ(r.sides[1].creditBefore, 360);
  EXPECT_EQ(r.sides[1].creditAfter, 300);
  EXPECT_TRUE(m.doc().modified);
  // Four engine records, newest first, joined into one step, over the older history.
  ASSERT_EQ(m.doc().undo.size(), 5u);
  EXPECT_EQ(UndoString(m.doc()),
            "0005"
            "01000600000001"
            "01000300010000"
            "00000600010001"
            "00000300000000"
            "01000900000003"
            "J11100");

  EXPECT_TRUE(UndoLast(m.doc(), ui).Undone());
  EXPECT_EQ(m.Bytes(), before);
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(UndoLast(m.doc(), ui), kRemoved);  // the next undo is the older transaction alone
  EXPECT_EQ(m.doc().employees[m.alpha].dayAssign[9], kDayEmpty);
}

TEST(CheckTrade, OneSidedMoves) {
  struct Case {
    const char* name;
    int from, to, pairing, day;  // rows: 0 ALPHA, 1 BRAVO, -1 open time
    int alphaDay, alphaHolds, bravoDay, bravoHolds;
  };
  const Case cases[] = {
      {"give-away to another employee", 0, 1, 0, 3, 3, kDayEmpty, 3, 0},
      {"give-away to open time", 0, -1, 0, 3, 3, kDayEmpty, 6, 1},
      {"pick-up from open time", -1, 0, 3, 9, 9, 3, 9, kDayEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradeMonth m;
    FakeUi ui;
    TradeResult r = CheckTrade(m.doc(), ui, TwoWayTrade(c.from, c.to, c.pairing, c.day, -1, -1), true);
    ASSERT_TRUE(r.accepted) << r.refusal;
    EXPECT_EQ(m.doc().employees[0].dayAssign[c.alphaDay], c.alphaHolds);
    EXPECT_EQ(m.doc().employees[1].dayAssign[c.bravoDay], c.bravoHolds);
    EXPECT_EQ(m.doc().pairings[c.pairing].HeldOn(c.day), c.to != -1);
    EXPECT_EQ(r.sides.size(), 1u + (c.from != -1 && c.to != -1));
  }
}

// ALPHA cannot take 102: its release from 105 on 7 April at 06:00 leaves two hours of rest. BRAVO's side
// went through first; the whole trade is refused and nothing of it stays.
TEST(CheckTrade, ATradeThatBreaksOneSideIsRefusedWholeAndChangesNothing) {
  TradeMonth m;
  m.b.Hold(m.alpha, m.p105, 5);
  m.Recount();
  const std::vector<uint8_t> before = m.Bytes();
  const std::string undoBefore = UndoString(m.doc());
  FakeUi ui;
  TradeResult r = CheckTrade(m.doc(), ui, TwoWayTrade(m.alpha, m.bravo, m.p101, 3, m.p102, 6), true);
  EXPECT_FALSE(r.accepted);
  EXPECT_FALSE(r.applied);
  EXPECT_EQ(r.refusal,
            "ALPHA: Can't Assign. The rest before or after would be too short, or a question was answered No "
            "(V0102 on 2026-04-07)");
  ASSERT_EQ(r.sides.size(), 2u);
  EXPECT_TRUE(r.sides[0].refused);
  EXPECT_FALSE(r.sides[1].refused);
  EXPECT_EQ(r.sides[0].creditAfter, r.sides[0].creditBefore);
  EXPECT_EQ(m.Bytes(), before);
  EXPECT_EQ(UndoString(m.doc()), undoBefore);
  EXPECT_FALSE(m.doc().modified);
  EXPECT_EQ(m.doc().pairings[m.p102].daysOfOp[6], kPairHeld);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(CheckTrade, ADryRunShowsTheResultsAndPutsEverythingBack) {
  TradeMonth m;
  m.doc().selPair = m.p103;
  m.doc().selDay = 6;
  const std::vector<uint8_t> before = m.Bytes();
  FakeUi ui;
  TradeResult r = CheckTrade(m.doc(), ui, TwoWayTrade(m.alpha, m.bravo, m.p101, 3, m.p102, 6), false);
  EXPECT_TRUE(r.accepted);
  EXPECT_FALSE(r.applied);
  EXPECT_EQ(r.sides[1].creditAfter, 300);
  EXPECT_EQ(m.Bytes(), before);
  EXPECT_TRUE(m.doc().undo.empty());
  EXPECT_FALSE(m.doc().modified);
  EXPECT_EQ(m.doc().selPair, m.p103);
  EXPECT_EQ(m.doc().employees[m.alpha].BlockCredit(), 300);
}

TEST(CheckTrade, MovesThatAreNotATradeAreRefusedBeforeAnyMove) {
  struct Case {
    const char* name;
    TradeMove move;
    const char* refusal;
  };
  const Case cases[] = {
      {"giver does not hold it", {1, 6, 0, 1}, "ALPHA does not hold V0102 on 2026-04-07"},
      {"not open", {1, 6, -1, 0}, "V0102 on 2026-04-07 is not open"},
      {"not operating", {0, 4, 0, 1}, "No such pairing occurrence: V0101 on 2026-04-05"},
      {"pairing out of range", {9, 3, 0, 1}, "No such pairing occurrence: pairing 9 on 2026-04-04"},
      {"row out of range", {0, 3, 0, 7}, "No such employee row"},
      {"same hands", {0, 3, 0, 0}, "A move must change hands: V0101 on 2026-04-04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradeMonth m;
    const std::vector<uint8_t> before = m.Bytes();
    FakeUi ui;
    TradeResult r = CheckTrade(m.doc(), ui, {c.move}, true);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_EQ(m.Bytes(), before);
  }
  TradeMonth m;
  FakeUi ui;
  EXPECT_EQ(CheckTrade(m.doc(), ui, {}, true).refusal, "Nothing to trade");
}

// When a trade cannot be undone whole (ALPHA's 4 April got a code since, so 101 cannot go back), what was
// undone is put back, the step is dropped, and the message is shown once.
TEST(CheckTrade, AnUndoThatFailsHalfwayPutsTheTradeBackAndDropsIt) {
  TradeMonth m;
  FakeUi ui;
  ASSERT_TRUE(CheckTrade(m.doc(), ui, TwoWayTrade(m.alpha, m.bravo, m.p101, 3, m.p102, 6), true).accepted);
  m.b.Code(m.alpha, 3, {});
  // What the file should hold afterwards: the blocks as they are, the step gone from the undo list.
  const std::vector<TAction> undo = m.doc().undo;
  m.doc().undo.clear();
  const std::vector<uint8_t> before = m.Bytes();
  m.doc().undo = undo;
  UndoResult r = UndoLast(m.doc(), ui);
  EXPECT_EQ(r, kAssignDayTaken);
  EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Unable to UNDO that Transaction"});
  EXPECT_TRUE(m.doc().undo.empty());
  EXPECT_EQ(m.doc().employees[m.alpha].dayAssign[6], m.p102);
  EXPECT_EQ(m.doc().employees[m.bravo].dayAssign[3], m.p101);
  EXPECT_EQ(m.Bytes(), before);
}

TEST(UndoString, JoinedMarksSurviveSavingAndAReaderWithoutThemSeesSeparateSteps) {
  TradeMonth m;
  m.doc().undo = {{1, 6, 0, 1, 1}, {0, 3, 0, 0, 0}};
  const std::string text = UndoString(m.doc());
  EXPECT_EQ(text,
            "0002"
            "01000600000001"
            "00000300000000"
            "J10");
  m.doc().undo.clear();
  EXPECT_EQ(LoadUndoString(m.doc(), text), 2u);
  EXPECT_EQ(m.doc().undo[0].joined, 1);
  EXPECT_EQ(m.doc().undo[1].joined, 0);
  // The records alone (as a file written before trades existed, or marks cut short) read as single steps.
  for (const std::string& plain : {text.substr(0, 32), text.substr(0, 34)}) {
    LoadUndoString(m.doc(), plain);
    ASSERT_EQ(m.doc().undo.size(), 2u);
    EXPECT_EQ(m.doc().undo[0].joined, 0);
  }
}

}  // namespace
}  // namespace qm

// The figures the engine keeps from one change to the next (open time, net coverage, the line and the
// pairing board) against a recount from the records, after every step of a long random sequence of engine
// operations. The kept figures are put back after each comparison, so a drift would carry on and show.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "rules/assignment_engine.h"
#include "rules/block_edits.h"
#include "rules/block_totals.h"
#include "rules/open_time_board.h"
#include "rules/toolbox_selection.h"
#include "rules/undo_list.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::ScheduleBuilder;

struct Figures {
  int32_t open = 0;
  int32_t line = 0;
  std::array<int32_t, kMaxMonthDays> coverage{};
  std::vector<uint8_t> below;
  bool operator==(const Figures&) const = default;
};

Figures Published(Schedule& doc, Ui& ui) {
  Figures f;
  f.open = ComputeOpenTime(doc, ui);
  f.line = ComputeLine(doc, ui);
  ComputeNetCoverage(doc, ui);
  f.coverage = doc.netCoverage;
  for (int e = 0; e < doc.employeeCount; ++e) f.below.push_back(doc.employees[e].belowLine);
  return f;
}

std::vector<int32_t> BoardCells(const Schedule& doc) {
  std::vector<int32_t> cells{doc.openBoard.rowCount};
  for (int r = 0; r <= doc.openBoard.rowCount && r < PairingBoard::kRows; ++r)
    for (int c = 0; c < PairingBoard::kColumns; ++c) cells.push_back(doc.openBoard.At(c, r));
  return cells;
}

// 24 employees (a few bidding reserve, with block overrides or a late check-in) and 60 pairings of one to
// four days, some running past the month's end; the month's limits put the line inside the roster.
void BuildSchedule(ScheduleBuilder& b, std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  for (int p = 0; p < 60; ++p) {
    const int length = 1 + pick(4);
    std::vector<int> days;
    for (int d = pick(5); d < 30; d += 3 + pick(8)) days.push_back(d);
    b.AddPairing({.number = 100 + p,
                  .onTime = 300 + 60 * pick(12),
                  .tafb = 600 + 1440 * (length - 1),
                  .length = length,
                  .credit = 300 + 60 * pick(12),
                  .days = days});
  }
  for (int e = 0; e < 24; ++e) {
    const int row = b.AddEmployee("EMPLOYEE " + std::to_string(e));
    TPilot& emp = b.doc().employees[row];
    emp.bidReserveOrLOA = e % 9 == 4;
    if (e % 7 == 3) emp.minBlockOverride = 1800, emp.maxBlockOverride = 2400;
    if (e % 5 == 2) emp.legalForCheckin = pick(4) * 1440 + pick(1440);
  }
  Schedule& doc = b.doc();
  doc.blockMin = 12000;
  doc.blockMax = 13000;
  doc.blockAvg = 12500;
}

TEST(BlockFigures, KeptFiguresEqualARecountAfterEveryStepOfARandomSequence) {
  std::mt19937 random(20261213);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  ScheduleBuilder b;
  BuildSchedule(b, random);
  Schedule& doc = b.doc();
  SilentUi yes(Ui::Answer::Yes), no(Ui::Answer::No);
  const std::vector<ToolboxSelection> buttons = ToolboxButtons(doc);
  ASSERT_FALSE(buttons.empty());
  FillOpenTimeBoard(doc);
  // Debug builds also compare every read with a recount, using the recount where they differ.
  const int64_t mismatchesBefore = FigureMismatches();
  int assigned = 0, lineMoves = 0;
  int32_t lastLine = doc.lineIndex;
  for (int step = 0; step < 10000; ++step) {
    const int op = pick(100);
    const int e = pick(doc.employeeCount);
    const int d = pick(doc.dayCount);
    Ui& ui = pick(2) == 0 ? static_cast<Ui&>(yes) : static_cast<Ui&>(no);
    if (op < 40) {  // an occurrence that operates that day, forced now and then
      int p = pick(doc.lastPairIndex + 1);
      for (int tries = 0; tries < 30 && doc.pairings[p].daysOfOp[d] == kPairNotOperating; ++tries)
        p = pick(doc.lastPairIndex + 1);
      assigned += AssignPairing(doc, ui, e, p, d, pick(3) == 0) == kAssigned;
    } else if (op < 60) {  // the first pairing of the block from day d on
      for (int day = d; day < doc.dayCount; ++day) {
        if (doc.employees[e].dayAssign[day] < 0) continue;
        if (pick(4) == 0)
          RemovePairingByRightClick(doc, ui, e, day);
        else
          RemovePairing(doc, ui, e, doc.employees[e].dayAssign[day], day);
        break;
      }
    } else if (op < 72) {
      if (doc.employees[e].dayAssign[d] == kDayCode)
        RemoveCode(doc, ui, e, d);
      else
        PutCode(doc, ui, e, d, buttons[static_cast<std::size_t>(pick(static_cast<int>(buttons.size())))]);
    } else if (op < 80) {
      ToggleRequestMark(doc, ui, e, d, 1 + pick(12));
    } else if (op < 95) {
      UndoLast(doc, ui);
    } else if (op < 97) {
      RecheckEmployee(doc, ui, e);
    } else {  // the pairing window switches between all occurrences and the open ones only
      doc.showHeld = !doc.showHeld;
      RebuildOpenTimeBoard(doc, ui);
    }

    const Figures kept = Published(doc, no);
    const BlockFigureCache keptCache = doc.figures;
    doc.figures.Invalidate();
    const Figures recounted = Published(doc, no);
    ASSERT_TRUE(kept == recounted) << "step " << step << " op " << op;
    ASSERT_EQ(FigureMismatches(), mismatchesBefore) << "step " << step << " op " << op;
    ASSERT_EQ(kept.open, MeasureOpenTime(doc).open) << "step " << step;
    ASSERT_EQ(KeptOpenTime(doc).total, MeasureOpenTime(doc).total) << "step " << step;
    doc.figures = keptCache;
    ASSERT_EQ(KeptOpenTime(doc).open, kept.open) << "step " << step;

    if (step % 10 == 0) {
      const std::vector<int32_t> board = BoardCells(doc);
      FillOpenTimeBoard(doc);
      ASSERT_EQ(board, BoardCells(doc)) << "step " << step << " op " << op;
    }

    lineMoves += kept.line != lastLine;
    lastLine = kept.line;
  }
  // The sequence reached what it is meant to test: many assignments and a line that moves.
  EXPECT_GT(assigned, 1000);
  EXPECT_GT(lineMoves, 20);
}

}  // namespace
}  // namespace qm

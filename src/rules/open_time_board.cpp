#include "rules/open_time_board.h"

#include <algorithm>
#include <array>

namespace qm {

int BoardGroupOf(const TPair& pair) {
  const int len = pair.adjLength;
  if (pair.spillsOvernight) return 7;
  if (len <= 6) return len < 1 ? 1 : len;
  return len == 7 ? 7 : 8;
}

std::vector<int32_t> BoardDisplayOrder(const Schedule& doc) {
  std::vector<int32_t> order;
  const int32_t count = std::min(doc.PairingCount(), static_cast<int32_t>(Schedule::kMaxPairings));
  order.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int group = 1; group <= 8; ++group) {
    const std::size_t begin = order.size();
    for (int32_t p = 0; p < count; ++p) {
      if (BoardGroupOf(doc.pairings[p]) == group) order.push_back(p);
    }
    std::stable_sort(
        order.begin() + static_cast<std::ptrdiff_t>(begin), order.end(),
        [&doc](int32_t a, int32_t b) { return doc.pairings[a].onTime < doc.pairings[b].onTime; });
  }
  return order;
}

namespace {

bool Shown(const Schedule& doc, const TPair& pair, int d) {
  const int32_t status = pair.daysOfOp[d];
  if (status == kPairNotOperating) return false;
  if ((status == kPairHeld || status == -kPairHeld) && !doc.showHeld) return false;
  if (doc.pairFilterOn && pair.filterMark == 0) return false;
  return true;
}

}  // namespace

void FillOpenTimeBoard(Schedule& doc) {
  PairingBoard& board = doc.openBoard;
  constexpr int kCols = PairingBoard::kColumns;
  constexpr int kRows = PairingBoard::kRows;
  // Rows at and past rowCount are free: only the used ones need clearing.
  const int used = std::clamp(board.rowCount + 1, 0, kRows);
  for (int r = 0; r < used; ++r) {
    for (int c = 0; c < kCols; ++c) board.At(c, r) = -1;
  }
  board.rowCount = 0;

  const int32_t count = std::min(doc.PairingCount(), static_cast<int32_t>(Schedule::kMaxPairings));
  for (int32_t p = 0; p < count; ++p) doc.pairings[p].ComputeCreditClass();

  const std::vector<int32_t> order = BoardDisplayOrder(doc);
  const int days = std::clamp(doc.dayCount, 0, static_cast<int>(TPair::kDays));

  int groupStart = 0;
  // firstFree[c]: no free cell of column c lies in rows groupStart .. firstFree[c] - 1.
  std::array<int, kCols> firstFree{};
  firstFree.fill(0);
  bool placedSinceBreak = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int32_t p = order[i];
    const TPair& pair = doc.pairings[p];
    const int len = std::max<int>(pair.adjLength, 1);
    for (int d = 0; d < days; ++d) {
      if (!Shown(doc, pair, d)) continue;
      auto fits = [&](int r) {
        for (int l = 1; l < len && d + l < kCols; ++l) {
          if (board.At(d + l, r) != -1) return false;
        }
        if (pair.spillsOvernight && d + 1 < kCols && board.At(d + 1, r) != -1) return false;
        return true;
      };
      int r = firstFree[static_cast<std::size_t>(d)];
      while (r < kRows && (board.At(d, r) != -1 || !fits(r))) ++r;
      if (r >= kRows) continue;
      board.rowCount = std::max(board.rowCount, r + 1);
      board.At(d, r) = p;
      const int width = std::max(len, pair.spillsOvernight ? 2 : 1);
      for (int l = 1; l < width && d + l < kCols; ++l) board.At(d + l, r) = -2;
      for (int l = 0; l < width && d + l < kCols; ++l) {
        int& f = firstFree[static_cast<std::size_t>(d + l)];
        while (f < kRows && board.At(d + l, f) != -1) ++f;
      }
      placedSinceBreak = true;
    }
    if (i + 1 < order.size() && doc.pairings[order[i + 1]].adjLength != pair.adjLength && placedSinceBreak) {
      groupStart = std::min(board.rowCount + 1, kRows);
      board.rowCount = groupStart;
      firstFree.fill(groupStart);
      placedSinceBreak = false;
    }
  }

  if (doc.selPair >= 0) doc.selRow = BoardRowOf(doc, doc.selPair, doc.selDay);
}

int32_t BoardRowOf(const Schedule& doc, int32_t p, int d) {
  if (d < 0 || d >= PairingBoard::kColumns) return -1;
  for (int r = 0; r < doc.openBoard.rowCount && r < PairingBoard::kRows; ++r) {
    if (doc.openBoard.At(d, r) == p) return r;
  }
  return -1;
}

}  // namespace qm

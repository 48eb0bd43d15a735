#include "rules/open_time_board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace qm {

int BoardGroupOf(const TPair& pair) {
  const int len = pair.adjLength;
  if (pair.spillsOvernight) return 7;
  if (len <= 6) return len < 1 ? 1 : len;
  return len == 7 ? 7 : 8;
}

std::vector<int32_t> BoardDisplayOrder(const Schedule& doc) {
  const int32_t count = std::min(doc.PairingCount(), static_cast<int32_t>(Schedule::kMaxPairings));
  std::array<std::vector<int32_t>, 8> groups;
  for (int32_t p = 0; p < count; ++p)
    groups[static_cast<std::size_t>(BoardGroupOf(doc.pairings[p]) - 1)].push_back(p);
  std::vector<int32_t> order;
  order.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::vector<int32_t>& group : groups) {
    std::stable_sort(group.begin(), group.end(), [&doc](int32_t a, int32_t b) {
      return doc.pairings[a].onTime < doc.pairings[b].onTime;
    });
    order.insert(order.end(), group.begin(), group.end());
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

  // Occupied cells as one bit per row and column, so that the first row free in every column an
  // occurrence needs is found 64 rows at a time.
  constexpr int kWords = (kRows + 63) / 64;
  std::vector<std::array<uint64_t, kWords>> taken(kCols);
  for (auto& column : taken) column.fill(0);
  auto firstFreeRow = [&](int from, int d, int width) {
    for (int w = from / 64; w < kWords; ++w) {
      uint64_t busy = 0;
      for (int l = 0; l < width && d + l < kCols; ++l) busy |= taken[static_cast<std::size_t>(d + l)][w];
      uint64_t free = ~busy;
      if (w == from / 64) free &= ~uint64_t{0} << (from % 64);
      if (free != 0) return std::min(w * 64 + std::countr_zero(free), kRows);
    }
    return kRows;
  };

  int groupStart = 0;
  bool placedSinceBreak = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int32_t p = order[i];
    const TPair& pair = doc.pairings[p];
    const int len = std::max<int>(pair.adjLength, 1);
    // The cells an occurrence needs: its adjusted length, and the next day when it spills overnight.
    const int width = std::max(len, pair.spillsOvernight ? 2 : 1);
    for (int d = 0; d < days; ++d) {
      if (!Shown(doc, pair, d)) continue;
      const int r = firstFreeRow(groupStart, d, width);
      if (r >= kRows) continue;
      board.rowCount = std::max(board.rowCount, r + 1);
      board.At(d, r) = p;
      for (int l = 0; l < width && d + l < kCols; ++l) {
        if (l > 0) board.At(d + l, r) = -2;
        taken[static_cast<std::size_t>(d + l)][static_cast<std::size_t>(r / 64)] |= uint64_t{1} << (r % 64);
      }
      placedSinceBreak = true;
    }
    if (i + 1 < order.size() && doc.pairings[order[i + 1]].adjLength != pair.adjLength && placedSinceBreak) {
      groupStart = std::min(board.rowCount + 1, kRows);
      board.rowCount = groupStart;
      placedSinceBreak = false;
    }
  }

  if (doc.selPair >= 0) doc.selRow = BoardRowOf(doc, doc.selPair, doc.selDay);
  doc.figures.boardCurrent = true;
  doc.figures.boardLastPairIndex = doc.lastPairIndex;
  doc.figures.boardDayCount = doc.dayCount;
  doc.figures.boardShowHeld = doc.showHeld;
  doc.figures.boardFilterOn = doc.pairFilterOn;
}

int32_t BoardRowOf(const Schedule& doc, int32_t p, int d) {
  if (d < 0 || d >= PairingBoard::kColumns) return -1;
  for (int r = 0; r < doc.openBoard.rowCount && r < PairingBoard::kRows; ++r) {
    if (doc.openBoard.At(d, r) == p) return r;
  }
  return -1;
}

}  // namespace qm

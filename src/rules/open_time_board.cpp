#include "rules/open_time_board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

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

constexpr int kCols = PairingBoard::kColumns;
constexpr int kRows = PairingBoard::kRows;

// How a fill laid the board's rows out, kept so that an occurrence coming or going is laid out again
// inside its run alone. A run is a stretch of the display order with one adjusted length: its rows are its
// own, and the runs after it only move up or down with its height.
struct Layout {
  struct Run {
    int32_t begin = 0;     // first position in order
    int32_t end = 0;       // one past the last
    int32_t startRow = 0;  // its first row on the board
    int32_t height = 0;    // rows it uses; 0 when none of its occurrences is shown
  };
  std::vector<int32_t> order;       // the display order of the fill
  std::vector<int32_t> runOf;       // per pairing index: its run
  std::vector<uint64_t> shownDays;  // per pairing index: bit d set when its day-d occurrence is shown
  std::vector<uint8_t> widths;      // per pairing index: the columns one occurrence takes
  std::vector<Run> runs;
};

// The layout of the board filled last, with what identifies that board: its document and the rows in use.
// The program works on one document at a time; the board of another document, or one cleared since
// (DeleteAll, which also marks the board not current), is filled whole.
struct KeptLayout {
  const Schedule* doc = nullptr;
  int32_t rowCount = -1;
  Layout layout;

  bool Matches(const Schedule& d) const { return doc == &d && rowCount == d.openBoard.rowCount; }
};

KeptLayout& Kept() {
  static KeptLayout kept;
  return kept;
}

bool Shown(const Schedule& doc, const TPair& pair, int d) {
  const int32_t status = pair.daysOfOp[d];
  if (status == kPairNotOperating) return false;
  if ((status == kPairHeld || status == -kPairHeld) && !doc.showHeld) return false;
  if (doc.pairFilterOn && pair.filterMark == 0) return false;
  return true;
}

// The days the board has columns for: a day past the last column has no cell to start in.
int BoardDays(const Schedule& doc) {
  return std::clamp(doc.dayCount, 0, std::min(static_cast<int>(TPair::kDays), kCols));
}

uint64_t ShownDays(const Schedule& doc, const TPair& pair, int days) {
  uint64_t bits = 0;
  for (int d = 0; d < days; ++d)
    if (Shown(doc, pair, d)) bits |= uint64_t{1} << d;
  return bits;
}

// The cells an occurrence takes from its first day: its adjusted length, and the next day when it spills
// overnight.
uint8_t WidthOf(const TPair& pair) {
  const int len = std::max<int>(pair.adjLength, 1);
  return static_cast<uint8_t>(std::max(len, pair.spillsOvernight ? 2 : 1));
}

struct Placement {
  int32_t pairing;
  int32_t day;
  int32_t row;  // counted from the run's first row
};

// Scratch space of LayRun: the occupied cells, one bit per row, column after column.
struct RunScratch {
  std::vector<Placement> placed;
  std::vector<uint64_t> taken;
};

// Packs one run first-fit in the display order, day by day, in rows counted from the run's first row and
// without an end of rows (the caller drops what falls past the board). Returns the rows used.
int LayRun(const Layout& layout, const Layout::Run& run, RunScratch& scratch) {
  scratch.placed.clear();
  int occurrences = 0;
  for (int i = run.begin; i < run.end; ++i)
    occurrences += std::popcount(layout.shownDays[static_cast<std::size_t>(layout.order[i])]);
  if (occurrences == 0) return 0;
  // Every occurrence adds at most one row, so the rows used stay below occurrences.
  const int words = occurrences / 64 + 1;
  scratch.taken.assign(static_cast<std::size_t>(kCols) * words, 0);
  uint64_t* taken = scratch.taken.data();
  // Per column the first word with a free row: no free row below it in that column.
  std::array<int, kCols> open{};
  int height = 0;
  for (int i = run.begin; i < run.end; ++i) {
    const int32_t p = layout.order[i];
    const int width = layout.widths[static_cast<std::size_t>(p)];
    for (uint64_t days = layout.shownDays[static_cast<std::size_t>(p)]; days != 0; days &= days - 1) {
      const int d = std::countr_zero(days);
      const int last = std::min(d + width, kCols);
      int w = 0;
      for (int c = d; c < last; ++c) w = std::max(w, open[c]);
      int row = 0;
      for (;; ++w) {
        uint64_t busy = 0;
        for (int c = d; c < last; ++c) busy |= taken[c * words + w];
        if (busy != ~uint64_t{0}) {
          row = w * 64 + std::countr_one(busy);
          break;
        }
      }
      // The row's bits are clear in every column: countr_one found the lowest one free in all of them.
      const uint64_t bit = uint64_t{1} << (row % 64);
      for (int c = d; c < last; ++c) {
        taken[c * words + row / 64] |= bit;
        while (open[c] < words && taken[c * words + open[c]] == ~uint64_t{0}) ++open[c];
      }
      scratch.placed.push_back({p, d, row});
      height = std::max(height, row + 1);
    }
  }
  return height;
}

void Put(PairingBoard& board, const Layout& layout, const Placement& at, int row) {
  board.At(at.day, row) = at.pairing;
  const int width = layout.widths[static_cast<std::size_t>(at.pairing)];
  for (int l = 1; l < width && at.day + l < kCols; ++l) board.At(at.day + l, row) = -2;
}

// The rows a run takes with the blank row after it (none after the last run), 0 when it shows nothing.
int Extent(const Layout& layout, std::size_t run, int height) {
  if (height == 0) return 0;
  return run + 1 < layout.runs.size() ? height + 1 : height;
}

void NoteBoardFilled(Schedule& doc) {
  if (doc.selPair >= 0) doc.selRow = BoardRowOf(doc, doc.selPair, doc.selDay);
  doc.figures.boardCurrent = true;
  doc.figures.boardLastPairIndex = doc.lastPairIndex;
  doc.figures.boardDayCount = doc.dayCount;
  doc.figures.boardShowHeld = doc.showHeld;
  doc.figures.boardFilterOn = doc.pairFilterOn;
}

}  // namespace

void FillOpenTimeBoard(Schedule& doc) {
  PairingBoard& board = doc.openBoard;
  KeptLayout& kept = Kept();
  kept.doc = nullptr;
  Layout& layout = kept.layout;
  // Rows at and past rowCount are free: only the used ones need clearing.
  const int used = std::clamp(board.rowCount + 1, 0, kRows);
  std::fill(&board.At(0, 0), &board.At(0, 0) + static_cast<std::size_t>(used) * kCols, -1);
  board.rowCount = 0;

  const int32_t count = std::min(doc.PairingCount(), static_cast<int32_t>(Schedule::kMaxPairings));
  for (int32_t p = 0; p < count; ++p) doc.pairings[p].ComputeCreditClass();

  // The display order cut into runs of one adjusted length; a run starts after one blank row when the
  // runs before it showed anything.
  layout.order = BoardDisplayOrder(doc);
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  layout.shownDays.assign(n, 0);
  layout.widths.assign(n, 1);
  layout.runOf.assign(n, 0);
  layout.runs.clear();
  const int days = BoardDays(doc);
  for (std::size_t i = 0; i < layout.order.size(); ++i) {
    const int32_t p = layout.order[i];
    const TPair& pair = doc.pairings[p];
    layout.shownDays[static_cast<std::size_t>(p)] = ShownDays(doc, pair, days);
    layout.widths[static_cast<std::size_t>(p)] = WidthOf(pair);
    if (i == 0 || doc.pairings[layout.order[i - 1]].adjLength != pair.adjLength)
      layout.runs.push_back({.begin = static_cast<int32_t>(i)});
    layout.runs.back().end = static_cast<int32_t>(i + 1);
    layout.runOf[static_cast<std::size_t>(p)] = static_cast<int32_t>(layout.runs.size() - 1);
  }

  // An occurrence that finds no row inside the board's 6000 is left off, and the runs after it start at
  // the board's end.
  RunScratch scratch;
  int groupStart = 0;
  bool placedSinceBreak = false;
  bool cut = false;
  for (std::size_t k = 0; k < layout.runs.size(); ++k) {
    Layout::Run& run = layout.runs[k];
    run.startRow = groupStart;
    run.height = LayRun(layout, run, scratch);
    for (const Placement& at : scratch.placed) {
      const int row = groupStart + at.row;
      if (row >= kRows) {
        cut = true;
        continue;
      }
      Put(board, layout, at, row);
      board.rowCount = std::max(board.rowCount, row + 1);
      placedSinceBreak = true;
    }
    if (k + 1 < layout.runs.size() && placedSinceBreak) {
      groupStart = std::min(board.rowCount + 1, kRows);
      board.rowCount = groupStart;
      placedSinceBreak = false;
    }
  }
  // A board cut at its end is filled whole after every change.
  if (!cut && board.rowCount < kRows) {
    kept.doc = &doc;
    kept.rowCount = board.rowCount;
  }
  NoteBoardFilled(doc);
}

bool RepairOpenTimeBoard(Schedule& doc, int32_t p) {
  PairingBoard& board = doc.openBoard;
  KeptLayout& kept = Kept();
  Layout& layout = kept.layout;
  if (!kept.Matches(doc) ||
      !doc.figures.BoardCurrentFor(doc.lastPairIndex, doc.dayCount, doc.showHeld, doc.pairFilterOn))
    return false;
  if (p < 0 || static_cast<std::size_t>(p) >= layout.shownDays.size()) return false;
  const uint64_t shown = ShownDays(doc, doc.pairings[p], BoardDays(doc));
  if (shown == layout.shownDays[static_cast<std::size_t>(p)]) return true;
  layout.shownDays[static_cast<std::size_t>(p)] = shown;

  const auto k = static_cast<std::size_t>(layout.runOf[static_cast<std::size_t>(p)]);
  Layout::Run& run = layout.runs[k];
  RunScratch scratch;
  const int height = LayRun(layout, run, scratch);
  const int oldExtent = Extent(layout, k, run.height);
  const int newExtent = Extent(layout, k, height);
  const int oldCount = board.rowCount;
  const int newCount = oldCount + newExtent - oldExtent;
  if (newCount >= kRows) {
    kept.doc = nullptr;
    return false;
  }
  // The later runs' rows move with the run's new height; its own rows are laid again.
  int32_t* cells = &board.At(0, 0);
  auto rowAt = [cells](int r) { return cells + static_cast<std::ptrdiff_t>(r) * kCols; };
  const int oldEnd = run.startRow + oldExtent;
  const int newEnd = run.startRow + newExtent;
  if (newEnd > oldEnd && oldCount > oldEnd) {
    std::copy_backward(rowAt(oldEnd), rowAt(oldCount), rowAt(newCount));
  } else if (newEnd < oldEnd && oldCount > oldEnd) {
    std::copy(rowAt(oldEnd), rowAt(oldCount), rowAt(newEnd));
  }
  std::fill(rowAt(run.startRow), rowAt(newEnd), -1);
  if (newCount < oldCount) std::fill(rowAt(newCount), rowAt(oldCount), -1);
  for (const Placement& at : scratch.placed) Put(board, layout, at, run.startRow + at.row);
  run.height = height;
  for (std::size_t j = k + 1; j < layout.runs.size(); ++j) layout.runs[j].startRow += newExtent - oldExtent;
  board.rowCount = newCount;
  kept.rowCount = newCount;
  NoteBoardFilled(doc);
  return true;
}

int32_t BoardRowOf(const Schedule& doc, int32_t p, int d) {
  if (d < 0 || d >= PairingBoard::kColumns) return -1;
  for (int r = 0; r < doc.openBoard.rowCount && r < PairingBoard::kRows; ++r) {
    if (doc.openBoard.At(d, r) == p) return r;
  }
  return -1;
}

}  // namespace qm

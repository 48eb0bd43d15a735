// Soak: random engine operations (assign, remove, code, undo, save and load) on a full-capacity schedule,
// with the document's consistency checked after every step: every held occurrence held by exactly one
// employee's day, the block credits and the open time equal to a recount, and a save, load and save again
// giving the same bytes. (The per-day coverage is refreshed by the block window after each mouse action,
// not by the engine, so it is no invariant of the engine alone.)
//
// The suite runs 40 steps. A long run by hand, under the sanitizers (save-load 5 steps in a thousand):
//   QM_SOAK_STEPS=100000 QM_SOAK_SAVE_PER_MILLE=5 build-asan/tests/tests_rules --gtest_filter='Soak.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/schedule_file.h"
#include "files/stream.h"
#include "full_schedule.h"
#include "rules/assignment_engine.h"
#include "rules/block_totals.h"
#include "rules/toolbox_selection.h"
#include "rules/undo_list.h"

namespace qm {
namespace {

long EnvOr(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// The first broken rule, or "" when the document is consistent.
// `touched`: the rows the step may have changed, whose credit is recounted.
std::string Broken(Schedule& doc, std::initializer_list<int> touched) {
  const std::vector<std::string> invariants = CheckInvariants(doc);
  if (!invariants.empty()) return invariants.front();
  // Held occurrences against the employees' day slots.
  constexpr int kDays = kMaxMonthDays * 2;
  static std::vector<uint8_t> held;
  held.assign(static_cast<std::size_t>(doc.lastPairIndex + 1) * kDays, 0);
  auto holders = [&](int p, int d) -> uint8_t& { return held[static_cast<std::size_t>(p) * kDays + d]; };
  for (int e = 0; e < doc.employeeCount; ++e) {
    for (int d = 0; d < static_cast<int>(doc.employees[e].dayAssign.size()) && d < kDays; ++d) {
      const int p = doc.employees[e].dayAssign[d];
      if (p >= 0) ++holders(p, d);
    }
  }
  int64_t openRecount = 0;
  for (int p = 0; p <= doc.lastPairIndex; ++p) {
    const TPair& q = doc.pairings[p];
    for (int d = 0; d < static_cast<int>(q.daysOfOp.size()) && d < kDays; ++d) {
      const int status = q.daysOfOp[d] < 0 ? -q.daysOfOp[d] : q.daysOfOp[d];
      if (holders(p, d) > 1)
        return "pairing " + std::to_string(p) + " day " + std::to_string(d) + " held twice";
      if ((status == kPairHeld) != (holders(p, d) == 1))
        return "pairing " + std::to_string(p) + " day " + std::to_string(d) + " status " +
               std::to_string(q.daysOfOp[d]) + " but " + std::to_string(holders(p, d)) + " holders";
      if (status == kPairOpen && d < doc.dayCount) {
        if (d + q.length <= doc.dayCount) {
          openRecount += q.credit;
        } else {
          for (int k = 0; k < q.length && d + k < doc.dayCount; ++k) openRecount += q.dayCredit[k];
        }
      }
    }
  }
  if (MeasureOpenTime(doc).open != openRecount) return "open time differs from a recount";
  SilentUi quiet;
  for (const int e : touched) {
    if (e < 0 || e >= doc.employeeCount) continue;
    const int32_t credit = doc.employees[e].blockCredit;
    ComputeCredit(doc, quiet, e, false);
    if (doc.employees[e].blockCredit != credit) return "credit of row " + std::to_string(e) + " differs";
  }
  return "";
}

// Save, load into `loaded`, save again: the same bytes.
std::string SaveLoadSave(const Schedule& doc, Schedule& loaded) {
  const std::vector<uint8_t> bytes = EncodeSchedule(doc, ScheduleFileKind::Schedule);
  InStream in(bytes);
  SilentUi quiet;
  const LoadResult result = ReadSchedule(loaded, in, "soak", quiet);
  if (!result.loaded || result.damaged) return "the saved schedule does not load";
  if (EncodeSchedule(loaded, ScheduleFileKind::Schedule) != bytes) return "save, load, save differs";
  return "";
}

TEST(Soak, RandomEngineOperationsKeepAFullScheduleConsistent) {
  const long steps = EnvOr("QM_SOAK_STEPS", 40);
  const long seed = EnvOr("QM_SOAK_SEED", 20261213);
  // Save-load-save is by far the dearest step; a long run may make it rarer (per thousand steps).
  const long savePerMille = EnvOr("QM_SOAK_SAVE_PER_MILLE", 50);
  std::unique_ptr<Schedule> doc = bench::FullSchedule();
  auto loaded = std::make_unique<Schedule>();
  SilentUi yes(Ui::Answer::Yes), no(Ui::Answer::No);
  const std::vector<ToolboxSelection> buttons = ToolboxButtons(*doc);
  ASSERT_FALSE(buttons.empty());
  std::mt19937 random(static_cast<uint32_t>(seed));
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  long counts[6] = {};
  for (long step = 0; step < steps; ++step) {
    const int op = pick(1000) < savePerMille ? 95 : pick(95);
    const int e = pick(doc->employeeCount);
    const int d = pick(doc->dayCount);
    Ui& ui = pick(2) == 0 ? static_cast<Ui&>(yes) : static_cast<Ui&>(no);
    std::string broken;
    int undone = -1;
    if (op < 35) {  // assign an occurrence that operates that day, or any pairing at all
      int p = pick(doc->lastPairIndex + 1);
      for (int tries = 0; tries < 50 && doc->pairings[p].daysOfOp[d] == kPairNotOperating; ++tries)
        p = pick(doc->lastPairIndex + 1);
      AssignPairing(*doc, ui, e, p, d, pick(4) == 0);
      ++counts[0];
    } else if (op < 60) {  // remove the first pairing of the block from day d on
      TPilot& emp = doc->employees[e];
      for (int day = d; day < doc->dayCount; ++day) {
        if (emp.dayAssign[day] >= 0) {
          RemovePairing(*doc, ui, e, emp.dayAssign[day], day);
          break;
        }
      }
      ++counts[1];
    } else if (op < 75) {  // a code on, or off
      if (doc->employees[e].dayAssign[d] == kDayCode)
        RemoveCode(*doc, ui, e, d);
      else
        PutCode(*doc, ui, e, d, buttons[pick(static_cast<int>(buttons.size()))]);
      ++counts[2];
    } else if (op < 95) {
      if (!doc->undo.empty()) undone = doc->undo.front().employee;
      UndoLast(*doc, ui);
      ++counts[3];
    } else {
      broken = SaveLoadSave(*doc, *loaded);
      ++counts[4];
    }
    if (broken.empty()) broken = Broken(*doc, {e, undone});
    if ((step + 1) % 10000 == 0) std::fprintf(stderr, "soak: %ld steps clean\n", step + 1);
    ASSERT_EQ(broken, "") << "step " << step << " (operation " << op << ", row " << e << ", day " << d
                          << ", seed " << seed << ")";
  }
  std::printf("soak: %ld steps, seed %ld: %ld assign, %ld remove, %ld code, %ld undo, %ld save-load\n", steps,
              seed, counts[0], counts[1], counts[2], counts[3], counts[4]);
}

}  // namespace
}  // namespace qm

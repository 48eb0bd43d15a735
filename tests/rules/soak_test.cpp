// Soak: random engine operations (assign, remove, code, request mark, undo) on a full-capacity schedule,
// with the document's consistency checked after every step: every held occurrence held by exactly one
// employee's day, the kept open time and every day's coverage equal to a recount made here from the
// records, the touched blocks' credits equal to a recount, the line where a fresh walk puts it; and every N
// steps (and at the end) a save, load and save again giving the same bytes.
//
// The suite runs 40 steps. Long runs: scripts/soak [STEPS] [SEED] (Release), SOAK_SANITIZE=1 scripts/soak
// for the AddressSanitizer build. The environment: QM_SOAK_STEPS, QM_SOAK_SEED, QM_SOAK_SAVE_EVERY.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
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
#include "rules/block_access.h"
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
  if (KeptOpenTime(doc).open != openRecount) return "kept open time differs from a recount";
  // Coverage: minus one for each open occurrence on every day it covers, plus one for each empty,
  // unrequested day (from the first day the employee may report) of every employee above the line, not
  // bidding reserve, whose credit is not strictly between the minimum and the maximum.
  std::array<int32_t, kMaxMonthDays> cover{};
  for (int p = 0; p <= doc.lastPairIndex; ++p) {
    const TPair& q = doc.pairings[p];
    for (int j = 0; j < doc.dayCount; ++j) {
      if (q.daysOfOp[j] != kPairOpen && q.daysOfOp[j] != -kPairOpen) continue;
      for (int k = j; k < j + q.length && k < doc.dayCount; ++k) --cover[k];
    }
  }
  for (int e = 0; e < doc.employeeCount; ++e) {
    const TPilot& emp = doc.employees[e];
    const int32_t low = emp.minBlockOverride > 0 ? emp.minBlockOverride : doc.blockMin;
    const int32_t high = emp.maxBlockOverride > 0 ? emp.maxBlockOverride : doc.blockMax;
    if (emp.belowLine || emp.bidReserveOrLOA || (emp.blockCredit > low && emp.blockCredit < high)) continue;
    int32_t timeOfDay = emp.legalForCheckin;
    while (timeOfDay > 1440) timeOfDay -= 1440;
    int j = std::max(0, emp.legalForCheckin / 1440 + (timeOfDay > 840 ? 1 : 0));
    while (j < doc.dayCount) {
      const int p = emp.dayAssign[j];
      if (p >= 0) {
        j += std::max<int>(1, doc.pairings[p].length);
        continue;
      }
      if (p == kDayEmpty && !(emp.dayOffRequest[j] >= 1 && emp.dayOffRequest[j] <= 51)) ++cover[j];
      ++j;
    }
  }
  for (int j = 0; j < doc.dayCount; ++j) {
    if (doc.netCoverage[j] != cover[j])
      return "coverage of day " + std::to_string(j) + " is " + std::to_string(doc.netCoverage[j]) +
             ", a recount gives " + std::to_string(cover[j]);
  }
  SilentUi quiet;
  for (const int e : touched) {
    if (e < 0 || e >= doc.employeeCount) continue;
    const int32_t credit = doc.employees[e].blockCredit;
    ComputeCredit(doc, quiet, e, false);
    if (doc.employees[e].blockCredit != credit) return "credit of row " + std::to_string(e) + " differs";
  }
  const int32_t line = doc.lineIndex;
  if (ComputeLine(doc, quiet) != line) return "the line was at " + std::to_string(line) + ", not where it is";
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
  // Save-load-save is by far the dearest check; a long run makes it rarer.
  const long saveEvery = std::max(1L, EnvOr("QM_SOAK_SAVE_EVERY", 20));
  std::unique_ptr<Schedule> doc = bench::FullSchedule();
  auto loaded = std::make_unique<Schedule>();
  SilentUi yes(Ui::Answer::Yes), no(Ui::Answer::No);
  std::vector<ToolboxSelection> codes;
  for (const ToolboxSelection& button : ToolboxButtons(*doc))
    if (!button.IsRequestMark()) codes.push_back(button);
  ASSERT_FALSE(codes.empty());
  // The full schedule's coverage as the block window shows it after building; from here on the engine
  // keeps it current.
  ComputeNetCoverage(*doc, yes);
  ASSERT_EQ(Broken(*doc, {}), "");
  std::mt19937 random(static_cast<uint32_t>(seed));
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  enum Kind { kAssign, kRemove, kCode, kRequest, kUndo, kSaveLoad, kKinds };
  const char* names[kKinds] = {"assign", "remove", "code", "request", "undo", "save-load"};
  long counts[kKinds] = {};
  long changed[kKinds] = {};
  const auto began = std::chrono::steady_clock::now();
  for (long step = 0; step < steps; ++step) {
    const int roll = pick(100);
    const Kind kind = roll < 35   ? kAssign
                      : roll < 58 ? kRemove
                      : roll < 72 ? kCode
                      : roll < 80 ? kRequest
                                  : kUndo;
    const int e = pick(doc->employeeCount);
    const int d = pick(doc->dayCount);
    Ui& ui = pick(2) == 0 ? static_cast<Ui&>(yes) : static_cast<Ui&>(no);
    int undone = -1;
    bool done = false;
    switch (kind) {
      case kAssign: {  // an occurrence that operates that day, or any pairing at all
        int p = pick(doc->lastPairIndex + 1);
        for (int tries = 0; tries < 50 && doc->pairings[p].daysOfOp[d] == kPairNotOperating; ++tries)
          p = pick(doc->lastPairIndex + 1);
        done = AssignPairing(*doc, ui, e, p, d, pick(4) == 0) == kAssigned;
        break;
      }
      case kRemove: {  // the first pairing of the block from day d on
        TPilot& emp = doc->employees[e];
        for (int day = d; day < doc->dayCount; ++day) {
          if (emp.dayAssign[day] >= 0) {
            done = RemovePairing(*doc, ui, e, emp.dayAssign[day], day) == kRemoved;
            break;
          }
        }
        break;
      }
      case kCode:  // a code on, or off
        done = doc->employees[e].dayAssign[d] == kDayCode
                   ? RemoveCode(*doc, ui, e, d)
                   : PutCode(*doc, ui, e, d, codes[pick(static_cast<int>(codes.size()))]);
        break;
      case kRequest:  // a requested day off on, or off
        done = PutCode(*doc, ui, e, d, RequestMarkSelection(1 + pick(kRequestMarks)));
        break;
      case kUndo:
        if (!doc->undo.empty()) undone = doc->undo.front().employee;
        done = UndoLast(*doc, ui).Undone();
        break;
      default:
        break;
    }
    ++counts[kind];
    if (done) ++changed[kind];
    std::string broken = Broken(*doc, {e, undone});
    if (broken.empty() && ((step + 1) % saveEvery == 0 || step + 1 == steps)) {
      broken = SaveLoadSave(*doc, *loaded);
      ++counts[kSaveLoad];
    }
    if ((step + 1) % 10000 == 0) std::fprintf(stderr, "soak: %ld steps clean\n", step + 1);
    ASSERT_EQ(broken, "") << "step " << step << " (" << names[kind] << ", row " << e << ", day " << d
                          << ", seed " << seed << ")";
  }
  // Debug builds compare the kept figures with a recount at every read.
  EXPECT_EQ(FigureMismatches(), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: %ld steps, seed %ld, %.1f s:", steps, seed, seconds);
  for (int k = 0; k < kKinds; ++k) {
    std::printf(" %s %ld", names[k], counts[k]);
    if (k != kSaveLoad) std::printf(" (%ld changed)", changed[k]);
  }
  std::printf("\n");
}

}  // namespace
}  // namespace qm

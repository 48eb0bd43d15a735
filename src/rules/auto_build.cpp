#include "rules/auto_build.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "model/trace_log.h"
#include "rules/assignment_engine.h"
#include "rules/bid_guess.h"
#include "rules/block_access.h"
#include "rules/block_checks.h"
#include "rules/block_totals.h"
#include "rules/build_blocks.h"
#include "rules/findings.h"
#include "rules/sleepiness.h"
#include "rules/who_is_legal.h"

namespace qm {

bool BidPreferences::Empty() const {
  for (int n = 0; n < kPreferences; ++n)
    if (!days[n].empty() || !pairings[n].empty()) return false;
  return true;
}

namespace {

// The first day index of the month whose date has day of month v, or -1.
int DayIndexOfMonthDay(const Schedule& doc, int v) {
  return DayIndexOfRequest(doc, v);
}

}  // namespace

BidPreferences ReadBidPreferences(const Schedule& doc, std::string_view text) {
  const BidGuess guess = GuessTheBid(doc, text);
  BidPreferences prefs;
  for (int n = 0; n < BidPreferences::kPreferences; ++n) {
    prefs.days[n] = guess.days[n];
    prefs.pairings[n] = guess.pairings[n];
    if (prefs.pairings[n].size() > BidGuess::kUsedPairings) prefs.pairings[n].resize(BidGuess::kUsedPairings);
  }
  return prefs;
}

bool AutoBuildObjectives::BetterThan(const AutoBuildObjectives& o) const {
  if (openCredit != o.openCredit) return openCredit < o.openCredit;
  if (bidPoints != o.bidPoints) return bidPoints > o.bidPoints;
  if (belowMinimum != o.belowMinimum) return belowMinimum < o.belowMinimum;
  if (offTarget != o.offTarget) return offTarget < o.offTarget;
  return newWarnings < o.newWarnings;
}

std::string ObjectivesText(const AutoBuildObjectives& o) {
  int64_t points = 0;
  for (int32_t p : o.bidPoints) points += p;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "open credit %s, bid points %lld over %zu bids, blocks below minimum %d, off target %s, "
                "new warnings %d",
                FormatTime(static_cast<int32_t>(o.openCredit), false, true).c_str(),
                static_cast<long long>(points), o.bidPoints.size(), o.belowMinimum,
                FormatTime(static_cast<int32_t>(o.offTarget), false, true).c_str(), o.newWarnings);
  return buf;
}

std::string StopsText(const std::vector<AutoBuildStop>& stops, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < stops.size() && i < most; ++i) {
    const AutoBuildStop& s = stops[i];
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s%.*s %d open (%s of credit, %d stopped)", i ? ", " : "",
                  static_cast<int>(s.rule.size()), s.rule.data(), s.occurrences,
                  FormatTime(static_cast<int32_t>(s.openCredit), false, true).c_str(), s.stopped);
    text += buf;
  }
  return text.empty() ? "nothing" : text;
}

namespace {

// Copies what the engine and the checks read from one document into another.
void CopyForBuild(const Schedule& from, Schedule& to) {
  static_cast<MonthCalendar&>(to) = static_cast<const MonthCalendar&>(from);
  to.employeeCount = std::clamp(from.employeeCount, 0, Schedule::kMaxEmployees);
  for (int e = 0; e < to.employeeCount; ++e) {
    to.employees[e] = from.employees[e];
    to.employees[e].warnings = from.employees[e].warnings;  // an assignment leaves them to the row
  }
  to.lastPairIndex = std::clamp(from.lastPairIndex, -1, Schedule::kMaxPairings - 1);
  for (int p = 0; p <= to.lastPairIndex; ++p) to.pairings[p] = from.pairings[p];
  to.absenceCount = std::clamp(from.absenceCount, 0, Schedule::kMaxAbsences);
  for (int a = 0; a < to.absenceCount; ++a) to.absences[a] = from.absences[a];
  to.crewType = from.crewType;
  to.groupCode = from.groupCode;
  to.lastBasePairIndex = from.lastBasePairIndex;
  to.blockAvg = from.blockAvg;
  to.blockMax = from.blockMax;
  to.blockMin = from.blockMin;
  to.daysOffBlockHolder = from.daysOffBlockHolder;
  to.daysOffReserve = from.daysOffReserve;
  to.reducedMax = from.reducedMax;
  to.reducedMin = from.reducedMin;
  to.reducedMinDaysOff = from.reducedMinDaysOff;
  to.checkPilotMax = from.checkPilotMax;
  to.airportTable = from.airportTable;
  to.blocksBuilt = from.blocksBuilt;
  to.docState = from.docState;
  // The scratch copy has no pairing window to lay out: an open window in the show-held mode is only
  // repainted after each change, which a scratch Ui ignores.
  to.pairWindowOpen = 1;
  to.showHeld = true;
  to.pairFilterOn = 0;
  to.allCredits = 0;
}

// Answers every question of the engine No and counts them; shows nothing.
class BuilderUi : public Ui {
 public:
  explicit BuilderUi(AutoBuildRefusals& refusals) : refusals_(refusals) {}
  Answer Ask(std::string_view text, std::string_view, Buttons buttons, Icon) override {
    if (text.starts_with("Employee Bidding Reserve"))
      ++refusals_.reserveQuestions;
    else if (text.find("French") != std::string_view::npos)
      ++refusals_.frenchQuestions;
    else if (text.starts_with("This Assignment Provides Only"))
      ++refusals_.shortRestQuestions;
    else
      ++refusals_.otherQuestions;
    return FitAnswer(buttons, Answer::No);
  }
  void Message(std::string_view, std::string_view, Icon) override {}
  void Beep() override {}
  void ShowList(std::string_view, std::string_view) override {}
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override {
    return quiet_.BeginProgress(caption, total);
  }
  void Changed(const ChangeNote&) override {}

 private:
  AutoBuildRefusals& refusals_;
  SilentUi quiet_;
};

// Holds the trace log for the time of the build: the scratch copy's trial changes are not the user's.
class TraceHold {
 public:
  TraceHold() : was_(Trace().Hold(true)) {}
  ~TraceHold() { Trace().Hold(was_); }
  TraceHold(const TraceHold&) = delete;
  TraceHold& operator=(const TraceHold&) = delete;

 private:
  bool was_;
};

std::vector<std::string> Messages(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '+') {
      out.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < list.size()) out.push_back(list.substr(start));
  return out;
}

int32_t CountMessages(const std::string& list) {
  return static_cast<int32_t>(std::count(list.begin(), list.end(), '+'));
}

struct Occurrence {
  int32_t pairing = 0;
  int32_t day = 0;
  int32_t credit = 0;  // what it adds to a block: the credit inside the month less its excluded credit
};

class Builder {
 public:
  Builder(const Schedule& original, const AutoBuildOptions& options)
      : options_(options), ui_(result_.refusals), rng_(options.seed) {
    doc_ = std::make_unique<Schedule>();
    CopyForBuild(original, *doc_);
    clock_ = options.clock ? options.clock : [] { return std::chrono::steady_clock::now(); };
  }

  AutoBuildResult Run();

 private:
  Schedule& doc() { return *doc_; }
  TPilot& emp(int e) { return doc_->employees[e]; }

  void Prepare();
  void CollectOccurrences();
  void ReadBids();

  int32_t MaxCredit(int e) { return emp(e).maxBlockOverride > 0 ? emp(e).maxBlockOverride : doc().blockMax; }
  int32_t MinCredit(int e) { return emp(e).minBlockOverride > 0 ? emp(e).minBlockOverride : doc().blockMin; }
  int32_t Target(int e) {
    if (emp(e).minBlockOverride > 0 || emp(e).maxBlockOverride > 0) return (MinCredit(e) + MaxCredit(e)) / 2;
    return doc().blockAvg;
  }
  bool IsOpen(const Occurrence& o) {
    const int32_t s = doc().pairings[o.pairing].daysOfOp[o.day];
    return s == kPairOpen || s == -kPairOpen;
  }
  int Span(int p) { return std::max<int>(1, doc().pairings[p].length); }
  // Whether any day the occurrence covers is worked, holds something, is a requested day off, or lies
  // inside a pairing that starts earlier.
  bool Blocked(int e, const Occurrence& o);
  bool CoversBidDays(int e, const Occurrence& o, int upToPreference);
  bool TryAssign(int e, const Occurrence& o);
  // Whether the assigned occurrence's duties reach the fatigue limit (the block's kept figures).
  bool TooSleepy(int e, const Occurrence& o) {
    if (options_.fatigueLimit <= 0) return false;
    const std::optional<double> kss = OccurrenceKss(doc(), emp(e), o.pairing, o.day);
    return kss && *kss >= options_.fatigueLimit;
  }
  bool AddsException();
  bool NewException(int e);
  bool AnyNewException();
  void SyncExceptions();
  void FullCheck();
  void Verify();
  void ExplainStops();
  AutoBuildObjectives Measure();
  int32_t BidPoints(int e);
  int32_t MetCount(int e, int firstPreferences);
  int32_t CountedPreferences(int e, int firstPreferences);
  bool Met(int e, int n);
  bool DayFree(int e, int d);
  double SeniorShare();
  std::size_t Random(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Random(i)]);
  }

  void FillFromBids(int e, int32_t limit);
  void FillUpTo(int e, int32_t limit, bool spareBidDays, const std::vector<int>& order);
  void Construct();
  void Baseline();
  void Search();
  bool Report(bool constructing);

  const AutoBuildOptions& options_;
  AutoBuildResult result_;
  BuilderUi ui_;
  std::mt19937_64 rng_;
  std::unique_ptr<Schedule> doc_;
  std::function<std::chrono::steady_clock::time_point()> clock_;

  std::vector<int> rows_;     // rows to fill, roster order
  std::vector<int> bidRows_;  // rows to fill whose bid names something, roster order
  std::vector<BidPreferences> bids_;
  std::vector<std::array<std::vector<int>, BidPreferences::kPreferences>> bidDayIndexes_;
  std::vector<Occurrence> occurrences_;         // open at the start; day order, then credit
  std::vector<std::set<std::string>> allowed_;  // exception messages each block had at the start
  std::vector<std::array<uint8_t, kDaySlots>> allowedDays_;
  std::vector<std::string> startText_;                  // exceptions lists at the start
  std::vector<std::string> current_;                    // exceptions lists as last seen
  std::vector<std::vector<std::pair<int, int>>> made_;  // per row: (pairing, day) the builder assigned
  int32_t startWarnings_ = 0;
  AutoBuildObjectives current_objectives_;
};

// Every figure and check of every block, in the order Build Blocks computes them: credits, the line (which
// the cabin checks read), then every block's checks and the two-captain check.
void Builder::FullCheck() {
  Schedule& d = doc();
  SilentUi quiet;
  for (int e = 0; e < d.employeeCount; ++e) ComputeCredit(d, quiet, e, false);
  ComputeLine(d, quiet);
  for (int e = 0; e < d.employeeCount; ++e) CheckBlock(d, quiet, e, DutyRuleSet::kCurrent);
  if (d.crewType == kCaptains) CheckTwoCaptains(d, quiet);
}

void Builder::Prepare() {
  Schedule& d = doc();
  // A schedule whose blocks are not built (as the command-line tool opens a file) has neither its pairings
  // validated (duty starts at base, breaks, the overnight mark) nor its history completed: the checks
  // would judge the blocks otherwise than Build Blocks does. The scratch copy is built first.
  if (!d.blocksBuilt) {
    SilentUi quiet;
    BuildBlocks(d, quiet, BuildOptions{});
    d.pairWindowOpen = 1;
    d.showHeld = true;
  }
  // Bring every computed figure up to date, as the build does, so the start is measured as it is.
  FullCheck();
  allowed_.resize(static_cast<std::size_t>(d.employeeCount));
  allowedDays_.resize(static_cast<std::size_t>(d.employeeCount));
  startText_.resize(static_cast<std::size_t>(d.employeeCount));
  current_.resize(static_cast<std::size_t>(d.employeeCount));
  made_.resize(static_cast<std::size_t>(d.employeeCount));
  for (int e = 0; e < d.employeeCount; ++e) {
    for (std::string& m : Messages(emp(e).illegalities)) allowed_[e].insert(std::move(m));
    allowedDays_[e] = emp(e).dayIllegal;
    startText_[e] = current_[e] = emp(e).illegalities;
    startWarnings_ += CountMessages(emp(e).warnings);
  }
  std::vector<bool> wanted(static_cast<std::size_t>(d.employeeCount), options_.rows.empty());
  for (int32_t r : options_.rows)
    if (d.IsEmployeeRow(r)) wanted[r] = true;
  for (int e = 0; e < d.employeeCount; ++e) {
    if (!wanted[e] || emp(e).empNumber == -1) continue;
    if (emp(e).bidReserveOrLOA || emp(e).UpdateWholeMonthLeave(d.dayCount)) {
      ++result_.refusals.reserveBidders;
      continue;
    }
    rows_.push_back(e);
  }
}

void Builder::CollectOccurrences() {
  const int days = MonthDays(doc());
  for (int p = 0; p <= doc().lastPairIndex; ++p) {
    const TPair& q = doc().pairings[p];
    for (int d = 0; d < days; ++d) {
      Occurrence o{p, d, 0};
      if (!IsOpen(o)) continue;
      int32_t credit = q.credit;
      if (d + q.length > doc().dayCount) {
        credit = 0;
        for (int k = 0; k < doc().dayCount - d && k < TPair::kDays; ++k) credit += q.dayCredit[k];
      }
      o.credit = credit - q.excludedCredit[d];
      occurrences_.push_back(o);
    }
  }
  std::stable_sort(occurrences_.begin(), occurrences_.end(), [](const Occurrence& a, const Occurrence& b) {
    return a.day != b.day ? a.day < b.day : a.credit > b.credit;
  });
}

void Builder::ReadBids() {
  const int count = doc().employeeCount;
  bids_.assign(static_cast<std::size_t>(count), BidPreferences{});
  bidDayIndexes_.assign(static_cast<std::size_t>(count), {});
  if (!options_.useBids) return;
  for (int e : rows_) {
    if (static_cast<std::size_t>(e) < options_.bids.size())
      bids_[e] = options_.bids[e];
    else if (options_.bids.empty())
      bids_[e] = ReadBidPreferences(doc(), emp(e).bidSummary);
    for (int n = 0; n < BidPreferences::kPreferences; ++n)
      for (int v : bids_[e].days[n]) {
        const int d = DayIndexOfMonthDay(doc(), v);
        if (d >= 0) bidDayIndexes_[e][n].push_back(d);
      }
    if (!bids_[e].Empty()) bidRows_.push_back(e);
  }
}

bool Builder::Blocked(int e, const Occurrence& o) {
  const TPilot& m = emp(e);
  const int span = Span(o.pairing);
  for (int k = o.day; k < o.day + span && k < kDaySlots; ++k) {
    if (m.dayAssign[k] != kDayEmpty || m.dayOffRequest[k] != 0) return true;
    if (kHistoryDays + k < kDaySlots && m.prevDay[kHistoryDays + k][kPrevWorked] != 0) return true;
  }
  for (int i = o.day - 1; i >= 0 && i >= o.day - TPair::kDays; --i) {
    const int32_t p = PairingIndexOn(doc(), m, i);
    if (p >= 0 && i + Span(p) > o.day) return true;
  }
  return false;
}

bool Builder::CoversBidDays(int e, const Occurrence& o, int upToPreference) {
  const int span = Span(o.pairing);
  for (int n = 0; n <= upToPreference && n < BidPreferences::kPreferences; ++n)
    for (int d : bidDayIndexes_[e][n])
      if (d >= o.day && d < o.day + span) return true;
  return false;
}

// Whether an assignment just made added an exception: only the blocks whose exceptions list changed since
// last seen are read.
bool Builder::AddsException() {
  for (int e = 0; e < doc().employeeCount; ++e) {
    if (emp(e).illegalities == current_[e]) continue;
    if (NewException(e)) return true;
  }
  return false;
}

// Whether block e has an exception message or an exception day it did not have at the start.
bool Builder::NewException(int e) {
  const TPilot& m = emp(e);
  if (m.illegalities == startText_[e] && m.dayIllegal == allowedDays_[e]) return false;
  for (const std::string& message : Messages(m.illegalities))
    if (!allowed_[e].contains(message)) return true;
  for (int d = 0; d < kDaySlots; ++d)
    if (m.dayIllegal[d] && !allowedDays_[e][d]) return true;
  return false;
}

// The whole roster read, whatever changed: removals are judged too (taking work off a block can end the
// rest or the night rest that kept another duty clean).
bool Builder::AnyNewException() {
  for (int e = 0; e < doc().employeeCount; ++e)
    if (NewException(e)) return true;
  return false;
}

void Builder::SyncExceptions() {
  for (int e = 0; e < doc().employeeCount; ++e)
    if (emp(e).illegalities != current_[e]) current_[e] = emp(e).illegalities;
}

bool Builder::TryAssign(int e, const Occurrence& o) {
  if (!IsOpen(o) || Blocked(e, o)) return false;
  if (emp(e).BlockCredit() + o.credit > MaxCredit(e)) return false;
  if (LegalityFor(doc(), e, o.pairing, o.day) != kLegal) return false;
  if (AssignPairing(doc(), ui_, e, o.pairing, o.day, false) != kAssigned) return false;
  if (emp(e).BlockCredit() > MaxCredit(e)) {
    ++result_.refusals.aboveMaximumUndone;
    RemovePairing(doc(), ui_, e, o.pairing, o.day);
    SyncExceptions();
    return false;
  }
  if (AddsException()) {
    ++result_.refusals.exceptionsUndone;
    RemovePairing(doc(), ui_, e, o.pairing, o.day);
    SyncExceptions();
    return false;
  }
  if (TooSleepy(e, o)) {
    ++result_.refusals.fatigueUndone;
    RemovePairing(doc(), ui_, e, o.pairing, o.day);
    SyncExceptions();
    return false;
  }
  SyncExceptions();
  made_[e].emplace_back(o.pairing, o.day);
  return true;
}

bool Builder::DayFree(int e, int d) {
  const TPilot& m = emp(e);
  if (m.dayAssign[d] >= 0) return false;
  if (m.dayAssign[d] == kDayCode && m.dayDetail[d][kDetailContainsDuty]) return false;
  for (int i = d - 1; i >= 0 && i >= d - TPair::kDays; --i) {
    const int32_t p = PairingIndexOn(doc(), m, i);
    if (p >= 0 && i + Span(p) > d) return false;
  }
  return true;
}

bool Builder::Met(int e, int n) {
  const auto& days = bidDayIndexes_[e][n];
  const auto& numbers = bids_[e].pairings[n];
  if (days.empty() && numbers.empty()) return false;
  for (int d : days)
    if (!DayFree(e, d)) return false;
  if (numbers.empty()) return true;
  const TPilot& m = emp(e);
  for (int d = 0; d < doc().dayCount && d < kDaySlots; ++d) {
    const TPair* q = PairingOn(doc(), m, d);
    if (q && std::find(numbers.begin(), numbers.end(), q->number) != numbers.end()) return true;
  }
  return false;
}

int32_t Builder::BidPoints(int e) {
  int32_t points = 0;
  for (int n = 0; n < BidPreferences::kPreferences; ++n)
    if (Met(e, n)) points += 1 << (BidPreferences::kPreferences - 1 - n);
  return points;
}

int32_t Builder::CountedPreferences(int e, int firstPreferences) {
  int32_t counted = 0;
  for (int n = 0; n < firstPreferences; ++n)
    if (!bidDayIndexes_[e][n].empty() || !bids_[e].pairings[n].empty()) ++counted;
  return counted;
}

int32_t Builder::MetCount(int e, int firstPreferences) {
  int32_t met = 0;
  for (int n = 0; n < firstPreferences; ++n) met += Met(e, n) ? 1 : 0;
  return met;
}

double Builder::SeniorShare() {
  int32_t counted = 0;
  int32_t met = 0;
  for (std::size_t i = 0; i < bidRows_.size() && i < 5; ++i) {
    counted += CountedPreferences(bidRows_[i], 3);
    met += MetCount(bidRows_[i], 3);
  }
  return counted == 0 ? 1.0 : static_cast<double>(met) / counted;
}

AutoBuildObjectives Builder::Measure() {
  AutoBuildObjectives o;
  o.openCredit = MeasureOpenTime(doc()).open;
  for (int e : bidRows_) o.bidPoints.push_back(BidPoints(e));
  for (int e : rows_) {
    const int32_t credit = emp(e).BlockCredit();
    if (credit < MinCredit(e)) ++o.belowMinimum;
    o.offTarget += std::abs(credit - Target(e));
  }
  int32_t warnings = 0;
  for (int e = 0; e < doc().employeeCount; ++e) warnings += CountMessages(emp(e).warnings);
  o.newWarnings = warnings - startWarnings_;
  return o;
}

void Builder::FillFromBids(int e, int32_t limit) {
  for (int n = 0; n < BidPreferences::kPreferences; ++n) {
    for (int number : bids_[e].pairings[n]) {
      for (const Occurrence& o : occurrences_) {
        if (emp(e).BlockCredit() >= limit) return;
        if (doc().pairings[o.pairing].number != number || CoversBidDays(e, o, n)) continue;
        TryAssign(e, o);
      }
    }
  }
}

void Builder::FillUpTo(int e, int32_t limit, bool spareBidDays, const std::vector<int>& order) {
  for (int i : order) {
    if (emp(e).BlockCredit() >= limit) return;
    const Occurrence& o = occurrences_[i];
    if (!IsOpen(o)) continue;
    if (spareBidDays && CoversBidDays(e, o, BidPreferences::kPreferences - 1)) continue;
    TryAssign(e, o);
  }
}

void Builder::Construct() {
  std::vector<int> order(occurrences_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (int e : bidRows_) FillFromBids(e, Target(e));
  for (int e : rows_) FillUpTo(e, Target(e), options_.useBids, order);
  for (int e : rows_) FillUpTo(e, MaxCredit(e), options_.useBids, order);
  if (options_.useBids)
    for (int e : rows_) FillUpTo(e, MaxCredit(e), false, order);
}

void Builder::Baseline() {
  // Roster order, and for each employee the open occurrences in pairing order, then day order.
  std::vector<int> order(occurrences_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const Occurrence& x = occurrences_[a];
    const Occurrence& y = occurrences_[b];
    return x.pairing != y.pairing ? x.pairing < y.pairing : x.day < y.day;
  });
  for (int e : rows_) FillUpTo(e, MaxCredit(e), false, order);
}

bool Builder::Report(bool constructing) {
  if (!options_.progress) return true;
  AutoBuildProgress progress;
  progress.constructing = constructing;
  progress.step = result_.steps;
  progress.improvements = result_.improvements;
  progress.best = current_objectives_;
  return options_.progress(progress);
}

void Builder::Search() {
  if (rows_.empty()) return;
  const auto start = clock_();
  const auto budget = std::chrono::duration<double>(options_.seconds);
  while (true) {
    if (options_.maxSteps >= 0 && result_.steps >= options_.maxSteps) break;
    if (options_.maxSteps < 0 && clock_() - start >= budget) break;
    ++result_.steps;
    // Free the new assignments of a few blocks.
    const std::size_t k = std::min<std::size_t>(rows_.size(), 2 + Random(3));
    std::vector<int> chosen;
    while (chosen.size() < k) {
      const int e = rows_[Random(rows_.size())];
      if (std::find(chosen.begin(), chosen.end(), e) == chosen.end()) chosen.push_back(e);
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> freed;
    for (int e : chosen) {
      freed.emplace_back(e, made_[e]);
      for (auto it = made_[e].rbegin(); it != made_[e].rend(); ++it)
        RemovePairing(doc(), ui_, e, it->first, it->second);
      made_[e].clear();
    }
    SyncExceptions();
    // Give them out again, with the open occurrences: bids first, then by credit or in a random order.
    std::vector<int> order;
    for (std::size_t i = 0; i < occurrences_.size(); ++i)
      if (IsOpen(occurrences_[i])) order.push_back(static_cast<int>(i));
    Shuffle(order);
    if (Random(2) == 0)
      std::stable_sort(order.begin(), order.end(),
                       [this](int a, int b) { return occurrences_[a].credit > occurrences_[b].credit; });
    const bool spare = options_.useBids && Random(4) != 0;
    if (options_.useBids)
      for (int e : chosen) FillFromBids(e, Target(e));
    std::vector<int> turn = chosen;
    Shuffle(turn);
    const bool toTarget = Random(2) == 0;
    if (toTarget)
      for (int e : turn) FillUpTo(e, Target(e), spare, order);
    for (int e : turn) FillUpTo(e, MaxCredit(e), spare, order);
    const AutoBuildObjectives now = Measure();
    if (!AnyNewException() && !current_objectives_.BetterThan(now)) {
      if (now.BetterThan(current_objectives_)) ++result_.improvements;
      current_objectives_ = now;
    } else {
      // Worse: put the blocks back as they were.
      for (int e : chosen) {
        for (auto it = made_[e].rbegin(); it != made_[e].rend(); ++it)
          RemovePairing(doc(), ui_, e, it->first, it->second);
        made_[e].clear();
      }
      for (auto& [e, list] : freed) {
        for (auto& [p, d] : list)
          if (AssignPairing(doc(), ui_, e, p, d, false) == kAssigned) made_[e].emplace_back(p, d);
      }
      SyncExceptions();
    }
    if (!Report(false)) {
      result_.stopped = true;
      break;
    }
  }
}

// The proposal judged as a whole, as the next Build Blocks will judge it: every block's checks run again
// in the build's order (the engine reruns only the block it changes, while the cabin crew's French
// complement and the line reach other blocks). While a block shows an exception it did not have, one of
// the builder's assignments is taken back: the block's own one nearest a new exception day, else one made
// on another position of a pairing the block holds that day.
void Builder::Verify() {
  for (;;) {
    FullCheck();
    bool removed = false;
    for (int e = 0; e < doc().employeeCount; ++e) {
      if (!NewException(e)) continue;
      const TPilot& m = emp(e);
      auto& own = made_[e];
      if (!own.empty()) {
        std::size_t pick = own.size() - 1;
        int best = kDaySlots * 2;
        for (int d = 0; d < kDaySlots; ++d) {
          if (!m.dayIllegal[d] || allowedDays_[e][d]) continue;
          for (std::size_t i = 0; i < own.size(); ++i) {
            const int first = own[i].second, last = first + Span(own[i].first) - 1;
            const int distance = d < first ? first - d : d > last ? d - last : 0;
            if (distance < best) best = distance, pick = i;
          }
        }
        const auto [p, day] = own[pick];
        own.erase(own.begin() + static_cast<std::ptrdiff_t>(pick));
        RemovePairing(doc(), ui_, e, p, day);
        ++result_.refusals.exceptionsUndone;
        removed = true;
        continue;
      }
      for (int d = 0; d < MonthDays(doc()); ++d) {
        const TPair* held = PairingOn(doc(), m, d);
        if (!held) continue;
        for (int r = 0; r < doc().employeeCount; ++r) {
          auto& list = made_[r];
          for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].second != d || doc().pairings[list[i].first].number != held->number) continue;
            const auto [p, day] = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            RemovePairing(doc(), ui_, r, p, day);
            ++result_.refusals.exceptionsUndone;
            removed = true;
            break;
          }
        }
      }
    }
    if (!removed) break;
  }
  SyncExceptions();
}

// For every occurrence left open and every row to fill whose days and credit leave room for it: the rules
// of the findings that stop it, from who-is-legal's answer and, when that is legal, the engine's dry run.
// Rows stopped by something else (the days, the maximum credit, the fatigue limit) count for no rule.
void Builder::ExplainStops() {
  struct Tally {
    AutoBuildStop stop;
    int32_t lastOccurrence = -1;  // the last occurrence counted in stop.occurrences
  };
  std::vector<Tally> tallies;
  std::vector<std::string_view> rules;
  for (std::size_t i = 0; i < occurrences_.size(); ++i) {
    const Occurrence& o = occurrences_[i];
    if (!IsOpen(o)) continue;
    for (int e : rows_) {
      if (Blocked(e, o) || emp(e).BlockCredit() + o.credit > MaxCredit(e)) continue;
      rules.clear();
      LegalityExplanation legal = ExplainLegality(doc(), e, o.pairing, o.day);
      Findings why = legal.legality == kLegal ? AssignmentFindings(doc(), e, o.pairing, o.day, false)
                                              : std::move(legal.why);
      for (const Finding& f : why)
        if (std::find(rules.begin(), rules.end(), f.rule) == rules.end()) rules.push_back(f.rule);
      for (std::string_view rule : rules) {
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [rule](const Tally& t) { return t.stop.rule == rule; });
        if (it == tallies.end()) it = tallies.insert(tallies.end(), Tally{{rule}});
        ++it->stop.stopped;
        if (it->lastOccurrence != static_cast<int32_t>(i)) {
          it->lastOccurrence = static_cast<int32_t>(i);
          ++it->stop.occurrences;
          it->stop.openCredit += o.credit;
        }
      }
    }
  }
  for (const Tally& t : tallies) result_.stops.push_back(t.stop);
  std::sort(result_.stops.begin(), result_.stops.end(), [](const AutoBuildStop& a, const AutoBuildStop& b) {
    if (a.openCredit != b.openCredit) return a.openCredit > b.openCredit;
    if (a.stopped != b.stopped) return a.stopped > b.stopped;
    return a.rule < b.rule;
  });
}

AutoBuildResult Builder::Run() {
  TraceHold hold;
  Prepare();
  CollectOccurrences();
  ReadBids();
  result_.before = Measure();
  result_.seniorFirstBefore = SeniorShare();
  std::vector<int32_t> creditBefore(static_cast<std::size_t>(doc().employeeCount));
  std::vector<int32_t> metBefore(static_cast<std::size_t>(doc().employeeCount));
  for (int e : rows_) {
    creditBefore[e] = emp(e).BlockCredit();
    metBefore[e] = MetCount(e, BidPreferences::kPreferences);
  }
  const auto t0 = clock_();
  if (options_.greedyBaseline)
    Baseline();
  else
    Construct();
  const auto t1 = clock_();
  result_.constructionSeconds = std::chrono::duration<double>(t1 - t0).count();
  result_.constructed = current_objectives_ = Measure();
  bool go = Report(true);
  if (!go) result_.stopped = true;
  if (go && options_.improve && !options_.greedyBaseline) Search();
  Verify();
  result_.searchSeconds = std::chrono::duration<double>(clock_() - t1).count();
  if (options_.explainStops) ExplainStops();
  result_.after = Measure();
  result_.seniorFirstAfter = SeniorShare();
  for (int e : rows_) {
    AutoBuildEmployee summary;
    summary.employee = e;
    auto list = made_[e];
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto& [p, d] : list) summary.added.push_back({e, p, d});
    summary.creditBefore = creditBefore[e];
    summary.creditAfter = emp(e).BlockCredit();
    summary.preferences = CountedPreferences(e, BidPreferences::kPreferences);
    summary.metBefore = metBefore[e];
    summary.metAfter = MetCount(e, BidPreferences::kPreferences);
    result_.assignments.insert(result_.assignments.end(), summary.added.begin(), summary.added.end());
    result_.employees.push_back(std::move(summary));
  }
  return std::move(result_);
}

}  // namespace

AutoBuildResult AutoBuild(const Schedule& doc, const AutoBuildOptions& options) {
  Builder builder(doc, options);
  return builder.Run();
}

std::vector<AutoBuildAssignment> AcceptProposal(Schedule& doc, Ui& ui,
                                                const std::vector<AutoBuildAssignment>& chosen) {
  std::vector<AutoBuildAssignment> done;
  for (const AutoBuildAssignment& a : chosen)
    if (AssignPairing(doc, ui, a.employee, a.pairing, a.day, false) == kAssigned) done.push_back(a);
  return done;
}

}  // namespace qm

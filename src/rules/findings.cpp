/*
 * Holds the catalogue of rule texts and turns findings into readable sentences. kRules pairs each
 * rule id with its requirement sentence, limit, unit, notes, finding template and short column
 * name; FindText and FindRule look entries up by id. FindingRules builds once a list of rules with
 * the limit formatted and placed into the sentence. FindingSentence fills a finding's template
 * placeholders from its days, moments, figures and pairing, then appends the limit, any allowance
 * and the margin; FindingShort gives the short name with the margin, and DayFindingsText joins one
 * day's sentences. FormatFigure and FindingDayLabel supply every figure and day label.
 */
#include "rules/findings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "rules/block_access.h"
#include "rules/contract_limits.h"

namespace qm {

namespace {

// A rule of the catalogue: its identifier, the sentence of what it asks ({limit} stands for the limit),
// the limit as a figure from the contract limits with a note after it, how a finding's sentence begins
// ({day}, {first}, {last}, {actual}, {from}, {to} and {pairing} stand for the finding's values; the
// sentence goes on with the limit and the margin when the rule has figures) and the short name of a list
// column.
struct RuleText {
  std::string_view id;
  std::string_view sentence;
  // The limit in the measure of unit; for kNone it is 0 and limitNote is used as the limit text
  // instead.
  int64_t limit;
  FindingUnit unit;
  // Follows the formatted limit in the rule list, or stands alone when the unit is kNone.
  std::string_view limitNote;
  std::string_view what;
  std::string_view shortName;
  // What the finding's allowance is, when a finding of the rule can carry one.
  std::string_view allowanceNote = {};
};

// Short aliases that keep the table rows compact.
constexpr FindingUnit kMin = FindingUnit::kMinutes;
constexpr FindingUnit kDay = FindingUnit::kDays;
constexpr FindingUnit kNum = FindingUnit::kCount;
constexpr FindingUnit kNo = FindingUnit::kNone;
constexpr FindingUnit kClock = FindingUnit::kClock;

// Ids are unique here and lookups take the first match; an id that producers write but the table
// lacks makes sentences fall back to the raw id. The fatigue entries must match the rule ids
// fatigue_rules.cpp writes.
constexpr RuleText kRules[] = {
    // Pilot checks, in the order they run.
    RuleText{
        "rest.pilot",
        "A pilot reports no earlier than {limit} after the previous duty, or the pairing's own rest after "
        "it when longer (less after a reserve duty); a report within the warning margin of that is a "
        "warning.",
        kPilotMinRest, kMin, " (or the pairing's rest after); warning margin 1:00",
        "Rest before {day}: {actual} after the duty released {from}", "Rest",
        "a reserve may report before its rest has run out"},
    {"fatigue.units", "A pilot's fatigue units, counted from the last day off, stay at or below {limit}.",
     kFatigueUnitLimit, FindingUnit::kUnits, "", "Fatigue units on {day}: {actual} counted since {first}",
     "Fatigue"},
    {"hard.28d", "A pilot's hard (block) time in any 28 days stays at or below {limit}.", kHard28Limit, kMin,
     " in 28 days", "Hard time in the 28 days {first} to {last}: {actual}", "Hard 28d"},
    {"hard.90d", "A pilot's hard (block) time in any 90 days stays at or below {limit}.", kHard90Limit, kMin,
     " in 90 days", "Hard time in the 90 days {first} to {last}: {actual}", "Hard 90d"},
    {"duty.12h-run", "A pilot works no more than {limit} long duties (12 hours or more) in a row.",
     kLongDutyRunLimit, kNum, " in a row", "Long duties in a row, {first} to {last}: {actual}", "12h duties"},
    {"cars.60in7.hours", "60/7 form: a pilot's duty in any 7 days stays at or below {limit}.",
     kDuty60in7Limit, kMin, " in 7 days", "Duty in the 7 days {first} to {last}: {actual}", "60h/7d"},
    {"cars.60in7.lnr",
     "60/7 form: every 7 days hold at least {limit} free of duty with a local night rest on each side.", 1,
     kDay, " in 7 days",
     "Days free with a local night rest on each side in the 7 days {first} to {last}: {actual}", "2LNR"},
    {"cars.60in7.sdfd28", "60/7 form: every 28 days hold at least {limit} single days free of duty.",
     kSdfdIn28Minimum, kDay, " in 28 days",
     "Single days free of duty in the 28 days {first} to {last}: {actual}", "4SDFD"},
    {"cars.70in7.5lnr", "70/7 form: the last 21 days hold a run of {limit} single days free of duty.", 5,
     kDay, " in a row within 21 days",
     "Longest run of single days free in the 21 days {first} to {last}: {actual}", "5LNR/21"},
    {"cars.70in7.12h", "70/7 form: no duty day longer than {limit} since the run of days off.", kLongDuty,
     kMin, "", "Duty on {first}: {actual}", "70/7 12h"},
    {"cars.70in7.early-late",
     "70/7 form: no duty starts before {limit} or ends after midnight since the run of days off.",
     kSeventyFormEarliestStart, kClock, " to 24:00",
     "Duty on {first} starts or ends outside 07:00 to 24:00, at {actual}", "70/7 early/late"},
    {"cars.70in7.24in48",
     "70/7 form: no more than {limit} of duty in any 48 hours since the run of days off.", kMinutesPerDay,
     kMin, " in 48 hours",
     "Duty in the 48 hours {since} to {to}: {actual} (reserve time counts one minute in three)",
     "70/7 24h/48h"},
    {"fatigue.early-after-late",
     "An early duty does not follow a late or night duty without a local night rest (at least {limit} off "
     "and a report at 07:30 or later).",
     kLnrRest, kMin, " and a report at 07:30 or later",
     "Early duty on {day} reporting {to}, {rest} after a late or night duty released {from}: no local "
     "night rest (a report at 07:30 or later, 9:00 or more after the duty before, a report after 09:30 "
     "counting as 09:30)",
     "Early after late"},
    {"fatigue.late-after-early",
     "A late or night duty does not follow an early duty without a local night rest (at least {limit} off "
     "and a report at 07:30 or later).",
     kLnrRest, kMin, " and a report at 07:30 or later",
     "Late or night duty on {day} reporting {to}, {rest} after an early duty released {from}: no local "
     "night rest (a report at 07:30 or later, 9:00 or more after the duty before, a report after 09:30 "
     "counting as 09:30)",
     "Late after early"},
    {"wocl.rest-56h", "After a run of WOCL intrusions with key-in-hand rests the pilot has {limit} off.",
     kRestAfterWoclRun, kMin, "", "Time off after the WOCL run ending {first}: {actual}", "56h off"},
    {"wocl.key-in-hand",
     "More than {limit} WOCL intrusions (duty in 02:00 to 05:59) in a row need a key-in-hand rest the day "
     "before each; more than five are never allowed.",
     kWoclRunLimit, kNum, " in a row (5 with key in hand)",
     "WOCL intrusions in a row, {first} to {last}: {actual}", "WOCL"},
    {"wocl.run", "More than {limit} WOCL intrusions in a row, each after a key-in-hand rest, are warned.",
     kWoclRunLimit, kNum, " in a row", "WOCL intrusions in a row, {first} to {last}: {actual}", "WOCL run"},
    {"duty.192h-28d", "A pilot's duty time in any 28 days stays at or below {limit}.", kDuty28Limit, kMin,
     " in 28 days", "Duty in the 28 days {first} to {last}: {actual}", "Duty 28d"},
    {"days-on.consecutive", "More than {limit} on in a row is warned (and again every seventh day).",
     kPilotDaysOnWarn - 1, kDay, " in a row", "Days on in a row, {first} to {last}: {actual}", "Days on"},
    {"days-on.reserve-rest",
     "A run of five or six reserve days has {limit} off before and after it, or the day after is warned.", 2,
     kDay, "", "Days off beside the reserve run {first} to {last}: {actual}", "Reserve run"},
    {"days-on.reserve", "A pilot works no more than {limit} of reserve in a row.", kReserveDaysOnLimit, kDay,
     " in a row", "Reserve days in a row, {first} to {last}: {actual}", "Reserve days"},
    {"reserve.mix",
     "Reserve types A (RA), B (RB) and E (RE) are at least {limit} apart when they change (E after A: one).",
     2, kDay, " (1 for E after A)",
     "Days between the reserve day {first} and the reserve day {day} of another type: {actual}",
     "Reserve mix"},
    {"credit.check-pilot",
     "A check pilot's pairing credit stays at or below the month's check pilot maximum.", 0, kNo,
     "the month's check pilot maximum", "Pairing credit of the month with credit carried in: {actual}",
     "Check pilot"},
    {"qual.ytz", "A pilot without the YTZ qualification holds no pairing into YTZ.", 0, kNo, "not allowed",
     "{pairing} on {day} goes to YTZ, and the pilot is not qualified for YTZ", "YTZ"},
    {"qual.ycg", "A pilot without the YCG qualification holds no pairing into YCG.", 0, kNo, "not allowed",
     "{pairing} on {day} goes to YCG, and the pilot is not qualified for YCG", "YCG"},
    {"qual.usa-65", "A pilot aged 65 or more holds no pairing with a USA segment.", 0, kNo, "not allowed",
     "{pairing} on {day} has a USA segment, and the pilot is 65 or older", "USA 65+"},
    {"captains.two-65", "The two captains of a two-captain pairing are not both 65 or older.", 0, kNo,
     "not allowed", "Both captains of the two-captain pairing {pairing} on {day} are 65 or older",
     "Both 65+"},
    {"captains.two-med", "The two captains of a two-captain pairing do not both hold a medical restriction.",
     0, kNo, "not allowed",
     "Both captains of the two-captain pairing {pairing} on {day} hold a medical restriction", "Both Med"},
    // Cabin crew checks.
    {"rest.cabin",
     "A cabin member reports no earlier than {limit} after the previous duty (less between two overnight "
     "pairings).",
     kCabinRest, kMin, " (2:00 less between overnight pairings)",
     "Rest before {day}: {actual} after the duty released {from}", "Rest"},
    {"days-on.cabin",
     "A cabin member works no more than {limit} in a row (one less on reserve or below the line).",
     kCabinDaysOnLimit, kDay, " (5 on reserve or below the line)",
     "Days on in a row, {first} to {last}: {actual}", "Days on"},
    {"days-off.cabin-single", "Days off between runs of work come at least {limit} together.", 2, kDay, "",
     "Days off on {first} between days on: {actual}", "Day off"},
    {"french.complement", "A French pairing holds a French-qualified cabin member.", 0, kNo,
     "1 French member",
     "{pairing} on {day} is a French pairing without a French-qualified member, and this member is the "
     "junior",
     "French"},
    {"fam.pairing", "A member with No Fams holds no pairing with an extra flight attendant on.", 0, kNo,
     "not allowed", "{pairing} on {day} carries an extra flight attendant, and the member has No Fams",
     "Fam"},
    {"reserve.rb-pairs", "In a reduced block, RB reserve days come at least {limit} together.", 2, kDay, "",
     "RB reserve days together, ending {first}: {actual}", "RB pairs"},
    {"reserve.rb-days-off", "A lone RB reserve day has at least {limit} off before and after it.", 2, kDay,
     "", "Days off between the RB reserve day {day} and work, {first} to {last}: {actual}", "RB days off"},
    // The assignment engine's refusals and questions, and who-is-legal's rest walk.
    {"engine.day-taken", "A day that already holds a pairing or a code takes nothing more.", 0, kNo,
     "empty day", "{day} already holds an assignment", "Day taken"},
    {"engine.not-operating", "A pairing is assigned only on a day it operates.", 0, kNo, "operating day",
     "{pairing} does not operate on {day}", "Not operating"},
    {"engine.held", "An occurrence held by one employee is not given to another.", 0, kNo, "open occurrence",
     "{pairing} on {day} is already held", "Held"},
    {"engine.row-range", "The employee row is one of the roster.", 0, kNo, "a roster row",
     "The employee row is outside the roster", "Row"},
    {"engine.pairing-range", "The pairing index is one of the month's pairings.", 0, kNo, "a pairing in use",
     "The pairing index is outside the month's pairings", "Pairing"},
    {"engine.reserve-bid", "An employee bidding reserve or on leave is asked about before any pairing.", 0,
     kNo, "asked", "The employee bids reserve or is on leave", "Bids reserve"},
    {"rest.minimum-before",
     "The engine refuses a duty reporting less than {limit} after the previous one (pilots; cabin crew "
     "10:00).",
     kPilotMinRest, kMin, " pilots, 10:00 cabin crew",
     "Rest before {day}: {actual} after the duty released {from}", "Rest"},
    {"rest.minimum-after",
     "The engine refuses a duty releasing less than {limit} before the next one (pilots; cabin crew 10:00).",
     kPilotMinRest, kMin, " pilots, 10:00 cabin crew",
     "Rest after {pairing}: {actual} from its release {from} to the next duty at {to}", "Rest after"},
    {"rest.short-before", "A rest below {limit} before the duty is asked about.", kRestNoteBelow, kMin, "",
     "Rest before {day}: {actual} after the duty released {from}", "Short rest"},
    {"rest.short-after", "A rest below {limit} after the duty is asked about.", kRestNoteBelow, kMin, "",
     "Rest after {pairing}: {actual} from its release {from} to the next duty at {to}", "Short rest after"},
    {"french.complement-ask",
     "Assigning a French pairing that leaves it without a French-qualified cabin member is asked about.", 0,
     kNo, "asked", "{pairing} on {day} would have no French-qualified cabin member", "French"},
    {"rest.legal",
     "Who is legal lists an employee only when every duty of the month reports at least {limit} after the "
     "one "
     "before (cabin crew 12:00).",
     kPilotMinRest, kMin, " pilots, 12:00 cabin crew",
     "Rest before {day}: {actual} after the duty released {from}", "Rest"},
};

// Linear scan; nullptr for an unknown id, which callers turn into the raw id.
const RuleText* FindText(std::string_view id) {
  for (const RuleText& r : kRules)
    if (r.id == id) return &r;
  return nullptr;
}

// First three letters of the month name; a shorter name is returned whole by substr.
std::string MonthShort(int month) {
  std::string name = MonthName(month);
  return name.substr(0, 3);
}

// moment is minutes after day 0's midnight and may be negative. The day is floored: -30 gives day
// -1 and clock 1410 (23:30), -1440 gives day -1 and clock 0, and 1500 gives day 1 and clock 60.
std::string MomentLabel(const Schedule& doc, int32_t moment) {
  const int day = moment >= 0 ? moment / kMinutesPerDay : -1 - (-moment - 1) / kMinutesPerDay;
  const int32_t clock = moment - day * kMinutesPerDay;
  return FindingDayLabel(doc, day) + " " + FormatTime(clock, false, true);
}

// Search resumes after the inserted value, so a value that contains the key is not replaced again.
void Replace(std::string& text, std::string_view key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

}  // namespace

// Refusals and questions are labelled "Exception: " too; only kWarning gets "Warning: ".
std::string DayFindingsText(const Schedule& doc, int e, const Findings& findings, int d) {
  std::string text;
  for (const Finding& f : findings) {
    if (f.day != d) continue;
    if (!text.empty()) text += "; ";
    text += f.kind == FindingKind::kWarning ? "Warning: " : "Exception: ";
    text += FindingSentence(doc, e, f);
  }
  return text;
}

std::span<const FindingRule> FindingRules() {
  // Built once on first call from kRules in table order; the returned span stays valid for the
  // rest of the program.
  static const std::vector<FindingRule> rules = [] {
    std::vector<FindingRule> all;
    for (const RuleText& r : kRules) {
      FindingRule rule;
      rule.id = r.id;
      // Example: cars.60in7.lnr has limit 1 in days, so the list shows "1 day in 7 days" while its
      // sentence gets only "1 day"; a kNone rule shows its note in both places.
      rule.limit = r.unit == FindingUnit::kNone ? std::string(r.limitNote) : FormatFigure(r.limit, r.unit);
      if (r.unit != FindingUnit::kNone) rule.limit += r.limitNote;
      rule.sentence = r.sentence;
      Replace(rule.sentence, "{limit}",
              r.unit == FindingUnit::kNone ? rule.limit : FormatFigure(r.limit, r.unit));
      all.push_back(std::move(rule));
    }
    return all;
  }();
  return rules;
}

// Linear scan over the built list; nullptr when the id is not in the catalogue.
const FindingRule* FindRule(std::string_view id) {
  for (const FindingRule& r : FindingRules())
    if (r.id == id) return &r;
  return nullptr;
}

// Values outside the enum give an empty name.
std::string_view KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kException:
      return "exception";
    case FindingKind::kWarning:
      return "warning";
    case FindingKind::kRefusal:
      return "refusal";
    case FindingKind::kQuestion:
      return "question";
  }
  return "";
}

std::string_view UnitName(FindingUnit unit) {
  switch (unit) {
    case FindingUnit::kNone:
      return "none";
    case FindingUnit::kMinutes:
      return "minutes";
    case FindingUnit::kDays:
      return "days";
    case FindingUnit::kUnits:
      return "units";
    case FindingUnit::kCount:
      return "count";
    case FindingUnit::kClock:
      return "clock";
  }
  return "";
}

// Formats the magnitude and puts the sign in front, so -75 minutes reads "-1:15". Examples: 75
// minutes is "1:15"; 2 days is "2 days" and 1 is "1 day"; 95 units is "1.5 units"; a clock of 450
// is "07:30"; counts and kNone print the plain number.
std::string FormatFigure(int64_t value, FindingUnit unit) {
  char buf[48];
  const int64_t v = std::llabs(value);
  const char* sign = value < 0 ? "-" : "";
  switch (unit) {
    case FindingUnit::kMinutes:
      std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, static_cast<long long>(v / 60),
                    static_cast<long long>(v % 60));
      return buf;
    case FindingUnit::kDays:
      std::snprintf(buf, sizeof buf, "%s%lld day%s", sign, static_cast<long long>(v), v == 1 ? "" : "s");
      return buf;
    case FindingUnit::kUnits:
      // Sixtieths of a unit, shown with one decimal (rounded down).
      std::snprintf(buf, sizeof buf, "%s%lld.%lld units", sign, static_cast<long long>(v / 60),
                    static_cast<long long>(v % 60 * 10 / 60));
      return buf;
    case FindingUnit::kClock:
      std::snprintf(buf, sizeof buf, "%s%02lld:%02lld", sign, static_cast<long long>(v / 60),
                    static_cast<long long>(v % 60));
      return buf;
    case FindingUnit::kCount:
    case FindingUnit::kNone:
      break;
  }
  std::snprintf(buf, sizeof buf, "%s%lld", sign, static_cast<long long>(v));
  return buf;
}

// Index 0 of kWeekdays is empty, and & 7 keeps the weekday index inside the table.
std::string FindingDayLabel(const Schedule& doc, int day) {
  static constexpr std::array<const char*, 8> kWeekdays{"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  const Date date = DateOfDay(doc, day);
  // A day with no valid date is shown one-based, so day 0 reads "day 1".
  if (!date.IsValid()) return "day " + std::to_string(day + 1);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %02d %s", kWeekdays[static_cast<std::size_t>(date.Weekday() & 7)],
                date.Day(), MonthShort(date.Month()).c_str());
  return buf;
}

namespace {

// "1:15 short", "1 day over", "0:30 early", "2:00 to spare": the margin in the finding's unit (a clock
// time's margin is a duration) and which way it goes.
std::string MarginText(const Finding& f) {
  // The sign is dropped and a direction word added; a clock limit's margin is shown as a duration.
  // Example: a rest of 8:00 against 9:00 has margin -60 and reads "1:00 short"; a report at 06:30
  // against 07:30 reads "1:00 early".
  const FindingUnit unit = f.unit == FindingUnit::kClock ? FindingUnit::kMinutes : f.unit;
  std::string text = FormatFigure(f.margin < 0 ? -f.margin : f.margin, unit);
  if (f.margin >= 0) return text + " to spare";
  if (f.unit == FindingUnit::kClock) return text + (f.actual < f.limit ? " early" : " late");
  return text + (f.actual > f.limit ? " over" : " short");
}

}  // namespace

// kNone findings show only the name, since they carry no figures.
std::string FindingShort(const Finding& f) {
  const RuleText* r = FindText(f.rule);
  std::string text(r ? r->shortName : f.rule);
  if (f.unit == FindingUnit::kNone) return text;
  return text + ' ' + MarginText(f);
}

// Placeholders are filled only when the template has them; an unknown rule uses its id as the
// text.
std::string FindingSentence(const Schedule& doc, int e, const Finding& f) {
  const RuleText* r = FindText(f.rule);
  std::string text(r ? r->what : f.rule);
  if (text.find("{day}") != std::string::npos)
    Replace(text, "{day}", f.day == kNoFindingDay ? std::string("the month") : FindingDayLabel(doc, f.day));
  if (text.find("{first}") != std::string::npos) Replace(text, "{first}", FindingDayLabel(doc, f.first));
  if (text.find("{last}") != std::string::npos) Replace(text, "{last}", FindingDayLabel(doc, f.last));
  // A rest between two moments is a duration even where the rule's figures are left out.
  const FindingUnit actualUnit =
      f.unit == FindingUnit::kNone && f.from != kNoMoment ? FindingUnit::kMinutes : f.unit;
  Replace(text, "{actual}", FormatFigure(f.actual, actualUnit));
  if (text.find("{from}") != std::string::npos) {
    // A finding without a release moment reads "before"; a negative moment lies before day 0 and
    // is marked as last month.
    std::string from = f.from == kNoMoment ? std::string("before") : MomentLabel(doc, f.from);
    // A rest runs from the end of a duty at the home base.
    const std::string base = doc.Base();
    if (f.from != kNoMoment && !base.empty()) from += " at " + base;
    if (f.from != kNoMoment && f.from < 0) from += " (last month)";
    Replace(text, "{from}", from);
  }
  if (text.find("{to}") != std::string::npos)
    Replace(text, "{to}", f.to == kNoMoment ? std::string("the next duty") : MomentLabel(doc, f.to));
  if (text.find("{since}") != std::string::npos)
    Replace(text, "{since}", f.from == kNoMoment ? std::string("before") : MomentLabel(doc, f.from));
  // The duration between from and to in minutes, or "some time" when either end is missing.
  if (text.find("{rest}") != std::string::npos)
    Replace(text, "{rest}",
            f.from == kNoMoment || f.to == kNoMoment ? std::string("some time")
                                                     : FormatFigure(f.to - f.from, FindingUnit::kMinutes));
  if (text.find("{pairing}") != std::string::npos)
    Replace(text, "{pairing}",
            doc.IsPairingIndex(f.pairing) ? doc.pairings[f.pairing].Name() : "The pairing");
  (void)e;
  // Limit and margin follow only for rules with figures; kNone findings end right after the
  // template.
  if (f.unit != FindingUnit::kNone) {
    text += "; the limit is ";
    text += FormatFigure(f.limit, f.unit);
    if (f.allowance != 0) {
      // The margin counts from the limit less the allowance.
      text += ", less the ";
      // A clock limit's allowance is a duration, while the reduced limit after it stays in the
      // finding's own unit.
      text += FormatFigure(f.allowance, f.unit == FindingUnit::kClock ? FindingUnit::kMinutes : f.unit);
      if (r && !r->allowanceNote.empty()) {
        text += ' ';
        text += r->allowanceNote;
      }
      text += ": ";
      text += FormatFigure(f.limit - f.allowance, f.unit);
    }
    text += "; ";
    text += MarginText(f);
  }
  // Every sentence ends with a period.
  text += '.';
  return text;
}

}  // namespace qm

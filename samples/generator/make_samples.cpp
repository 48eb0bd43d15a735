// make_samples: writes the demo month (April 2027, Toronto base) in the company crew system's file formats:
// a toolbox definition file, the pilot and cabin roster extracts, this and next month's absences, last
// month's activity with its prior-period pairings, the PRG pairing file, LIS listings for pilots and for
// cabin crew, and a pilot bids CSV. Everything comes from one fixed seed, so the same program writes the
// same bytes on every machine (no std:: distributions, whose results differ between libraries).
//
// Usage: make_samples OUTPUT_FOLDER

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------------------
// Deterministic helpers

struct Rng {
  uint64_t state;
  // Adds a fixed odd step to the counter, then scrambles a copy with two xor-shift-multiply rounds
  // and a final xor-shift. Each value depends only on the seed and on how many draws came before
  // it. Adding or removing any draw anywhere therefore shifts every later value and changes the
  // bytes of every file written after it.
  uint64_t Next() {
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Maps a draw onto the closed range [lo, hi] by remainder, so hi must not be below lo; e.g.
  // Uniform(4 * 12, 6 * 12 + 6) has 31 outcomes, 48 to 78, and even a one-value range still
  // consumes a draw.
  int Uniform(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  // True for draws 0 to percent-1 of 0..99. Chance(0) is never true and Chance(100) always is, yet
  // both consume a draw.
  bool Chance(int percent) { return Uniform(0, 99) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    // Index from one uniform draw over the whole vector; v must not be empty.
    return v[static_cast<size_t>(Uniform(0, static_cast<int>(v.size()) - 1))];
  }
};

// Plain civil date without validation; out-of-range days are normalised only by going through
// AddDays.
struct Date {
  int y = 0, m = 0, d = 0;
};

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(Date dt) {
  // Treats January and February as the last months of the previous year, so a leap day falls at
  // the end of the shifted year and the months from March follow a fixed pattern.
  const int64_t y = dt.y - (dt.m <= 2);
  // An era is a 400-year Gregorian cycle of 146097 days; subtracting 399 makes the division round
  // down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the shifted year: (153 * mp + 2) / 5 counts the days before shifted month mp, e.g.
  // April is mp 1, giving 155 / 5 = 31 days of March before it.
  const int64_t doy = (153 * (dt.m + (dt.m > 2 ? -3 : 9)) + 2) / 5 + dt.d - 1;
  // Adds 365 days per year of the era plus a leap day every fourth year, minus one every
  // hundredth.
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For the epoch day, year 1969 of era 4 gives 584388 + 135080 = 719468, so the result is exactly
  // 0.
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(int64_t z) {
  // Moves the origin back to the start of the shifted year 0, so the same 400-year arithmetic can
  // be inverted.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Year of the era from the day of the era, after removing the leap days at the 4-, 100- and
  // 400-year steps so a plain division by 365 is exact.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Shifted month index, 0 for March, inverting the 153-per-5-months rule of DaysFromCivil.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Shifted months 11 and 12 are January and February of the next civil year, hence the +1 when m
  // <= 2.
  return Date{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Date AddDays(Date dt, int64_t n) {
  // Goes through the day count so months and years roll over, e.g. 30 days after the first of a
  // 30-day month is the first of the next month.
  return CivilFromDays(DaysFromCivil(dt) + n);
}
// 0 = Monday .. 6 = Sunday.
int Weekday(Date dt) {
  // The epoch day was a Thursday, index 3 here; adding 7 keeps the remainder positive for dates
  // before the epoch. The demo month's first day also gives 3, matching the comment on kFirst.
  return static_cast<int>(((DaysFromCivil(dt) % 7) + 7 + 3) % 7);
}

// Zero-padded decimal at least width digits wide, e.g. Num(7, 4) gives "0007"; a value needing
// more digits is written whole and takes more columns than its field.
std::string Num(int64_t value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
  return buf;
}

// Eight-digit year, month and day, the date form of every extract record.
std::string Ymd(Date dt) {
  return Num(dt.y, 4) + Num(dt.m, 2) + Num(dt.d, 2);
}
// Four-digit month and day, the form of the PRG period and excluded dates.
std::string Md(Date dt) {
  return Num(dt.m, 2) + Num(dt.d, 2);
}

// Cuts text to width or pads it with spaces, so the result always has exactly width characters.
std::string Pad(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

// A fixed-column record being filled.
struct Record {
  // The record text; columns are 0-based character offsets.
  std::string s;
  // A nonzero width pre-fills spaces, so the record keeps its full length even when its last
  // fields stay empty.
  explicit Record(size_t width = 0) : s(width, ' ') {}
  // Overwrites text.size() characters from col, first growing the record with spaces if it is too
  // short; where fields overlap, the later Put wins.
  Record& Put(size_t col, std::string_view text) {
    if (s.size() < col + text.size()) s.resize(col + text.size(), ' ');
    s.replace(col, text.size(), text);
    return *this;
  }
  // Numeric field as zero-padded digits, e.g. Put(78, 420, 4) writes "0420".
  Record& Put(size_t col, int64_t value, int width) { return Put(col, Num(value, width)); }
};

// E.g. 605 minutes gives "10:05" and 1500 gives "25:00"; the LIS uses it for block times.
std::string HMM(int minutes) {  // h:mm with hours not limited
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
  return buf;
}
// Hours are taken modulo 100. Callers pass minutes within one day, which keeps the result in
// 0000-2359, e.g. 1439 gives "2359".
std::string HHMM(int minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d", (minutes / 60) % 100, minutes % 60);
  return buf;
}

// ---------------------------------------------------------------------------------------------------------
// The month and the stations

const Date kFirst{2027, 4, 1};  // the demo month: 1-30 April 2027 (Thursday to Friday)
// Length of the demo month; ChooseDates and the absence generators keep day numbers within
// 1..kDays.
const int kDays = 30;
const Date kPrevFirst{2027, 3, 1};  // last month: March 2027
// Used for the pairing that main makes operate only after the demo month.
const Date kNextFirst{2027, 5, 1};

// One airport known to the generator; every code used anywhere must appear in Stations(), since
// StationOf ends the program on an unknown code.
struct Station {
  std::string code;
  // Blocks between two spokes are derived from these values by BlockBetween.
  int block = 0;    // block minutes from Toronto (YYZ)
  // Parsed by TzMinutes and copied as is into the toolbox airport table.
  std::string tz;   // hours west of UTC, "hh:mm"
  bool dst = true;  // observes daylight saving
  // Decides US or CA in the toolbox, the 40-minute transit time and the US meal allowance in the
  // LIS.
  bool us = false;
  bool french = false;  // a French-language service station
  // A station with an empty hotel is never chosen for a layover by PairingMaker; the text is
  // printed on PRG duty records and LIS layover lines.
  std::string hotel;
};

// Built once on the first call; the entry order is the order of the toolbox airport table.
const std::vector<Station>& Stations() {
  static const std::vector<Station> s = {
      {"YYZ", 0, "05:00", true, false, false, ""},
      {"YOW", 60, "05:00", true, false, true, "HOTEL: LORD ELGIN OTTAWA"},
      {"YUL", 75, "05:00", true, false, true, "HOTEL: SHERATON AEROPORT DORVAL"},
      {"YQB", 100, "05:00", true, false, true, "HOTEL: CHATEAU REPOSITEL QUEBEC"},
      {"YSB", 65, "05:00", true, false, false, "HOTEL: RADISSON SUDBURY"},
      {"YTS", 85, "05:00", true, false, false, "HOTEL: TIMMINS INN"},
      {"YAM", 80, "05:00", true, false, false, "HOTEL: DELTA SAULT STE MARIE"},
      {"YQG", 55, "05:00", true, false, false, "HOTEL: HILTON WINDSOR"},
      {"YXU", 50, "05:00", true, false, false, "HOTEL: DELTA LONDON ARMOURIES"},
      {"YQT", 120, "05:00", true, false, false, "HOTEL: VALHALLA INN THUNDER BAY"},
      {"YGK", 50, "05:00", true, false, false, "HOTEL: RADISSON KINGSTON"},
      {"YYB", 60, "05:00", true, false, false, "HOTEL: CLARION NORTH BAY"},
      {"YTZ", 0, "05:00", true, false, false, ""},
      {"YHZ", 125, "04:00", true, false, false, "HOTEL: ALT HOTEL HALIFAX AIRPORT"},
      {"YSJ", 115, "04:00", true, false, true, "HOTEL: DELTA SAINT JOHN"},
      {"YFC", 110, "04:00", true, false, true, "HOTEL: CROWNE PLAZA FREDERICTON"},
      {"YWG", 165, "06:00", true, false, false, "HOTEL: VICTORIA INN WINNIPEG"},
      {"YQR", 175, "06:00", false, false, false, "HOTEL: DELTA REGINA"},
      {"PIT", 70, "05:00", true, true, false, "HOTEL: HYATT PITTSBURGH AIRPORT"},
      {"CLE", 60, "05:00", true, true, false, "HOTEL: SHERATON CLEVELAND AIRPORT"},
      {"BDL", 95, "05:00", true, true, false, "HOTEL: SHERATON BRADLEY"},
      {"ALB", 85, "05:00", true, true, false, "HOTEL: DESMOND ALBANY"},
      {"DTW", 55, "05:00", true, true, false, "HOTEL: WESTIN DETROIT METRO"},
      {"BOS", 100, "05:00", true, true, false, "HOTEL: HILTON LOGAN"},
      {"EWR", 95, "05:00", true, true, false, "HOTEL: MARRIOTT NEWARK"},
      {"LGA", 90, "05:00", true, true, false, "HOTEL: MARRIOTT LAGUARDIA"},
      {"PHL", 90, "05:00", true, true, false, "HOTEL: RENAISSANCE PHILADELPHIA"},
      {"IAD", 90, "05:00", true, true, false, "HOTEL: HYATT DULLES"},
      {"ORD", 115, "06:00", true, true, false, "HOTEL: HILTON O'HARE"},
      {"MSP", 140, "06:00", true, true, false, "HOTEL: INTERCONTINENTAL MSP"},
      {"CVG", 95, "05:00", true, true, false, "HOTEL: MARRIOTT CVG"},
      {"PHX", 280, "07:00", false, true, false, ""},
      {"YYC", 250, "07:00", true, false, false, ""},
      {"YVR", 300, "08:00", true, false, false, ""},
      {"YBG", 0, "05:00", true, false, true, ""},
      {"YZV", 0, "05:00", true, false, true, ""},
  };
  return s;
}

// Linear search by code; an unknown code prints a message and ends the program with status 1
// instead of returning.
const Station& StationOf(const std::string& code) {
  for (const Station& s : Stations())
    if (s.code == code) return s;
  std::fprintf(stderr, "make_samples: unknown station %s\n", code.c_str());
  std::exit(1);
}

// ---------------------------------------------------------------------------------------------------------
// Pairings of the month

struct Leg {
  // Four characters from Num; the other-carrier deadheads draw theirs from a separate range.
  std::string flight;  // 4 digits
  std::string dep, arr;
  // All legs of a pairing share this clock, so a leg's day within the pairing is dep_abs / 1440
  // and its clock time dep_abs % 1440.
  int dep_abs = 0;  // minutes from 00:00 of the pairing's first day, base time
  int block = 0;
  // Only kind 0 counts as block time, and only kinds 1 and 2 count as deadhead time. A ground
  // segment (3) counts in neither and gets its own PRG record type and a LIMO line in the LIS.
  int kind = 0;  // 0 operated leg, 1 deadhead on an own leg, 2 deadhead on another carrier, 3 ground segment
  std::string equip;  // aircraft shown in the LIS listing
  // Arrival on the same absolute clock, e.g. a departure at 1500 with a 75-minute block arrives at
  // 1575, which is 02:15 of the next day.
  int ArrAbs() const { return dep_abs + block; }
};

// One day's work: the legs between the report and the release.
struct Duty {
  std::vector<Leg> legs;
  // Same absolute clock as the legs; end is set 15 minutes after the last arrival.
  int start = 0, end = 0;  // absolute minutes
  int duty_time = 0;
  // The larger of the duty's block time and half its duty time.
  int credit = 0;
  // Layover station, or the fleet's home on the last duty.
  std::string end_station;
  int BlockTime() const {
    int b = 0;
    for (const Leg& l : legs)
      if (l.kind == 0) b += l.block;
    return b;
  }
  int DeadheadTime() const {
    int b = 0;
    for (const Leg& l : legs)
      if (l.kind == 1 || l.kind == 2) b += l.block;
    return b;
  }
};

// A pairing of the month; its operating dates decide how many times its PRG block is written.
struct Pairing {
  char base = 'Z';
  char eqp = '8';
  // Built in main as the equipment digit times 1000 plus 101 plus the pairing's index within its
  // fleet, e.g. 8101.
  int number = 0;
  // Copied into the PRG header, padded to 32, and into the LIS.
  std::string complement;
  std::vector<Duty> duties;
  // Each date gets a full header-and-details block in the PRG file.
  std::vector<Date> dates;  // operating dates
  Date period_first, period_last;
  // Seven Y/N letters, index 0 for Monday, in the numbering Weekday returns.
  std::string weekdays;        // Mon..Sun Y/N
  // PrgHeader always writes four slots, filling unused ones with 0000; ChooseDates adds at most
  // one date.
  std::vector<Date> excluded;  // up to four
  // Normally at least the sum of the duty credits; main sets it below that sum for one pairing.
  int header_credit = 0;
  // When set, PrgDetails writes the second duty's report as 1440 of the day before.
  bool start_at_midnight_fault = false;  // a duty record written with a start of 24:00
  // Base letter plus four digits, e.g. base Z and number 8101 give Z8101.
  std::string Name() const { return std::string(1, base) + Num(number, 4); }
  // Two letters such as Z8; they pick the PRG equipment code and the pairings named in bids.
  std::string Prefix() const { return std::string(1, base) + eqp; }
  int Report() const { return duties.front().start; }
  // Time away from base, from the first report to the last release.
  int Tafb() const { return duties.back().end - duties.front().start; }
  // Calendar days spanned from the pairing's first day, e.g. a release at 2000 minutes is on day
  // index 1, so Length is 2.
  int Length() const { return duties.back().end / 1440 + 1; }
  // True if any leg, ground segments included, departs from or arrives at a station the predicate
  // accepts; every code passes through StationOf.
  bool Touches(bool (*test)(const Station&)) const {
    for (const Duty& d : duties)
      for (const Leg& l : d.legs)
        if (test(StationOf(l.dep)) || test(StationOf(l.arr))) return true;
    return false;
  }
};

// Predicate for Touches; the cabin listing uses it to flag pairings that need French service.
bool IsFrench(const Station& s) {
  return s.french;
}

// Parameters of one fleet: base letter and equipment digit for names, the home where pairings
// start and end, and the spokes they fly to.
struct Fleet {
  char base;
  char eqp;
  std::string home;
  // Stations drawn for turns and layovers. Each needs an entry in Stations(), and at least one
  // needs a hotel, or the layover draw in Make never ends.
  std::vector<std::string> spokes;
  // Repeated entries make a type more likely, since Pick draws uniformly over entries.
  std::vector<std::string> lis_equip;  // aircraft types flown, as the LIS prints them
  std::string complement;
  // Chosen instead of complement with an 8% chance per pairing.
  std::string alt_complement;  // a few pairings need one more crew member
};

// Block minutes of a leg. To or from home it is the other station's block. Between two spokes it
// is the difference of their blocks plus 35, at least 40, e.g. YOW (60) to YUL (75) gives 15 + 35
// = 50.
int BlockBetween(const std::string& a, const std::string& b, const std::string& home) {
  if (a == home) return StationOf(b).block;
  if (b == home) return StationOf(a).block;
  return std::max(40, std::abs(StationOf(a).block - StationOf(b).block) + 35);
}

// Builds pairings for one fleet, taking every choice from the shared generator. It keeps
// references, so the Rng and the Fleet must outlive it.
class PairingMaker {
 public:
  PairingMaker(Rng& rng, const Fleet& fleet) : rng_(rng), fleet_(fleet) {}

  // Builds a pairing of the given number of duties, one per day index, with routes that leave
  // home, lay over at hotel stations between days and come home on the last day; every time is a
  // multiple of 5 minutes.
  Pairing Make(int number, int days) {
    Pairing p;
    p.base = fleet_.base;
    p.eqp = fleet_.eqp;
    p.number = number;
    p.complement = rng_.Chance(8) ? fleet_.alt_complement : fleet_.complement;
    // Report time of the first day: early (some intrude into 02:00-05:59), day or evening.
    const int kind = rng_.Uniform(0, 99);
    // Report in minutes after midnight: 22% early (steps 48..78 of five minutes, 04:00-06:30), 58%
    // in the day, 20% in the afternoon.
    int report = kind < 22   ? rng_.Uniform(4 * 12, 6 * 12 + 6) * 5  // 04:00-06:30
                 : kind < 80 ? rng_.Uniform(7 * 12, 12 * 12) * 5     // 07:00-12:00
                             : rng_.Uniform(13 * 12, 17 * 12) * 5;   // 13:00-17:00
    // The crew's current station, carried from day to day so that each day starts where the
    // previous one laid over.
    std::string at = fleet_.home;
    for (int day = 0; day < days; ++day) {
      const bool last = day == days - 1;
      Duty duty;
      // Only the report's clock time is kept; it is placed on day index day, whatever day the
      // absolute report time fell on.
      duty.start = day * 1440 + (report % 1440);
      int t = duty.start + 60;  // first departure an hour after report
      // Target size of the turns; the final route can differ from it by one leg.
      const int legs = rng_.Uniform(2, 4);
      std::vector<std::string> route;
      // After a layover the day starts by flying home.
      if (at != fleet_.home) route.push_back(fleet_.home);
      // Adds spoke-and-back turns until the route holds legs entries, or one fewer on a non-last
      // day to leave room for the layover leg. E.g. with legs 3 on a first day, the route is
      // spoke, home, then the layover station.
      while (static_cast<int>(route.size()) < legs - (last ? 0 : 1)) {
        const std::string& s = rng_.Pick(fleet_.spokes);
        route.push_back(s);
        route.push_back(fleet_.home);
      }
      if (!last) {
        std::string stay;
        // Draws again until the spoke has a hotel, since a layover prints one.
        do stay = rng_.Pick(fleet_.spokes);
        while (StationOf(stay).hotel.empty());
        // A route that already ends at a spoke lays over there, so no leg is added.
        if (route.empty() || route.back() == fleet_.home) route.push_back(stay);
      } else if (route.empty() || route.back() != fleet_.home) {
        // The last day must release at home.
        route.push_back(fleet_.home);
      }
      for (const std::string& next : route) {
        Leg leg;
        leg.dep = at;
        leg.arr = next;
        leg.dep_abs = t;
        // Base block plus 0, 5 or 10 minutes.
        leg.block = BlockBetween(at, next, fleet_.home) + rng_.Uniform(0, 2) * 5;
        // Flight numbers 7100-7899 for equipment digit 7 and 8100-8999 for the others.
        leg.flight = Num(fleet_.eqp == '7' ? rng_.Uniform(7100, 7899) : rng_.Uniform(8100, 8999), 4);
        leg.equip = rng_.Pick(fleet_.lis_equip);
        duty.legs.push_back(leg);
        // The next departure follows 30 to 45 minutes after arrival.
        t = leg.ArrAbs() + rng_.Uniform(6, 9) * 5;  // turn time
        at = next;
      }
      // Deadheads: some pairings ride home on another carrier's flight at the end, some position on an
      // own flight at the start.
      if (last && days > 1 && rng_.Chance(12) && duty.legs.size() > 1) {
        Leg& l = duty.legs.back();
        l.kind = 2;
        // The other carrier's flight number; PrgDetails prefixes it and writes a type 4 record.
        l.flight = Num(rng_.Uniform(1100, 1899), 4);
        l.equip = rng_.Chance(50) ? "320" : "E90";
      } else if (day == 0 && rng_.Chance(10)) {
        // An own-flight deadhead keeps its flight number and gets a D flag in its PRG leg record.
        duty.legs.front().kind = 1;
      }
      duty.end = duty.legs.back().ArrAbs() + 15;
      duty.duty_time = duty.end - duty.start;
      duty.end_station = at;
      // E.g. 240 block minutes in a 600-minute duty credit max(240, 300) = 300.
      duty.credit = std::max(duty.BlockTime(), duty.duty_time / 2);
      p.duties.push_back(duty);
      if (!last) {
        // Layover: mostly 10-14 hours; a few short ones of 9 hours; sometimes the next day starts very
        // early after an evening arrival.
        const int rest = rng_.Chance(10) ? rng_.Uniform(108, 115) * 5 : rng_.Uniform(120, 168) * 5;
        // Absolute time of the next report; only its clock time is used when the next day is
        // built.
        report = duty.end + rest;
      }
    }
    const int sum = SumCredit(p);
    // E.g. duties crediting 900 minutes over 3000 minutes away give max(900, 750) = 900.
    p.header_credit = std::max(sum, p.Tafb() / 4);
    return p;
  }

  // A pairing that starts at the outer island airport: a ground segment to YTZ first.
  void StartAtIsland(Pairing& p) {
    Duty& d = p.duties.front();
    Leg ground;
    ground.kind = 3;
    ground.dep = fleet_.home;
    ground.arr = "YTZ";
    ground.dep_abs = d.start + 15;
    ground.block = 35;
    // The first flown leg now departs from the island, no earlier than 20 minutes after the ground
    // segment arrives.
    d.legs.front().dep = "YTZ";
    // E.g. with a report at 420 the ground segment runs 435-470, so a first departure planned at
    // 480 moves to 490.
    d.legs.front().dep_abs = std::max(d.legs.front().dep_abs, ground.ArrAbs() + 20);
    d.legs.insert(d.legs.begin(), ground);
    // Keep the legs in order after the later first departure.
    for (size_t i = 2; i < d.legs.size(); ++i)
      d.legs[i].dep_abs = std::max(d.legs[i].dep_abs, d.legs[i - 1].ArrAbs() + 30);
    // The release can only move later; duty time and credit are recomputed from it.
    d.end = std::max(d.end, d.legs.back().ArrAbs() + 15);
    d.duty_time = d.end - d.start;
    d.credit = std::max(d.BlockTime(), d.duty_time / 2);
  }

  // Total of the duty credits, the lower bound of header_credit in Make.
  static int SumCredit(const Pairing& p) {
    int sum = 0;
    for (const Duty& d : p.duties) sum += d.credit;
    return sum;
  }

 private:
  Rng& rng_;
  const Fleet& fleet_;
};

// Operating dates: a period of the month, weekday flags and up to two excluded dates.
void ChooseDates(Rng& rng, Pairing& p, int per_date_target) {
  // Start index 0 to 22, so a period of at least 6 days fits in the month.
  const int start = rng.Uniform(0, kDays - 8);
  // Span of 6 to 6 + 3 * per_date_target days, cut at the month's end; with target 2, at most 12
  // days.
  const int span = rng.Uniform(6, std::min(kDays - start, 6 + per_date_target * 3));
  p.period_first = AddDays(kFirst, start);
  p.period_last = AddDays(kFirst, start + span - 1);
  p.weekdays = "NNNNNNN";
  // Two to five draws set weekday flags; a repeated weekday leaves fewer Y letters, but at least
  // one.
  const int flags = rng.Uniform(2, 5);
  for (int i = 0; i < flags; ++i) p.weekdays[static_cast<size_t>(rng.Uniform(0, 6))] = 'Y';
  // 15% of pairings replace the flags with Monday to Friday.
  if (rng.Chance(15)) p.weekdays = "YYYYYNN";
  // Dates of the period whose weekday is flagged Y.
  for (int i = 0; i < span; ++i) {
    const Date dt = AddDays(p.period_first, i);
    if (p.weekdays[static_cast<size_t>(Weekday(dt))] == 'Y') p.dates.push_back(dt);
  }
  // One date may be excluded; k starts at 1, so the first operating date is never excluded.
  if (p.dates.size() > 2 && rng.Chance(20)) {
    const size_t k = static_cast<size_t>(rng.Uniform(1, static_cast<int>(p.dates.size()) - 1));
    p.excluded.push_back(p.dates[k]);
    p.dates.erase(p.dates.begin() + static_cast<long>(k));
  }
  // A period whose flagged weekdays never occur (a 6-day span can miss the only flagged day) still
  // operates once, on its first day.
  if (p.dates.empty()) p.dates.push_back(p.period_first);
}

// ---------------------------------------------------------------------------------------------------------
// PRG file

std::string PrgHeader(const Pairing& p, Date dt) {
  Record r;
  // Record type 1 opens each PRG block; detail records follow until the next type 1.
  r.Put(0, "1").Put(1, p.Name());
  r.Put(6, "JZA").Put(10, "001");  // carrier and revision
  r.Put(19, Md(p.period_first)).Put(27, Md(p.period_last)).Put(31, p.weekdays);
  std::string excluded;
  // Always four four-digit slots, 16 characters from column 38.
  for (size_t i = 0; i < 4; ++i) excluded += i < p.excluded.size() ? Md(p.excluded[i]) : "0000";
  r.Put(38, excluded);
  // Z7 prints as CRJ and equipment digit 4 as DH4; every other prefix, M8 included, prints DH8.
  r.Put(54, p.Prefix() == "Z7" ? "CRJ" : p.eqp == '4' ? "DH4" : "DH8");
  // The report is written as minutes after midnight in four digits, so 07:00 gives 0420.
  r.Put(70, Ymd(dt)).Put(78, p.Report() % 1440, 4);
  r.Put(82, p.Length(), 2);
  r.Put(107, p.Tafb(), 5);
  const int release = p.duties.back().end;
  // Y when the last duty's release falls on a later day than its report.
  r.Put(112, release / 1440 > p.duties.back().start / 1440 ? "Y" : "N");
  r.Put(113, Pad(p.complement, 32));
  // The same fixed value in every header.
  r.Put(145, 660, 4);
  // Six per-day block totals, each adding the duties reported on day index k; pairings last at
  // most four days, so slots 4 and 5 hold 0000.
  for (int k = 0; k < 6; ++k) {
    int hard = 0;
    for (const Duty& d : p.duties)
      if (d.start / 1440 == k) hard += d.BlockTime();
    r.Put(150 + 4 * static_cast<size_t>(k), hard, 4);
  }
  int block = 0, duty = 0;
  for (const Duty& d : p.duties) {
    block += d.BlockTime();
    duty += d.duty_time;
  }
  r.Put(180, block, 5).Put(186, duty, 5);
  // The header's last field; the record is only as long as the fields written.
  r.Put(299, p.header_credit, 4);
  return r.s;
}

// Writes one record per leg and then one duty record (type 3) for each duty of the pairing
// operating on op. Dates are op plus the day index of each absolute time.
std::string PrgDetails(const Pairing& p, Date op) {
  std::string out;
  for (size_t i = 0; i < p.duties.size(); ++i) {
    const Duty& d = p.duties[i];
    for (const Leg& l : d.legs) {
      const Date leg_date = AddDays(op, l.dep_abs / 1440);
      Record r;
      // Other-carrier deadhead: record type 4 with the flight number prefixed by a carrier code.
      if (l.kind == 2) {
        r.Put(0, "4").Put(1, p.Name()).Put(7, Ymd(op)).Put(18, "AC0" + l.flight).Put(26, Ymd(leg_date));
        r.Put(34, l.dep).Put(37, Ymd(leg_date)).Put(45, l.dep_abs % 1440, 4).Put(49, l.arr);
        r.Put(52, Ymd(AddDays(op, l.ArrAbs() / 1440))).Put(60, l.ArrAbs() % 1440, 4).Put(64, l.block, 4);
        r.Put(83, l.equip);
      } else if (l.kind == 3) {
        r.Put(0, "5").Put(1, p.Name()).Put(7, Ymd(op)).Put(18, "LMO").Put(29, l.dep).Put(32, Ymd(leg_date));
        r.Put(40, l.dep_abs % 1440, 4).Put(44, l.arr).Put(47, Ymd(AddDays(op, l.ArrAbs() / 1440)));
        r.Put(55, l.ArrAbs() % 1440, 4);
      } else {
        // Own leg, flown or deadheaded: type 2, with D in column 61 for a deadhead.
        r.Put(0, "2").Put(1, p.Name()).Put(7, Ymd(op)).Put(15, l.flight).Put(19, "JZA");
        r.Put(28, l.dep).Put(31, Ymd(leg_date)).Put(39, l.dep_abs % 1440, 4).Put(43, l.arr);
        r.Put(46, Ymd(AddDays(op, l.ArrAbs() / 1440))).Put(54, l.ArrAbs() % 1440, 4);
        r.Put(61, l.kind == 1 ? "D" : " ").Put(64, l.block, 4);
      }
      out += r.s + "\n";
    }
    Record r;
    const bool last = i + 1 == p.duties.size();
    int start = d.start % 1440;
    Date duty_date = AddDays(op, d.start / 1440);
    // Only the second duty can carry this flag. Main gives that pairing a report of exactly 1440,
    // which is 0000 of day 2 and is written here as 1440 of day 1.
    if (p.start_at_midnight_fault && i == 1) {
      // The company system writes a report at midnight as 24:00 of the day before.
      duty_date = AddDays(duty_date, -1);
      start = 1440;
    }
    r.Put(0, "3").Put(1, p.Name()).Put(7, Ymd(op)).Put(22, Ymd(duty_date)).Put(30, start, 4);
    // A release exactly at midnight is written as 1440 rather than 0000.
    r.Put(34, Ymd(AddDays(op, d.end / 1440))).Put(42, d.end % 1440 == 0 ? 1440 : d.end % 1440, 4);
    r.Put(47, d.duty_time, 4);
    // Rest before the next duty in minutes; 0 after the last duty.
    r.Put(51, last ? 0 : p.duties[i + 1].start - d.end, 5);
    r.Put(56, d.end_station);
    // Only a layover prints the hotel; the last duty gets 40 spaces.
    r.Put(59, Pad(last ? "" : StationOf(d.end_station).hotel, 40));
    r.Put(114, d.BlockTime(), 4).Put(118, static_cast<int>(d.legs.size()), 4);
    r.Put(122, d.DeadheadTime(), 4).Put(126, d.credit, 4).Put(130, d.duty_time, 4);
    out += r.s + "\n";
  }
  return out;
}

// Each pairing appears once per operating date, header then details, in the order of the vector.
std::string PrgFile(const std::vector<Pairing>& pairings) {
  std::string out;
  for (const Pairing& p : pairings)
    for (const Date& dt : p.dates) out += PrgHeader(p, dt) + "\n" + PrgDetails(p, dt);
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// LIS listings: one block per pairing with its legs, the aircraft flown and the meal allowances. The
// aircraft type of a leg stands a fixed distance after its flight number: 71 characters in the pilots'
// listing, 63 in the cabin listing.

std::string LisFile(const std::vector<Pairing>& pairings, bool cabin) {
  // Distance in characters from the first digit of the flight number to the aircraft type.
  const size_t offset = cabin ? 63 : 71;
  std::string out;
  out += "JAZZ AVIATION LP            CREW PAIRING LISTING                 APR 2027\n";
  out += cabin ? "CABIN CREW  -  BASE YYZ  -  ALL EQUIPMENT\n" : "FLIGHT CREW  -  BASE YYZ\n";
  out += std::string(78, '=') + "\n\n";
  // Each pairing gets its own page number, counting from 1.
  int page = 1;
  for (const Pairing& p : pairings) {
    out += "PAGE " + Num(page++, 4) + "\n";
    out += "PAIRING " + p.Name() + "   EFFECTIVE " + Md(p.period_first) + "-" + Md(p.period_last) + "  " +
           p.weekdays + "   CREW " + p.complement + "\n";
    out += " DY  FLIGHT  DEP  ARR  DEPT  ARVL   BLK\n";
    // One allowance per flown or deadheaded leg, by the country of arrival; ground segments count
    // for none.
    int us_meals = 0, cad_meals = 0;
    for (const Duty& d : p.duties) {
      for (const Leg& l : d.legs) {
        if (l.kind == 3) {
          out += "  " + std::to_string(l.dep_abs / 1440 + 1) + "  GRND   " + l.dep + "-" + l.arr + "  " +
                 HHMM(l.dep_abs % 1440) + "  " + HHMM(l.ArrAbs() % 1440) + "  LIMO\n";
          continue;
        }
        // AC marks another carrier's deadhead, QK an own leg.
        std::string line = "  " + std::to_string(l.dep_abs / 1440 + 1) + (l.kind == 2 ? "  AC" : "  QK");
        // Where the flight number begins, the reference point for the offset.
        const size_t at = line.size();
        line += l.flight + "  " + l.dep + "  " + l.arr + "  " + HHMM(l.dep_abs % 1440) + "  " +
                HHMM(l.ArrAbs() % 1440) + "  " + HMM(l.block) + (l.kind != 0 ? "  DHD" : "");
        // Pads or cuts the line so the aircraft type begins exactly offset characters after the
        // flight number; e.g. for pilots at is 7, so the type starts at column 78.
        line.resize(at + offset, ' ');
        // Any type other than DH4 or CRA prints Y50.
        const std::string seats = l.equip == "DH4" ? "Y74" : l.equip == "CRA" ? "J09Y66" : "Y50";
        line += l.equip + " [" + seats + "]";
        out += line + "\n";
        (StationOf(l.arr).us ? us_meals : cad_meals) += 1;
      }
      // The layover line assumes YYZ is home, as in all base Z pairings given to LisFile.
      if (d.end_station != "YYZ")
        out += "     LAYOVER " + d.end_station + "  " + StationOf(d.end_station).hotel + "\n";
    }
    // Only the cabin listing carries the French service note.
    if (cabin && p.Touches(IsFrench)) out += "  ** FRENCH LANGUAGE SERVICE REQUIRED ON THIS PAIRING **\n";
    char meals[96];
    // The US amount appears only when some leg arrives in the US; e.g. 2 US and 3 Canadian
    // arrivals print 28.50 and 37.20.
    if (us_meals > 0) {
      std::snprintf(meals, sizeof meals, "  MEALS US: %6.2f   MEALS CAD:%7.2f\n", us_meals * 14.25,
                    cad_meals * 12.40);
    } else {
      std::snprintf(meals, sizeof meals, "  MEALS CAD:%7.2f\n", cad_meals * 12.40);
    }
    out += meals;
    out += std::string(78, '-') + "\n";
  }
  out += "END OF LISTING\n";
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// Employees

struct Employee {
  // Written as 9 digits in rosters and extracts, and the key of the absence and history maps.
  int number = 0;
  std::string surname, first;
  // Three-character fields; cabin crew get three spaces as equipment.
  std::string base, eqp, status;
  // Qualification letters; the roster keeps up to 12 characters.
  std::string quals;
  // Seniority order; main also spaces hire dates 97 days apart by it.
  int seniority = 0;
  Date hired;
};

// 80 surnames. Main steps through them by 37, which shares no factor with 80, so the first 80
// employees get different surnames.
const std::vector<std::string> kSurnames = {
    "TREMBLAY", "GAGNON",   "ROY",      "COTE",      "BOUCHARD", "GAUTHIER", "MORIN",    "LAVOIE",
    "FORTIN",   "GAGNE",    "OUELLET",  "PELLETIER", "BELANGER", "LEVESQUE", "BERGERON", "LEBLANC",
    "PAQUETTE", "GIRARD",   "SIMARD",   "BOUCHER",   "CARON",    "BEAULIEU", "CLOUTIER", "DUBE",
    "POIRIER",  "FOURNIER", "LAPOINTE", "LECLERC",   "LEFEBVRE", "POULIN",   "THIBAULT", "ST-PIERRE",
    "SMITH",    "BROWN",    "WILSON",   "MACDONALD", "TAYLOR",   "CAMPBELL", "ANDERSON", "JONES",
    "LEE",      "MARTIN",   "THOMPSON", "WHITE",     "CLARK",    "YOUNG",    "WRIGHT",   "WALKER",
    "SCOTT",    "STEWART",  "MORRISON", "ROBERTSON", "MURPHY",   "JOHNSTON", "REID",     "ROSS",
    "PATEL",    "SINGH",    "NGUYEN",   "CHEN",      "WONG",     "KOWALSKI", "NOVAK",    "SILVA",
    "FERREIRA", "ROSSI",    "RICCI",    "MULLER",    "SCHMIDT",  "OKAFOR",   "MENSAH",   "HASSAN",
    "MACLEOD",  "FRASER",   "MCKENZIE", "GRANT",     "HUGHES",   "PRICE",    "BENNETT",  "HAYES"};
// 30 first names. Main uses (index * 11 + 3) mod 30, and 11 shares no factor with 30, so a first
// name repeats only every 30 employees.
const std::vector<std::string> kFirstNames = {
    "ANNE",     "BRUNO",  "CLAIRE", "DAVID",    "EMILIE", "FRANK",   "GENEVIEVE", "HENRI",
    "ISABELLE", "JEAN",   "KAREN",  "LUC",      "MARIE",  "NATHAN",  "OLIVIA",    "PIERRE",
    "QUINN",    "RACHEL", "SIMON",  "TANYA",    "ULRIC",  "VALERIE", "WILLIAM",   "XAVIER",
    "YVES",     "ZOE",    "ALAIN",  "BRIGITTE", "CHRIS",  "DIANE"};

// A fixed 102-character roster record; the name fields go through Pad, so later columns stay in
// place.
std::string RosterLine(const Employee& e) {
  Record r(102);
  r.Put(0, e.number, 9).Put(9, Pad(e.surname, 20)).Put(29, e.first.substr(0, 1));
  r.Put(31, e.base).Put(34, e.eqp).Put(37, e.status);
  r.Put(40, e.seniority, 5).Put(46, Ymd(e.hired)).Put(55, Pad(e.first, 20));
  r.Put(77, Pad(e.quals, 12));
  // Category letter A, then CABIN for status FA and PILOT for all others.
  r.Put(90, "A").Put(92, e.status == "FA" ? "CABIN" : "PILOT");
  return r.s;
}

// One assignment of an absences extract: company code, 1-based first and last day, start and end time.
struct AbsenceEntry {
  // Two-letter company code as the absence extracts use it.
  std::string code;
  // Days are 1-based within the month; times are minutes after midnight, 0 for all-day codes.
  int first = 0, last = 0, start = 0, end = 0;
};

// Exactly 443 characters: a 9-digit number plus 31 slots of 14 (code 2, first 2, last 2, start 4,
// end 4), 9 + 434.
std::string AbsenceLine(int number, const std::vector<AbsenceEntry>& entries) {
  Record r(443);
  r.Put(0, number, 9);
  size_t k = 0;
  for (const AbsenceEntry& a : entries) {
    // Entries beyond the 31st are dropped.
    if (k == 31) break;
    const size_t c = 9 + 14 * k++;
    r.Put(c, Pad(a.code, 2))
        .Put(c + 2, a.first, 2)
        .Put(c + 4, a.last, 2)
        .Put(c + 6, a.start, 4)
        .Put(c + 10, a.end, 4);
  }
  return r.s;
}

// ---------------------------------------------------------------------------------------------------------
// Last month: prior-period pairings and the activity extract

struct PriorDuty {
  // Same clock as Leg::dep_abs.
  int start_abs = 0;  // minutes from 00:00 of the pairing's first day, base time
  int length = 0;
  std::string end_station;  // where the duty ends; "" at home
  // Hard minutes, credited to the day of the duty's report.
  int hard = 0;
  int credit = 0;
};

// A pairing flown last month, as one prior-period line lists it.
struct PriorPairing {
  std::string name;
  Date date;
  std::vector<PriorDuty> duties;
  // Rest minutes written in the record; 660 unless Prior is given another value.
  int rest = 660;
  int Report() const { return duties.front().start_abs; }
  // From the first report to the last release.
  int Tafb() const { return duties.back().start_abs + duties.back().length - duties.front().start_abs; }
  // E.g. a duty reported at 1440 + 720 lasting 640 ends at 2800, on day index 1, so Days is 2.
  int Days() const { return (duties.back().start_abs + duties.back().length) / 1440 + 1; }
};

// Minutes west of UTC for the station on the given date.
int TzMinutes(const std::string& code, Date dt) {
  const Station& s = StationOf(code);
  // Parses "hh:mm", e.g. "06:00" gives 360.
  int offset = std::atoi(s.tz.substr(0, 2).c_str()) * 60 + std::atoi(s.tz.substr(3, 2).c_str());
  // 2027: daylight saving from 14 March; stations that don't observe it are an hour further off.
  const bool summer = DaysFromCivil(dt) >= DaysFromCivil(Date{2027, 3, 14});
  // E.g. YQR, which does not observe daylight saving, goes from 360 to 420 in summer.
  if (summer && !s.dst) offset += 60;
  return offset;
}

// A fixed 1177-character record: header fields, 31 duty slots of 24 characters from column 70 (to
// 813), then 33 day slots of 11 characters from column 814 (814 + 363 = 1177).
std::string PriorLine(const PriorPairing& p, const std::string& home) {
  Record r(1177);
  r.Put(0, p.name).Put(6, Ymd(p.date)).Put(14, Ymd(p.date)).Put(22, p.Report() % 1440, 4);
  int credit = 0, duty = 0;
  for (const PriorDuty& d : p.duties) {
    credit += d.credit;
    duty += d.length;
  }
  r.Put(26, "JZA").Put(30, p.Days(), 2);
  r.Put(44, credit, 6).Put(50, p.Tafb(), 8).Put(58, duty, 8).Put(66, p.rest, 4);
  // Station where the next duty starts: home for the first, else where the previous one ended.
  std::string at = home;
  for (size_t i = 0; i < p.duties.size() && i < 31; ++i) {
    const PriorDuty& d = p.duties[i];
    // Duty times are local times of the station where the duty starts and ends.
    const Date sd = AddDays(p.date, d.start_abs / 1440);
    // Converts base time to the start station's local time by the difference in minutes west; e.g.
    // at YWG (360) against YYZ (300), a base start at 900 is 840 local.
    const int start_local = d.start_abs - (TzMinutes(at, sd) - TzMinutes(home, sd));
    const std::string end_at = d.end_station.empty() ? home : d.end_station;
    const int end_abs = d.start_abs + d.length;
    const Date ed = AddDays(p.date, end_abs / 1440);
    const int end_local = end_abs - (TzMinutes(end_at, ed) - TzMinutes(home, ed));
    const size_t c = 70 + 24 * i;
    // Brings the clock into 0..1439 even when the local time is negative.
    r.Put(c, Ymd(AddDays(p.date, start_local / 1440))).Put(c + 8, ((start_local % 1440) + 1440) % 1440, 4);
    r.Put(c + 12, Ymd(AddDays(p.date, end_local / 1440))).Put(c + 20, ((end_local % 1440) + 1440) % 1440, 4);
    at = end_at;
  }
  // One slot per day of the pairing, at most 33.
  for (int n = 0; n < p.Days() && n < 33; ++n) {
    std::string station = "   ";
    int hard = 0, credit_day = 0;
    for (const PriorDuty& d : p.duties) {
      if (d.start_abs / 1440 != n) continue;
      hard += d.hard;
      credit_day += d.credit;
      // The day's station is that of the last duty reported that day, blank when the duty ends at
      // home.
      station = d.end_station.empty() ? "   " : d.end_station;
    }
    const size_t c = 814 + 11 * static_cast<size_t>(n);
    r.Put(c, Pad(station, 3)).Put(c + 3, hard, 4).Put(c + 7, credit_day, 4);
  }
  return r.s;
}

// One item of the activity extract: a pairing by name and date, or a code with its span and times.
struct ActivityEntry {
  bool pairing = false;
  std::string name_or_code;
  Date date;  // pairing date, or start date of a code
  Date end_date;
  int start = 0, end = 0;  // code times
};

// A fixed 1605-character record: a 9-digit number, 31 slots of 40 characters from column 9 (to
// 1248), then 89 hard-time values of 4 digits from column 1249 (1249 + 356 = 1605).
std::string ActivityLine(int number, const std::vector<ActivityEntry>& entries,
                         const std::vector<int>& hard89) {
  Record r(1605);
  r.Put(0, number, 9);
  // Items beyond the 31st are dropped.
  for (size_t k = 0; k < entries.size() && k < 31; ++k) {
    const ActivityEntry& a = entries[k];
    const size_t c = 9 + 40 * k;
    if (a.pairing) {
      // A pairing item leaves the slot's first two characters blank.
      r.Put(c + 2, a.name_or_code).Put(c + 8, Ymd(a.date));
    } else {
      r.Put(c, Pad(a.name_or_code, 2)).Put(c + 16, Ymd(a.date)).Put(c + 24, a.start, 4);
      r.Put(c + 28, Ymd(a.end_date)).Put(c + 36, a.end, 4);
    }
  }
  // hard89 must hold at least 89 values; History creates it with that size.
  for (size_t i = 0; i < 89; ++i) r.Put(1249 + 4 * i, hard89[i], 4);
  return r.s;
}

// A month's history of one employee: what the activity extract lists and the daily hard time.
struct History {
  // In the order added, which becomes the order of the record's slots.
  std::vector<ActivityEntry> entries;
  // Daily hard minutes of the 89 days before this month, oldest first; the last 31 are last
  // month's days.
  std::vector<int> hard89 = std::vector<int>(89, 0);
  // The prior pairings that write_history prints.
  std::vector<PriorPairing> pairings;
  void AddPairing(const PriorPairing& p) {
    ActivityEntry a;
    a.pairing = true;
    a.name_or_code = p.name;
    a.date = p.date;
    entries.push_back(a);
    pairings.push_back(p);
    // Hard time of March days: the last 31 of the 89 values.
    const int64_t first = DaysFromCivil(p.date) - DaysFromCivil(kPrevFirst);
    for (const PriorDuty& d : p.duties) {
      const int64_t day = first + d.start_abs / 1440;
      // E.g. a pairing starting on day 27 with duties on its days 0 and 1 adds to indexes 84 and
      // 85; days outside last month are left out.
      if (day >= 0 && day < 31) hard89[static_cast<size_t>(58 + day)] += d.hard;
    }
  }
  // Day numbers are 1-based days of last month.
  void AddCode(const std::string& code, int first_day, int last_day, int start, int end) {
    ActivityEntry a;
    a.name_or_code = code;
    a.date = AddDays(kPrevFirst, first_day - 1);
    a.end_date = AddDays(kPrevFirst, last_day - 1);
    a.start = start;
    a.end = end;
    entries.push_back(a);
  }
};

// Pairings of last month that the crew of this base flew: duty shapes that the generic histories reuse.
struct PriorShape {
  // A name such as Z8301: Z, the given letter-digit and a three-digit number.
  std::string name;
  std::vector<PriorDuty> duties;
};

// Builds count shapes of 1 to 4 duties. Numbers start at first_number for every call, so shapes of
// different digits reuse the same numbers.
std::vector<PriorShape> PriorShapes(Rng& rng, char eqp_letter_digit, int count, int first_number) {
  std::vector<PriorShape> shapes;
  const std::vector<std::string> stays = {"YOW", "YUL", "YQB", "YSB", "YTS",
                                          "YQT", "YHZ", "ORD", "YWG", "BOS"};
  for (int i = 0; i < count; ++i) {
    PriorShape s;
    s.name = std::string("Z") + eqp_letter_digit + Num(first_number + i, 3);
    const int days = rng.Uniform(1, 4);
    // First report between 05:00 and 14:00, in 5-minute steps.
    int start = rng.Uniform(5 * 12, 14 * 12) * 5;
    for (int d = 0; d < days; ++d) {
      PriorDuty duty;
      // A later duty keeps only the clock time of its report and is placed on its own day index.
      duty.start_abs = d * 1440 + (start % 1440);
      duty.length = rng.Uniform(6 * 12, 11 * 12) * 5;
      // Hard time is 45% to 65% of the duty length, rounded down.
      duty.hard = duty.length * rng.Uniform(45, 65) / 100;
      duty.credit = std::max(duty.hard, duty.length / 2);
      // Every duty but the last lays over; the last ends at home ("").
      duty.end_station = d + 1 < days ? rng.Pick(stays) : "";
      s.duties.push_back(duty);
      // The next report follows 11 to 15 hours of rest.
      start = duty.start_abs + duty.length + rng.Uniform(11 * 12, 15 * 12) * 5;
    }
    shapes.push_back(s);
  }
  return shapes;
}

// A typical March: runs of work of 2-5 days and runs of 2-4 days off, with a vacation week now and then.
History GenericHistory(Rng& rng, const std::vector<PriorShape>& shapes, std::set<std::string>& used) {
  History h;
  // Work starts on day 1 to 4.
  int day = rng.Uniform(1, 4);
  // 15% take a seven-day vacation; work resumes two days after it ends.
  if (rng.Chance(15)) {
    const int v = rng.Uniform(2, 20);
    h.AddCode("VC", v, v + 6, 0, 0);
    day = v + 9;
  }
  // Days are 1-based days of last month; the loop ends once day passes 31.
  while (day <= 31) {
    const PriorShape& s = rng.Pick(shapes);
    const Date date = AddDays(kPrevFirst, day - 1);
    // Within a group, a pairing on a given date goes to one employee only, through the shared used
    // set.
    const std::string key = s.name + Ymd(date);
    PriorPairing p;
    p.name = s.name;
    p.date = date;
    p.duties = s.duties;
    const int days = p.Days();
    // A pick taken by another employee or running past the month is skipped, but the off-days
    // below are still added, which leaves a gap.
    if (!used.count(key) && day + days - 1 <= 31) {
      used.insert(key);
      h.AddPairing(p);
      day += days;
      if (rng.Chance(25) && day <= 31) {
        // Standby at the airport on the day after a pairing.
        h.AddCode("ST", day, day, 600, 1080);
        ++day;
      }
    }
    day += rng.Uniform(2, 4);
  }
  // January and February: a working pattern of hard time.
  for (size_t i = 0; i < 58; ++i) h.hard89[i] = rng.Chance(45) ? rng.Uniform(24, 66) * 5 : 0;
  return h;
}

// ---------------------------------------------------------------------------------------------------------
// Toolbox definition file

struct CodeDef {
  // Times and credits are h:mm strings written as they stand.
  std::string code, kind, company, caption, start, end, credit, hard;
  // Written as Y/N lines in this order.
  bool duty, cars, include, show;
};

// Text with three header lines, the count of definitions, and a blank line. Each definition
// follows as 12 lines plus a blank line, then the airport count, a blank line and one entry per
// station.
std::string ToolboxFile() {
  const std::vector<CodeDef> defs = {
      {"VAC", "Pilot", "VC", "Vacation", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"SIM", "Pilot", "SM", "Simulator Day", "6:00", "14:00", "4:00", "0:00", true, true, true, true},
      {"CBT", "Pilot", "CT", "Computer Training", "8:00", "16:00", "4:00", "0:00", true, true, true, true},
      {"SEC", "Pilot", "SE", "Security Training", "8:00", "16:00", "4:00", "0:00", true, true, true, true},
      {"TRN", "Pilot", "TR", "Training", "8:00", "16:00", "4:00", "0:00", true, true, true, true},
      {"RA", "Pilot", "RA", "Reserve A", "5:00", "19:00", "4:00", "0:00", true, true, true, true},
      {"RB", "Pilot", "RB", "Reserve B", "10:00", "23:59", "4:00", "0:00", true, true, true, true},
      {"RE", "Pilot", "RE", "Reserve Early", "4:00", "14:00", "4:00", "0:00", true, true, true, true},
      {"STA", "Pilot", "ST", "Standby at Airport", "10:00", "18:00", "4:00", "0:00", true, true, true, true},
      {"GO", "Pilot", "GO", "Guaranteed Day Off", "0:00", "0:00", "0:00", "0:00", false, false, true, true},
      {"OF", "Pilot", "OF", "Day Off", "0:00", "0:00", "0:00", "0:00", false, false, true, true},
      {"LOA", "Pilot", "LA", "Leave of Absence", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"MED", "Pilot", "ME", "Medical Leave", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"PSD", "Pilot", "66", "Paid Sick Days", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"COB", "Pilot", "CB", "Company Business", "9:00", "17:00", "4:00", "0:00", true, true, true, true},
      {"CRM", "Pilot", "CM", "Crew Resource Mgmt", "8:00", "16:00", "4:00", "0:00", true, true, true, true},
      {"TVL", "Pilot", "TV", "Travel", "8:00", "14:00", "4:00", "0:00", true, true, true, false},
      {"VAC", "Cabin", "VC", "Vacation", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"REC", "Cabin", "RT", "Recurrent Training", "8:00", "16:00", "4:00", "0:00", true, false, true, true},
      {"FRN", "Cabin", "FN", "French Training", "8:00", "16:00", "4:00", "0:00", true, false, true, true},
      {"SEC", "Cabin", "SE", "Security Training", "8:00", "16:00", "4:00", "0:00", true, false, true, true},
      {"RA", "Cabin", "RA", "Reserve A", "5:00", "19:00", "4:00", "0:00", true, false, true, true},
      {"RB", "Cabin", "RB", "Reserve B", "10:00", "23:59", "4:00", "0:00", true, false, true, true},
      {"RE", "Cabin", "RE", "Reserve Early", "4:00", "14:00", "4:00", "0:00", true, false, true, true},
      {"BST", "Cabin", "BS", "Base Standby", "6:00", "14:00", "4:00", "0:00", true, false, true, true},
      {"STA", "Cabin", "ST", "Standby at Airport", "10:00", "18:00", "4:00", "0:00", true, false, true, true},
      {"GO", "Cabin", "GO", "Guaranteed Day Off", "0:00", "0:00", "0:00", "0:00", false, false, true, true},
      {"OF", "Cabin", "OF", "Day Off", "0:00", "0:00", "0:00", "0:00", false, false, true, true},
      {"LOA", "Cabin", "LA", "Leave of Absence", "0:00", "0:00", "2:50", "0:00", false, false, true, true},
      {"CRM", "Cabin", "CM", "Crew Resource Mgmt", "8:00", "16:00", "4:00", "0:00", true, false, true, true},
  };
  auto yn = [](bool b) { return std::string(b ? "Y" : "N"); };
  std::string out = "QMToolBox\nJazz Crew Scheduling - Toronto Base ToolBox\nToolBox 2027-03-15\n";
  // The count comes from defs.size(), so it always matches the definitions written after it.
  out += std::to_string(defs.size()) + "\n\n";
  for (const CodeDef& d : defs) {
    out += d.code + "\n" + d.kind + "\n" + d.company + "\n" + d.caption + "\n" + d.start + "\n" + d.end +
           "\n" + d.credit + "\n" + d.hard + "\n" + yn(d.duty) + "\n" + yn(d.cars) + "\n" + yn(d.include) +
           "\n" + yn(d.show) + "\n\n";
  }
  int airports = 0;
  std::string table;
  for (const Station& s : Stations()) {
    ++airports;
    // Transit is 45 minutes for YYZ, ORD and EWR, 40 for other US stations and 30 otherwise,
    // printed as hh:mm, e.g. 00:45.
    const int transit = s.code == "YYZ" || s.code == "ORD" || s.code == "EWR" ? 45 : s.us ? 40 : 30;
    // Each airport ends with three blank lines after its country.
    table += s.code + "\n" + s.tz + "\n" + Num(transit / 60, 2) + ":" + Num(transit % 60, 2) + "\n" +
             (s.dst ? "Y" : "N") + "\n" + (s.us ? "US" : "CA") + "\n\n\n\n";
  }
  // The airport count must precede the table, so the table is built first and appended after it.
  out += std::to_string(airports) + "\n\n" + table;
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// Bids

std::string Quote(const std::vector<std::string>& fields) {
  // Wraps each field in double quotes followed by a comma, the last one included, so the caller
  // can append more fields.
  std::string out;
  for (const std::string& f : fields) out += "\"" + f + "\",";
  return out;
}

// ---------------------------------------------------------------------------------------------------------

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  // Binary mode writes the \n line ends unchanged on every platform.
  std::ofstream f(folder / name, std::ios::binary);
  f << text;
  // A failed open or write ends the program with status 1, so no later file is written.
  if (!f) {
    std::fprintf(stderr, "make_samples: cannot write %s\n", (folder / name).string().c_str());
    std::exit(1);
  }
}

// One crew group: the employees it schedules, with their absences and histories keyed by employee
// number.
struct Group {
  std::vector<Employee> staff;
  std::map<int, std::vector<AbsenceEntry>> absences, next_absences;
  std::map<int, History> history;
};

// Builder for scenario pairings; rest defaults to 660, as in PriorPairing.
PriorPairing Prior(const std::string& name, Date date, std::vector<PriorDuty> duties, int rest = 660) {
  PriorPairing p;
  p.name = name;
  p.date = date;
  p.duties = std::move(duties);
  p.rest = rest;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Creates the folder and any missing parents; Write overwrites files of the same names.
  std::filesystem::create_directories(out);
  // Fixed seed; every file follows from it and from the order of the draws below.
  Rng rng{20270401};

  // ----- Pairings of the month
  const std::vector<Fleet> fleets = {
      {'Z',
       '8',
       "YYZ",
       {"YOW", "YUL", "YQB", "YSB", "YTS", "YAM", "YQG", "YXU", "YQT", "YGK", "YYB", "PIT", "CLE", "BDL",
        "ALB", "DTW"},
       {"DH1", "DH3", "DH3"},
       "CA01FO01FA01",
       "CA02FO01FA01"},
      {'Z',
       '4',
       "YYZ",
       {"YHZ", "YUL", "YOW", "YQB", "BOS", "EWR", "PHL", "IAD", "YWG", "YQT", "YSJ", "YFC"},
       {"DH4"},
       "CA01FO01FA02",
       "CA01FO01FA03"},
      {'Z',
       '7',
       "YYZ",
       {"ORD", "EWR", "LGA", "BOS", "IAD", "CVG", "MSP", "YHZ", "YUL", "YWG", "YQR"},
       {"CRJ", "CRA", "CRJ"},
       "CA01FO01FA01",
       "CA01FO01FA01PU01"},
      {'M',
       '8',
       "YUL",
       {"YQB", "YOW", "YYZ", "YHZ", "YFC", "YSJ"},
       {"DH1", "DH3"},
       "CA01FO01FA01",
       "CA01FO01FA01"},
  };
  // 80 Z8, 40 Z4, 30 Z7 and 20 M8 pairings, so Z4 holds indexes 80-119 and Z7 holds 120-149 of
  // pairings.
  const int counts[] = {80, 40, 30, 20};
  std::vector<Pairing> pairings;
  for (size_t f = 0; f < fleets.size(); ++f) {
    PairingMaker maker(rng, fleets[f]);
    for (int i = 0; i < counts[f]; ++i) {
      // E.g. the first Z8 is 8101 and the first Z4 4101; M8 numbers repeat the Z8 ones but differ
      // in base letter.
      const int number = (fleets[f].eqp - '0') * 1000 + 101 + i;
      // Lengths weighted from eight entries: 1 day twice, 2 days three times, 3 days twice, 4 days
      // once.
      const int days = rng.Pick(std::vector<int>{1, 1, 2, 2, 2, 3, 3, 4});
      Pairing p = maker.Make(number, days);
      // Nine Z8 pairings (i = 4, 13, ..., 76) start with the ground segment.
      if (f == 0 && i % 9 == 4) maker.StartAtIsland(p);
      ChooseDates(rng, p, 2);
      pairings.push_back(p);
    }
  }
  // Faults the company system's file sometimes carries, which the validation report then shows.
  {
    // They are in the DH4 and CRJ fleets, which the cabin month sees; the captain month's DH8 file is clean.
    Pairing& may = pairings[118];  // a Z4 pairing that only operates after the month
    // Index 118 is the 39th Z4 pairing; it now operates only on the first three days of next
    // month, every weekday flagged and nothing excluded.
    may.period_first = kNextFirst;
    may.period_last = AddDays(kNextFirst, 2);
    may.weekdays = "YYYYYYY";
    may.excluded.clear();
    may.dates = {kNextFirst, AddDays(kNextFirst, 1), AddDays(kNextFirst, 2)};
    // Index 149 is the last Z7 pairing.
    Pairing& midnight = pairings[149];  // a two-day Z7 pairing whose second report is written 24:00
    PairingMaker maker(rng, fleets[2]);
    do {
      // Redraws a two-day pairing until the second report is at 10:00 or earlier and the first
      // release is by 20:00. The number of redraws varies, which shifts every later draw.
      midnight = maker.Make(midnight.number, 2);
    } while (midnight.duties[1].start % 1440 > 600 || midnight.duties[0].end > 1440 - 240);
    midnight.duties[1].start = 1440;  // report at midnight of the second day
    // Duty time must follow the moved report.
    midnight.duties[1].duty_time = midnight.duties[1].end - midnight.duties[1].start;
    midnight.start_at_midnight_fault = true;
    // New dates, since the redraw replaced the old pairing.
    ChooseDates(rng, midnight, 2);
    // Index 119, the last Z4 pairing.
    Pairing& credit = pairings[80 + 39];  // a Z4 pairing whose total credit is smaller than its days'
    // A one-day pairing is replaced by a two-day one, so the header can fall below the sum of the
    // duty credits.
    if (credit.duties.size() < 2) {
      PairingMaker m4(rng, fleets[1]);
      credit = m4.Make(credit.number, 2);
      ChooseDates(rng, credit, 2);
    }
    // A third of the last duty's credit, which is below the sum of all duty credits.
    credit.header_credit = credit.duties.back().credit / 3;
  }
  // The PRG file carries every fleet, M8 included.
  Write(out, "APR27.PRG", PrgFile(pairings));
  // The listings carry only base Z pairings.
  std::vector<Pairing> yyz;
  for (const Pairing& p : pairings)
    if (p.base == 'Z') yyz.push_back(p);
  Write(out, "APR27P.LIS", LisFile(yyz, false));
  Write(out, "APR27C.LIS", LisFile(yyz, true));

  // ----- Toolbox
  Write(out, "YYZ2027.box", ToolboxFile());

  // ----- Rosters
  int name_index = 0;
  // Every call makes one hire-date draw and advances name_index, so the order of calls fixes both
  // names and dates.
  auto make = [&](int number, const std::string& base, const std::string& eqp, const std::string& status,
                  const std::string& quals, int seniority) {
    Employee e;
    e.number = number;
    e.surname = kSurnames[static_cast<size_t>(name_index * 37 % static_cast<int>(kSurnames.size()))];
    e.first = kFirstNames[static_cast<size_t>((name_index * 11 + 3) % static_cast<int>(kFirstNames.size()))];
    ++name_index;
    e.base = base;
    e.eqp = eqp;
    e.status = status;
    e.quals = quals;
    e.seniority = seniority;
    // E.g. seniority 1 gives a hire date 97 to 157 days after the starting date.
    e.hired = AddDays(Date{1988, 3, 1}, seniority * 97 + rng.Uniform(0, 60));
    return e;
  };
  Group captains, cabin;
  std::vector<Employee> pilot_file, cabin_file;
  {
    // The empty entries make an empty qualification the most likely pick.
    const std::vector<std::string> quals = {"",   "",   "",   "",   "",   "LC",   "LA",   "LALC", "LB",
                                            "ZT", "AR", "MR", "PT", "PC", "LCRB", "ARMR", "PTPC", ""};
    int seniority = 1;
    // 45 captains in staff; pilot_file also receives other groups between them.
    for (int i = 0; i < 45; ++i) {
      std::string q = rng.Chance(35) ? rng.Pick(quals) : "";
      // The last captain is the reduced-block reserve B scenario, index 44.
      if (i == 44) q = "RB";
      // Numbers 101000 + 37 * i; seniority counts across every pilot_file entry, not just the
      // captains.
      Employee e = make(101000 + i * 37, "YYZ", "DH8", "CA", q, seniority++);
      captains.staff.push_back(e);
      pilot_file.push_back(e);
      // At i = 8, 17, 26, 35 and 44, six others follow the captain: four first officers, a DH4
      // captain and a YUL captain. That is 30 in all, so pilot_file has 75 lines.
      if (i % 9 == 8) {  // first officers and other groups between them, as the company sorts its file
        for (int j = 0; j < 4; ++j)
          pilot_file.push_back(
              make(140000 + i * 50 + j * 7, "YYZ", "DH8", "FO", rng.Chance(20) ? "ZT" : "", seniority++));
        pilot_file.push_back(make(120000 + i * 13, "YYZ", "DH4", "CA", "", seniority++));
        pilot_file.push_back(make(130000 + i * 17, "YUL", "DH8", "CA", "", seniority++));
      }
    }
    // 60 flight attendants in cabin.staff.
    for (int i = 0; i < 60; ++i) {
      std::string q;
      if (rng.Chance(45)) q += "FR";
      if (rng.Chance(8)) q += "IT";
      // Index 57 is the reduced-block scenario below.
      if (i == 57) q = "RB";
      Employee e = make(300100 + i * 23, "YYZ", "   ", "FA", q, i + 1);
      cabin.staff.push_back(e);
      cabin_file.push_back(e);
      // Ten YUL attendants (i = 5, 11, ..., 59) appear only in the cabin file, with the same
      // seniority as the attendant before them.
      if (i % 6 == 5) cabin_file.push_back(make(350000 + i * 31, "YUL", "   ", "FA", "FR", i + 1));
    }
  }
  {
    std::string p, c;
    for (const Employee& e : pilot_file) p += RosterLine(e) + "\n";
    for (const Employee& e : cabin_file) c += RosterLine(e) + "\n";
    Write(out, "0427perp.ext", p);
    Write(out, "0427perc.ext", c);
  }

  // ----- Last month (March 2027)
  const std::vector<PriorShape> pilot_shapes = PriorShapes(rng, '8', 24, 301);
  // Cabin shapes: 12 Z4, 10 Z7 and the 24 pilot shapes, 46 in all.
  std::vector<PriorShape> cabin_shapes = PriorShapes(rng, '4', 12, 301);
  for (const PriorShape& s : PriorShapes(rng, '7', 10, 301)) cabin_shapes.push_back(s);
  for (const PriorShape& s : pilot_shapes) cabin_shapes.push_back(s);
  // Separate sets, so a pilot and a cabin member may fly the same pairing on the same date.
  std::set<std::string> used_pilot, used_cabin;
  // Every pilot_file entry gets a history, including those outside captains.staff; write_history
  // looks each one up with at.
  for (const Employee& e : pilot_file)
    captains.history[e.number] = GenericHistory(rng, pilot_shapes, used_pilot);
  for (const Employee& e : cabin_file)
    cabin.history[e.number] = GenericHistory(rng, cabin_shapes, used_cabin);

  // ----- This and next month's absences: vacations, training, reserve blocks.
  auto generic_absences = [&](Group& g, bool pilots) {
    for (const Employee& e : g.staff) {
      std::vector<AbsenceEntry>& a = g.absences[e.number];
      // One draw decides the kind: 18% vacation, 12% two-day simulator or recurrent training, 10%
      // training with security two days later, 12% two reserve blocks, 48% nothing.
      const int r = rng.Uniform(0, 99);
      if (r < 18) {
        const int v = rng.Uniform(1, 24);
        // The vacation is cut at the month's last day.
        a.push_back({"VC", v, std::min(v + 6, kDays), 0, 0});
      } else if (r < 30) {
        const int t = rng.Uniform(3, 26);
        a.push_back({pilots ? "SM" : "RT", t, t + 1, 480, 960});
      } else if (r < 40) {
        const int t = rng.Uniform(3, 26);
        a.push_back({pilots ? "CT" : "FN", t, t, 480, 960});
        a.push_back({"SE", t + 2, t + 2, 480, 720});
      } else if (r < 52) {
        // A reserve block of four days, and another later.
        const int t = rng.Uniform(2, 10);
        // 05:00 to 19:00; the second block starts 12 days after the first.
        a.push_back({"RA", t, t + 3, 300, 1140});
        a.push_back({"RA", t + 12, t + 15, 300, 1140});
      }
      // 30% also get a vacation next month.
      if (rng.Chance(30)) {
        const int v = rng.Uniform(1, 25);
        g.next_absences[e.number].push_back({"VC", v, v + 6, 0, 0});
      }
    }
  };
  // Captains are drawn before cabin crew; swapping the calls would change both groups' values.
  generic_absences(captains, true);
  generic_absences(cabin, false);

  // Scenario crew whose months show the checks at work from the first build (captains).
  const Date mar = kPrevFirst;
  // Credit is the larger of hard time and half the length, as in PriorShapes.
  auto duty = [](int start_abs, int length, std::string end, int hard) {
    return PriorDuty{start_abs, length, std::move(end), hard, std::max(hard, length / 2)};
  };
  {
    auto& s = captains;
    // Gives a scenario captain a fixed history: no activity, 240 hard minutes on four of every
    // seven early days (k % 7 < 4), and no absences. Indexes are into captains.staff.
    auto reset = [&](size_t i) -> History& {
      History& h = s.history[s.staff[i].number];
      h = History();
      for (size_t k = 0; k < 58; ++k) h.hard89[k] = (k % 7 < 4) ? 240 : 0;
      s.absences[s.staff[i].number].clear();
      return h;
    };
    // 3: a two-day pairing released at 22:40 on 31 March, and a simulator session at 06:00 on 1 April.
    {
      History& h = reset(3);
      // The second pairing starts on day 30, and its second duty reports at 12:00 of day 31 for
      // 640 minutes, releasing at 22:40.
      h.AddPairing(
          Prior("Z8391", AddDays(mar, 26), {duty(900, 540, "YQT", 300), duty(1440 + 840, 520, "", 280)}));
      h.AddPairing(
          Prior("Z8392", AddDays(mar, 29), {duty(780, 720, "YHZ", 350), duty(1440 + 720, 640, "", 330)}));
      s.absences[s.staff[3].number] = {{"SM", 1, 1, 360, 840}, {"SM", 2, 2, 360, 840}};
    }
    // 6: released at 20:00 on 31 March; training at 07:30 on 1 April is legal but within the hour.
    {
      History& h = reset(6);
      // A 10:00 report for 600 minutes releases at 20:00; training at 450 is 07:30.
      h.AddPairing(Prior("Z8393", AddDays(mar, 30), {duty(600, 600, "", 360)}));
      s.absences[s.staff[6].number] = {{"TR", 1, 1, 450, 930}};
    }
    // 9: six days of work at the end of March, then training on 1 April: the seventh day in a row.
    {
      History& h = reset(9);
      // Two three-day pairings starting on days 26 and 29 cover days 26 to 31.
      h.AddPairing(Prior(
          "Z8394", AddDays(mar, 25),
          {duty(420, 600, "YOW", 320), duty(1440 + 480, 560, "YUL", 300), duty(2880 + 540, 500, "", 280)}));
      h.AddPairing(Prior(
          "Z8395", AddDays(mar, 28),
          {duty(480, 560, "YSB", 280), duty(1440 + 420, 600, "YTS", 310), duty(2880 + 480, 480, "", 260)}));
      s.absences[s.staff[9].number] = {{"CT", 1, 1, 720, 1080}, {"SE", 2, 2, 720, 960}};
    }
    // 12: reserve nine days in a row, and a reserve B block followed straight by reserve A.
    {
      reset(12);
      s.absences[s.staff[12].number] = {
          {"RA", 4, 12, 300, 1140}, {"RB", 18, 19, 600, 1439}, {"RA", 20, 21, 300, 1140}};
    }
    // 15: a heavy quarter: 300 hours of block time in 90 days and 112 in the last 28.
    {
      History& h = reset(15);
      // The first 61 values are 208 minutes a day and the last 28 are 262.
      for (size_t k = 0; k < 89; ++k) h.hard89[k] = k >= 61 ? 262 : 208;
      h.AddCode("ST", 31, 31, 600, 1080);
    }
    // 18: four duties of more than twelve hours in a row in March.
    {
      History& h = reset(18);
      // Four duties of 745 to 770 minutes on consecutive days, with a rest of 780 in the record.
      h.AddPairing(Prior("Z8396", AddDays(mar, 19),
                         {duty(360, 750, "YWG", 420), duty(1440 + 480, 760, "ORD", 430),
                          duty(2880 + 420, 745, "YHZ", 440), duty(4320 + 480, 770, "", 450)},
                         780));
    }
    // 21: early starts in the window of circadian low four days running, the last one on 1 April.
    {
      History& h = reset(21);
      // Reports at 04:45, 04:50 and 05:00 on the last three days, then the simulator at 05:10 on
      // day 1.
      h.AddPairing(Prior(
          "Z8397", AddDays(mar, 28),
          {duty(285, 540, "YQB", 300), duty(1440 + 290, 560, "YUL", 310), duty(2880 + 300, 500, "", 290)}));
      s.absences[s.staff[21].number] = {{"SM", 1, 1, 310, 790}};
    }
    // 24: an evening pairing into the night of 31 March and an early reserve the next morning.
    {
      History& h = reset(24);
      // A 17:00 report for 540 minutes releases at 02:00 of day 1, before the 04:00 reserve.
      h.AddPairing(Prior("Z8398", AddDays(mar, 30), {duty(1020, 540, "", 330)}));
      s.absences[s.staff[24].number] = {{"RA", 1, 3, 240, 840}};
    }
    // 27: on leave the whole month.
    {
      reset(27);
      s.absences[s.staff[27].number] = {{"LA", 1, kDays, 0, 0}};
    }
    // 30: vacation in the first week; their bid asks for days off inside it (a bid that cannot be met).
    {
      reset(30);
      s.absences[s.staff[30].number] = {{"VC", 5, 11, 0, 0}};
    }
    // 44: reduced block, reserve B single days.
    {
      reset(44);
      s.absences[s.staff[44].number] = {{"RB", 9, 9, 600, 1439}, {"RB", 16, 17, 600, 1439}};
    }
  }
  {
    auto& s = cabin;
    // Unlike the captains' reset, this leaves all 89 hard values at zero.
    auto reset = [&](size_t i) -> History& {
      History& h = s.history[s.staff[i].number];
      h = History();
      s.absences[s.staff[i].number].clear();
      return h;
    };
    // 2: released late on 31 March; recurrent training early on 1 April.
    {
      History& h = reset(2);
      // A 14:00 report for 600 minutes releases at midnight; training starts at 07:00.
      h.AddPairing(Prior("Z4391", AddDays(mar, 30), {duty(840, 600, "", 330)}));
      s.absences[s.staff[2].number] = {{"RT", 1, 1, 420, 900}};
    }
    // 5: five days of work to the end of March, then two training days: seven days running.
    {
      History& h = reset(5);
      h.AddPairing(
          Prior("Z4392", AddDays(mar, 26), {duty(420, 600, "YHZ", 320), duty(1440 + 480, 560, "", 300)}));
      h.AddPairing(Prior(
          "Z7393", AddDays(mar, 28),
          {duty(480, 560, "ORD", 280), duty(1440 + 420, 600, "YUL", 310), duty(2880 + 480, 480, "", 260)}));
      s.absences[s.staff[5].number] = {{"RT", 1, 2, 480, 960}};
    }
    // 8: a single reserve B day between work days.
    {
      reset(8);
      s.absences[s.staff[8].number] = {
          {"BS", 9, 9, 360, 840}, {"RB", 11, 11, 600, 1439}, {"FN", 13, 13, 480, 960}};
    }
    // 57: reduced block with a lone reserve B day.
    {
      reset(57);
      s.absences[s.staff[57].number] = {{"RB", 6, 6, 600, 1439}, {"RB", 20, 21, 600, 1439}};
    }
  }

  // Writes a record for each file entry in file order, empty for entries without absences, then a
  // closing record numbered 99999 with no entries.
  auto write_absences = [&](const Group& g, const std::vector<Employee>& file, bool next,
                            const std::string& name) {
    std::string text;
    for (const Employee& e : file) {
      const auto& table = next ? g.next_absences : g.absences;
      const auto it = table.find(e.number);
      text += AbsenceLine(e.number, it == table.end() ? std::vector<AbsenceEntry>{} : it->second) + "\n";
    }
    text += AbsenceLine(99999, {}) + "\n";
    Write(out, name, text);
  };
  write_absences(captains, pilot_file, false, "0427absp.ext");
  write_absences(captains, pilot_file, true, "0527absp.ext");
  write_absences(cabin, cabin_file, false, "0427absc.ext");
  write_absences(cabin, cabin_file, true, "0527absc.ext");

  // Writes each entry's activity record and, once per pairing name and date, its prior-period
  // line; history.at throws if an entry has no history.
  auto write_history = [&](const Group& g, const std::vector<Employee>& file, const std::string& act,
                           const std::string& prg) {
    std::string a, p;
    std::set<std::string> written;
    for (const Employee& e : file) {
      const History& h = g.history.at(e.number);
      a += ActivityLine(e.number, h.entries, h.hard89) + "\n";
      for (const PriorPairing& pp : h.pairings) {
        if (!written.insert(pp.name + Ymd(pp.date)).second) continue;
        // YYZ is home for both groups' local-time conversions.
        p += PriorLine(pp, "YYZ") + "\n";
      }
    }
    Write(out, act, a);
    Write(out, prg, p);
  };
  write_history(captains, pilot_file, "0327actp.ext", "0327prgp.ext");
  write_history(cabin, cabin_file, "0327actc.ext", "0327prgc.ext");

  // ----- Pilot bids of the month: the captains and first officers of the DH8 fleet.
  {
    std::string csv;
    std::vector<std::string> popular;
    // Up to six Z8 pairings of three or more days, in pairings order, are the ones bids name; at
    // least one is needed, since Pick draws from the list.
    for (const Pairing& p : pairings)
      if (p.Prefix() == "Z8" && p.Length() >= 3 && popular.size() < 6) popular.push_back(p.Name());
    // Position in pilot_file counted before any skip, so which entries skip and their phone
    // numbers depend on the file order.
    int i = 0;
    for (const Employee& e : pilot_file) {
      ++i;
      // Only YYZ DH8 crew bid: captains and first officers.
      if (e.base != "YYZ" || e.eqp != "DH8") continue;
      if (i % 13 == 7) continue;  // no bid from this pilot
      std::vector<std::string> f;
      f.push_back(Num(e.number, 6));
      f.push_back(e.surname);
      f.push_back(e.first);
      std::string mail = e.first.substr(0, 1) + e.surname;
      std::transform(mail.begin(), mail.end(), mail.begin(),
                     [](char c) { return static_cast<char>(std::tolower(c)); });
      f.push_back(mail + "@example.com");
      f.push_back("416-555-" + Num(1000 + i * 7, 4));
      f.push_back(rng.Chance(50) ? "905-555-" + Num(2000 + i * 3, 4) : "");
      f.push_back("WEB");
      f.push_back("2");
      f.push_back(std::to_string(rng.Uniform(1, 4)));  // line bid week
      f.push_back(rng.Chance(15) ? "12-18" : "");      // vacation
      f.push_back(rng.Chance(10) ? "2" : "");          // statutory holiday
      // Guaranteed days off: weekends are the favourites, so not all of them can be granted.
      std::vector<int> gdo;
      // The bound is drawn again at every test, so the loop stops at the first k not below a fresh
      // draw, and each pass takes a bound draw and a day draw.
      for (int k = 0; k < rng.Uniform(0, 4); ++k)
        gdo.push_back(rng.Pick(std::vector<int>{3, 4, 10, 11, 17, 18, 24, 25}));
      // Sorted and made unique, e.g. draws 18, 4, 18 give "4,18".
      std::sort(gdo.begin(), gdo.end());
      gdo.erase(std::unique(gdo.begin(), gdo.end()), gdo.end());
      auto list = [](const std::vector<int>& v) {
        std::string s;
        for (int d : v) s += (s.empty() ? "" : ",") + std::to_string(d);
        return s;
      };
      std::string gdo_text = list(gdo);
      // Two preferred days, the first 1-28 and the second 1-30; the two may coincide.
      std::string pdo1 =
          rng.Chance(60) ? std::to_string(rng.Uniform(1, 28)) + "," + std::to_string(rng.Uniform(1, 30)) : "";
      std::string pdo2 = rng.Chance(40) ? std::to_string(rng.Uniform(1, 30)) : "";
      std::string pdo_next = rng.Chance(25) ? "+" + std::to_string(rng.Uniform(1, 9)) : "";
      // These overrides use captains.staff indexes 30, 33 and 36. The draws above are still made,
      // so no later value changes because of them.
      if (e.number == captains.staff[30].number) gdo_text = "6,7,8";             // inside the vacation
      if (e.number == captains.staff[33].number) pdo1 = "1,2,3,4,5,6,7,8,9,10";  // ten preferred days
      if (e.number == captains.staff[36].number) gdo_text = "31";                // no 31 April
      if (!pdo2.empty() && rng.Chance(30)) pdo2 = "+" + pdo2;
      f.push_back(gdo_text);
      f.push_back(pdo1);
      f.push_back(pdo2);
      f.push_back(pdo_next);
      f.push_back(rng.Chance(30) ? std::to_string(rng.Uniform(0, 3)) : "");  // PDO used
      f.push_back(rng.Chance(10) ? "APR 14" : "");                           // simulator
      f.push_back(std::to_string(rng.Uniform(14, 18)));                      // max days
      f.push_back(rng.Chance(50) ? "Y" : "N");                               // crew rest
      // Reserve bids come from scenario 12 and from every entry with i % 17 == 3.
      const bool reserve = e.number == captains.staff[12].number || i % 17 == 3;
      f.push_back(reserve ? "Res" : "Pairings");
      f.push_back(reserve ? "18" : "");
      // Field k gets a popular pairing only when k is below a fresh draw, so filled and empty
      // fields can alternate.
      for (int k = 0; k < 8; ++k) f.push_back(k < rng.Uniform(0, 5) ? rng.Pick(popular) : "");
      f.push_back(rng.Chance(40) ? "3 DAY TRIPS PLEASE - NO YTZ" : "");
      f.push_back(rng.Chance(30) ? "Would like weekends off if possible." : "");
      f.push_back(rng.Chance(20) ? "Thanks for last month." : "");
      f.push_back(rng.Chance(50) ? std::to_string(rng.Uniform(0, 6)) : "");
      // The submission day is 10 to 20 of the month before.
      f.push_back("2027/03/" + Num(rng.Uniform(10, 20), 2));
      // The time field and the end marker close the record, with no comma after the last one.
      csv += Quote(f) + "\"" + Num(rng.Uniform(6, 22), 2) + ":" + Num(rng.Uniform(0, 59), 2) + ":" +
             Num(rng.Uniform(0, 59), 2) + "\",\"end_x_bid\"\n";
    }
    Write(out, "APR27BIDS.csv", csv);
  }
  return 0;
}

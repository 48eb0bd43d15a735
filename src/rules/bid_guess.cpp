/*
 * Reads a pilot's bid text into, for each of the eight preferences, the requested days of the
 * month and the requested pairing numbers, and turns that reading into display text, day-off
 * request codes and the employee's saved pairing filter. GuessTheBid finds each "(n)." line and
 * hands it to ReadPreferenceLine, which fills capped Places lists. RemoveRepeats then empties
 * repeated values across and within preferences, and Filled packs what is left into the BidGuess.
 * FormatBidGuess, SetDayOffRequests and SetBidFilters all work from that BidGuess.
 * FormatBidFilters reads only a saved filter text, and DayIndexOfRequest maps a requested day of
 * the month to a day index.
 */
#include "rules/bid_guess.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "rules/pairing_filters.h"

namespace qm {
namespace {

// Filled drops every place that holds this value, so it must never be a value worth keeping;
// single words and pairing words that read as 0 are never appended.
constexpr int kNoValue = 0;  // an empty place left by the repeat removal

// The number a word starts with, read as the C library's atoi reads it (0 when it starts with no digit);
// kept within int range.
int LeadingNumber(std::string_view word) {
  // Examples: "12AB" gives 12, "-5" gives -5, "+" and "X9" give 0.
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  int64_t n = 0;
  // The n <= 1e9 test stops the digits once the value passes one billion, so n is at most
  // 10000000009 and the int64 cannot overflow.
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9' && n <= 1000000000; ++i)
    n = n * 10 + (word[i] - '0');
  // "99999999999" stops after eleven digits at a value above 1e9 and is cut back to 1000000000, so
  // the negation and the cast stay within int.
  n = std::min<int64_t>(n, 1000000000);
  return static_cast<int>(negative ? -n : n);
}

// The first day index of the month whose date has day of month v, or -1.
int FirstIndexOf(const Schedule& s, int v) {
  // A damaged dayCount is clamped, so the scan never reads past dayDate. The first match wins:
  // when a day number occurs twice (a 1 for the next month's first day), the earlier index is
  // returned.
  int count = std::clamp(s.dayCount, 0, static_cast<int>(kDaySlots));
  for (int d = 0; d < count; ++d)
    if (s.dayDate[d].day == v) return d;
  return -1;
}

bool IsPairingNumber(const Schedule& s, int number) {
  // A linear scan over indexes counted up from 0. It stops at the first index IsPairingIndex
  // rejects, so a number held only past a gap is not found.
  for (int32_t p = 0; s.IsPairingIndex(p); ++p)
    if (s.pairings[p].number == number) return true;
  return false;
}

// A preference's list with its places: kNoValue marks a place emptied by the repeat removal.
struct Places {
  std::vector<int> values;
  // The most values a preference keeps. Append drops further values silently, and emptied places
  // still count toward it because RemoveRepeats never erases.
  size_t limit = 0;
  void Append(int v) {
    if (values.size() < limit) values.push_back(v);
  }
};

// Empties the places of values that an earlier preference also holds, and of every copy of a value in one
// preference but its last.
void RemoveRepeats(std::array<Places, BidGuess::kPreferences>& lists) {
  // Example: preference 1 holds {5, 6} and preference 2 holds {6, 7, 7}. Preference 2 becomes {0,
  // 0, 7}: the 6 is emptied because preference 1 holds it, and the first 7 is emptied because a
  // later copy follows. Preference n is compared with the earlier lists as they already stand
  // after their own removal.
  for (int n = 0; n < BidGuess::kPreferences; ++n) {
    std::vector<int>& mine = lists[n].values;
    for (size_t i = 0; i < mine.size(); ++i) {
      int v = mine[i];
      if (v == kNoValue) continue;
      bool earlier = false;
      for (int m = 0; m < n && !earlier; ++m)
        earlier = std::find(lists[m].values.begin(), lists[m].values.end(), v) != lists[m].values.end();
      if (earlier || std::find(mine.begin() + static_cast<long>(i) + 1, mine.end(), v) != mine.end())
        mine[i] = kNoValue;
    }
  }
}

// Only the places before `first` count, emptied ones included. For pairings (first = 50), ten
// repeats among the first 50 places leave 40 numbers, even when more places follow.
std::vector<int> Filled(const std::vector<int>& places, size_t first) {
  std::vector<int> out;
  for (size_t i = 0; i < places.size() && i < first; ++i)
    if (places[i] != kNoValue) out.push_back(places[i]);
  return out;
}

// The line is taken by value because it is upper-cased in place, so "off" and "v8101" read like
// "OFF" and "V8101".
void ReadPreferenceLine(const Schedule& s, std::string line, Places& days, Places& pairings) {
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A plain substring test, so "OFF" anywhere in the line makes it a days-off line.
  const bool off = line.find("OFF") != std::string::npos;
  // Weekend days go in first, in day order, ahead of any days named in the words.
  if (off && line.find("WEEKENDS") != std::string::npos) {
    int count = std::clamp(s.dayCount, 0, static_cast<int>(kDaySlots));
    for (int d = 0; d < count; ++d)
      if (s.weekend[d]) days.Append(s.dayDate[d].day);
  }
  // Pairing words are read only when lastPairIndex is at least 1 and the first pairing has a
  // prefix. baseLetter is that prefix's first character.
  const bool pairingsLoaded = s.lastPairIndex >= 1 && !s.pairings[0].prefix.empty();
  const char baseLetter = pairingsLoaded ? s.pairings[0].prefix[0] : '\0';

  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == ',') {
      ++i;
      continue;
    }
    // Words end at the next blank or comma, or at the line's end.
    size_t end = line.find_first_of(" ,", i);
    if (end == std::string::npos) end = line.size();
    std::string_view word(line.data() + i, end - i);
    i = end;

    size_t dash = word.find('-');
    // Ranges are read only on "OFF" lines. On other lines a dashed word falls through and
    // LeadingNumber reads its first part, which is then ignored because the line is not "OFF".
    if (dash != std::string_view::npos && off) {
      int a = LeadingNumber(word.substr(0, dash));
      int b = LeadingNumber(word.substr(dash + 1));
      int ia = FirstIndexOf(s, a);
      int ib = FirstIndexOf(s, b);
      // When either end is not a day of the schedule, the word falls through to the single-number
      // read below. "14-99" can therefore still ask for day 14.
      if (ia >= 0 && ib >= 0) {
        // Within one month, ascending: "14-16" appends 14, 15 and 16.
        if (a < b && ia < ib) {
          for (int v = a; v <= b; ++v) days.Append(v);
        } else if (b < a && ib < ia) {
          // Descending both ways: "16-14" appends 16, 15 and 14.
          for (int v = a; v >= b; --v) days.Append(v);
        } else {
          // Otherwise the range is walked by day index, which handles a month end. With dates 28,
          // 29, 30, 31, 1, 2 at indexes 0..5, "30-2" has a > b but ia = 2 < ib = 5, so indexes
          // 2..5 append 30, 31, 1 and 2. "5-5" appends 5 once.
          int step = ia <= ib ? 1 : -1;
          for (int d = ia;; d += step) {
            days.Append(s.dayDate[d].day);
            if (d == ib) break;
          }
        }
        // Skips the single-number read, so a range word is never also taken as one day.
        continue;
      }
    }
    int number = LeadingNumber(word);
    // Zero covers words that start with no digit or sign, such as "V8101". The letter is dropped,
    // "8101" is read, and it is appended only if a loaded pairing has that number. Pairing words
    // count on any line, "OFF" or not.
    if (number == 0) {
      if (word.size() >= 2 && pairingsLoaded && word[0] == baseLetter) {
        int pairing = LeadingNumber(word.substr(1));
        if (pairing != 0 && IsPairingNumber(s, pairing)) pairings.Append(pairing);
      }
    } else if (off && FirstIndexOf(s, number) >= 0) {
      days.Append(number);
    }
  }
}

}  // namespace

BidGuess GuessTheBid(const Schedule& schedule, std::string_view bidText) {
  std::array<Places, BidGuess::kPreferences> days;
  std::array<Places, BidGuess::kPreferences> pairings;
  for (int n = 0; n < BidGuess::kPreferences; ++n) {
    days[n].limit = BidGuess::kMaxDays;
    pairings[n].limit = BidGuess::kMaxPairings;
    char key[8];
    // The key is "(1)." to "(8).": five bytes with the terminator, within the eight-byte buffer.
    std::snprintf(key, sizeof key, "(%d).", n + 1);
    // Only the first occurrence of each key is read.
    size_t start = bidText.find(key);
    if (start == std::string_view::npos) continue;
    // Skips the four characters of "(n).", so the line starts just after the dot.
    size_t from = start + 4;
    size_t lineFeed = bidText.find('\n', from);
    // A line with no line feed after it (such as a last line without one) or shorter than two
    // characters is skipped; its preference stays empty.
    if (lineFeed == std::string_view::npos || lineFeed - from < 2) continue;
    ReadPreferenceLine(schedule, std::string(bidText.substr(from, lineFeed - from)), days[n], pairings[n]);
  }
  // Removal runs only after all eight lines are read, because each list is compared with every
  // earlier preference.
  RemoveRepeats(days);
  RemoveRepeats(pairings);

  BidGuess guess;
  for (int n = 0; n < BidGuess::kPreferences; ++n) {
    guess.days[n] = Filled(days[n].values, BidGuess::kMaxDays);
    // Pairings keep up to 200 places, but only the first 50 are packed.
    guess.pairings[n] = Filled(pairings[n].values, BidGuess::kUsedPairings);
  }
  return guess;
}

std::string FormatBidGuess(const BidGuess& guess) {
  std::string out = "--- Requested Days Off ---\n";
  char buf[24];
  for (const std::vector<int>& days : guess.days) {
    if (days.empty()) continue;
    for (int v : days) {
      // "%02d, " pads a day, so 5 prints as "05, ". Each non-empty preference makes one line that
      // ends with ", ".
      std::snprintf(buf, sizeof buf, "%02d, ", v);
      out += buf;
    }
    out += '\n';
  }
  out += "\n--- Requested Pairings ---\n";
  for (const std::vector<int>& pairings : guess.pairings) {
    if (pairings.empty()) continue;
    // The 50 cap is applied again here, so a guess built elsewhere with longer lists prints the
    // same way.
    for (size_t i = 0; i < pairings.size() && i < BidGuess::kUsedPairings; ++i) {
      std::snprintf(buf, sizeof buf, "%04d, ", pairings[i]);
      out += buf;
    }
    out += '\n';
  }
  return out;
}

int DayIndexOfRequest(const Schedule& schedule, int dayOfMonth, bool later) {
  // When there is no first occurrence, -1 is returned whether or not `later` is set.
  int first = FirstIndexOf(schedule, dayOfMonth);
  if (!later || first < 0) return first;
  int count = std::clamp(schedule.dayCount, 0, static_cast<int>(kDaySlots));
  // Example: in a February schedule whose days run 1..28 and then 1 (March), day 1 with later
  // gives index 28. With no second occurrence the result is -1, not the first index.
  for (int d = first + 1; d < count; ++d)
    if (schedule.dayDate[d].day == dayOfMonth) return d;
  return -1;
}

bool SetDayOffRequests(Schedule& schedule, int e, const BidGuess& guess, Ui& ui) {
  if (!schedule.IsEmployeeRow(e)) return false;
  TPilot& pilot = schedule.employees[e];
  constexpr int kFirstCode = 20;  // "X1"
  constexpr int kLastCode = 51;   // "X32", the last code a day can hold
  // Only values 20 and up on indexes 0..30 are cleared, so smaller request values set some other
  // way are kept.
  for (int d = 0; d <= 30; ++d)
    if (pilot.dayOffRequest[d] >= kFirstCode) pilot.dayOffRequest[d] = 0;

  const bool february = schedule.monthNumber == 2;
  const bool march = schedule.monthNumber == 3;
  int code = kFirstCode;
  for (const std::vector<int>& days : guess.days) {
    // Sorted lists share one code. Unsorted lists get a new code at each break in consecutive
    // dates.
    const bool ascending = std::is_sorted(days.begin(), days.end());
    bool anySet = false;
    for (size_t i = 0; i < days.size(); ++i) {
      int v = days[i];
      bool later = false;
      // One question is asked per day 1 in each February preference. No moves the request to the
      // second day 1 (the 1st of March).
      if (february && v == 1) {
        later = ui.Ask("Is this request Feb 1st Off", "Quillmarshal", Ui::Buttons::YesNo,
                       Ui::Icon::Question) == Ui::Answer::No;
      } else if (march && v == 1) {
        ui.Message("March 1st Is Not in This Schedule Period. Ignoring request for March 1st", "Quillmarshal",
                   Ui::Icon::Stop);
        continue;
      }
      int d = DayIndexOfRequest(schedule, v, later);
      // Unknown days and days already holding any nonzero request are skipped without moving the
      // code on.
      if (d < 0 || pilot.dayOffRequest[d] != 0) continue;
      pilot.dayOffRequest[d] = static_cast<int8_t>(code);
      anySet = true;
      // The next request follows on when this is the list's last day, when d + 1 is past the day
      // arrays, or when the next requested day is the date at index d + 1.
      bool nextFollows = i + 1 >= days.size() || d + 1 >= static_cast<int>(kDaySlots) ||
                         days[i + 1] == schedule.dayDate[d + 1].day;
      // Example for the unsorted list {20, 21, 5, 6}: 20 and 21 get code 20. The break after 21
      // moves the code to 21, so 5 and 6 get 21, and the step at 223 then moves it to 22. Codes
      // never pass 51.
      if (!ascending && !nextFollows) code = std::min(code + 1, kLastCode);
    }
    // Each preference that set at least one day uses up a code, so the next preference starts on a
    // fresh one.
    if (anySet) code = std::min(code + 1, kLastCode);
  }
  // Marked modified and reported changed even when no day was set.
  schedule.modified = true;
  Ui::ChangeNote note;
  note.what = Ui::ChangeNote::Rows | Ui::ChangeNote::Header;
  note.rows = {e};
  ui.Changed(note);
  return true;
}

bool SetBidFilters(Schedule& schedule, int e, const BidGuess& guess, Ui& ui) {
  if (!schedule.IsEmployeeRow(e)) return false;
  TPilot& pilot = schedule.employees[e];
  // The old filter is parsed only to keep its text part; its numbers are replaced.
  SavedFilter old = ParseSavedFilter(pilot.bidText);
  std::vector<int32_t> numbers;
  std::string missing;
  char buf[24];
  for (const std::vector<int>& pairings : guess.pairings) {
    for (size_t i = 0; i < pairings.size() && i < BidGuess::kUsedPairings; ++i) {
      // Numbers are checked against the loaded pairings again here, and those no longer found are
      // listed rather than saved.
      if (IsPairingNumber(schedule, pairings[i])) {
        numbers.push_back(pairings[i]);
      } else {
        std::snprintf(buf, sizeof buf, "%04d ", pairings[i]);
        missing += buf;
      }
    }
  }
  // One message lists every missing number, each as "%04d " (7 prints as "0007 ").
  if (!missing.empty()) {
    ui.Message(
        "The following Pair Numbers were Not Found in the Pairings. They Will Not be Added to the Filters. " +
            missing,
        "Quillmarshal", Ui::Icon::None);
  }
  pilot.bidText = FormatSavedFilter(numbers, old.text, false);
  schedule.modified = true;
  return true;
}

std::string FormatBidFilters(std::string_view bidText) {
  std::string out = "--- Pairing Filters: ---\n";
  SavedFilter saved = ParseSavedFilter(bidText);
  // Without a text part only the header and the prompt are returned, and no numbers are listed.
  if (!saved.hasText) return out + "No Filters. Click to Edit\n";
  out += "Always Show:\n";
  char buf[24];
  for (int32_t n : saved.numbers) {
    std::snprintf(buf, sizeof buf, "%04d, ", static_cast<int>(n));
    out += buf;
  }
  out += '\n';
  std::string include, exclude;
  const std::string& text = saved.text;
  // The text part is split only when it holds a ';'.
  if (text.find(';') != std::string::npos) {
    // The words run up to one character before the end (the closing ";").
    std::string_view words(text.data(), text.size() - 1);
    size_t i = 0;
    while (true) {
      size_t comma = words.find(',', i);
      // Splits at commas. A word starting with '!' is an exclusion, stored without the '!'.
      // Example: "AB,!CD,EF;" gives include "AB,EF," and exclude "CD,".
      std::string_view word = words.substr(i, comma == std::string_view::npos ? words.npos : comma - i);
      if (!word.empty() && word[0] == '!') {
        exclude += word.substr(1);
        exclude += ',';
      } else {
        include += word;
        include += ',';
      }
      if (comma == std::string_view::npos) break;
      i = comma + 1;
    }
  }
  if (!include.empty()) out += "Also Show Pairings Containing:\n" + include + "\n";
  if (!exclude.empty()) out += "But Not Containing:\n" + exclude;
  return out;
}

}  // namespace qm

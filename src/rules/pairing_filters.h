// Pairing filters: which pairings the pairing window shows while the filters are on. A filter is a set of
// pairing numbers picked by hand (filterMark 1) plus a text filter, key words separated by "," and ended
// by ";" that must (or, written with a leading "!", must not) occur in a pairing's listingText (filterMark
// 2). A saved filter is kept in an employee's bidText: the numbers as "%04d" without separators, the word
// "TEXT", then the text filter. Cabin schedules apply the text straight from the filter window; pilot
// schedules apply an employee's saved filter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The longest text filter the filter windows take.
constexpr size_t kTextFilterMax = 99;

struct TextFilterWords {
  std::vector<std::string> include;
  std::vector<std::string> exclude;  // without their "!"
};

// Cabin schedules: the text up to the first ";" split at each ","; every word counts, empty ones too (an
// empty inclusion occurs in every text); at most 30 words of each kind.
TextFilterWords SplitCabinTextFilter(std::string_view text);
// Pilot schedules: the text without its last character (the ";") split at each ","; empty words are
// skipped; at most 50 of each kind.
TextFilterWords SplitPilotTextFilter(std::string_view text);

// The "INDOC1" test on a pairing's detail text: after each of its first two line breaks a line beginning
// with "2", the text at least 48 characters longer than the second break's position, and the same three
// characters 29 after the first break as 44 after the second.
bool PassesIndoc1(std::string_view detailText);

// Whether a pairing passes the words: its listingText holds an inclusion (or, with `indoc`, an inclusion
// spelled "INDOC1", "indoc1" or "Indoc1" passes by PassesIndoc1) and holds no exclusion.
bool PassesTextFilter(const TPair& pair, const TextFilterWords& words, bool indoc);

// Marks with 2 every pairing not at 1 that passes the words (an earlier 2 that fails goes back to 0).
// Returns how many pairings are at 1 or 2 afterwards.
int32_t MarkTextFilter(Schedule& doc, const TextFilterWords& words, bool indoc);

// The twenty remembered text filters (pairFilters): `text` moves to the top, removed from its old place;
// empty slots close up; at most 20 are kept.
void RememberTextFilter(Schedule& doc, std::string_view text);

// The distinct pairing numbers in pairing-index order (the first copy of each number): the number grid.
std::vector<int32_t> DistinctPairingNumbers(const Schedule& doc);

// Number grid click on a cabin schedule: every pairing with `number` goes to 0 when it was at 1, else to 1.
void ToggleNumberMark(Schedule& doc, int32_t number);
// Invert: every pairing at 1 goes to 0, every other one to 1.
void InvertNumberMarks(Schedule& doc);

// A saved filter read back: the four-digit numbers before "TEXT" (as many as fit) and the text after it.
struct SavedFilter {
  bool hasText = false;  // "TEXT" was found
  std::vector<int32_t> numbers;
  std::string text;
};
SavedFilter ParseSavedFilter(std::string_view bidText);
// Numbers as "%04d", then "TEXT" and the text. With `alwaysText` (cabin schedules) "TEXT" is always
// written; otherwise only when there is a number or a text.
std::string FormatSavedFilter(const std::vector<int32_t>& numbers, std::string_view text, bool alwaysText);

// Cabin Save: the numbers of every pairing at 1 in index order (once per copy) and `text`, into employee
// e's bidText. Returns false when e is not a roster row.
bool SaveCabinFilter(Schedule& doc, int e, std::string_view text);
// Cabin Recall: when employee e's bidText holds "TEXT", clears every 1, puts 1 on every pairing whose
// number is listed and returns the saved filter (hasText set); otherwise changes nothing.
SavedFilter RecallCabinFilter(Schedule& doc, int e);

// Cabin Apply Filters with the combo's text (cut to 99 characters): every 2 back to 0; a text without ";"
// asks "Text Filter List must end in semi-colon ;. Do you want to Add semi-colon" (No: returns false and
// nothing more changes; Yes: ";" is appended); a non-empty text is remembered and its words mark the
// pairings. Then the filters go on, the picked pairing is cleared and the board rebuilt. `text` returns the
// text applied.
bool ApplyCabinFilters(Schedule& doc, Ui& ui, std::string& text);

// Pilot: applies the saved filter of the employee whose number is empNumber. No such employee: "Unable to
// Find Employee to Filter" (caption "Quillmarshal") and false. Otherwise every mark is cleared, the saved
// numbers get 1 and the text 2, the filters go on, the pick is cleared, the board rebuilt, and `name`
// returns the employee's name (the filter name).
bool ApplyPilotFilter(Schedule& doc, Ui& ui, int32_t empNumber, std::string& name);

// Remove Filters: every mark 0, the filters off, the pick cleared, the board rebuilt.
void RemovePairingFilters(Schedule& doc, Ui& ui);

// The pairings the filter keeps (mark 1 or 2), in index order.
std::vector<int32_t> FilteredPairings(const Schedule& doc);

// The filter wizard's result from its four inclusion and four exclusion edits: the filled edits in order,
// inclusions as they are and exclusions with "!", each followed by ","; the last "," becomes ";" (at most
// 259 characters). Empty when nothing is filled. `missingInclusion` is set when exclusions are filled but no
// inclusion ("You need at least 1 Key word or Letter in a left edit box").
std::string FilterWizardText(const std::vector<std::string>& include, const std::vector<std::string>& exclude,
                             bool& missingInclusion);

}  // namespace qm

/*
 * Sets each pairing's filterMark: 1 for a pairing picked by its number, 2 for one kept by a text
 * filter, 0 for one left out. A text filter is split at commas into include words and exclude
 * words (those with a leading "!"), and a pairing passes when it matches some include word and no
 * exclude word. An employee's bidText holds the number picks as four-digit groups, then "TEXT",
 * then the filter text; FormatSavedFilter writes that form and ParseSavedFilter reads it. Each
 * apply function sets pairFilterOn, clears the pick and calls RebuildOpenTimeBoard.
 */
#include "rules/pairing_filters.h"

#include <algorithm>
#include <cstdio>

#include "rules/assignment_engine.h"

namespace qm {

namespace {

// The caps apply to the include list and the exclude list separately; AddWord drops any word past
// them without a message.
constexpr size_t kCabinWordsMax = 30;
constexpr size_t kPilotWordsMax = 50;
constexpr std::string_view kTextWord = "TEXT";

// A word starting with "!" goes to exclude without its "!", and any other word, even an empty one,
// goes to include.
void AddWord(TextFilterWords& words, std::string_view word, size_t max) {
  if (!word.empty() && word.front() == '!') {
    if (words.exclude.size() < max) words.exclude.emplace_back(word.substr(1));
  } else if (words.include.size() < max) {
    words.include.emplace_back(word);
  }
}

template <typename Fn>
void ForEachComma(std::string_view text, Fn fn) {
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    fn(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

bool IsIndocWord(std::string_view w) {
  return w == "INDOC1" || w == "indoc1" || w == "Indoc1";
}

// A plain substring search, so case counts.
bool Contains(const std::string& text, const std::string& word) {
  return text.find(word) != std::string::npos;
}

// A changed filter may take the picked occurrence off the board, so the pairing, day and row are
// forgotten.
void ClearPick(Schedule& doc) {
  doc.selPair = -1;
  doc.selDay = -1;
  doc.selRow = -1;
}

}  // namespace

TextFilterWords SplitCabinTextFilter(std::string_view text) {
  TextFilterWords words;
  size_t semi = text.find(';');
  // Only the text before the first ";" is split; with no ";" the whole text is.
  if (semi != std::string_view::npos) text = text.substr(0, semi);
  ForEachComma(text, [&](std::string_view w) { AddWord(words, w, kCabinWordsMax); });
  return words;
}

TextFilterWords SplitPilotTextFilter(std::string_view text) {
  TextFilterWords words;
  if (text.empty()) return words;
  // The last character is dropped whatever it is, and empty words are skipped below, which the
  // cabin split does not do.
  text.remove_suffix(1);
  ForEachComma(text, [&](std::string_view w) {
    if (!w.empty()) AddWord(words, w, kPilotWordsMax);
  });
  return words;
}

// Needs two line breaks, each followed by '2', and compares the three characters 29 to 31 past the
// first break with those 44 to 46 past the second; a detail that is too short fails.
bool PassesIndoc1(std::string_view detail) {
  size_t b1 = detail.find('\n');
  if (b1 == std::string_view::npos) return false;
  size_t b2 = detail.find('\n', b1 + 1);
  if (b2 == std::string_view::npos) return false;
  if (b1 + 1 >= detail.size() || detail[b1 + 1] != '2') return false;
  if (b2 + 1 >= detail.size() || detail[b2 + 1] != '2') return false;
  if (detail.size() < b2 + 48) return false;
  if (b1 + 32 > detail.size()) return false;
  return detail.substr(b1 + 29, 3) == detail.substr(b2 + 44, 3);
}

bool PassesTextFilter(const TPair& pair, const TextFilterWords& words, bool indoc) {
  bool in = false;
  for (const std::string& w : words.include) {
    // With indoc set, an indoc word tests the detail text instead of the listing; with no include
    // words nothing passes.
    if (indoc && IsIndocWord(w) ? PassesIndoc1(pair.detailText) : Contains(pair.listingText, w)) {
      in = true;
      break;
    }
  }
  if (!in) return false;
  for (const std::string& w : words.exclude)
    if (Contains(pair.listingText, w)) return false;
  return true;
}

// Pairings marked 1 keep that mark, all others become 2 or 0. Returns the count of marked
// pairings, number picks included.
int32_t MarkTextFilter(Schedule& doc, const TextFilterWords& words, bool indoc) {
  int32_t kept = 0;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    TPair& pair = doc.pairings[p];
    if (pair.filterMark != 1) pair.filterMark = PassesTextFilter(pair, words, indoc) ? 2 : 0;
    if (pair.filterMark != 0) ++kept;
  }
  return kept;
}

// Puts text first and the other non-empty entries after it, dropping copies of text and whatever
// no longer fits, and empties the spare slots: with three slots {"a;","b;",""} and text "b;" the
// result is {"b;","a;",""}.
void RememberTextFilter(Schedule& doc, std::string_view text) {
  std::vector<std::string> list;
  list.emplace_back(text);
  for (const std::string& f : doc.pairFilters)
    if (!f.empty() && f != text && list.size() < doc.pairFilters.size()) list.push_back(f);
  for (size_t i = 0; i < doc.pairFilters.size(); ++i) doc.pairFilters[i] = i < list.size() ? list[i] : "";
}

// Numbers outside 0..9999 are skipped; each number is listed once, in the order it is first met.
std::vector<int32_t> DistinctPairingNumbers(const Schedule& doc) {
  std::vector<int32_t> numbers;
  std::vector<bool> seen(10000, false);
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    int32_t n = doc.pairings[p].number;
    if (n < 0 || n > 9999 || seen[n]) continue;
    seen[n] = true;
    numbers.push_back(n);
  }
  return numbers;
}

// Flips 1 and 0; a pairing marked 2 by the text filter becomes 1.
void ToggleNumberMark(Schedule& doc, int32_t number) {
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    TPair& pair = doc.pairings[p];
    if (pair.number == number) pair.filterMark = pair.filterMark == 1 ? 0 : 1;
  }
}

void InvertNumberMarks(Schedule& doc) {
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    TPair& pair = doc.pairings[p];
    pair.filterMark = pair.filterMark == 1 ? 0 : 1;
  }
}

// Before the first "TEXT", each full group of four characters gives the number its leading digits
// spell, and a shorter tail is ignored: "01230045TEXTab" gives 123, 45 and the text "ab". Without
// "TEXT", hasText stays false and nothing is read.
SavedFilter ParseSavedFilter(std::string_view bidText) {
  SavedFilter saved;
  size_t t = bidText.find(kTextWord);
  if (t == std::string_view::npos) return saved;
  saved.hasText = true;
  for (size_t i = 0; i + 4 <= t; i += 4) {
    // Each number is read as a leading integer, as the company files write them.
    int32_t n = 0;
    for (size_t k = i; k < i + 4 && bidText[k] >= '0' && bidText[k] <= '9'; ++k)
      n = n * 10 + (bidText[k] - '0');
    saved.numbers.push_back(n);
  }
  saved.text = std::string(bidText.substr(t + kTextWord.size()));
  return saved;
}

std::string FormatSavedFilter(const std::vector<int32_t>& numbers, std::string_view text, bool alwaysText) {
  std::string out;
  char buf[16];
  for (int32_t n : numbers) {
    // The four-digit padding keeps each number in the group of four that ParseSavedFilter reads.
    std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(n));
    out += buf;
  }
  // With alwaysText false and nothing to save the result is empty, so no "TEXT" is written.
  if (alwaysText || !numbers.empty() || !text.empty()) {
    out += kTextWord;
    out += text;
  }
  return out;
}

// Writes "TEXT" even when nothing is picked, so a later recall finds a saved filter.
bool SaveCabinFilter(Schedule& doc, int e, std::string_view text) {
  if (!doc.IsEmployeeRow(e)) return false;
  std::vector<int32_t> numbers;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p)
    if (doc.pairings[p].filterMark == 1) numbers.push_back(doc.pairings[p].number);
  doc.employees[e].bidText = FormatSavedFilter(numbers, text, true);
  return true;
}

// Without a saved filter the marks stay as they are; otherwise the number picks are replaced by
// the saved numbers, text marks stay, and the caller gets the saved text.
SavedFilter RecallCabinFilter(Schedule& doc, int e) {
  if (!doc.IsEmployeeRow(e)) return {};
  SavedFilter saved = ParseSavedFilter(doc.employees[e].bidText);
  if (!saved.hasText) return saved;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
    TPair& pair = doc.pairings[p];
    if (pair.filterMark == 1) pair.filterMark = 0;
    if (std::find(saved.numbers.begin(), saved.numbers.end(), pair.number) != saved.numbers.end())
      pair.filterMark = 1;
  }
  return saved;
}

bool ApplyCabinFilters(Schedule& doc, Ui& ui, std::string& text) {
  // Text marks are cleared before the question below, so a "No" answer returns false with them
  // already gone.
  if (text.size() > kTextFilterMax) text.resize(kTextFilterMax);
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p)
    if (doc.pairings[p].filterMark == 2) doc.pairings[p].filterMark = 0;
  if (!text.empty()) {
    if (text.find(';') == std::string::npos) {
      if (ui.Ask("Text Filter List must end in semi-colon ;. Do you want to Add semi-colon", "Quillmarshal",
                 Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes)
        return false;
      text += ';';
    }
    RememberTextFilter(doc, text);
    MarkTextFilter(doc, SplitCabinTextFilter(text), false);
  }
  doc.pairFilterOn = 1;
  ClearPick(doc);
  RebuildOpenTimeBoard(doc, ui);
  return true;
}

// The first row with that employee number is used; all marks are cleared, then the saved numbers
// and the saved text are applied, with indoc words allowed. With no such row, a message is shown,
// false is returned and the marks are left as they were.
bool ApplyPilotFilter(Schedule& doc, Ui& ui, int32_t empNumber, std::string& name) {
  int e = -1;
  for (int32_t r = 0; doc.IsEmployeeRow(r); ++r) {
    if (doc.employees[r].empNumber == empNumber) {
      e = r;
      break;
    }
  }
  if (e < 0) {
    ui.Message("Unable to Find Employee to Filter", "Quillmarshal", Ui::Icon::None);
    return false;
  }
  const TPilot& emp = doc.employees[e];
  name = emp.name;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) doc.pairings[p].filterMark = 0;
  SavedFilter saved = ParseSavedFilter(emp.bidText);
  if (saved.hasText) {
    for (int32_t p = 0; doc.IsPairingIndex(p); ++p) {
      TPair& pair = doc.pairings[p];
      if (std::find(saved.numbers.begin(), saved.numbers.end(), pair.number) != saved.numbers.end())
        pair.filterMark = 1;
    }
    MarkTextFilter(doc, SplitPilotTextFilter(saved.text), true);
  }
  doc.pairFilterOn = 1;
  ClearPick(doc);
  RebuildOpenTimeBoard(doc, ui);
  return true;
}

void RemovePairingFilters(Schedule& doc, Ui& ui) {
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p) doc.pairings[p].filterMark = 0;
  doc.pairFilterOn = 0;
  ClearPick(doc);
  RebuildOpenTimeBoard(doc, ui);
}

std::vector<int32_t> FilteredPairings(const Schedule& doc) {
  std::vector<int32_t> kept;
  for (int32_t p = 0; doc.IsPairingIndex(p); ++p)
    if (doc.pairings[p].filterMark != 0) kept.push_back(p);
  return kept;
}

// Each word is cut to 29 characters and exclusions get "!"; the last comma becomes ";" and the
// result is cut to 259 characters: {"ABC"} and {"X"} give "ABC,!X;". missingInclusion is set when
// only exclusions were given.
std::string FilterWizardText(const std::vector<std::string>& include, const std::vector<std::string>& exclude,
                             bool& missingInclusion) {
  std::string out;
  bool anyInclusion = false;
  for (const std::string& w : include) {
    if (w.empty()) continue;
    anyInclusion = true;
    out += w.substr(0, 29) + ",";
  }
  for (const std::string& w : exclude)
    if (!w.empty()) out += "!" + w.substr(0, 29) + ",";
  missingInclusion = !out.empty() && !anyInclusion;
  if (!out.empty()) out.back() = ';';
  if (out.size() > 259) out.resize(259);
  return out;
}

}  // namespace qm

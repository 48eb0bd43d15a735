/*
 * Moves a pairing between the editor's field texts and the record. CheckPairEditPassword decides
 * whether storing is unlocked. PairingTexts and DailyTextsOf fill the fields, and StoreDailyData
 * and StorePairInfo parse the fields back into the record. StorePairInfo finds every problem
 * before it writes anything and asks the person what to do when there are any. On success it
 * stores the fields and brings the days of operation and the employees' blocks into line.
 */
#include "model/pairing_editor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qm {

namespace {

// The password, in the only two forms accepted.
constexpr std::string_view kPasswordLower = "quince";
constexpr std::string_view kPasswordUpper = "QUINCE";

std::string Printf2(const char* format, int a, int b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string Padded(int32_t minutes, const char* format) {
  return Printf2(format, minutes / 60, minutes % 60);
}

// Hours and minutes of a field text: the number at its start, one separator, the number after it. A text
// of 3 characters or fewer, or one without hours digits, gives -1 for both.
struct HoursMinutes {
  // A value of -1 means that nothing was read.
  int64_t hours = -1;
  int64_t minutes = -1;
  int64_t Total() const { return hours * 60 + minutes; }
};

// For example, " 7:30" gives hours 7 and minutes 30. "7h30" gives the same, because any one
// character counts as the separator.
HoursMinutes ReadHoursMinutes(std::string_view text) {
  HoursMinutes hm;
  if (text.size() <= 3) return hm;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const auto number = [&](int64_t& out) {
    const std::size_t start = pos;
    int64_t value = 0;
    // At most nine digits are read, so the value stays well inside int64.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 9) {
      value = value * 10 + (text[pos] - '0');
      ++pos;
    }
    // When there are no digits, out keeps its -1.
    if (pos > start) out = value;
  };
  number(hm.hours);
  // Returning an empty result also leaves minutes at -1 when the hours are missing.
  if (hm.hours < 0) return {};
  if (pos < text.size()) ++pos;  // the separator
  number(hm.minutes);
  return hm;
}

bool MinutesOk(const HoursMinutes& hm) {
  return hm.minutes >= 0 && hm.minutes <= 59;
}

}  // namespace

PairEditAccess CheckPairEditPassword(std::string_view entry) {
  if (entry.empty()) return PairEditAccess::View;
  if (entry == kPasswordLower || entry == kPasswordUpper) return PairEditAccess::Edit;
  return PairEditAccess::Wrong;
}

int DutyDayCount(const TPair& pair) {
  // The day scroll stops at 31, the size of the per-duty-day arrays.
  return pair.length < 1 ? 6 : std::min<int>(pair.length, TPair::kDays);
}

PairEditTexts PairingTexts(const Schedule& doc, int32_t p) {
  PairEditTexts texts;
  const TPair& pair = doc.pairings[p];
  // Number 0 shows as "0", not "0000".
  if (pair.number == 0) {
    texts.number = "0";
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", pair.number);
    texts.number = number;
  }
  // When credit is below 1, only the number is filled in.
  if (pair.credit < 1) return texts;
  texts.on = Padded(pair.onTime, "%02d:%02d");
  texts.off = Padded(pair.offTime, "%02d:%02d");
  texts.credit = Padded(pair.credit, "%02d:%02d");
  texts.tafb = Padded(pair.tafb, "%03d:%02d");
  texts.length = std::to_string(pair.length);
  for (int d = 0; d < doc.dayCount && d < kMaxMonthDays; ++d) texts.days[d] = pair.daysOfOp[d] != 0;
  return texts;
}

DailyTexts DailyTextsOf(const TPair& pair, int k) {
  DailyTexts texts;
  if (pair.credit < 1 || k < 0 || k >= DutyDayCount(pair)) return texts;
  texts[0] = FormatTime(pair.startTime[k], false, true);
  texts[1] = FormatTime(pair.dutyTime[k], false, true);
  texts[2] = FormatTime(pair.hardTime[k], false, true);
  texts[3] = FormatTime(pair.dayCredit[k], false, true);
  return texts;
}

bool StoreDailyData(TPair& pair, int k, const DailyTexts& texts, bool unlocked) {
  // View mode reports success without touching the record.
  if (!unlocked) return true;
  if (k < 0 || k >= DutyDayCount(pair)) return false;
  const int32_t start = ParseTime(texts[0], true);
  const int32_t duty = ParseTime(texts[1], true);
  const int32_t hard = ParseTime(texts[2], true);
  const int32_t credit = ParseTime(texts[3], true);
  // All four texts are parsed before anything is stored, so invalid data leave the duty day as it
  // was.
  if (start < 0 || start > 1439 || duty < 0 || duty > 1080 || hard < 0 || credit < 0) return false;
  pair.startTime[k] = start;
  pair.dutyTime[k] = duty;
  pair.hardTime[k] = hard;
  pair.dayCredit[k] = credit;
  return true;
}

PairStoreResult StorePairInfo(Schedule& doc, Ui& ui, int32_t p, const PairEditTexts& texts, bool unlocked) {
  // Credits and days change: the engine's figures are recounted from the records next time.
  doc.figures.Invalidate();
  PairStoreResult result;
  // View mode or an index that is out of range returns Stored with nothing written.
  if (!unlocked || !doc.IsPairingIndex(p)) return result;

  std::string problems;
  const HoursMinutes on = ReadHoursMinutes(texts.on);
  const HoursMinutes credit = ReadHoursMinutes(texts.credit);
  const HoursMinutes tafb = ReadHoursMinutes(texts.tafb);
  if (on.hours < 0 || on.hours > 23 || !MinutesOk(on)) problems += "Time On ? ";
  if (credit.hours < 0 || credit.hours > 85 || !MinutesOk(credit)) problems += "Credit ? ";
  if (tafb.hours < 0 || tafb.hours > 144 || !MinutesOk(tafb)) problems += "TAFB?  ";
  bool operates = false;
  for (int d = 0; d < doc.dayCount && d < kMaxMonthDays; ++d) operates = operates || texts.days[d];
  if (!operates) problems += "Never Operates? ";
  std::size_t used = 0;
  int64_t number = -1;
  {
    std::string_view digits = texts.number;
    while (used < digits.size() && digits[used] == ' ') ++used;
    const std::size_t start = used;
    int64_t value = 0;
    while (used < digits.size() && std::isdigit(static_cast<unsigned char>(digits[used])) &&
           used - start < 9) {
      value = value * 10 + (digits[used] - '0');
      ++used;
    }
    if (used > start) number = value;
  }
  if (number < 1 || number > 9999) problems += "Pair Number Not Valid 1-9999";
  const int64_t onMinutes = on.Total();
  const int64_t tafbMinutes = tafb.Total();
  // For example, on 480 and tafb 2880 give (3359) / 1440 + 1 = 3, and on 0 with tafb 1440 gives 1.
  const int64_t length = (onMinutes + tafbMinutes - 1) / kMinutesPerDay + 1;
  if (length < 1 || length > 6) problems += "Calculated Length?";

  // Any problem returns here, before any field of the record is written.
  if (!problems.empty()) {
    result.problems = problems;
    // Every list of problems is put to the person, however long, so that no edit is dropped unseen.
    char caption[64];
    std::snprintf(caption, sizeof caption, "Errors in this Pairing at Index %03d!", p);
    const Ui::Answer answer = ui.Ask(problems + "- Fix Now?", caption, Ui::Buttons::YesNo, Ui::Icon::Warning);
    result.outcome =
        answer == Ui::Answer::Yes ? PairStoreResult::Outcome::FixNow : PairStoreResult::Outcome::Unchanged;
    return result;
  }

  TPair& pair = doc.pairings[p];
  int64_t off = onMinutes + tafbMinutes;
  while (off > kMinutesPerDay) off -= kMinutesPerDay;
  doc.modified = 1;
  pair.onTime = static_cast<int32_t>(onMinutes);
  pair.offTime = static_cast<int32_t>(off);
  pair.credit = static_cast<int32_t>(credit.Total());
  // valid is set without running Validate, which the caller runs afterwards.
  pair.valid = 1;
  pair.number = static_cast<int32_t>(number);
  pair.tafb = static_cast<int32_t>(tafbMinutes);
  pair.length = static_cast<uint8_t>(length);
  for (int d = 0; d < doc.dayCount && d < kMaxMonthDays; ++d) {
    int32_t& status = pair.daysOfOp[d];
    if (texts.days[d]) {
      // A checked day changes only a 0 status to open, so held and marked statuses stay as they
      // are.
      if (status == kPairNotOperating) status = kPairOpen;
      continue;
    }
    // Only the first employee whose dayAssign on d names this pairing loses it, and only on that
    // day.
    if (status == kPairHeld || status == -kPairHeld) {
      int32_t holder = -1;
      for (int32_t e = 0; e < doc.employeeCount && holder < 0; ++e) {
        if (doc.employees[e].dayAssign[d] == p) holder = e;
      }
      if (holder >= 0) {
        char head[32];
        std::snprintf(head, sizeof head, "Removing Pairing %04d from ", pair.number);
        ui.Message(head + doc.employees[holder].name, "Change made to Days of Operation!", Ui::Icon::Info);
        doc.employees[holder].dayAssign[d] = kDayEmpty;
        result.removedFrom.push_back(holder);
      } else {
        ui.Message("MisMatch in Dops and Block?", "Internal Error in PairDialog::StorePairInfo",
                   Ui::Icon::Warning);
      }
    }
    // Every unchecked day ends at 0, including marked statuses that were not held.
    status = kPairNotOperating;
  }
  return result;
}

}  // namespace qm

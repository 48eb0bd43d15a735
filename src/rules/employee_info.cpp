/*
 * Converts between an employee record and the texts the info dialog edits, then validates and
 * stores them back. EmployeeInfoOf and HistoryEntriesOf format minute counts as text.
 * ApplyEmployeeInfo parses the texts with the small readers below and stops at the first failing
 * group, leaving earlier groups stored, then recomputes credit and line. InfoMessages splits the
 * '+'-terminated lists the dialog displays.
 */
#include "rules/employee_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "rules/block_checks.h"
#include "rules/block_totals.h"

namespace qm {
namespace {

constexpr std::size_t kNameLimit = 15;

// The integer at `pos` as the C library reads one (optional sign, digits; none reads as 0); `pos` moves
// past it. Kept within int range.
int64_t ReadInteger(std::string_view text, std::size_t& pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  int64_t n = 0;
  // Once n reaches 10000000000, further digits are consumed but ignored, so "123456789012" reads
  // as 12345678901 and n cannot overflow.
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    if (n < 10000000000LL) n = n * 10 + (text[pos] - '0');
  return negative ? -n : n;
}

// `count` integers separated by single characters, read from the first `limit` characters of `text`; a
// text of three characters or fewer reads as zeros.
std::vector<int64_t> ReadFields(std::string_view text, std::size_t limit, int count) {
  std::vector<int64_t> values(static_cast<std::size_t>(count), 0);
  text = text.substr(0, limit);
  // A text of "9:5" reads 0, 0, but "9:05" reads 9, 5.
  if (text.size() <= 3) return values;
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    values[static_cast<std::size_t>(i)] = ReadInteger(text, pos);
    // The separator is skipped without being checked, so "12.30" and "12:30" both read 12, 30.
    ++pos;  // the separator
  }
  return values;
}

int32_t DraftCreditOf(std::string_view text) {
  // Only the first five characters are read, so "12:30" is the longest hours-and-minutes form seen
  // here.
  text = text.substr(0, 5);
  // A decimal point means hours with a fraction: "7.5" gives 450 minutes.
  if (text.find('.') != std::string_view::npos) {
    std::string copy(text);
    return static_cast<int32_t>(std::strtod(copy.c_str(), nullptr) * 60.0);
  }
  // With neither a point nor a colon, the text is whole hours: "12" gives 720, and an empty text
  // gives 0.
  if (text.find(':') == std::string_view::npos) {
    std::size_t pos = 0;
    return static_cast<int32_t>(ReadInteger(text, pos) * 60);
  }
  return ParseTime(text, false);
}

}  // namespace

std::string InfoTimeText(int32_t minutes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
  return buf;
}

std::string CheckinText(int32_t legalForCheckin) {
  char buf[40];
  // The stored value counts minutes from the start of day 1, so 1500 shows as "2:01:00".
  int32_t d = legalForCheckin / kMinutesPerDay;
  int32_t rest = legalForCheckin % kMinutesPerDay;
  std::snprintf(buf, sizeof buf, "%01d:%02d:%02d", d + 1, rest / 60, rest % 60);
  return buf;
}

HistoryEntries HistoryEntriesOf(const TPilot& pilot, int slot) {
  HistoryEntries h;
  // An out-of-range slot gives empty texts, worked 0 and carsDuty false.
  if (slot < 0 || slot >= kDaySlots) return h;
  const auto& v = pilot.prevDay[static_cast<std::size_t>(slot)];
  h.dutyStart = InfoTimeText(v[kPrevDutyStart]);
  h.dutyStartAtBase = InfoTimeText(v[kPrevDutyStartAtBase]);
  h.timeOnDuty = InfoTimeText(v[kPrevTimeOnDuty]);
  h.hardTime = InfoTimeText(v[kPrevHardTime]);
  h.pairingStart = InfoTimeText(v[kPrevPairingStart]);
  h.pairingTafb = InfoTimeText(v[kPrevPairingTafb]);
  // worked is shown as one of three states, so a stored value outside 0..2 is pulled to the
  // nearest end.
  h.worked = std::clamp(v[kPrevWorked], 0, 2);
  h.carsDuty = v[kPrevCarsDuty] != 0;
  return h;
}

std::string HistorySlotDate(const Schedule& doc, int slot) {
  if (slot < 0 || slot >= kHistoryDays + kDaySlots) return "";
  const DayDate& dd = slot < kHistoryDays ? doc.prevDate[static_cast<std::size_t>(slot)]
                                          : doc.dayDate[static_cast<std::size_t>(slot - kHistoryDays)];
  return DateOf(dd).Text();
}

EmployeeInfoEntries EmployeeInfoOf(const Schedule& doc, int e) {
  EmployeeInfoEntries in;
  if (!doc.IsEmployeeRow(e)) return in;
  const TPilot& p = doc.employees[e];
  in.name = p.name;
  in.empNumber = std::to_string(p.empNumber);
  in.legalForCheckin = CheckinText(p.legalForCheckin);
  in.creditCarriedIn = InfoTimeText(p.creditCarriedIn);
  in.extraCredit = InfoTimeText(p.extraCredit);
  // Without a draft credit the field stays empty, which DraftCreditOf reads back as 0.
  in.draftCredit = p.HasDraftCredit() ? InfoTimeText(p.draftCredit) : std::string();
  in.timeBank = InfoTimeText(p.timeBank);
  in.trainingAtHome = InfoTimeText(p.trainingAtHome);
  in.notes = p.notes;
  in.outsideWindow = p.outsideWindow != 0;
  in.bidReserveOrLOA = p.bidReserveOrLOA != 0;
  in.specialQual = p.specialQual >= 1 && p.specialQual <= 4 ? p.specialQual : kQualNone;
  // ageMedFlags holds both flags in one code: 1 is 65+, 2 is Med, 3 is both. ApplyEmployeeInfo
  // packs them back the same way.
  in.age65 = p.ageMedFlags == 1 || p.ageMedFlags == 3;
  in.med = p.ageMedFlags == 2 || p.ageMedFlags == 3;
  in.trn = p.trn != 0;
  in.noTZ = p.noTZ != 0;
  in.noYCG = p.noYCG != 0;
  in.blockComplete = p.blockComplete != 0;
  // An override of 0 means none, so the month's value is shown. ApplyEmployeeInfo turns a shown
  // month value back into 0.
  in.minDaysOff = p.minDaysOffOverride >= 1 ? p.minDaysOffOverride : doc.daysOffBlockHolder;
  in.minBlock = p.minBlockOverride >= 1 ? p.minBlockOverride : doc.blockMin;
  in.maxBlock = p.maxBlockOverride >= 1 ? p.maxBlockOverride : doc.blockMax;
  in.historySlot = kInfoOpeningSlot;
  in.history = HistoryEntriesOf(p, kInfoOpeningSlot);
  return in;
}

bool StoreHistoryEntries(TPilot& pilot, int slot, const HistoryEntries& h, bool limitDuty, Ui& ui) {
  // All six times are parsed before any is checked, so the message names every bad field at once.
  const int32_t hard = ParseTime(h.hardTime, true);
  const int32_t start = ParseTime(h.dutyStart, true);
  const int32_t atBase = ParseTime(h.dutyStartAtBase, true);
  const int32_t duty = ParseTime(h.timeOnDuty, limitDuty);
  const int32_t pairingStart = ParseTime(h.pairingStart, true);
  const int32_t tafb = ParseTime(h.pairingTafb, false);
  std::string message;
  if (hard < 0) message += "Hard Time Error";
  if (start < 0) message += " ,Duty Start Time Error";
  if (atBase < 0) message += " ,Duty Start Home Base Time Error";
  if (duty < 0) message += " ,Duty Length Time Error";
  if (pairingStart < 0) message += " ,Pair/Ass Start Time Error";
  if (tafb < 0) message += " ,Pair/Ass TAFB Time Error";
  if (!message.empty()) {
    ui.Message(message, "Quillmarshal", Ui::Icon::None);
    return false;
  }
  // The slot is tested only after validation, so an out-of-range slot still reports bad times, but
  // otherwise returns true having stored nothing.
  if (slot < 0 || slot >= kDaySlots) return true;
  auto& v = pilot.prevDay[static_cast<std::size_t>(slot)];
  v[kPrevHardTime] = hard;
  v[kPrevDutyStart] = start;
  v[kPrevDutyStartAtBase] = atBase;
  v[kPrevTimeOnDuty] = duty;
  v[kPrevPairingStart] = pairingStart;
  v[kPrevPairingTafb] = tafb;
  v[kPrevWorked] = std::clamp(h.worked, 0, 2);
  v[kPrevCarsDuty] = h.carsDuty ? 1 : 0;
  return true;
}

void DefaultBlockLimits(const Schedule& doc, int32_t specialQual, int32_t& minBlock, int32_t& maxBlock) {
  if (specialQual == kQualChecker) {
    minBlock = kCheckerMinBlock;
    maxBlock = kCheckerMaxBlock;
  } else {
    minBlock = doc.blockMin;
    maxBlock = doc.blockMax;
  }
}

bool ApplyEmployeeInfo(Schedule& doc, int e, const EmployeeInfoEntries& in, Ui& ui) {
  if (!doc.IsEmployeeRow(e)) return false;
  TPilot& p = doc.employees[e];
  doc.modified = true;

  std::string name = in.name.substr(0, kNameLimit);
  if (name.empty()) {
    ui.Message("Pilot Name Error", "Quillmarshal", Ui::Icon::None);
    return false;
  }
  p.name = name;

  if (!StoreHistoryEntries(p, in.historySlot, in.history, false, ui)) return false;

  // The draft credit has no refusal: whatever DraftCreditOf reads is stored.
  const int32_t draft = DraftCreditOf(in.draftCredit);
  p.draftCredit = draft;

  // Every credit and the check-in are parsed and checked together before any is stored, so one bad
  // field leaves all of them unchanged.
  const std::vector<int64_t> carried = ReadFields(in.creditCarriedIn, 5, 2);
  const std::vector<int64_t> extra = ReadFields(in.extraCredit, 5, 2);
  const std::vector<int64_t> bank = ReadFields(in.timeBank, 5, 2);
  const std::vector<int64_t> home = ReadFields(in.trainingAtHome, 5, 2);
  std::vector<int64_t> checkin = ReadFields(in.legalForCheckin, 8, 3);
  // Credit hours have no upper bound; only their minutes must be 0..59. A check-in of "6:00:00"
  // fails, while a credit of "99:59" passes.
  bool bad = checkin[1] > 23 || checkin[0] > 5;
  for (const std::vector<int64_t>* hm : {&carried, &extra, &bank, &home}) {
    bad = bad || (*hm)[0] < 0 || (*hm)[1] < 0 || (*hm)[1] > 59;
  }
  bad = bad || checkin[1] < 0 || checkin[2] < 0 || checkin[2] > 59;
  if (bad) {
    ui.Message("C/I Days > 5 or Hr:Min not correct on one field", "Quillmarshal", Ui::Icon::None);
    return false;
  }
  // A day of 0, or a blank field read as zeros, becomes day 1, so "0:02:00" stores 120, the same
  // as "1:02:00".
  if (checkin[0] < 1) checkin[0] = 1;

  std::size_t pos = 0;
  // Only the first nine characters are read, so a longer number is cut rather than refused:
  // "1234567890" becomes 123456789.
  const int64_t number = ReadInteger(std::string_view(in.empNumber).substr(0, 9), pos);
  if (number < -1 || number > 999999999) {
    ui.Message("Invalid Employee Number. -1 - 999999999 only", "Quillmarshal", Ui::Icon::Warning);
    return false;
  }
  // The question comes only when the number differs. Answering No keeps the old number, and the
  // rest of OK goes on.
  if (number != p.empNumber &&
      ui.Ask("You have entered a different Employee Number. Do you want to change the Employee Number",
             "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Warning) == Ui::Answer::Yes) {
    // A number of 0 skips the uniqueness search, so several employees may hold 0. The search walks
    // rows from 0 until the first index that is not a roster row.
    if (number != 0) {
      for (int other = 0; doc.IsEmployeeRow(other); ++other) {
        if (other == e || doc.employees[other].empNumber != number) continue;
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "You Have Entered an Employee Number that is being used by %s. Enter a Valid Number",
                      doc.employees[other].name.c_str());
        ui.Message(buf, "Quillmarshal", Ui::Icon::Warning);
        return false;
      }
    }
    p.empNumber = static_cast<int32_t>(number);
  }

  const auto minutes = [](const std::vector<int64_t>& hm) {
    return static_cast<int32_t>(hm[0] * 60 + hm[1]);
  };
  p.creditCarriedIn = minutes(carried);
  // The inverse of CheckinText: "2:01:00" gives 60 + 1440 = 1500.
  p.legalForCheckin = static_cast<int32_t>(checkin[1] * 60 + checkin[2] + (checkin[0] - 1) * kMinutesPerDay);
  p.extraCredit = minutes(extra);
  p.timeBank = minutes(bank);
  p.trainingAtHome = minutes(home);
  p.outsideWindow = in.outsideWindow ? 1 : 0;
  p.bidReserveOrLOA = in.bidReserveOrLOA ? 1 : 0;
  p.specialQual = in.specialQual >= 1 && in.specialQual <= 4 ? in.specialQual : kQualNone;
  p.ageMedFlags = in.age65 && in.med ? 3 : in.age65 ? 1 : in.med ? 2 : 0;
  p.trn = in.trn ? 1 : 0;
  p.noTZ = in.noTZ ? 1 : 0;
  p.noYCG = in.noYCG ? 1 : 0;
  p.blockComplete = in.blockComplete ? 1 : 0;

  // With daysOffBlockHolder 10, a scroll position of 10 stores 0, which EmployeeInfoOf shows again
  // as the month's 10, while 12 stores 12.
  p.minDaysOffOverride = in.minDaysOff != doc.daysOffBlockHolder ? in.minDaysOff : 0;
  p.maxBlockOverride = in.maxBlock != doc.blockMax ? in.maxBlock : 0;
  p.minBlockOverride = in.minBlock != doc.blockMin ? in.minBlock : 0;

  if (p.specialQual == kQualChecker) {
    // When plain, the check limits are stored without asking. Otherwise Yes keeps the typed
    // overrides and No replaces them with the check limits.
    const bool plain = (p.minBlockOverride == 0 || p.minBlockOverride == kCheckerMinBlock) &&
                       (p.maxBlockOverride == 0 || p.maxBlockOverride == kCheckerMaxBlock);
    if (plain || ui.Ask("Do you want to Override the Default Min and Max Block Time for this Check Pilot.",
                        "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Warning) == Ui::Answer::No) {
      p.minBlockOverride = kCheckerMinBlock;
      p.maxBlockOverride = kCheckerMaxBlock;
    }
  }

  // Notes are cut to kNotesLimit rather than refused.
  p.notes = in.notes.substr(0, TPilot::kNotesLimit);

  // The line is drawn from the block credits, so the credit that the edited credits change is brought up
  // to date before it (the rechecking after the dialog computes it again).
  ComputeCredit(doc, ui, e, false);
  ComputeLine(doc, ui);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  return true;
}

void AfterEmployeeInfo(Schedule& doc, int e, Ui& ui) {
  if (!doc.IsEmployeeRow(e)) return;
  ComputeCredit(doc, ui, e, false);
  CheckBlock(doc, ui, e, DutyRuleSet::kCurrent);
  if (doc.crewType == kCaptains) CheckTwoCaptains(doc, ui);
  Ui::ChangeNote status;
  status.what = Ui::ChangeNote::Status;
  ui.Changed(status);
  doc.modified = true;
}

std::vector<std::string> InfoMessages(std::string_view list, bool sorted) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // Each entry ends at its '+', so "X+Y+" gives "X" and "Y" with no empty last entry. A text
  // without '+' gives one entry, and "X++Y" gives an empty middle entry.
  while (from < list.size()) {
    std::size_t plus = list.find('+', from);
    if (plus == std::string_view::npos) plus = list.size();
    out.emplace_back(list.substr(from, plus - from));
    from = plus + 1;
  }
  if (sorted) std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qm

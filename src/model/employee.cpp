#include "model/employee.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

namespace {

constexpr std::array<std::string_view, 9> kLeaveCodes = {"LOA", "PSD", "UTF", "MAT", "MED",
                                                         "WCB", "LTD", "PWC", "MOD"};

constexpr int kTwentyWordsV1 = 10;

// The twenty-word block in stored order.
template <typename Fields>
std::array<decltype(&std::declval<Fields&>().trn), 20> TwentyWords(Fields& p) {
  return {&p.creditCarriedIn,
          &p.legalForCheckin,
          &p.fatigueUnitsIn,
          &p.reservedB,
          &p.blockComplete,
          &p.minBlockOverride,
          &p.maxBlockOverride,
          &p.minDaysOffOverride,
          &p.specialQual,
          &p.ageMedFlags,
          &p.trn,
          &p.noTZ,
          &p.noYCG,
          &p.reservedC[0],
          &p.reservedC[1],
          &p.reservedC[2],
          &p.reservedC[3],
          &p.reservedC[4],
          &p.reservedC[5],
          &p.reservedC[6]};
}

}  // namespace

bool IsLeaveCode(std::string_view code) {
  return std::find(kLeaveCodes.begin(), kLeaveCodes.end(), code) != kLeaveCodes.end();
}

TPilot::TPilot() {
  Clear();
}

TPilot::TPilot(const TPilot& other) : Persistent(other), TPilotFields(other) {
  warnings.clear();
}

TPilot& TPilot::operator=(const TPilot& other) {
  if (this == &other) return *this;
  std::string own = std::move(warnings);
  static_cast<TPilotFields&>(*this) = other;
  warnings = std::move(own);
  return *this;
}

void TPilot::Clear() {
  const int32_t keepReservedD = reservedD;
  std::string keepWarnings = std::move(warnings);
  const uint8_t keepBelowLine = belowLine;
  // Copied from one reset record: the texts keep their room for what is read into them next, and no
  // temporary record is made and destroyed on every reset.
  static const TPilotFields kReset{};
  static_cast<TPilotFields&>(*this) = kReset;
  dayAssign.fill(kDayEmpty);
  reservedD = keepReservedD;
  warnings = std::move(keepWarnings);
  belowLine = keepBelowLine;
}

int32_t TPilot::UpdateWholeMonthLeave(int32_t dayCount) {
  const int32_t days = std::min<int32_t>(dayCount, kSlots);
  int32_t count = 0;
  for (int32_t d = 0; d < days; ++d) {
    if (IsLeaveCode(dayCode[d])) ++count;
  }
  // A month without days (none set yet) is nobody's leave month.
  wholeMonthLeave = (days > 0 && count >= dayCount) ? 1 : 0;
  return wholeMonthLeave;
}

bool TPilot::HasReserveDay(int32_t dayCount) const {
  const int32_t days = std::min<int32_t>(dayCount, kSlots);
  for (int32_t d = 0; d < days; ++d) {
    if (dayDetail[d][kDetailReserve] != 0) return true;
  }
  return false;
}

void TPilot::ParseLast89Hard() {
  if (last89HardText.size() < kLast89TextLength) return;
  const std::string_view text = last89HardText;
  for (int i = 0; i < kLast89Days; ++i) {
    int32_t value = 0;
    for (char c : text.substr(static_cast<std::size_t>(i) * 4, 4)) {
      // The decimal value of the four characters; a character that is not a digit ends the number.
      if (c < '0' || c > '9') break;
      value = value * 10 + (c - '0');
    }
    last89Hard[i] = value;
  }
}

void TPilot::SetBlockCredit(int32_t minutes) {
  blockCredit = minutes;
  creditHours = static_cast<int8_t>(minutes / 60);
  creditMinutes = static_cast<int8_t>(minutes % 60);
}

void TPilot::WriteBody(OutStream& out) const {
  out.WriteString(name);
  out.WriteString(bidNote1);
  out.WriteString(bidNote2);
  out.WriteString(notes);
  out.WriteRawInt32(empNumber);
  out.WriteWord(reservedD);
  for (int i = 0; i < kSlots; ++i) {
    out.WriteWord(dayAssign[i]);
    out.WriteByte(static_cast<uint8_t>(dayOffRequest[i]));
    out.WriteByte(dayLocked[i]);
    out.WriteString(dayCode[i]);
    out.WriteString(dayCompanyCode[i]);
    out.WriteString(prevDayCode[i]);
    // The history slot's and the day's details, interleaved, in one piece.
    int32_t details[2 * kDetails];
    for (int j = 0; j < kDetails; ++j) {
      details[2 * j] = prevDay[i][j];
      details[2 * j + 1] = dayDetail[i][j];
    }
    out.WriteWords(details, 2 * kDetails);
  }
  out.WriteString(bidText);
  out.WriteString(bidSummary);
  out.WriteString(quals);
  const auto twenty = TwentyWords(static_cast<const TPilotFields&>(*this));
  int32_t words[std::tuple_size_v<decltype(twenty)>];
  for (std::size_t i = 0; i < twenty.size(); ++i) words[i] = *twenty[i];
  out.WriteWords(words, twenty.size());
  out.WriteByte(bidReserveOrLOA);
  out.WriteByte(static_cast<uint8_t>(creditHours));
  out.WriteByte(static_cast<uint8_t>(creditMinutes));
  out.WriteWord(draftCredit);
  out.WriteWord(reservedA);
  out.WriteWord(extraCredit);
  out.WriteWord(timeBank);
  out.WriteWord(trainingAtHome);
  out.WriteFlagWord(outsideWindow != 0);
  out.WriteString(last89HardText);
}

void TPilot::ReadBody(InStream& in, int32_t version) {
  in.ReadString(name);
  in.ReadString(bidNote1);
  in.ReadString(bidNote2);
  in.ReadString(notes);
  empNumber = in.ReadRawInt32();
  reservedD = in.ReadWord();
  for (int i = 0; i < kSlots; ++i) {
    dayAssign[i] = in.ReadWord();
    dayOffRequest[i] = static_cast<int8_t>(in.ReadByte());
    dayLocked[i] = in.ReadByte();
    in.ReadString(dayCode[i]);
    in.ReadString(dayCompanyCode[i]);
    in.ReadString(prevDayCode[i]);
    int32_t details[2 * kDetails];
    in.ReadWords(details, 2 * kDetails);
    for (int j = 0; j < kDetails; ++j) {
      prevDay[i][j] = details[2 * j];
      dayDetail[i][j] = details[2 * j + 1];
    }
  }
  in.ReadString(bidText);
  in.ReadString(bidSummary);
  in.ReadString(quals);
  const auto words = TwentyWords(static_cast<TPilotFields&>(*this));
  const std::size_t stored = version >= 2 ? words.size() : kTwentyWordsV1;
  int32_t values[std::tuple_size_v<decltype(words)>] = {};
  in.ReadWords(values, stored);
  for (std::size_t i = 0; i < words.size(); ++i) *words[i] = values[i];
  bidReserveOrLOA = in.ReadByte();
  creditHours = static_cast<int8_t>(in.ReadByte());
  creditMinutes = static_cast<int8_t>(in.ReadByte());
  draftCredit = in.ReadWord();
  reservedA = in.ReadWord();
  extraCredit = in.ReadWord();

  // Items of later versions; an older body leaves them at their reset values.
  timeBank = 0;
  trainingAtHome = 0;
  outsideWindow = 0;
  last89HardText.clear();
  if (version >= 2) {
    timeBank = in.ReadWord();
    trainingAtHome = in.ReadWord();
    outsideWindow = static_cast<uint8_t>(in.ReadFlagWord());
  }
  if (version >= 3) in.ReadString(last89HardText);

  // The hour byte holds the low 8 bits of the hours: with a non-negative minute byte a negative hour byte
  // is a credit of 128 hours or more, not a negative one.
  const int32_t hours =
      (creditHours < 0 && creditMinutes >= 0) ? static_cast<uint8_t>(creditHours) : creditHours;
  blockCredit = hours * 60 + creditMinutes;
}

}  // namespace qm

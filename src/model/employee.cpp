#include "model/employee.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qm {

namespace {

constexpr std::array<std::string_view, 9> kLeaveCodes = {"LOA", "PSD", "UTF", "MAT", "MED",
                                                         "WCB", "LTD", "PWC", "MOD"};

}  // namespace

bool IsLeaveCode(std::string_view code) {
  return std::find(kLeaveCodes.begin(), kLeaveCodes.end(), code) != kLeaveCodes.end();
}

void TPilot::Clear() {
  const int32_t keepReservedD = reservedD;
  const uint8_t keepBelowLine = belowLine;
  // Copied from one reset record: the texts keep their room for what is read into them next, and no
  // temporary record is made and destroyed on every reset. The assignment keeps the warnings.
  static const TPilot kReset;
  *this = kReset;
  reservedD = keepReservedD;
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

}  // namespace qm

// Reads arbitrary bytes as a bid text (the first byte chooses the month, how many pairings are loaded and
// the answer to the February question) and turns the reading into day-off requests and a saved filter;
// every value read must be a day of the month or a loaded pairing number, the lists within their limits,
// and the requests within the codes a day can hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/bid_guess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  static std::unique_ptr<qm::Schedule> doc = std::make_unique<qm::Schedule>();
  const qm::Date months[3][2] = {{qm::Date::Make(1, 4, 2026), qm::Date::Make(30, 4, 2026)},
                                 {qm::Date::Make(31, 1, 2024), qm::Date::Make(1, 3, 2024)},
                                 {qm::Date::Make(2, 3, 2026), qm::Date::Make(1, 4, 2026)}};
  qm::BuildMonthCalendar(*doc, months[choice % 3][0], months[choice % 3][1]);
  qm::ExtendCalendar(*doc);
  doc->lastPairIndex = (choice >> 2) % 4 - 1;
  for (int p = 0; p <= doc->lastPairIndex; ++p) {
    doc->pairings[p].Clear();
    doc->pairings[p].prefix = "V8";
    doc->pairings[p].number = 8101 + p;
  }
  doc->employeeCount = 1;
  qm::TPilot& pilot = doc->employees[0];
  pilot.Clear();
  pilot.dayOffRequest[4] = 13;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const qm::BidGuess guess = qm::GuessTheBid(*doc, text);
  for (int n = 0; n < qm::BidGuess::kPreferences; ++n) {
    if (guess.days[n].size() > qm::BidGuess::kMaxDays) std::abort();
    if (guess.pairings[n].size() > qm::BidGuess::kUsedPairings) std::abort();
    for (int v : guess.days[n])
      if (qm::DayIndexOfRequest(*doc, v) < 0) std::abort();
    for (int number : guess.pairings[n])
      if (number < 8101 || number > 8101 + doc->lastPairIndex) std::abort();
  }
  (void)qm::FormatBidGuess(guess);

  qm::SilentUi ui(choice & 0x80 ? qm::Ui::Answer::Yes : qm::Ui::Answer::No);
  qm::SetDayOffRequests(*doc, 0, guess, ui);
  for (int d = 0; d < qm::kDaySlots; ++d) {
    const int mark = pilot.dayOffRequest[d];
    if (mark != 0 && !(d == 4 && mark == 13) && (mark < 20 || mark > 51)) std::abort();
  }
  if (pilot.dayOffRequest[4] != 13) std::abort();
  qm::SetBidFilters(*doc, 0, guess, ui);
  (void)qm::FormatBidFilters(pilot.bidText);
  (void)qm::FormatBidFilters(text);
  return 0;
}

/*
 * Builds the pairing detail caption and the properties dialog's opening state for one day of a
 * pairing, and applies the dialog's OK. SetUpPairProps decides once, when the dialog opens,
 * whether excluded credit may be edited; ApplyPairProps takes that setup back and compares the
 * entry with shownExcluded. Only a changed, in-range and confirmed value writes excludedCredit and
 * recomputes credit. CreditInMonth caps that value for occurrences that run past the month's end.
 */
#include "rules/pairing_properties.h"

#include <cstdio>

#include "rules/block_totals.h"

namespace qm {

namespace {

// The single minutes formatter shared by the caption, the setup text and the confirmation
// question.
std::string Hhmm(int32_t minutes) {
  return FormatTime(minutes, false, true);
}

}  // namespace

std::string PairDetailCaption(const Schedule& doc, int32_t p) {
  const TPair& pair = doc.pairings[p];
  // The legal time wraps once: offTime 1300 plus 720 gives 2020, above 1440, so 580 (09:40) is
  // shown.
  int32_t legal = pair.offTime + (doc.crewType == kFlightAttendants ? 720 : pair.restAfter);
  if (legal > kMinutesPerDay) legal -= kMinutesPerDay;
  int32_t duty = 0;
  for (int k = 0; k < 6; ++k) duty += pair.dutyTime[k];
  return "ON " + Hhmm(pair.onTime) + " OFF " + Hhmm(pair.offTime) + " CREDIT " + Hhmm(pair.credit) +
         " LEGAL AT " + Hhmm(legal) + " Type " + pair.position + " Fat Unit " + Hhmm(pair.fatUnits) +
         " Duty " + Hhmm(duty);
}

PairPropsSetup SetUpPairProps(const Schedule& doc, int32_t p, int32_t d) {
  PairPropsSetup setup;
  const TPair& pair = doc.pairings[p];
  // The group letter is the ninth character of groupCode; a shorter code gives a blank.
  const char letter = doc.groupCode.size() > 8 ? doc.groupCode[8] : ' ';
  const DayDate& date = doc.dayDate[static_cast<std::size_t>(d)];
  char caption[96];
  std::snprintf(caption, sizeof caption, "Properties for %c%04d on %s %02d", letter, pair.number,
                MonthCode(date.month).c_str(), date.day);
  setup.caption = caption;
  setup.type = pair.dayProperty[d];
  char number[16];
  // For a four-digit number, index 1 is the hundreds digit: 8305 gives "8305", whose '3' allows
  // the excluded credit.
  std::snprintf(number, sizeof number, "%04d", pair.number);
  setup.excludedAllowed = (number[1] == '3' || number[1] == '4') && doc.crewType != kFlightAttendants;
  if (setup.excludedAllowed) {
    setup.shownExcluded = pair.excludedCredit[d];
    setup.excludedText = Hhmm(setup.shownExcluded);
  }
  return setup;
}

int32_t CreditInMonth(const Schedule& doc, int32_t p, int32_t d) {
  const TPair& pair = doc.pairings[p];
  // Example: a 3-day pairing starting at d 28 of a 30-day month has 31 > 30, so k runs to 1 and
  // only dayCredit[0] and dayCredit[1] count.
  if (d + pair.length <= doc.dayCount) return pair.credit;
  int32_t credit = 0;
  for (int k = 0; k < doc.dayCount - d && k < TPair::kDays; ++k) credit += pair.dayCredit[k];
  return credit;
}

bool ApplyPairProps(Schedule& doc, Ui& ui, int32_t p, int32_t d, const PairPropsSetup& setup, int32_t type,
                    std::string_view excludedText) {
  TPair& pair = doc.pairings[p];
  // Values outside the four types become Normal, and modified is set only when the stored type
  // actually changes.
  const int32_t stored = type >= kDayNormal && type <= kDayRecurrentLck ? type : kDayNormal;
  if (pair.dayProperty[d] != stored) doc.modified = 1;
  pair.dayProperty[d] = stored;
  // Without editable excluded credit, the type is saved and the dialog closes.
  if (!setup.excludedAllowed) return true;

  // Only the first five characters are parsed, so any text after them is ignored.
  const int32_t excluded = ParseTime(excludedText.substr(0, 5), false);
  if (excluded == -1) {
    ui.Message("Invalid Excluded Credits Entry. Please Correct", "Quillmarshal", Ui::Icon::Warning);
    return false;
  }
  // An unchanged value closes the dialog without the range check or the question.
  if (excluded == setup.shownExcluded) return true;
  if (excluded > CreditInMonth(doc, p, d)) {
    ui.Message("Excluded Credits is More Than Total Pairing Credits in this Month. Please Correct Entry",
               "Quillmarshal", Ui::Icon::Warning);
    return false;
  }
  const std::string question = "Confirm - Total Pairing Credit " + Hhmm(pair.credit) + ".  Excluded " +
                               Hhmm(excluded) + ".  Included " + Hhmm(pair.credit - excluded);
  if (ui.Ask(question, "Quillmarshal", Ui::Buttons::YesNo, Ui::Icon::Question) != Ui::Answer::Yes)
    return false;
  // Written only after Yes. ComputeCredit then runs for every employee, not only the holders of
  // this pairing.
  pair.excludedCredit[d] = excluded;
  doc.modified = 1;
  for (int e = 0; e < doc.employeeCount; ++e) ComputeCredit(doc, ui, e, false);
  return true;
}

// Any value other than the three named types gets "Recurrent LCK".
std::string_view PairTypeName(int32_t type) {
  switch (type) {
    case kDayNormal:
      return "Normal";
    case kDayLineIndoc:
      return "Line Indoc";
    case kDayLineCheck:
      return "Line Check";
    default:
      return "Recurrent LCK";
  }
}

}  // namespace qm

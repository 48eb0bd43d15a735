// The small fixed months the report tests share.
#pragma once

#include <string>

#include "support/schedule_builder.h"

namespace qm::test {

// Captains, April 2026 (30 days, 1 April a Wednesday), group "YULE75CAV".
//   p0 V0101: one day, 08:00, credit 5:00, hard 4:00; days 1 and 4 held, day 10 open.
//   p1 V0102: three days from 07:00, credit 15:00 (5:00 a day), hard 3:20 a day, layovers YYZ YVR;
//             held on day 2 and on day 28 (running two days past the month's end).
// Rows: ALPHA 12345 (p0 day 1, VAC days 9-11 credit 4:00 each, p1 day 28), BRAVO 23456 (p1 day 2, an
// "RB" reserve day 19 from 20:00 for 10 hours, draft credit 2:00), OPEN with employee number 0 (p0 day
// 4), CAPT PAIRINGS with number -1, CHARLIE 34567 with nothing.
struct CaptainsMonth {
  ScheduleBuilder b{kCaptains};
  int p0 = 0, p1 = 0;
  int alpha = 0, bravo = 0, open = 0, capt = 0, charlie = 0;

  CaptainsMonth() {
    b.doc().groupCode = "YULE75CAV";
    p0 = b.AddPairing(
        {.number = 101, .onTime = 480, .tafb = 600, .length = 1, .credit = 300, .days = {1, 4, 10}});
    p1 = b.AddPairing({.number = 102,
                       .onTime = 420,
                       .tafb = 3000,
                       .length = 3,
                       .credit = 900,
                       .hardPerDay = 200,
                       .days = {2, 28}});
    b.doc().pairings[p1].layovers = "YYZYVR";
    alpha = b.AddEmployee("ALPHA", 12345);
    bravo = b.AddEmployee("BRAVO", 23456);
    open = b.AddEmployee("OPEN", 1);
    capt = b.AddEmployee("CAPT PAIRINGS", 1);
    charlie = b.AddEmployee("CHARLIE", 34567);
    b.doc().employees[open].empNumber = 0;
    b.doc().employees[capt].empNumber = -1;
    b.Hold(alpha, p0, 1);
    for (int d = 9; d <= 11; ++d)
      b.Code(alpha, d, {.code = "VAC", .companyCode = "VC", .start = 0, .duration = 1440, .credit = 240});
    b.Hold(alpha, p1, 28);
    b.Hold(bravo, p1, 2);
    b.Code(bravo, 19, {.code = "RES", .companyCode = "RB", .start = 1200, .duration = 600, .reserve = true});
    b.doc().employees[bravo].draftCredit = 120;
    b.Hold(open, p0, 4);
  }
  Schedule& doc() { return b.doc(); }
};

// A 1320-character LIN record made of `text` padded with spaces, and the line break.
inline std::string LinRecord(const std::string& text) {
  std::string r = text;
  r.resize(1320, ' ');
  return r + "\r\n";
}

}  // namespace qm::test

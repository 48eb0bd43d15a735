// The pilot bids CSV file: for every pilot of the roster who has a bid in it, the bid summary text the bids
// window shows, the two telephone fields, the guaranteed and preferred days off as requested-day-off marks
// (13 "RGD", 14 "RPD"), the reserve flag, and a warnings list of pilots without a bid or with unreadable
// data. Only for pilot schedules.
//
// A bid is a run of quoted fields separated by `","` that begins with the employee number as six digits in
// quotes followed by a comma and ends before "end_x_bid". The caller chooses the file; questions, messages,
// progress and the summary list go through the Ui port.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

struct BidsImportOptions {
  // Runs once the file has been read, before any employee changes (the desktop program's bids window
  // commits the bid it shows and hides).
  std::function<void()> beforeChange;
};

// The fields of one bid: fields 1..34 (index 0 is field 1) and the 8 characters after field 34's
// separator. Nothing when the marker or a separator is missing.
struct BidFields {
  std::vector<std::string> fields;  // 34 entries
  std::string submittedTail;
};
std::optional<BidFields> FindBid(std::string_view text, int32_t empNumber);

// The employee's bid summary text from the fields (as stored: upper case).
std::string BidSummaryText(const BidFields& bid);

// Bids are for pilot schedules: on a flight-attendant schedule shows "This Feature is for Pilot Use Only"
// (caption "Quillmarshal") and returns false.
bool BidsAllowed(const Schedule& doc, Ui& ui);

// Imports the bids file at `path`. Refused on flight-attendant schedules ("This Feature is for Pilot Use
// Only"). When some employee already has a bid summary, asks whether to delete all current bids first
// (Yes, No, Cancel; Cancel stops, Yes asks for confirmation). False when refused, cancelled or the file
// cannot be opened ("Unable to Open File %s"); then nothing has changed. Otherwise the bids are applied
// employee by employee, the warnings are shown in the summary list and the schedule is marked modified.
bool ImportPilotBids(Schedule& doc, const std::string& path, const BidsImportOptions& options, Ui& ui);

}  // namespace qm

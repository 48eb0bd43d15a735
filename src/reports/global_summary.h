// The month's summary for the scheduler (the Global Information dialog): pairing credit of the month,
// credit reserved for two-captain pairings, open time, the last block the open time can complete, the
// averages of completed blocks, carried-in, draft and miscellaneous credit, the credit of every toolbox
// code used, and the month's totals.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"

namespace qm {

// The summary's lines in order, empty lines included. Nothing in the document is changed.
std::vector<std::string> GlobalSummaryLines(const Schedule& doc);

// The lines as the clipboard gets them: each followed by a carriage return and a line feed.
std::string GlobalSummaryClipboardText(const std::vector<std::string>& lines);

// The credit of pairing p's occurrence starting on day d that falls inside the month: its credit, or the
// sum of its per-duty-day credits for the duty days inside the month when it runs past the month's end.
int32_t OccurrenceCreditInMonth(const Schedule& doc, const TPair& pair, int d);

}  // namespace qm

// The pairing report: one line per pairing with its credit, hard time, operating days and a running credit
// total, the month's total, a day-by-day table of how many pairings of each length operate, and the
// route summary kept from the pairing-file import.
#pragma once

#include <string>

#include "model/schedule.h"

namespace qm {

// The report and the occurrences table, lines ended by CR LF.
std::string PairingReportBody(const Schedule& doc);
// What goes to the clipboard: the body, two line feeds and the stored route summary.
std::string PairingReportText(const Schedule& doc);

inline constexpr const char* kPairingReportCopied =
    "Pairing Report Copied to Clipboard. To view select Edit, Paste from your Word Processing "
    "program.";

}  // namespace qm

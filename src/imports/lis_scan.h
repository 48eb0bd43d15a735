// The LIS scan: reads one or more LIS pairing listings of the month and writes what they say about each
// pairing into its listingText: an aircraft-type tag ("  CRA", "  CRJ", "  DH1", "  E75") after every leg
// flown with that equipment, the pairing's class of CRA flying, the French-pairing remark (flight-attendant
// schedules) and the pairing's US meal line.
//
// The caller chooses the files; questions, messages, progress and the summary lists go through the Ui port.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

enum class LisScanResult {
  Scanned,     // the pairings were scanned
  Rechoose,    // a file name without the month code was not confirmed: choose the files again
  Unreadable,  // the files gave less than 5000 characters of text; nothing changed
};

// The text a LIS file contributes: at most 6,000,000 characters ("LIS File is Larger than buffer. Some data
// was not Loaded" beyond), read from offset 2500, then 2400, ... down to 0 as long as the text read up to
// its first zero character is longer than 4999 characters. A file whose read from 2500 is shorter
// contributes nothing. False when the file cannot be opened ("Unable to Open File %s").
bool ReadLisFile(const std::string& path, std::string& text, Ui& ui);

// The CRA class text appended to a listing for c CRA legs out of t marked legs, and its summary line
// format ("%s is CRA > 74%.").
struct CraClass {
  const char* listing;
  const char* summary;
};
CraClass CraClassOf(int craLegs, int markedLegs);

// Scans the files in order (each file name without the schedule's month code is confirmed first) and then
// every pairing; the errors and the summary are shown in summary lists. Marks the schedule modified unless
// the files are unreadable.
LisScanResult ScanLisFiles(Schedule& doc, const std::vector<std::string>& paths, Ui& ui);

}  // namespace qm

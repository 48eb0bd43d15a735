// The printable listing of a pairing built while its PRG records are read, the marking of pairings that
// fly to the United States, and the route summary of block time and deadheads by city pair.
//
// Each Add...Text appends to the working pairing's listingText. Closing a line replaces the final
// character of the text (a trailing blank) by a line feed; reopening replaces that line feed by a blank.
// Records are the PRG file's lines (columns counted from 0); the PRG import has checked that each is long
// enough for the text fields cut from it, and numeric fields beyond the end of a line print as 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/pairing.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The header block: name, base report time, operating period, weekdays, crew complement, excluded dates.
void AddHeaderText(TPair& pair, std::string_view header);
// One line per leg (type 2), deadhead (type 4) and other segment (type 5) record.
void AddLegText(TPair& pair, std::string_view leg);
void AddDeadheadText(TPair& pair, std::string_view deadhead);
void AddOtherSegmentText(TPair& pair, std::string_view segment);
// The duty totals after the duty's last segment, and after the pairing's last duty the TOTALS line.
void AddDutyText(TPair& pair, std::string_view duty);

// A sum of minutes brought into the int32 range (sums of values read from a file may leave it).
int32_t ClampMinutes(int64_t value);

// The built-in list of airports in the United States: 360 codes, each followed by "-".
std::string_view UsAirportList();

// Marks every pairing entry whose listing names a US airport as a departure station (the code followed by
// "-"): usaSegments 1 and "   USA SEGMENT " appended once; every other entry gets usaSegments 0. Shows the
// progress as "Scanning for USA Segments".
void ScanUsaSegments(Schedule& doc, Ui& ui);

// Builds routeSummary from every leg and deadhead record of the PRG file (every pairing, whatever its
// base): one column per pairing prefix (at most 20), one row per city pair (at most 500) in order of first
// appearance, block time and deadhead count per cell. A file that cannot be read gives the table of what
// was read.
void RebuildRouteSummary(Schedule& doc, const std::string& prgPath);

// The route summary built record by record, for a reader that goes through the PRG file anyway.
class RouteSummaryBuilder {
 public:
  // Takes one line of the file; lines other than leg and deadhead records of at least 80 characters are
  // passed over, and so is everything after the record that ended the reading at a limit.
  void Add(std::string_view line);
  // True once a limit ended the reading.
  bool Stopped() const { return stopped_; }
  // The routeSummary text of the records taken.
  std::string Text() const;

 private:
  static constexpr std::size_t kMaxRows = 500;
  static constexpr std::size_t kMaxColumns = 20;
  struct Cell {
    int64_t block = 0;
    int32_t deadheads = 0;
  };
  std::vector<std::string> rows_;
  std::vector<std::string> columns_;
  std::unordered_map<std::string, std::size_t> rowIndex_;
  std::vector<std::array<Cell, kMaxColumns>> cells_;
  bool stopped_ = false;
};

}  // namespace qm

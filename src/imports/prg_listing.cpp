/*
 * Turns fixed-column PRG records into a pairing's listing text, one piece per record type appended
 * to pair.listingText; each piece ends with a space that CloseLine turns into a newline, and
 * ReopenLine turns it back so a duty record can continue the line its segment started.
 * ScanUsaSegments marks each pairing whose listing has a listed airport code just before a "-",
 * appending kUsaScanMarker and setting usaSegments. RouteSummaryBuilder gathers leg and deadhead
 * records into a table of city pairs by pairing prefix, holding block minutes and deadhead counts,
 * and Text renders it. RebuildRouteSummary fills doc.routeSummary by reading a PRG file again.
 */
#include "imports/prg_listing.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "imports/text_lines.h"
#include "model/time_values.h"

namespace qm {

namespace {

// The same line limit the PRG import reads with, so a rebuilt summary sees the records the import
// saw.
constexpr std::size_t kPrgLineLimit = 998;

std::string Zero(int32_t minutes) {
  return FormatTime(minutes, false, true);
}
// Zero(), and the same with the hours padded by a space ("%2d:%02d"), appended to a text in place.
void AppendZero(std::string& text, int32_t minutes) {
  // Both halves zero-padded: 545 minutes gives "09:05", while AppendBlank below gives " 9:05".
  AppendDecimal(text, minutes / 60, 2, true);
  text += ':';
  AppendDecimal(text, minutes % 60, 2, true);
}
void AppendBlank(std::string& text, int32_t minutes) {
  AppendDecimal(text, minutes / 60, 2, false);
  text += ':';
  AppendDecimal(text, minutes % 60, 2, true);
}

}  // namespace

// Saturates rather than wraps, so 64-bit sums of minutes stay in range when stored back as
// int32_t.
int32_t ClampMinutes(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

namespace {

// Each piece ends with a space, which becomes the line end here; empty text is left alone.
void CloseLine(std::string& text) {
  if (!text.empty()) text.back() = '\n';
}
// Undoes CloseLine, so the next piece continues the line that was just closed.
void ReopenLine(std::string& text) {
  if (!text.empty()) text.back() = ' ';
}

// The date written as year (4), month (2), day (2) from `position`.
Date DateAt(std::string_view line, std::size_t position) {
  return Date::Make(GetInt(line, position + 6, 2), GetInt(line, position + 4, 2), GetInt(line, position, 4));
}

// Day of the pairing of a segment: days from the pairing's operating date (columns 7-14) to the segment's
// date, plus 1.
int32_t DayOfPairing(std::string_view record, std::size_t segmentDate) {
  // A segment on the operating date gives 1; a segment two days later gives 3.
  return (DateAt(record, segmentDate) - DateAt(record, 7)) + 1;
}

// "%s.%d" style month and day: the month code of the 2-digit month at `position`.
std::string MonthAt(std::string_view line, std::size_t position) {
  return MonthCode(GetInt(line, position, 2));
}

}  // namespace

// Reads pair.onTime, so the pairing's report time must be set before this is called.
void AddHeaderText(TPair& pair, std::string_view header) {
  std::string& t = pair.listingText;
  t += "    ";
  t += Field(header, 1, 5);
  t += "   ";
  t += "BSE REPT:";
  AppendZero(t, pair.onTime);
  t += 'L';
  t += "   ";
  t += "OPERATES - ";
  t += MonthAt(header, 19);
  t += '.';
  AppendDecimal(t, GetInt(header, 21, 2));
  t += '-';
  t += MonthAt(header, 27);
  t += '.';
  AppendDecimal(t, GetInt(header, 29, 2));
  t += ' ';

  static constexpr const char* kDays[7] = {"MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "SUN "};
  int yes = 0;
  for (int i = 0; i < 7; ++i)
    if (CharAt(header, 31 + i) == 'Y') ++yes;
  // More Y flags than blanks lists the days that do not operate: five Y flags give "EXCEPT" and
  // the two unflagged days; three Y flags list those three days.
  const bool except = yes > 7 - yes;
  if (except) t += "EXCEPT ";
  for (int i = 0; i < 7; ++i) {
    const bool flagged = CharAt(header, 31 + i) == 'Y';
    if (flagged != except) t += kDays[i];
  }
  CloseLine(t);

  t += "    ";
  t += Field(header, 113, 32);
  bool first = true;
  // Four exception dates at columns 38, 42, 46 and 50, each a 2-digit month then a 2-digit day; a
  // day of zero or below is skipped, and "EXCEPT" precedes only the first one written.
  for (std::size_t p = 38; p <= 50; p += 4) {
    const int32_t day = GetInt(header, p + 2, 2);
    if (day <= 0) continue;
    if (first) t += "EXCEPT ";
    first = false;
    t += MonthAt(header, p);
    t += '.';
    AppendDecimal(t, day, 2, true);
    t += ' ';
  }
  t += "  ";
  CloseLine(t);
  // A line holding a single space ends the header block.
  t += "  ";
  CloseLine(t);
}

void AddLegText(TPair& pair, std::string_view leg) {
  std::string& t = pair.listingText;
  t += "  ";
  AppendDecimal(t, DayOfPairing(leg, 31));
  // A 'D' in column 61 marks a leg ridden as a deadhead.
  t += CharAt(leg, 61) == 'D' ? "  DH" : "    ";
  std::string flight(Field(leg, 15, 4));
  // A leading zero of the flight number becomes a space: "0123" is written as " 123".
  if (!flight.empty() && flight[0] == '0') flight[0] = ' ';
  t += flight;
  t += "   ";
  t += Field(leg, 28, 3);
  t += "-";
  t += Field(leg, 43, 3);
  t += "   ";
  AppendZero(t, GetInt(leg, 39, 4));
  t += ' ';
  AppendZero(t, GetInt(leg, 54, 4));
  t += "  ";
  AppendBlank(t, GetInt(leg, 64, 4));
  t += ' ';
  CloseLine(t);
}

void AddDeadheadText(TPair& pair, std::string_view deadhead) {
  std::string& t = pair.listingText;
  t += "  ";
  AppendDecimal(t, DayOfPairing(deadhead, 26));
  t += " DH";
  std::string flight(Field(deadhead, 18, 7));
  // Here the digit blanked is the third character of the 7-wide flight field.
  if (flight.size() > 2 && flight[2] == '0') flight[2] = ' ';
  t += flight;
  t += " ";
  t += Field(deadhead, 34, 3);
  t += "-";
  t += Field(deadhead, 49, 3);
  t += "   ";
  AppendZero(t, GetInt(deadhead, 45, 4));
  t += ' ';
  AppendZero(t, GetInt(deadhead, 60, 4));
  t += "         ";
  t += Field(deadhead, 83, 3);
  t += " ";
  CloseLine(t);
}

void AddOtherSegmentText(TPair& pair, std::string_view segment) {
  std::string& t = pair.listingText;
  t += "  ";
  AppendDecimal(t, DayOfPairing(segment, 32));
  t += "     ";
  t += Field(segment, 18, 3);
  t += "   ";
  t += Field(segment, 29, 3);
  t += "-";
  t += Field(segment, 44, 3);
  t += "   ";
  AppendZero(t, GetInt(segment, 40, 4));
  t += ' ';
  AppendZero(t, GetInt(segment, 55, 4));
  t += "             ";
  CloseLine(t);
}

void AddDutyText(TPair& pair, std::string_view duty) {
  std::string& t = pair.listingText;
  // The duty's times continue the line of the segment written before it.
  ReopenLine(t);
  // Column 47 is the duty time, which is read again below.
  for (std::size_t column : {114u, 130u, 122u, 47u}) {
    AppendBlank(t, GetInt(duty, column, 4));
    t += "  ";
  }
  const int32_t dutyTime = GetInt(duty, 47, 4);
  auto appendReportAndRelease = [&t, duty] {
    t += "    REPT: ";
    AppendZero(t, GetInt(duty, 30, 4));
    t += " D-END: ";
    AppendZero(t, GetInt(duty, 42, 4));
    t += ' ';
  };
  // Text from column 59 marks a duty with a layover; a blank field there marks the last duty,
  // which gets the pairing's totals line instead.
  if (!FieldIsBlank(duty, 59, 15)) {
    // A zero duty time writes "CREW ON DUTY" in place of the station, its 5-digit time and the
    // report/release line.
    if (dutyTime != 0) {
      t += Field(duty, 56, 3);
      t += ' ';
      AppendBlank(t, GetInt(duty, 51, 5));
      t += ' ';
      CloseLine(t);
      appendReportAndRelease();
    } else {
      CloseLine(t);
      t += "     CREW ON DUTY ";
    }
    t += Field(duty, 59, 40);
  } else {
    CloseLine(t);
    appendReportAndRelease();
    CloseLine(t);
    // The totals cover pair.length days, kept within 0..kDays so the per-day arrays are not
    // overrun.
    const int days = pair.length < 1 ? 0 : (pair.length > TPair::kDays ? TPair::kDays : pair.length);
    int64_t block = 0, dutySum = 0;
    for (int k = 0; k < days; ++k) {
      block += pair.hardTime[k];
      dutySum += pair.dutyTime[k];
    }
    t += "   TOTALS  TAFB ";
    AppendZero(t, pair.tafb);
    t += "   BLOCK ";
    AppendBlank(t, ClampMinutes(block));
    t += "   CREDIT ";
    AppendBlank(t, pair.credit);
    t += "   FAT UNITS: ";
    AppendBlank(t, pair.fatUnits);
    t += "   DUTY: ";
    AppendBlank(t, ClampMinutes(dutySum));
    t += "  ";
  }
  CloseLine(t);
}

// Each code is three characters followed by "-", four characters per entry; ScanUsaSegments
// depends on that stride.
std::string_view UsAirportList() {
  static constexpr std::string_view kList =
      "ABR-ABI-CAK-ALB-ABQ-ESF-ABE-APN-AMA-ANC-ATW-AVL-ASE-ATL-AIY-AGS-AUS-BFL-BWI-BGR-BRW-BTR-MBS-BPT-BED-"
      "BJI-"
      "BEH-BET-ABE-BIL-BIX-BGM-BHM-BIS-BMI-BLF-BOI-BOS-WBU-BWG-BZN-BRD-TRI-BRO-BUF-IFP-BUR-BTV-BTM-CAK-CID-"
      "CMI-"
      "CHS-CRW-CLT-CHA-CYS-CHI-MDW-ORD-CVG-CKB-CLE-CVN-CLL-COS-COU-CAE-CSG-GTR-CMH-CCR-CNK-CDV-CRP-DFW-DAY-"
      "DAB-"
      "DEN-DSM-DTT-DTW-DUJ-DBQ-DLH-RDU-DRO-RDU-DUT-ABE-EAU-ELD-IPL-ELP-ELM-ERI-ESC-EUG-EVV-FAI-FAR-FYV-FLG-"
      "FNT-"
      "FLO-FOD-FLL-RSW-FSM-VPS-FWA-DFW-FKL-FAT-GNV-GCK-GYY-GCC-GGW-GCN-GFK-GJT-GRR-GPZ-GTF-GRB-GSO-GLH-GSP-"
      "GPT-"
      "GUC-SUN-HNS-PHF-HNM-PAK-CMX-HRL-MDT-HRO-HDN-BDL-HIB-GSO-ITO-HHH-HBB-HOM-HNL-MKK-HOT-HOU-HOU-IAH-HSV-"
      "HON-"
      "IDA-IND-INL-IMT-IWD-ISP-JAN-MKL-JAC-JAX-OAJ-JVL-TRI-JLN-JNU-AZO-MCI-LIH-EEN-KTN-EYW-ILE-TRI-IRK-LMT-"
      "TYS-"
      "ADQ-KOA-LSE-LAF-LFT-LCH-LNY-LNS-LAN-LAR-LRD-LAS-PIB-LAW-LEX-LNK-LIT-LGB-GGG-LAX-SDF-LBB-MCN-MSN-MHT-"
      "MHK-"
      "MKT-MQT-MCW-OGG-MFE-MFR-MLB-MEM-MEI-MIA-MBS-MAF-MKE-MSP-MOT-MOB-MLI-MLU-MRY-MGM-MWH-MSL-MKG-MYR-ACK-"
      "APF-"
      "BNA-HVN-MSY-NYC-JFK-LGA-EWR-SWF-PHF-OME-ORF-OAK-MAF-OKC-OMA-ONT-SNA-MCO-OSH-OWB-OXR-PAH-PSP-PFN-PLN-"
      "PNS-"
      "PIA-PHL-PHX-PIR-PIP-PIT-PLB-PSE-BPT-PWM-PDX-PVD-UIN-RDU-RDG-RNO-RHI-RIC-ROA-RST-ROC-RFD-ROW-SMF-MBS-"
      "STC-"
      "SGU-STL-SLC-SJT-SAT-SAN-SFO-SJC-SJU-SBP-SNA-SBA-SAF-SMX-SRQ-CIU-SAV-SEA-SHV-SUX-FSD-SIT-SBN-GSP-GEG-"
      "SPI-"
      "SGF-SCE-SBS-CWA-SWF-SUN-SYR-TLH-TPA-HUF-TXK-TVF-TOL-FOE-TVC-TUS-TUL-TUP-TCL-TWF-TYR-CMI-UCA-EGE-VDZ-"
      "VLD-"
      "VPS-ACT-ALW-WAS-IAD-DCA-ALO-ATY-CWA-PBI-HPN-ICT-SPS-AVP-PHF-IPT-ISN-ORH-YKM-YAK-YUM-YNG-";
  return kList;
}

void ScanUsaSegments(Schedule& doc, Ui& ui) {
  const std::string_view list = UsAirportList();
  // A negative lastPairIndex means an empty table, and the count never exceeds the table's
  // capacity.
  const int32_t count = doc.lastPairIndex < 0 ? 0 : std::min(doc.lastPairIndex + 1, Schedule::kMaxPairings);

  // Searching every listing once for every 4-character piece of the list would read each listing 360
  // times. A piece occurs in a listing exactly when some "-" in it is preceded by the piece's code, so
  // each listing is read once, checking the three characters before each "-" against the list's codes.
  // The list's codes are three capital letters: a set of them is one bit per possible code.
  constexpr int kLetters = 26;
  // Base-26 number of three capital letters, or -1 when any character is not A-Z: "ABC" gives
  // 0*676 + 1*26 + 2 = 28.
  auto codeNumber = [](std::string_view code) {
    int n = 0;
    for (const char c : code) {
      if (c < 'A' || c > 'Z') return -1;
      n = n * kLetters + (c - 'A');
    }
    return n;
  };
  std::bitset<kLetters * kLetters * kLetters> codes;
  for (std::size_t p = 0; p + 4 <= list.size(); p += 4) {
    const int n = codeNumber(list.substr(p, 3));
    if (n >= 0) codes.set(static_cast<std::size_t>(n));
  }
  std::vector<uint8_t> found(static_cast<std::size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i) {
    TPair& pair = doc.pairings[static_cast<std::size_t>(i)];
    pair.usaSegments = 0;
    const std::string_view text = pair.listingText;
    // The search begins at 3 so that the three characters before each "-" always exist; a single
    // match is enough.
    for (std::size_t at = text.find('-', 3); at != std::string_view::npos; at = text.find('-', at + 1)) {
      const int n = codeNumber(text.substr(at - 3, 3));
      if (n >= 0 && codes.test(static_cast<std::size_t>(n))) {
        found[static_cast<std::size_t>(i)] = 1;
        break;
      }
    }
  }

  // The progress window steps through the list four characters at a time after the search above
  // has already finished.
  const int32_t total = static_cast<int32_t>(list.size());
  auto progress = ui.BeginProgress("Scanning for USA Segments", total);
  for (int32_t p = 0; p < total; p += 4) {
    progress->SetValue(p);
    progress->SetText(0, "Completed " + std::to_string(p) + " of " + std::to_string(total));
  }
  // The marker is appended only after every listing has been searched, and usaSegments was reset
  // to 0 for every entry above.
  for (int32_t i = 0; i < count; ++i) {
    if (!found[static_cast<std::size_t>(i)]) continue;
    TPair& pair = doc.pairings[static_cast<std::size_t>(i)];
    pair.listingText += kUsaScanMarker;
    pair.usaSegments = 1;
  }
}

// Only leg ('2') and deadhead ('4') records of at least 80 characters count; once stopped_ is set,
// every later call returns at once.
void RouteSummaryBuilder::Add(std::string_view line) {
  if (stopped_ || line.size() < 80) return;
  const bool leg = line[0] == '2';
  if (!leg && line[0] != '4') return;
  std::string pair;
  if (leg) {
    pair.append(Field(line, 28, 3)).append(1, '-').append(Field(line, 43, 3));
  } else {
    pair.append(Field(line, 34, 3)).append(1, '-').append(Field(line, 49, 3));
  }
  // Columns 1-2, the pairing prefix, pick the column; the city pair picks the row.
  const std::string_view prefix = Field(line, 1, 2);
  // The city pair is found or appended first, then the prefix. A new row beyond the 500th or a new
  // column beyond the 20th ends the reading; the table keeps what was read, the row of that record too.
  auto it = rowIndex_.find(pair);
  if (it == rowIndex_.end() && rows_.size() >= kMaxRows) {
    stopped_ = true;
    return;
  }
  std::size_t row;
  if (it != rowIndex_.end()) {
    row = it->second;
  } else {
    row = rows_.size();
    rowIndex_.emplace(pair, row);
    rows_.push_back(std::move(pair));
    cells_.emplace_back();
  }
  std::size_t column = 0;
  while (column < columns_.size() && columns_[column] != prefix) ++column;
  if (column == columns_.size() && columns_.size() >= kMaxColumns) {
    stopped_ = true;
    return;
  }
  if (column == columns_.size()) columns_.emplace_back(prefix);
  // A leg adds its block minutes from column 64, and a deadhead adds one to the count.
  Cell& cell = cells_[row][column];
  if (leg)
    cell.block += GetInt(line, 64, 4);
  else
    ++cell.deadheads;
}

// Every column is 16 characters wide: the header " ----- XX ----- " and each cell " %8s  DH%3d"
// (1+8+2+2+3), or 16 spaces when the cell is empty.
std::string RouteSummaryBuilder::Text() const {
  std::string text = "        ";
  char buffer[64];
  for (const std::string& column : columns_) {
    std::snprintf(buffer, sizeof buffer, " ----- %2s ----- ", column.c_str());
    text += buffer;
  }
  text += "\n";
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    text += rows_[r];
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Cell& cell = cells_[r][c];
      if (cell.block != 0 || cell.deadheads != 0) {
        std::snprintf(buffer, sizeof buffer, " %8s  DH%3d", Zero(ClampMinutes(cell.block)).c_str(),
                      cell.deadheads);
        text += buffer;
      } else {
        text += "                ";
      }
    }
    text += "\n";
  }
  return text;
}

// A file that cannot be opened still replaces the summary, leaving just the header line of an
// empty table.
void RebuildRouteSummary(Schedule& doc, const std::string& prgPath) {
  RouteSummaryBuilder routes;
  TextLineReader reader(prgPath, kPrgLineLimit);
  std::string line;
  while (reader.IsOpen() && !routes.Stopped() && reader.Next(line)) routes.Add(line);
  doc.routeSummary = routes.Text();
}

}  // namespace qm

/*
 * Applies a pilot bids CSV file to the roster. ImportPilotBids reads the whole file into memory,
 * then handles one employee at a time: FindBid cuts the text from the quoted six-digit employee
 * number to the next end marker and splits it into 34 fields at each `","`. The GDO, PDO1 and PDO2
 * fields pass through ReadDayList, which turns a comma list into day numbers, and then MarkDays,
 * which writes the request marks into the matching day slots. A failure in either step is appended
 * to the field text itself, and since BidSummaryText is built afterwards those error texts appear
 * in the stored summary.
 */
#include "imports/bids_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "model/time_values.h"

namespace qm {

namespace {

constexpr const char* kCaption = "Quillmarshal";
constexpr std::string_view kEndMarker = "end_x_bid";
constexpr std::string_view kSeparator = "\",\"";
// FindBid needs this many fields, and field 34 must itself be followed by a separator; the 8
// characters after that separator become submittedTail.
constexpr int kFields = 34;
constexpr std::size_t kSubmittedTail = 8;
constexpr int kMaxDaysOff = 9;
constexpr int8_t kGuaranteedMark = 13;  // "RGD"
constexpr int8_t kPreferredMark = 14;   // "RPD"

// Field numbers (1-based) of the bid.
enum Field : int {
  kEmpNumber = 1,
  kLastName = 2,
  kFirstName = 3,
  kEmail = 4,
  kPhone1 = 5,
  kPhone2 = 6,
  kLbw = 9,
  kVac = 10,
  kStat = 11,
  kGdo = 12,
  kPdo1 = 13,
  kPdo2 = 14,
  kPdoNext = 15,
  kUsedPdo = 16,
  kSim = 17,
  kMaxDays = 18,
  kCrewRest = 19,
  kPairRes = 20,
  kMaxDaysRes = 21,
  kPrefPair1 = 22,
  kPrefPair8 = 29,
  kPrefPairs = 30,
  kCommentsThis = 31,
  kCommentsLast = 32,
  kHistPdo = 33,
  kSubmitted = 34,
};

// Formats into a fixed 512-byte buffer, and snprintf truncates anything longer.
std::string Format(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Field n is stored at index n - 1, so n must be 1..34.
const std::string& F(const BidFields& bid, int n) {
  return bid.fields[static_cast<std::size_t>(n - 1)];
}

// One day-off list: its numbers with the "+" flag, or the error text it fails with while read.
struct DayList {
  std::vector<std::pair<int, bool>> days;  // day of month, following month
  std::string error;
};

// Splits at commas; each piece may start with spaces and a '+' that moves the day into the
// following month. For example " 3, +2" gives (3, false) and (2, true). An empty piece, such as
// one after a trailing comma, or a number outside 1..31 gives " ERROR! ". Either error empties the
// list, so nothing is marked.
DayList ReadDayList(std::string_view text, const char* tooMany) {
  DayList list;
  std::size_t pos = 0;
  for (int count = 0;; ++count) {
    std::size_t comma = text.find(',', pos);
    std::string_view piece =
        text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    // The check runs before the piece is read, so nine pieces pass and a tenth fails whatever it
    // holds.
    if (count == kMaxDaysOff) {
      list.error = tooMany;
      list.days.clear();
      return list;
    }
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    bool next = false;
    if (!piece.empty() && piece.front() == '+') {
      next = true;
      piece.remove_prefix(1);
    }
    int value = 0;
    // Reading stops at the first non-digit, so "12x" reads as 12. It also stops once the value
    // reaches 100, which keeps long digit runs from overflowing, and such values are rejected
    // below.
    for (std::size_t i = 0;
         i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])) && value < 100; ++i)
      value = value * 10 + (piece[i] - '0');
    if (value < 1 || value > 31) {
      list.error = " ERROR! ";
      list.days.clear();
      return list;
    }
    list.days.emplace_back(value, next);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return list;
}

// Marks the listed days; false when a number names no day or a marked day holds an assignment (all marks
// stay).
bool MarkDays(const Schedule& doc, TPilot& employee, const DayList& list, int8_t mark) {
  const int dayCount = std::clamp(doc.dayCount, 0, kMaxMonthDays);
  bool ok = true;
  for (const auto& [day, next] : list.days) {
    // A plain day is looked for among the month's indices 0..dayCount-1 and a '+' day among the
    // slots after the month; the first index with that day of month wins.
    const int from = next ? dayCount : 0;
    const int to = next ? TPilot::kSlots : dayCount;
    int found = -1;
    for (int d = from; d < to; ++d) {
      if (DateOfDay(doc, d).Day() == day) {
        found = d;
        break;
      }
    }
    // An unmatched day fails the list, but the remaining days are still marked.
    if (found < 0) {
      ok = false;
      continue;
    }
    const auto slot = static_cast<std::size_t>(found);
    employee.dayOffRequest[slot] = mark;
    // The mark is written even over an assigned day; the assignment only makes the result false.
    if (employee.dayAssign[slot] != kDayEmpty) ok = false;
  }
  return ok;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<BidFields> FindBid(std::string_view text, int32_t empNumber) {
  // The key is the employee number in quotes, zero-padded to six digits, followed by a comma: 1234
  // gives "001234",. Only its first occurrence is used.
  const std::string key = Format("\"%06ld\",", static_cast<long>(empNumber));
  const std::size_t start = text.find(key);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = text.find(kEndMarker, start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view bid = text.substr(start, end - start);
  BidFields out;
  // Starting at 1 skips the opening quote, so field 1 runs from the first digit to the next
  // separator.
  std::size_t pos = 1;
  for (int n = 1; n <= kFields; ++n) {
    const std::size_t sep = bid.find(kSeparator, pos);
    // A bid with fewer than 34 separators before its end marker gives nothing rather than a
    // partial list.
    if (sep == std::string_view::npos) return std::nullopt;
    out.fields.emplace_back(bid.substr(pos, sep - pos));
    pos = sep + kSeparator.size();
  }
  // The tail is up to 8 characters, and fewer when the bid ends sooner.
  out.submittedTail = std::string(bid.substr(std::min(pos, bid.size()), kSubmittedTail));
  return out;
}

std::string BidSummaryText(const BidFields& bid) {
  std::string s = F(bid, kLastName) + " " + F(bid, kFirstName) + "    " + F(bid, kEmpNumber) + "\n";
  s += "MAX DAYS: " + F(bid, kMaxDays) + "MAX DAYS RES: " + F(bid, kMaxDaysRes) +
       "    CREW REST: " + F(bid, kCrewRest) + "    PAIR/RES: " + F(bid, kPairRes) +
       "    LBW: " + F(bid, kLbw) + "\n";
  static const std::pair<int, const char*> kDayItems[] = {
      {kVac, "VAC: "},   {kStat, "STAT: "},        {kGdo, "GDO: "},          {kPdo1, "PDO1: "},
      {kPdo2, "PDO2: "}, {kPdoNext, "PDO NEXT: "}, {kUsedPdo, "USED PDO: "}, {kSim, "SIM: "}};
  bool any = false;
  for (const auto& [field, label] : kDayItems) {
    if (F(bid, field).empty()) continue;
    s += label + F(bid, field) + "   ";
    any = true;
  }
  if (any) s += "\n";
  s += "\n";
  // Empty preferred-pairing fields are skipped, but the others keep their own numbers, so fields
  // 22 and 25 print as (1) and (4).
  for (int field = kPrefPair1; field <= kPrefPair8; ++field) {
    if (F(bid, field).empty()) continue;
    s += "(" + std::to_string(field - kPrefPair1 + 1) + "). " + F(bid, field) + "\n";
  }
  s += "\nPref Pairs: " + F(bid, kPrefPairs) + "\n\nComments This: " + F(bid, kCommentsThis) +
       "\nComments Last: " + F(bid, kCommentsLast) + "\n\n";
  s += "eMail: " + F(bid, kEmail) + "   Ph1: " + F(bid, kPhone1) + "   Ph2: " + F(bid, kPhone2) + "\n";
  s += "HIST PDO: " + F(bid, kHistPdo) + "SUBMITTED: " + F(bid, kSubmitted) + " " + bid.submittedTail;
  return Upper(std::move(s));
}

bool BidsAllowed(const Schedule& doc, Ui& ui) {
  if (doc.crewType != kFlightAttendants) return true;
  ui.Message("This Feature is for Pilot Use Only", kCaption, Ui::Icon::None);
  return false;
}

bool ImportPilotBids(Schedule& doc, const std::string& path, const BidsImportOptions& options, Ui& ui) {
  if (!BidsAllowed(doc, ui)) return false;
  // Clamped so that employeeCount cannot index past the employee array.
  const int employees = std::clamp(doc.employeeCount, 0, Schedule::kMaxEmployees);
  bool deleteAll = false;
  const bool haveBids = std::any_of(doc.employees.begin(), doc.employees.begin() + employees,
                                    [](const TPilot& e) { return !e.bidSummary.empty(); });
  if (haveBids) {
    const Ui::Answer answer = ui.Ask(
        "Current Bids will be replaced on an individual basis when a bid is found in this file. Would you "
        "Like "
        "to Delete All Current Bids First",
        kCaption, Ui::Buttons::YesNoCancel, Ui::Icon::Info);
    // Cancel leaves before the file is opened, so nothing has changed.
    if (answer != Ui::Answer::Yes && answer != Ui::Answer::No) return false;
    // Answering Yes deletes only if the confirmation also gets Yes; if it is declined, the import
    // goes on without deleting.
    deleteAll =
        answer == Ui::Answer::Yes &&
        ui.Ask("Confirm that you wish to Delete All Pilot Bids before Importing the Bids from the CSV File",
               kCaption, Ui::Buttons::YesNo, Ui::Icon::None) == Ui::Answer::Yes;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ui.Message("Unable to Open File " + path, kCaption, Ui::Icon::None);
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
  // Existing summaries are cleared only after the file has opened, and before beforeChange runs.
  if (deleteAll)
    for (int e = 0; e < employees; ++e) doc.employees[static_cast<std::size_t>(e)].bidSummary.clear();
  if (options.beforeChange) options.beforeChange();

  auto progress = ui.BeginProgress("Importing Pilot Bids", employees);
  std::string warnings;
  for (int e = 0; e < employees; ++e) {
    TPilot& employee = doc.employees[static_cast<std::size_t>(e)];
    const char* name = employee.name.c_str();
    const int number = employee.empNumber;
    const std::string key = Format("\"%06ld\",", static_cast<long>(employee.empNumber));
    std::optional<BidFields> bid;
    // The key is searched here as well as in FindBid so that a missing bid and a bid that cannot
    // be split give different warnings.
    if (text.find(key) == std::string::npos) {
      warnings += Format("No Bid Found for %s  Emp Number %d.", name, number);
    } else if (!(bid = FindBid(text, employee.empNumber))) {
      warnings += Format("* Bid Found but Unable to Extract Bid Data for %s  Emp Number %d.", name, number);
    }
    if (bid) {
      for (int field = kPrefPair1; field <= kPrefPair8; ++field) {
        std::string& f = bid->fields[static_cast<std::size_t>(field - 1)];
        for (std::size_t i = 0; i + 1 < f.size(); ++i)
          if (f[i] == '\v') f[i] = ' ';
      }
      static const struct {
        int field;
        int8_t mark;
        const char* tooMany;
        const char* failure;
      } kLists[] = {
          {kGdo, kGuaranteedMark, " ERROR! TO MANY GDOs ", "* GDO Load Error for %s  Emp Number %d."},
          {kPdo1, kPreferredMark, " ERROR! TO MANY PDOs ", "* PDO1 Load Error for %s  Emp Number %d."},
          {kPdo2, kPreferredMark, " ERROR! TO MANY PDOs ", "* PDO2 Load Error for %s  Emp Number %d."}};
      for (const auto& list : kLists) {
        std::string& field = bid->fields[static_cast<std::size_t>(list.field - 1)];
        if (field.empty()) continue;
        const DayList days = ReadDayList(field, list.tooMany);
        std::string error = days.error;
        // MarkDays runs only when the list parsed. Its failure gets the plain " ERROR! ", while a
        // parse failure keeps ReadDayList's own text.
        if (error.empty() && !MarkDays(doc, employee, days, list.mark)) error = " ERROR! ";
        if (error.empty()) continue;
        // Appended to the field so that it shows after the day list in the summary built next.
        field += error;
        warnings += Format(list.failure, name, number);
      }
      employee.bidSummary = BidSummaryText(*bid);
      employee.bidNote1 = F(*bid, kPhone1);
      employee.bidNote2 = F(*bid, kPhone2);
      // Any Pair/Res value starting with R, in either case, sets the flag; other values leave the
      // flag as it was.
      if (Upper(F(*bid, kPairRes)).starts_with("R")) {
        employee.bidReserveOrLOA = 1;
        warnings += employee.name + " Flagged as Bidding Reserve.";
      }
    }
    progress->SetValue(e + 1);
    progress->SetText(0, Format("Searching for Bid %d of %d", e + 1, employees));
    // Widened before multiplying by 100; employees is at least 1 inside the loop, so the division
    // is defined.
    progress->SetText(1, Format("%d%%", static_cast<int>(int64_t{e + 1} * 100 / employees)));
  }
  progress.reset();
  ui.Changed(Ui::ChangeNote{});
  if (!warnings.empty()) ui.ShowList(warnings, "Missing Bids / Warnings.  List Copied to Clipboard");
  doc.modified = 1;
  return true;
}

}  // namespace qm

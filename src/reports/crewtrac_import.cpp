/*
 * Reads a BAW and LIN pair back into the schedule. Both files are read whole as lines, and the LIN
 * header's year and month must match the schedule. Each LIN line record (first character '1') is
 * then paired, in order, with the next BAW employee number, and its 38-character activity records
 * after the 68-character head are walked. Pairing records ("10") go to AssignPairing on the first
 * matching open occurrence; the other kinds map to a toolbox company code and go to PutCode. The
 * engine's questions pass through YesUi, and every record that is not placed becomes a remark in
 * the closing list.
 */
#include "reports/crewtrac_import.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "reports/crewtrac_export.h"
#include "reports/report_file.h"
#include "rules/assignment_engine.h"
#include "rules/toolbox_selection.h"

namespace qm {

namespace {

// Answers the engine's questions with Yes and passes everything else on.
class YesUi : public Ui {
 public:
  // Wraps another Ui. Ask is answered here and Beep is dropped; every other call is passed on
  // unchanged.
  explicit YesUi(Ui& inner) : inner_(inner) {}
  // Text and caption are ignored; Yes is fitted to the offered buttons, so the engine goes on
  // without the user being asked.
  Answer Ask(std::string_view, std::string_view, Buttons buttons, Icon) override {
    return FitAnswer(buttons, Answer::Yes);
  }
  void Message(std::string_view text, std::string_view caption, Icon icon) override {
    inner_.Message(text, caption, icon);
  }
  void Beep() override {}
  void ShowList(std::string_view text, std::string_view caption) override { inner_.ShowList(text, caption); }
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override {
    return inner_.BeginProgress(caption, total);
  }
  void Changed(const ChangeNote& note) override { inner_.Changed(note); }

 private:
  Ui& inner_;
};

// Appends every line of the file to `lines`, with a trailing CR stripped so CR LF records come out
// bare. Returns false when the file cannot be opened or a read fails hard; reaching the end of the
// file is not a failure.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !in.bad();
}

// Parses `count` decimal digits at `from` into a non-negative int, e.g. "001234" from 2, count 4,
// gives 1234. Returns false if the range runs past the end or any character is not a digit.
// `value` may be partly set on failure.
bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  if (from + count > text.size()) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The day index of a yymmdd date inside the month, or -1.
int DayOfDate(const Schedule& doc, const std::string& record, std::size_t from) {
  int yy = 0, mm = 0, dd = 0;
  if (!Digits(record, from, 2, yy) || !Digits(record, from + 2, 2, mm) || !Digits(record, from + 4, 2, dd)) {
    return -1;
  }
  // Two-digit years are read as 20yy: "270403" is 2027-04-03. With the month's first day on
  // 2027-04-01, that gives day index 2.
  const Date date = Date::Make(dd, mm, 2000 + yy);
  const Date first = DateOfDay(doc, 0);
  if (!date.IsValid() || !first.IsValid()) return -1;
  const int32_t d = date - first;
  return d >= 0 && d < doc.dayCount ? d : -1;
}

}  // namespace

// The extension counts only when the last dot lies after the last '/'. "X/APR.BAW" gives
// "X/APR.LIN", and "a.b/FILE" gives "a.b/FILE.LIN".
std::string LinPathOf(const std::string& bawPath) {
  const std::size_t slash = bawPath.rfind('/');
  const std::size_t dot = bawPath.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return bawPath + ".LIN";
  return bawPath.substr(0, dot) + ".LIN";
}

CrewTracImportResult ImportCrewTrac(Schedule& doc, const std::string& bawPath, const std::string& linPath,
                                    Ui& ui) {
  CrewTracImportResult result;
  std::vector<std::string> baw, lin;
  // BAW is read first, then LIN; the references fill `baw` and `lin` directly. The first failure
  // stops the import with `read` still false and the schedule untouched.
  for (const auto& [path, lines] : {std::pair<const std::string&, std::vector<std::string>&>{bawPath, baw},
                                    std::pair<const std::string&, std::vector<std::string>&>{linPath, lin}}) {
    if (!ReadLines(path, lines)) {
      ui.Message("Cannot read " + path, "File Error", Ui::Icon::Stop);
      return result;
    }
  }
  int yy = 0, mm = 0;
  if (lin.empty() || lin[0].size() < 11 || lin[0][0] != '0' || !Digits(lin[0], 4, 2, yy) ||
      !Digits(lin[0], 6, 2, mm)) {
    ui.Message(linPath + " is not a CrewTrac LIN file: its header record is missing", "File Error",
               Ui::Icon::Stop);
    return result;
  }
  if (yy != doc.yearNumber % 100 || mm != doc.monthNumber) {
    ui.Message(Format("The CrewTrac files are for %02d/%02d; the schedule is for %02d/%02d", mm, yy,
                      doc.monthNumber, doc.yearNumber % 100),
               "File Error", Ui::Icon::Stop);
    return result;
  }
  // Set only after both checks pass; from here on the schedule may change.
  result.read = true;

  // The BAW records name the employees of the LIN line records, in the same order.
  std::vector<int32_t> numbers;
  for (const std::string& record : baw) {
    int number = 0;
    // A BAW record shorter than 18 characters, or without a 9-digit number, takes no slot. Numbers
    // pair with line records by position alone.
    if (record.size() >= 18 && Digits(record, 0, 9, number)) numbers.push_back(number);
  }
  // Marks rows already matched, so a repeated employee number goes to the next unused row with
  // that number.
  std::vector<bool> used(static_cast<std::size_t>(std::max(doc.employeeCount, 0)), false);
  YesUi engineUi(ui);
  const std::vector<ToolboxSelection> buttons = ToolboxButtons(doc);
  std::size_t line = 0;
  // Starts at 1 to skip the header; records of any kind other than '1' are ignored.
  for (std::size_t i = 1; i < lin.size(); ++i) {
    const std::string& record = lin[i];
    if (record.empty() || record[0] != '1') continue;
    if (line >= numbers.size()) {
      result.remarks.push_back(Format("Line record %zu has no BAW record", line + 1));
      // The counter still advances, so the next unmatched record's remark carries the next number.
      ++line;
      continue;
    }
    const int32_t number = numbers[line++];
    int e = -1;
    for (int r = 0; doc.IsEmployeeRow(r); ++r) {
      if (!used[r] && doc.employees[r].empNumber == number) {
        e = r;
        break;
      }
    }
    if (e < 0) {
      result.remarks.push_back(
          Format("Employee %09d is not in the roster; the block was not placed", number));
      continue;
    }
    used[e] = true;
    const std::string& name = doc.employees[e].name;
    // Fixed 38-character steps from offset 68. A partial trailing record is skipped, and the first
    // all-blank record ends the line. A 1320-character record holds 32 whole records, since 68 +
    // 32 × 38 = 1284.
    for (std::size_t at = kLinHeadWidth; at + kLinActivityWidth <= record.size(); at += kLinActivityWidth) {
      const std::string a = record.substr(at, kLinActivityWidth);
      if (a.find_first_not_of(' ') == std::string::npos) break;
      // Pairing record layout: position at offset 4 ("FA" or anything else), prefix letter at 6,
      // 4-digit number at 7, and the yymmdd start date at 12.
      if (a.compare(0, 2, "10") == 0) {
        int pairingNumber = 0;
        const int d = DayOfDate(doc, a, 12);
        if (!Digits(a, 7, 4, pairingNumber) || d < 0) {
          result.remarks.push_back(name + ": pairing record " + a.substr(0, 18) + " is not of this month");
          continue;
        }
        const char letter = a[6];
        const bool fa = a.compare(4, 2, "FA") == 0;
        int placed = -1;
        // Candidates are tried in index order and must match number, prefix letter, FA or non-FA
        // position, and be open on day d with either sign. A refused assignment moves on to the
        // next candidate; the first kAssigned stops the search.
        for (int p = 0; doc.IsPairingIndex(p) && placed < 0; ++p) {
          const TPair& pair = doc.pairings[p];
          if (pair.number != pairingNumber || pair.prefix.empty() || pair.prefix[0] != letter) continue;
          if ((pair.position == "FA") != fa) continue;
          if (pair.daysOfOp[d] != kPairOpen && pair.daysOfOp[d] != -kPairOpen) continue;
          if (AssignPairing(doc, engineUi, e, p, d, true) == kAssigned) placed = p;
        }
        if (placed < 0) {
          result.remarks.push_back(Format("%s: pairing %c%04d of day %d could not be placed", name.c_str(),
                                          letter, pairingNumber, d + 1));
        } else {
          ++result.pairingsPlaced;
        }
        continue;
      }
      std::string company;
      // "99" is followed by a 2-character company code, with a trailing blank trimmed so
      // one-letter codes match. R1, R2 and R3 map to fixed codes.
      if (a.compare(0, 2, "99") == 0) {
        company = a.substr(2, 2);
        if (company.back() == ' ') company.pop_back();
      } else if (a.compare(0, 2, "R1") == 0) {
        company = "RA";
      } else if (a.compare(0, 2, "R2") == 0) {
        company = "RB";
      } else if (a.compare(0, 2, "R3") == 0) {
        company = "RE";
      } else {
        result.remarks.push_back(name + ": activity record " + a.substr(0, 6) + " is of an unknown kind");
        continue;
      }
      if (company == "DC") continue;  // the export's draft-credit day
      // The first day sits at offset 18 and the last day at 28, with the 4-digit start and end
      // values at 24 and 34. The last day may come out as -1; it is used only for absorbed codes.
      const int first = DayOfDate(doc, a, 18);
      const int endDay = DayOfDate(doc, a, 28);
      int start = 0, end = 0;
      if (first < 0 || !Digits(a, 24, 4, start) || !Digits(a, 34, 4, end)) {
        result.remarks.push_back(name + ": code " + company + " is not of this month");
        continue;
      }
      // The first toolbox button, in the order ToolboxButtons gave, that is not a request mark and
      // carries this company code.
      auto button = std::find_if(buttons.begin(), buttons.end(), [&](const ToolboxSelection& s) {
        return !s.IsRequestMark() && s.companyCode == company;
      });
      if (button == buttons.end()) {
        result.remarks.push_back(name + ": no toolbox code has the company code " + company);
        continue;
      }
      ToolboxSelection selection = *button;
      selection.startTime = start;
      // An end earlier than the start runs past midnight. With a 1440-minute day, start 1320 and
      // end 120 give 120 + 1440 − 1320 = 240.
      selection.hoursAtWork = end >= start ? end - start : end + kMinutesPerDay - start;
      // Only absorbed codes span from `first` to `endDay`; e.g. days 4 to 7 make four PutCode
      // calls. A missing or earlier end day means `first` alone.
      const int last = IsAbsorbedExportCode(selection.code) && endDay >= first ? endDay : first;
      for (int d = first; d <= last; ++d) {
        if (PutCode(doc, engineUi, e, d, selection)) {
          ++result.codesPlaced;
        } else {
          result.remarks.push_back(Format("%s: code %s of day %d could not be placed", name.c_str(),
                                          selection.code.c_str(), d + 1));
        }
      }
    }
  }
  // Shown even when nothing was placed: the counts first, then each remark followed by ". ".
  std::string text = Format("Placed %d pairings and %d codes. ", result.pairingsPlaced, result.codesPlaced);
  for (const std::string& remark : result.remarks) text += remark + ". ";
  ui.ShowList(text, "Crew Blocks from BAW and LIN");
  return result;
}

}  // namespace qm

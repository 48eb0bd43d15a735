// PRG records built field by field for the import tests, in the file's column layout.
#pragma once

#include <string>
#include <vector>

#include "imports/import_test_support.h"  // IWYU pragma: export

namespace qm::test {

// Builds a type-1 header record of 303 characters. Times such as report, tafb, rest and credit are
// whole minutes, and dates are yyyymmdd or mmdd strings.
struct PrgHeader {
  char base = 'Z';
  int number = 8101;  // its first digit is the equipment digit
  std::string date = "20260406";
  int report = 420;
  int tafb = 600;
  char spill = 'N';
  std::string complement = "CA01FO01";
  int rest = 660;
  std::vector<int> hard = {100};
  int credit = 300;
  std::string weekdays = "YNNNNNN";
  std::string firstDate = "0406", lastDate = "0406";
  std::string excluded;

  // Record places each field at its starting column. excluded must be at most 16 characters, and
  // complement at most 32, because each is padded to that width.
  std::string Line() const {
    // Unused exclusion positions are filled with '0' digits, not spaces.
    std::string excl = excluded + std::string(16 - excluded.size(), '0');
    std::string complement32 = complement + std::string(32 - complement.size(), ' ');
    std::string line = Record(303, {{0, "1"},
                                    {1, std::string(1, base)},
                                    {2, Num(number, 4)},
                                    {19, firstDate.substr(0, 2)},
                                    {21, firstDate.substr(2)},
                                    {27, lastDate.substr(0, 2)},
                                    {29, lastDate.substr(2)},
                                    {31, weekdays},
                                    {38, excl},
                                    {70, date},
                                    {78, Num(report, 4)},
                                    {107, Num(tafb, 5)},
                                    {112, std::string(1, spill)},
                                    {113, complement32},
                                    {145, Num(rest, 4)},
                                    {299, Num(credit, 4)}});
    // Hard times go four digits each from column 150, so the second lands at 154. They are written
    // after Record and replace whatever was already at those columns.
    for (std::size_t k = 0; k < hard.size(); ++k) line.replace(150 + 4 * k, 4, Num(hard[k], 4));
    return line;
  }
};

// Builds a type-3 duty record of 140 characters. Times are minutes, and text must fit in its
// 40-character field.
struct PrgDuty {
  char base = 'Z';
  char eqp = '8';
  std::string date = "20260406";
  int start = 420;
  int end = 1020;
  int dutyTime = 600;
  int layover = 0;
  std::string station = "YYZ";
  std::string text;  // empty: the pairing's last duty
  int credit = 300;

  // The equipment is a single character at column 2, directly after the base letter.
  std::string Line() const {
    return Record(140, {{0, "3"},
                        {1, std::string(1, base)},
                        {2, std::string(1, eqp)},
                        {22, date},
                        {30, Num(start, 4)},
                        {42, Num(end, 4)},
                        {47, Num(dutyTime, 4)},
                        {51, Num(layover, 5)},
                        {56, station},
                        {59, text + std::string(40 - text.size(), ' ')},
                        {126, Num(credit, 4)}});
  }
};

// Builds a type-2 leg record of 90 characters. The departure and arrival fields are fixed at 480
// and 600 minutes (08:00 and 10:00), and only block, given in minutes, varies. The prefix starts
// at column 1, and from and to are expected to be three-letter codes.
inline std::string PrgLeg(const std::string& opDate, const std::string& date, const std::string& from,
                          const std::string& to, int block, const std::string& prefix = "Z8") {
  return Record(90, {{0, "2"},
                     {1, prefix},
                     {7, opDate},
                     {15, "0100"},
                     {28, from},
                     {31, date},
                     {39, "0480"},
                     {43, to},
                     {54, "0600"},
                     {64, Num(block, 4)}});
}

// Builds a type-4 deadhead record with a fixed flight field, 07:00 and 08:00 times and the DHD
// marker at column 83. It has no block field, and the route summary test shows it counted with
// 00:00 block.
inline std::string PrgDeadhead(const std::string& opDate, const std::string& date, const std::string& from,
                               const std::string& to, const std::string& prefix = "Z8") {
  return Record(90, {{0, "4"},
                     {1, prefix},
                     {7, opDate},
                     {18, "AC01234"},
                     {26, date},
                     {34, from},
                     {45, "0700"},
                     {49, to},
                     {60, "0800"},
                     {83, "DHD"}});
}

// Every line, the last included, ends in a newline, which is the form the import tests write to
// files.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace qm::test

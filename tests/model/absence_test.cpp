/*
 * Checks the built-in table of absence codes through two views of the same row index:
 * DefaultRowText gives the raw row text and DefaultRow gives the parsed fields, so the tests can
 * tie each field back to its text. Further tests cover IsReserveCode under its three rule sets,
 * the default and cleared state of TAbsence, and its work duration. The last test covers
 * PutAbsenceOnDay, which writes one absence into one day of a TPilot's per-day arrays.
 */
#include "model/absence.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/employee.h"

namespace qm {
namespace {

// The expected sequence has 117 entries, so the loop proves kDefaultRowCount is 117; row 117 is
// the first index out of range. Pairs such as SEW P, ALP P, LCK P and SMI P appear twice, so the
// test compares the whole ordered string rather than a set of codes.
TEST(DefaultCodeTable, RowsInTheirOrderAndWidth) {
  const std::string order =
      "5HS C, 4HS P, ALP P, ALU P, ATJ C, QM C, QM P, BRG C, BST C, COB C, COB P, CPT P, CBT P, CIR P, CRI "
      "P, "
      "CRM C, CRM P, DFD P, DOR C, FAT C, FLS P, FOC C, FRN C, FSA C, GO C, GO P, GS P, GSI P, HTL C, IDO P, "
      "INS C, IPT P, ITR P, LDS C, LOA C, LOA P, MAT C, MAT P, MED C, MED P, MOV C, MOV P, MOD C, OF C, OF "
      "P, "
      "REC C, RA C, RA P, RB C, RB P, RE C, RCK P, SDO P, SEC C, SEC P, SEW P, SIM P, STA P, STA C, STT P, "
      "STT C, TBK C, TEA C, TRN C, TRN P, TVL C, TVL P, TVU C, TVU P, TVS P, UNF C, UTF C, UTF P, VAC C, "
      "VAC P, VAU P, VAU C, SIW P, CRW P, GRW P, LCK P, SMI P, VTP P, WCB C, WCB P, LTD C, LTD P, PSD C, "
      "PSD P, IPW P, CPW P, CBW P, SEW P, TVW P, ALP P, SCK P, LCK P, LCP P, SMI P, LPC P, GDV P, DDT P, "
      "IPI P, RSF C, RSF P, OWP C, OWP P, ONP C, ONP P, FPG C, FPG P, BEV C, BEV P, SKU C, SKU P, RTA C, RTA "
      "P";
  std::string built;
  for (int i = 0; i < kDefaultRowCount; ++i) {
    const DefaultCodeRow row = DefaultRow(i);
    if (i > 0) built += ", ";
    built += row.absence.code + " " + row.crewKind;
    const std::size_t width = DefaultRowText(i).size();
    EXPECT_GE(width, 138u) << i;
    EXPECT_LE(width, 140u) << i;
    // Every row has hardTime 0 and showInToolbox 1, whatever its text.
    EXPECT_EQ(row.absence.hardTime, 0);
    EXPECT_EQ(row.absence.showInToolbox, 1);
  }
  EXPECT_EQ(built, order);
  // Indices out of range at either end give empty results: empty text, a blank crew kind, and a
  // default TAbsence.
  EXPECT_EQ(DefaultRowText(kDefaultRowCount), "");
  EXPECT_EQ(DefaultRow(-1).crewKind, ' ');
  EXPECT_EQ(DefaultRow(117).absence, TAbsence{});
}

// Times are minutes from midnight, so 480 is 08:00. A company code can differ from the code (LOA
// gives LA) or be digits (WCB gives 64). RB ends at 120, before its start of 720, so its span
// crosses midnight: 1440 - 720 + 120 = 840.
TEST(DefaultCodeTable, TellingRowsReadByTheirColumns) {
  struct Case {
    int row;
    const char* code;
    char crew;
    int32_t credit;
    uint8_t include, duty, cars;
    const char* company;
    const char* caption;
    int32_t start, end;
  };
  const Case cases[] = {
      {5, "QM", 'C', 300, 1, 1, 0, "QM", "Quillmarshal Day", 480, 1080},
      {6, "QM", 'P', 270, 1, 1, 0, "QM", "Quillmarshal Day", 540, 1020},
      {24, "GO", 'C', 0, 1, 0, 0, "GO", "Guaranteed Day Off", 720, 960},
      {34, "LOA", 'C', 170, 1, 0, 0, "LA", "Leave of Absence", 720, 960},
      {46, "RA", 'C', 240, 1, 1, 0, "RA", "Reserve A", 240, 1080},
      {47, "RA", 'P', 0, 1, 1, 1, "RA", "Reserve A", 180, 1020},
      {48, "RB", 'C', 240, 1, 1, 0, "RB", "Reserve B", 720, 120},
      {49, "RB", 'P', 0, 1, 1, 1, "RB", "Reserve B", 720, 120},
      {50, "RE", 'C', 240, 1, 1, 0, "RE", "Reserve Early", 180, 1020},
      {51, "RCK", 'P', 0, 1, 1, 1, "RK", "Check Pilot Reserve", 420, 1140},
      {56, "SIM", 'P', 240, 1, 1, 1, "SM", "Simulator Day", 540, 900},
      {61, "TBK", 'C', 170, 1, 0, 0, "TK", "TIME BANK", 720, 960},
      {73, "VAC", 'C', 170, 1, 0, 0, "VC", "Vacation", 720, 960},
      {83, "WCB", 'C', 0, 1, 0, 0, "64", "WORKERS COMPENSATION", 720, 721},
      {96, "LCK", 'P', 0, 1, 0, 0, "62", "", 1, 2},
      {103, "RSF", 'C', 240, 1, 1, 1, "67", "Reserve Call First", 1, 1439},
      {104, "RSF", 'P', 0, 1, 1, 1, "67", "Reserve Call First", 720, 721},
      {67, "TVU", 'C', 240, 0, 1, 0, "TU", "Travel Union", 540, 1020},  // "E": credit excluded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const DefaultCodeRow row = DefaultRow(c.row);
    EXPECT_EQ(row.absence.code, c.code);
    EXPECT_EQ(row.crewKind, c.crew);
    EXPECT_EQ(row.absence.credit, c.credit);
    EXPECT_EQ(row.absence.includeCredit, c.include);
    EXPECT_EQ(row.absence.containsDuty, c.duty);
    EXPECT_EQ(row.absence.carsDuty, c.cars);
    EXPECT_EQ(row.absence.companyCode, c.company);
    EXPECT_EQ(row.absence.caption, c.caption);
    EXPECT_EQ(row.absence.startTime, c.start);
    EXPECT_EQ(row.absence.endTime, c.end);
    EXPECT_TRUE(row.hasToolboxButton);
  }
  EXPECT_EQ(DefaultRow(48).absence.WorkDuration(), 840);  // RB: 12:00 to 02:00
}

// A blank in column 2 marks a two-letter code; otherwise the code takes three letters. Reading
// text[2] is in range because the first test holds every row at 138 characters or more. The second
// loop makes sure two-letter codes really occur, so the first branch is exercised.
TEST(DefaultCodeTable, TwoLetterCodesComeFromColumnsZeroAndOne) {
  for (int i = 0; i < kDefaultRowCount; ++i) {
    const std::string_view text = DefaultRowText(i);
    const std::string& code = DefaultRow(i).absence.code;
    if (text[2] == ' ') {
      EXPECT_EQ(code, text.substr(0, 2)) << i;
    } else {
      EXPECT_EQ(code, text.substr(0, 3)) << i;
    }
  }
  for (const char* two : {"RA", "RB", "RE", "GO", "GS", "OF"}) {
    bool found = false;
    for (int i = 0; i < kDefaultRowCount; ++i) found = found || DefaultRow(i).absence.code == two;
    EXPECT_TRUE(found) << two;
  }
}

TEST(DefaultCodeTable, PilotToolboxRowsAndImportOnlyRows) {
  // What a pilot schedule's default toolbox takes: rows 0..88 of kind "P" with a company code.
  int pilotButtons = 0;
  // Only the first kDefaultToolboxRows rows are counted here. IPW, found first at row 89, lies
  // past them.
  for (int i = 0; i < kDefaultToolboxRows; ++i) {
    const DefaultCodeRow row = DefaultRow(i);
    if (row.crewKind == 'P' && row.hasToolboxButton) ++pilotButtons;
  }
  EXPECT_GT(pilotButtons, 30);
  // Codes found only beyond the toolbox rows, e.g. IPW for the absence import.
  int ipw = -1;
  for (int i = 0; i < kDefaultRowCount && ipw < 0; ++i) {
    if (DefaultRow(i).absence.code == "IPW") ipw = i;
  }
  EXPECT_GE(ipw, kDefaultToolboxRows);
  EXPECT_FALSE(DefaultRow(ipw).absence.companyCode.empty());
}

// Under Definition, the answer can depend on crew type: RK counts as reserve for type 0 but not
// for type 2. Company codes AT, 16, BR and 03 make even the code "X" a reserve; 04 does not. RTB
// is never a reserve code. Under ToolboxDefaultRow, "XX" with company RC is rejected although RC
// passes under Definition. RSF with 67 fails under both default-row rules.
TEST(ReserveCodes, ThreeRuleSets) {
  struct Case {
    const char* code;
    const char* company;
    int crewType;
    ReserveRule rule;
    bool reserve;
  };
  using R = ReserveRule;
  const Case cases[] = {
      {"RA", "RA", 2, R::Definition, true},
      {"RC", "RC", 2, R::Definition, true},
      {"RK", "RK", 2, R::Definition, false},  // pilot-only company code
      {"AT", "AT", 2, R::Definition, false},
      {"RK", "RK", 0, R::Definition, true},
      {"X", "AT", 1, R::Definition, true},
      {"X", "16", 0, R::Definition, true},
      {"X", "BR", 1, R::Definition, true},
      {"X", "03", 0, R::Definition, true},
      {"X", "04", 0, R::Definition, false},
      {"RTB", "RA", 0, R::Definition, false},  // never a reserve code
      {"RTB", "RA", 2, R::Definition, false},
      {"VAC", "VC", 0, R::Definition, false},
      {"RA", "RA", 0, R::ToolboxDefaultRow, true},
      {"RE", "RE", 2, R::ToolboxDefaultRow, true},
      {"RCK", "RK", 0, R::ToolboxDefaultRow, true},
      {"RSF", "67", 0, R::ToolboxDefaultRow, false},
      {"XX", "RC", 0, R::ToolboxDefaultRow, false},
      {"RA", "RA", 2, R::ImportDefaultRow, true},
      {"RB", "RB", 2, R::ImportDefaultRow, true},
      {"RSF", "67", 2, R::ImportDefaultRow, false},
      {"RAX", "RA", 2, R::ImportDefaultRow, false},  // "RAX" does not start with "RA "
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsReserveCode(c.code, c.company, c.crewType, c.rule), c.reserve)
        << c.code << "/" << c.company << " crew " << c.crewType << " rule " << static_cast<int>(c.rule);
  }
}

// The default TAbsence has includeCredit and showInToolbox at 1. Clear must bring every field,
// code included, back to that same default. The duration 420 comes from 1020 - 600.
TEST(Absence, ResetValuesAndDuration) {
  const TAbsence a;
  EXPECT_EQ(a.includeCredit, 1);
  EXPECT_EQ(a.showInToolbox, 1);
  EXPECT_EQ(a.containsDuty, 0);
  TAbsence b;
  b.startTime = 600;
  b.endTime = 1020;
  EXPECT_EQ(b.WorkDuration(), 420);
  b.code = "VAC";
  b.Clear();
  EXPECT_EQ(b, TAbsence{});
}

TEST(Absence, MappingIntoAnEmployeesDay) {
  TPilot p;
  // Filling day 3 with 99 first shows that the call rewrites all kPilotDetails slots, including
  // those it sets to 0.
  p.dayDetail[3].fill(99);
  const TAbsence rb = DefaultRow(48).absence;  // RB cabin: 12:00-02:00, 4:00, duty
  ASSERT_TRUE(PutAbsenceOnDay(p, 3, rb, true));
  const std::array<int32_t, kPilotDetails> expected = {720, 840, 240, 0, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(p.dayDetail[3], expected);
  EXPECT_EQ(p.dayCode[3], "RB");
  EXPECT_EQ(p.dayCompanyCode[3], "RB");

  TAbsence excluded = DefaultRow(67).absence;  // TVU: credit excluded
  ASSERT_TRUE(PutAbsenceOnDay(p, 61, excluded, false));
  EXPECT_EQ(p.dayDetail[61][kDetailExcludeCredit], 1);
  EXPECT_EQ(p.dayDetail[61][kDetailReserve], 0);

  // Day 61 is accepted but day 62 and -1 are refused. A refused call must leave the whole
  // dayDetail array untouched.
  const TPilot before = p;
  EXPECT_FALSE(PutAbsenceOnDay(p, 62, rb, true));
  EXPECT_FALSE(PutAbsenceOnDay(p, -1, rb, true));
  EXPECT_EQ(p.dayDetail, before.dayDetail);
}

}  // namespace
}  // namespace qm

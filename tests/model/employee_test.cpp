#include "model/employee.h"

#include <gtest/gtest.h>

#include <string>

#include "model/byte_fixture.h"

namespace qm {
namespace {

using test::ByteFixture;

// An employee with a distinct value in every field, stored or computed.
TPilot Filled() {
  TPilot p;
  p.name = "TREMBLAY J";
  p.bidNote1 = "416-555-0101";
  p.bidNote2 = "416-555-0102";
  p.notes = "quick note";
  p.illegalities = "exception+";
  p.carsResults = "cars+";
  p.warnings = "warning+";
  for (int i = 0; i < kDaySlots; ++i) {
    p.dayCode[i] = "C" + std::to_string(i);
    p.dayCompanyCode[i] = "K" + std::to_string(i);
    p.prevDayCode[i] = "P" + std::to_string(i);
    p.dayAssign[i] = i % 5 == 0 ? kDayCode : i;
    p.dayOffRequest[i] = static_cast<int8_t>(i % 52);
    p.dayLocked[i] = static_cast<uint8_t>(i % 2);
    p.dayIllegal[i] = 1;
    p.dayWarn[i] = 1;
    for (int j = 0; j < kPilotDetails; ++j) {
      p.prevDay[i][j] = 1000 * i + j;
      p.dayDetail[i][j] = -(1000 * i + j);
    }
  }
  p.bidText = "01230456TEXTYVR,!YTZ;";
  p.bidSummary = "bid summary";
  p.quals = "RB";
  p.last89HardText = std::string(356, '1');
  p.empNumber = 123456789;
  p.reservedD = 44;
  p.wholeMonthLeave = 1;
  p.dutyRecords[7] = {1, 2, 3};
  p.last89Hard.fill(7);
  p.filterMarks.fill(1);
  p.draftCredit = 11;
  p.reservedA = 12;
  p.extraCredit = 13;
  p.timeBank = 14;
  p.timeBankCredit = 15;
  p.albCredit = 16;
  p.trainingAtHome = 17;
  p.outsideWindow = 1;
  p.creditCarriedIn = 101;
  p.legalForCheckin = 102;
  p.fatigueUnitsIn = 103;
  p.reservedB = 104;
  p.blockComplete = 105;
  p.minBlockOverride = 106;
  p.maxBlockOverride = 107;
  p.minDaysOffOverride = 108;
  p.specialQual = 109;
  p.ageMedFlags = 110;
  p.trn = 111;
  p.noTZ = 112;
  p.noYCG = 113;
  for (int i = 0; i < 7; ++i) p.reservedC[i] = 114 + i;
  p.bidReserveOrLOA = 1;
  p.belowLine = 1;
  p.SetBlockCredit(75 * 60 + 30);
  p.clipSelected = 1;
  p.frenchUpToDate = 0;
  p.exported = 0;
  return p;
}

const TPilotFields& F(const TPilot& p) {
  return p;
}

// The body of `p` as class version `version` writes it, item by item.
void PilotBody(ByteFixture& f, const TPilot& p, int version) {
  f.S(p.name).S(p.bidNote1).S(p.bidNote2).S(p.notes).W(p.empNumber).W(p.reservedD);
  for (int i = 0; i < kDaySlots; ++i) {
    f.W(p.dayAssign[i]).B(static_cast<uint8_t>(p.dayOffRequest[i])).B(p.dayLocked[i]);
    f.S(p.dayCode[i]).S(p.dayCompanyCode[i]).S(p.prevDayCode[i]);
    for (int j = 0; j < kPilotDetails; ++j) f.W(p.prevDay[i][j]).W(p.dayDetail[i][j]);
  }
  f.S(p.bidText).S(p.bidSummary).S(p.quals);
  const int32_t twenty[20] = {p.creditCarriedIn,
                              p.legalForCheckin,
                              p.fatigueUnitsIn,
                              p.reservedB,
                              p.blockComplete,
                              p.minBlockOverride,
                              p.maxBlockOverride,
                              p.minDaysOffOverride,
                              p.specialQual,
                              p.ageMedFlags,
                              p.trn,
                              p.noTZ,
                              p.noYCG,
                              p.reservedC[0],
                              p.reservedC[1],
                              p.reservedC[2],
                              p.reservedC[3],
                              p.reservedC[4],
                              p.reservedC[5],
                              p.reservedC[6]};
  for (int i = 0; i < (version == 1 ? 10 : 20); ++i) f.W(twenty[i]);
  f.B(p.bidReserveOrLOA).B(static_cast<uint8_t>(p.creditHours)).B(static_cast<uint8_t>(p.creditMinutes));
  f.W(p.draftCredit).W(p.reservedA).W(p.extraCredit);
  if (version >= 2) f.W(p.timeBank).W(p.trainingAtHome).W(p.outsideWindow);
  if (version >= 3) f.S(p.last89HardText);
}

std::vector<uint8_t> PilotFrame(const TPilot& p, int version) {
  ByteFixture f;
  f.Header().Open("TPilot", version);
  PilotBody(f, p, version);
  f.Close();
  return f.bytes;
}

// What reading `stored` written as `version` into `target` gives: stored items from `stored`, items a
// body of that version lacks at their reset values, items never stored as `target` had them.
TPilot ExpectedRead(const TPilot& stored, const TPilot& target, int version) {
  TPilot e = stored;
  e.warnings = target.warnings;
  e.illegalities = target.illegalities;
  e.carsResults = target.carsResults;
  e.wholeMonthLeave = target.wholeMonthLeave;
  e.dutyRecords = target.dutyRecords;
  e.dayIllegal = target.dayIllegal;
  e.dayWarn = target.dayWarn;
  e.last89Hard = target.last89Hard;
  e.filterMarks = target.filterMarks;
  e.timeBankCredit = target.timeBankCredit;
  e.albCredit = target.albCredit;
  e.belowLine = target.belowLine;
  e.clipSelected = target.clipSelected;
  e.frenchUpToDate = target.frenchUpToDate;
  e.exported = target.exported;
  if (version < 2) {
    e.trn = e.noTZ = e.noYCG = 0;
    e.reservedC.fill(0);
    e.timeBank = e.trainingAtHome = 0;
    e.outsideWindow = 0;
  }
  if (version < 3) e.last89HardText.clear();
  return e;
}

TEST(PilotPersistence, WriterPutsEveryItemInItsPlace) {
  const TPilot p = Filled();
  OutStream out;
  out.WriteObject(p);
  EXPECT_EQ(out.Data(), PilotFrame(p, 3));
}

TEST(PilotPersistence, EveryStoredItemSurvivesWriteThenRead) {
  const TPilot p = Filled();
  OutStream out;
  out.WriteObject(p);
  TPilot back;
  InStream in(out.Data());
  ASSERT_TRUE(in.ReadObjectInto(back));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(F(back) == F(ExpectedRead(p, back, 3)));
}

TEST(PilotPersistence, OlderVersionsLeaveMissingItemsAtResetValues) {
  const TPilot stored = Filled();
  for (int version = 1; version <= 3; ++version) {
    SCOPED_TRACE(version);
    // A slot holding another employee's leftovers in the items old versions lack.
    TPilot target;
    target.timeBank = 5;
    target.trainingAtHome = 6;
    target.outsideWindow = 1;
    target.noYCG = 7;
    target.reservedC.fill(8);
    target.last89HardText = "leftover";
    InStream in(PilotFrame(stored, version));
    ASSERT_TRUE(in.ReadObjectInto(target));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(F(target) == F(ExpectedRead(stored, target, version)));
  }
}

TEST(PilotPersistence, VersionOneFixtureByHand) {
  // A small version 1 record: a name, employee number 4711, VAC on day 2, history code SIM in slot 30.
  ByteFixture f;
  f.Header().Open("TPilot", 1);
  f.S("ROY A").S("").S("").S("").W(4711).W(0);
  for (int i = 0; i < kDaySlots; ++i) {
    f.W(i == 2 ? kDayCode : kDayEmpty).B(i == 2 ? 11 : 0).B(0);
    f.S(i == 2 ? "VAC" : "").S(i == 2 ? "VC" : "").S(i == 30 ? "SIM" : "");
    for (int j = 0; j < kPilotDetails; ++j)
      f.W(i == 30 && j == kPrevWorked ? 1 : 0).W(i == 2 && j == 2 ? 170 : 0);
  }
  f.S("").S("").S("RB");
  for (int i = 0; i < 10; ++i) f.W(i == 0 ? 600 : (i == 9 ? 1 : 0));  // creditCarriedIn .. ageMedFlags
  f.B(1).B(75).B(30);
  f.W(120).W(0).W(60);
  f.Close();

  TPilot p;
  p.timeBank = 99;
  p.outsideWindow = 1;
  p.trn = 1;
  p.last89HardText = "x";
  InStream in(f.bytes);
  ASSERT_TRUE(in.ReadObjectInto(p));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(p.name, "ROY A");
  EXPECT_EQ(p.empNumber, 4711);
  EXPECT_EQ(p.dayAssign[2], kDayCode);
  EXPECT_EQ(p.dayOffRequest[2], 11);
  EXPECT_EQ(p.dayCode[2], "VAC");
  EXPECT_EQ(p.dayCompanyCode[2], "VC");
  EXPECT_EQ(p.dayDetail[2][kDetailCredit], 170);
  EXPECT_EQ(p.prevDayCode[30], "SIM");
  EXPECT_EQ(p.prevDay[30][kPrevWorked], 1);
  EXPECT_EQ(p.quals, "RB");
  EXPECT_EQ(p.creditCarriedIn, 600);
  EXPECT_EQ(p.ageMedFlags, 1);
  EXPECT_EQ(p.bidReserveOrLOA, 1);
  EXPECT_EQ(p.BlockCredit(), 75 * 60 + 30);
  EXPECT_EQ(p.draftCredit, 120);
  EXPECT_EQ(p.extraCredit, 60);
  EXPECT_EQ(p.timeBank, 0);
  EXPECT_EQ(p.trainingAtHome, 0);
  EXPECT_EQ(p.outsideWindow, 0);
  EXPECT_EQ(p.trn, 0);
  EXPECT_EQ(p.last89HardText, "");
}

TEST(PilotPersistence, OutsideWindowReadsAsOneOnAnyBit) {
  TPilot p = Filled();
  p.outsideWindow = 0;
  std::vector<uint8_t> bytes = PilotFrame(p, 3);
  // The outsideWindow word sits before last89HardText (4 + 356 bytes) and the closing bracket.
  bytes[bytes.size() - 1 - 360 - 4 + 3] = 0x80;
  TPilot back;
  InStream in(bytes);
  ASSERT_TRUE(in.ReadObjectInto(back));
  EXPECT_EQ(back.outsideWindow, 1);
}

TEST(PilotCredit, BlockCreditAbove127HoursStaysWhole) {
  struct Case {
    int32_t minutes;
    int8_t hourByte;
    int8_t minuteByte;
  };
  const Case cases[] = {
      {75 * 60 + 30, 75, 30},
      {127 * 60 + 59, 127, 59},
      {128 * 60, -128, 0},  // the stored byte wraps, as the file holds it
      {200 * 60 + 15, -56, 15},
      {-90, -1, -30},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    TPilot p;
    p.SetBlockCredit(c.minutes);
    EXPECT_EQ(p.BlockCredit(), c.minutes);
    EXPECT_EQ(p.creditHours, c.hourByte);
    EXPECT_EQ(p.creditMinutes, c.minuteByte);
    OutStream out;
    out.WriteObject(p);
    TPilot back;
    InStream in(out.Data());
    ASSERT_TRUE(in.ReadObjectInto(back));
    EXPECT_EQ(back.BlockCredit(), c.minutes);
  }
}

TEST(PilotRecord, ClearKeepsReservedWarningsAndBelowLine) {
  TPilot p = Filled();
  p.Clear();
  TPilot expected;
  expected.reservedD = 44;
  expected.warnings = "warning+";
  expected.belowLine = 1;
  EXPECT_TRUE(F(p) == F(expected));
  for (int d = 0; d < kDaySlots; ++d) EXPECT_EQ(p.dayAssign[d], kDayEmpty);
  EXPECT_EQ(p.frenchUpToDate, 1);
  EXPECT_EQ(p.exported, 1);
  EXPECT_EQ(p.empNumber, 0);
  EXPECT_EQ(p.BlockCredit(), 0);
}

TEST(PilotRecord, CopyTakesEverythingButWarnings) {
  const TPilot source = Filled();
  TPilot target;
  target.warnings = "own warning+";
  target = source;
  EXPECT_EQ(target.warnings, "own warning+");
  TPilot expected = source;  // a copy starts without warnings
  EXPECT_EQ(expected.warnings, "");
  expected.warnings = "own warning+";
  EXPECT_TRUE(F(target) == F(expected));
  EXPECT_EQ(target.name, source.name);
  EXPECT_EQ(target.dayDetail, source.dayDetail);
}

TEST(PilotRecord, WholeMonthLeave) {
  struct Case {
    const char* what;
    std::vector<std::string> codes;  // day 0.. ; missing days empty
    int32_t dayCount;
    int32_t expected;
  };
  const Case cases[] = {
      {"LOA on all days", std::vector<std::string>(30, "LOA"), 30, 1},
      {"LOA and MED", {"LOA", "MED", "LOA", "MED"}, 4, 1},
      {"every leave code", {"LOA", "PSD", "UTF", "MAT", "MED", "WCB", "LTD", "PWC", "MOD"}, 9, 1},
      {"one VAC", {"LOA", "VAC", "LOA", "LOA"}, 4, 0},
      {"one empty day", {"LOA", "LOA", "", "LOA"}, 4, 0},
      {"lower case is not a leave code", {"loa", "LOA"}, 2, 0},
      {"days after the month do not count", {"LOA", "LOA", "VAC"}, 2, 1},
      {"no month set", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPilot p;
    p.wholeMonthLeave = 1 - c.expected;
    for (std::size_t d = 0; d < c.codes.size(); ++d) p.dayCode[d] = c.codes[d];
    EXPECT_EQ(p.UpdateWholeMonthLeave(c.dayCount), c.expected);
    EXPECT_EQ(p.wholeMonthLeave, c.expected);
  }
}

TEST(PilotRecord, ReserveDayWithinTheMonth) {
  TPilot p;
  EXPECT_FALSE(p.HasReserveDay(30));
  p.dayDetail[30][kDetailReserve] = 1;
  EXPECT_FALSE(p.HasReserveDay(30));
  EXPECT_TRUE(p.HasReserveDay(31));
}

TEST(PilotRecord, Last89HardNeedsTheWholeText) {
  std::string text;
  for (int i = 0; i < 89; ++i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", i * 7);
    text += buf;
  }
  ASSERT_EQ(text.size(), 356u);
  TPilot p;
  p.last89Hard.fill(-1);
  p.last89HardText = text.substr(0, 355);
  p.ParseLast89Hard();
  for (int i = 0; i < 89; ++i) EXPECT_EQ(p.last89Hard[i], -1);
  p.last89HardText = text;
  p.ParseLast89Hard();
  for (int i = 0; i < 89; ++i) EXPECT_EQ(p.last89Hard[i], i * 7);
}

}  // namespace
}  // namespace qm

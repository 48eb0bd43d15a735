// The schedule file's encoding of the records: every item of a pairing's and an employee's body in its
// place, the readers of older class versions, and the bare form of an assignment code definition.
#include "files/record_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/byte_fixture.h"
#include "support/record_samples.h"

namespace qm {
namespace {

using test::ByteFixture;

// The body of `p` as class version `version` writes it, item by item.
void PairBody(ByteFixture& f, const TPair& p, int version) {
  // Writes the pairing body in file order. It starts with seven items, where length is a single
  // byte and the rest are 32-bit words. Next come the days of operation, then four words for each
  // day, then the strings, with the creation date stored as a 32-bit day number. The version-gated
  // tail follows.
  f.W(p.onTime).W(p.offTime).W(p.credit).B(p.length).W(p.tafb).W(p.number).W(p.valid);
  for (int32_t v : p.daysOfOp) f.W(v);
  for (int k = 0; k < TPair::kDays; ++k)
    f.W(p.startTime[k]).W(p.dutyTime[k]).W(p.dayCredit[k]).W(p.hardTime[k]);
  f.S(p.listingText)
      .S(p.layovers)
      .W(p.fatUnits)
      .S(p.prefix)
      .W(static_cast<int32_t>(p.created.Jdn()))
      .S(p.position);
  if (version >= 2)
    for (int32_t v : p.excludedCredit) f.W(v);
  if (version >= 3) f.W(p.restAfter);
  if (version >= 4) f.S(p.detailText);
  if (version >= 5)
    for (int32_t v : p.dayProperty) f.W(v);
}

// Wraps the body in the stream header and an object frame of "[", the class name "TPair", the
// version and "]". This matches what ReadPair expects for that class version.
std::vector<uint8_t> PairFrame(const TPair& p, int version) {
  ByteFixture f;
  f.Header().Open("TPair", version);
  PairBody(f, p, version);
  f.Close();
  return f.bytes;
}

// The items a body of `version` does not hold, at their reset values.
TPair WithoutItemsAfter(TPair p, int version) {
  if (version < 2) p.excludedCredit.fill(0);
  if (version < 3) p.restAfter = TPair::kDefaultRestAfter;
  if (version < 4) p.detailText.clear();
  if (version < 5) p.dayProperty.fill(0);
  return p;
}

// WritePair writes the newest class version, 5, so its output must match the hand-built version 5
// frame byte for byte.
TEST(PairPersistence, WriterPutsEveryItemInItsPlace) {
  const TPair p = test::StoredPairSample();
  OutStream out;
  WritePair(out, p);
  EXPECT_EQ(out.Data(), PairFrame(p, 5));
}

TEST(PairPersistence, EveryStoredItemSurvivesWriteThenRead) {
  TPair p = test::StoredPairSample();
  // Negative entries in daysOfOp come back as their absolute values after the round trip: -2 reads
  // as 2 and -1 as 1.
  p.daysOfOp[4] = -2;  // the crew-complement mark is not stored
  p.daysOfOp[5] = -1;
  OutStream out;
  WritePair(out, p);

  TPair back;
  InStream in(out.Data());
  ASSERT_TRUE(ReadPair(in, back));
  EXPECT_TRUE(in.AtEnd());

  TPair expected = p;
  expected.daysOfOp[4] = 2;
  expected.daysOfOp[5] = 1;
  // Computed items are not stored: the reader leaves them as they were.
  expected.adjLength = back.adjLength;
  expected.startTimeAtBase = back.startTimeAtBase;
  expected.onDutyBreak = back.onDutyBreak;
  expected.spillsOvernight = back.spillsOvernight;
  expected.usaSegments = back.usaSegments;
  expected.filterMark = back.filterMark;
  expected.creditClass = back.creditClass;
  expected.validationMsg = back.validationMsg;
  EXPECT_TRUE(back == expected);
}

// The read starts from a slot full of leftovers. For every version from 1 to 5, the items the body
// lacks must end at their reset values rather than keep the leftovers. Items present in every
// version, such as position and creation date, must still read back.
TEST(PairPersistence, OlderVersionsLeaveMissingItemsAtResetValues) {
  const TPair stored = test::StoredPairSample();
  for (int version = 1; version <= 5; ++version) {
    SCOPED_TRACE(version);
    TPair back;  // a slot holding leftovers of another pairing
    back.excludedCredit.fill(9);
    back.restAfter = 999;
    back.detailText = "leftover";
    back.dayProperty.fill(3);
    InStream in(PairFrame(stored, version));
    ASSERT_TRUE(ReadPair(in, back));
    EXPECT_TRUE(in.AtEnd());
    const TPair expected = WithoutItemsAfter(stored, version);
    EXPECT_EQ(back.excludedCredit, expected.excludedCredit);
    EXPECT_EQ(back.restAfter, expected.restAfter);
    EXPECT_EQ(back.detailText, expected.detailText);
    EXPECT_EQ(back.dayProperty, expected.dayProperty);
    EXPECT_EQ(back.daysOfOp, expected.daysOfOp);
    EXPECT_EQ(back.position, "FO");
    EXPECT_EQ(back.created, Date::Make(2, 3, 2009));
  }
}

TEST(PairPersistence, ValidWordReadsAsOneOnAnyBit) {
  TPair p = test::StoredPairSample();
  ByteFixture f;
  f.Header().Open("TPair", 1);
  p.valid = 0;
  PairBody(f, p, 1);
  f.Close();
  // The offset is 5 header bytes, then 1 for "[", 4 + 5 for the class name and 4 for the version.
  // After that come 12 for onTime, offTime and credit, 1 for the length byte and 8 for tafb and
  // number. The +2 then lands on the third byte of the valid word, so writing 0x01 sets bit 16.
  f.bytes[5 + 1 + 4 + 5 + 4 + 4 * 3 + 1 + 4 * 2 + 2] = 0x01;  // bit 16 of the valid word
  TPair back;
  InStream in(f.bytes);
  ASSERT_TRUE(ReadPair(in, back));
  EXPECT_EQ(back.valid, 1);
}

// The body of `p` as class version `version` writes it, item by item.
void PilotBody(ByteFixture& f, const TPilot& p, int version) {
  // Writes the pilot body in file order: the name and notes strings, then one group per day slot,
  // then the bid strings. The twenty flag and override words follow, then three bytes, then the
  // version-gated tail.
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
  // Version 1 stores only the first ten of the twenty words, ending with ageMedFlags. Versions 2
  // and up store all twenty.
  for (int i = 0; i < (version == 1 ? 10 : 20); ++i) f.W(twenty[i]);
  // The reserve/LOA flag and the block-credit hours and minutes are each stored as single bytes.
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
  // Version 1 lacks the last ten of the twenty words and the time bank, training-at-home and
  // outside-window words. Only versions 3 and up carry last89HardText.
  if (version < 2) {
    e.trn = e.noTZ = e.noYCG = 0;
    e.reservedC.fill(0);
    e.timeBank = e.trainingAtHome = 0;
    e.outsideWindow = 0;
  }
  if (version < 3) e.last89HardText.clear();
  return e;
}

// WritePilot writes the newest class version, 3.
TEST(PilotPersistence, WriterPutsEveryItemInItsPlace) {
  const TPilot p = test::FilledPilot();
  OutStream out;
  WritePilot(out, p);
  EXPECT_EQ(out.Data(), PilotFrame(p, 3));
}

// Here `back` supplies the never-stored members, so the comparison checks only the items the file
// carries.
TEST(PilotPersistence, EveryStoredItemSurvivesWriteThenRead) {
  const TPilot p = test::FilledPilot();
  OutStream out;
  WritePilot(out, p);
  TPilot back;
  InStream in(out.Data());
  ASSERT_TRUE(ReadPilot(in, back));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(back == ExpectedRead(p, back, 3));
}

// The target slot holds leftovers in exactly the items that older versions lack. Those items must
// be reset rather than kept.
TEST(PilotPersistence, OlderVersionsLeaveMissingItemsAtResetValues) {
  const TPilot stored = test::FilledPilot();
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
    ASSERT_TRUE(ReadPilot(in, target));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(target == ExpectedRead(stored, target, version));
  }
}

TEST(PilotPersistence, VersionOneFixtureByHand) {
  // A small version 1 record: a name, employee number 4711, VAC on day 2, history code SIM in slot 30.
  ByteFixture f;
  f.Header().Open("TPilot", 1);
  f.S("ROY A").S("").S("").S("").W(4711).W(0);
  for (int i = 0; i < kDaySlots; ++i) {
    // Only day 2 is assigned a code, and its off-request byte is 11. Its detail 2 holds 170, which
    // reads back as kDetailCredit. Slot 30 carries only history: code SIM with the worked flag
    // set.
    f.W(i == 2 ? kDayCode : kDayEmpty).B(i == 2 ? 11 : 0).B(0);
    f.S(i == 2 ? "VAC" : "").S(i == 2 ? "VC" : "").S(i == 30 ? "SIM" : "");
    for (int j = 0; j < kPilotDetails; ++j)
      f.W(i == 30 && j == kPrevWorked ? 1 : 0).W(i == 2 && j == 2 ? 170 : 0);
  }
  f.S("").S("").S("RB");
  for (int i = 0; i < 10; ++i) f.W(i == 0 ? 600 : (i == 9 ? 1 : 0));  // creditCarriedIn .. ageMedFlags
  // The hour byte 75 and minute byte 30 make BlockCredit() return 75 × 60 + 30 = 4530.
  f.B(1).B(75).B(30);
  f.W(120).W(0).W(60);
  f.Close();

  // The slot starts with values in items that version 1 lacks, and the reader must clear every one
  // of them to zero or empty.
  TPilot p;
  p.timeBank = 99;
  p.outsideWindow = 1;
  p.trn = 1;
  p.last89HardText = "x";
  InStream in(f.bytes);
  ASSERT_TRUE(ReadPilot(in, p));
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
  TPilot p = test::FilledPilot();
  p.outsideWindow = 0;
  std::vector<uint8_t> bytes = PilotFrame(p, 3);
  // The outsideWindow word sits before last89HardText (4 + 356 bytes) and the closing bracket.
  bytes[bytes.size() - 1 - 360 - 4 + 3] = 0x80;
  TPilot back;
  InStream in(bytes);
  ASSERT_TRUE(ReadPilot(in, back));
  EXPECT_EQ(back.outsideWindow, 1);
}

// SetBlockCredit splits the minutes into signed hour and minute bytes, each truncated toward zero.
// For example, -90 gives -1 and -30, and 128 hours wraps the hour byte to -128. BlockCredit still
// returns the whole number of minutes, both on the object and after a write and read.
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
    WritePilot(out, p);
    TPilot back;
    InStream in(out.Data());
    ASSERT_TRUE(ReadPilot(in, back));
    EXPECT_EQ(back.BlockCredit(), c.minutes);
  }
}

// An absence is written bare: a stream header and then its items directly, with no "[" class
// frame. Its three strings are followed by four time and credit words and four flag words.
TEST(Absence, PersistentFormAndFlagWords) {
  TAbsence a;
  a.code = "SIM";
  a.companyCode = "SM";
  a.caption = "Simulator Day";
  a.startTime = 540;
  a.endTime = 900;
  a.credit = 240;
  a.hardTime = 30;
  a.containsDuty = 1;
  a.carsDuty = 1;
  a.includeCredit = 0;
  a.showInToolbox = 0;

  ByteFixture f;
  f.Header().S("SIM").S("SM").S("Simulator Day").W(540).W(900).W(240).W(30).W(1).W(1).W(0).W(0);
  OutStream out;
  WriteAbsence(out, a);
  EXPECT_EQ(out.Data(), f.bytes);

  TAbsence back;
  InStream in(out.Data());
  ReadAbsence(in, back);
  EXPECT_EQ(back, a);

  ByteFixture bits;
  // Any non-zero flag word reads as 1, whether it is 0x100, -1, 0x10000 or 2.
  bits.Header().S("RA").S("RA").S("").W(0).W(0).W(0).W(0).W(0x100).W(-1).W(0x10000).W(2);
  TAbsence flags;
  InStream in2(bits.bytes);
  ReadAbsence(in2, flags);
  EXPECT_EQ(flags.containsDuty, 1);
  EXPECT_EQ(flags.carsDuty, 1);
  EXPECT_EQ(flags.includeCredit, 1);
  EXPECT_EQ(flags.showInToolbox, 1);
}

}  // namespace
}  // namespace qm

/*
 * Writes and reads the schedule file's records through OutStream and InStream. Pairings and
 * employees go inside a frame that carries their class name and version, and the reader receives
 * the stored version. Assignment codes are written bare. Each body writer emits its items in a
 * fixed order, and the matching reader takes them back in that same order, so the two must change
 * together. Items added later sit at the end of a body behind a version check, with a reset value
 * for older files. Some arrays are written interleaved in one WriteWords call, and the reader
 * splits a flat buffer with the same layout.
 */
#include "files/record_stream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace qm {

namespace {

// ---- TPair ----

void WritePairBody(OutStream& out, const TPair& p) {
  out.WriteWord(p.onTime);
  out.WriteWord(p.offTime);
  out.WriteWord(p.credit);
  out.WriteByte(p.length);
  out.WriteWord(p.tafb);
  out.WriteWord(p.number);
  out.WriteFlagWord(p.valid != 0);
  // The crew-complement mark (the sign) is not stored.
  int32_t stored[TPair::kDays];
  for (int d = 0; d < TPair::kDays; ++d) {
    const int32_t v = p.daysOfOp[d];
    // A negative day keeps only its size, so -3 is stored as 3. Widening to 64 bits before
    // negating keeps INT32_MIN from overflowing; that value is stored as INT32_MAX.
    stored[d] = v < 0 ? static_cast<int32_t>(std::min<int64_t>(-int64_t{v}, INT32_MAX)) : v;
  }
  out.WriteWords(stored, TPair::kDays);
  // The duty days' four figures, interleaved, in one piece.
  int32_t duties[4 * TPair::kDays];
  // Day k's figures take positions 4k to 4k+3; for example, day 2 fills 8 to 11. ReadPairBody
  // splits them with the same indices.
  for (int k = 0; k < TPair::kDays; ++k) {
    duties[4 * k] = p.startTime[k];
    duties[4 * k + 1] = p.dutyTime[k];
    duties[4 * k + 2] = p.dayCredit[k];
    duties[4 * k + 3] = p.hardTime[k];
  }
  out.WriteWords(duties, 4 * TPair::kDays);
  out.WriteString(p.listingText);
  out.WriteString(p.layovers);
  out.WriteWord(p.fatUnits);
  out.WriteString(p.prefix);
  // The creation date is stored as its raw day number through WriteRawInt32, and the reader
  // rebuilds the Date from that number.
  out.WriteRawInt32(static_cast<int32_t>(p.created.Jdn()));
  out.WriteString(p.position);
  // The items added in later versions are written in version order, because the reader stops
  // reading them at the stored version.
  out.WriteWords(p.excludedCredit.data(), p.excludedCredit.size());
  out.WriteWord(p.restAfter);
  out.WriteString(p.detailText);
  out.WriteWords(p.dayProperty.data(), p.dayProperty.size());
}

void ReadPairBody(InStream& in, int32_t version, TPair& p) {
  p.onTime = in.ReadWord();
  p.offTime = in.ReadWord();
  p.credit = in.ReadWord();
  p.length = in.ReadByte();
  p.tafb = in.ReadWord();
  p.number = in.ReadWord();
  p.valid = static_cast<uint8_t>(in.ReadFlagWord());
  // The values read here are the stored magnitudes; the sign that was dropped on writing is not
  // put back.
  in.ReadWords(p.daysOfOp.data(), p.daysOfOp.size());
  int32_t duties[4 * TPair::kDays];
  in.ReadWords(duties, 4 * TPair::kDays);
  for (int k = 0; k < TPair::kDays; ++k) {
    p.startTime[k] = duties[4 * k];
    p.dutyTime[k] = duties[4 * k + 1];
    p.dayCredit[k] = duties[4 * k + 2];
    p.hardTime[k] = duties[4 * k + 3];
  }
  in.ReadString(p.listingText);
  in.ReadString(p.layovers);
  p.fatUnits = in.ReadWord();
  in.ReadString(p.prefix);
  p.created = Date(static_cast<uint32_t>(in.ReadRawInt32()));
  in.ReadString(p.position);

  // Items of later versions; an older body leaves them at their reset values.
  p.excludedCredit.fill(0);
  p.restAfter = TPair::kDefaultRestAfter;
  p.detailText.clear();
  p.dayProperty.fill(0);
  // Each check adds one item in the order written. A version-3 body, for example, reads
  // excludedCredit and restAfter and leaves detailText empty and dayProperty zero.
  if (version >= 2) {
    in.ReadWords(p.excludedCredit.data(), p.excludedCredit.size());
  }
  if (version >= 3) p.restAfter = in.ReadWord();
  if (version >= 4) in.ReadString(p.detailText);
  if (version >= 5) {
    in.ReadWords(p.dayProperty.data(), p.dayProperty.size());
  }
}

// ---- TPilot ----

constexpr int kTwentyWordsV1 = 10;

// The twenty-word block in stored order.
template <typename Pilot>
std::array<decltype(&std::declval<Pilot&>().trn), 20> TwentyWords(Pilot& p) {
  // Returns pointers into the pilot, so one list in one order serves both directions: the writer
  // reads through the pointers and the reader writes through them. It works with const and
  // non-const pilots alike. Every member listed must have trn's type, because the array holds that
  // pointer type.
  return {&p.creditCarriedIn,
          &p.legalForCheckin,
          &p.fatigueUnitsIn,
          &p.reservedB,
          &p.blockComplete,
          &p.minBlockOverride,
          &p.maxBlockOverride,
          &p.minDaysOffOverride,
          &p.specialQual,
          &p.ageMedFlags,
          &p.trn,
          &p.noTZ,
          &p.noYCG,
          &p.reservedC[0],
          &p.reservedC[1],
          &p.reservedC[2],
          &p.reservedC[3],
          &p.reservedC[4],
          &p.reservedC[5],
          &p.reservedC[6]};
}

void WritePilotBody(OutStream& out, const TPilot& p) {
  out.WriteString(p.name);
  out.WriteString(p.bidNote1);
  out.WriteString(p.bidNote2);
  out.WriteString(p.notes);
  out.WriteRawInt32(p.empNumber);
  out.WriteWord(p.reservedD);
  for (int i = 0; i < TPilot::kSlots; ++i) {
    out.WriteWord(p.dayAssign[i]);
    out.WriteByte(static_cast<uint8_t>(p.dayOffRequest[i]));
    out.WriteByte(p.dayLocked[i]);
    out.WriteString(p.dayCode[i]);
    out.WriteString(p.dayCompanyCode[i]);
    out.WriteString(p.prevDayCode[i]);
    // The history slot's and the day's details, interleaved, in one piece.
    int32_t details[2 * TPilot::kDetails];
    // Slot i's history detail j goes to position 2j and its day detail to 2j+1; the reader uses
    // the same indices.
    for (int j = 0; j < TPilot::kDetails; ++j) {
      details[2 * j] = p.prevDay[i][j];
      details[2 * j + 1] = p.dayDetail[i][j];
    }
    out.WriteWords(details, 2 * TPilot::kDetails);
  }
  out.WriteString(p.bidText);
  out.WriteString(p.bidSummary);
  out.WriteString(p.quals);
  const auto twenty = TwentyWords(p);
  // The buffer is sized from the array type, so its length follows any change to TwentyWords.
  int32_t words[std::tuple_size_v<decltype(twenty)>];
  for (std::size_t i = 0; i < twenty.size(); ++i) words[i] = *twenty[i];
  out.WriteWords(words, twenty.size());
  out.WriteByte(p.bidReserveOrLOA);
  out.WriteByte(static_cast<uint8_t>(p.creditHours));
  out.WriteByte(static_cast<uint8_t>(p.creditMinutes));
  out.WriteWord(p.draftCredit);
  out.WriteWord(p.reservedA);
  out.WriteWord(p.extraCredit);
  out.WriteWord(p.timeBank);
  out.WriteWord(p.trainingAtHome);
  out.WriteFlagWord(p.outsideWindow != 0);
  out.WriteString(p.last89HardText);
}

void ReadPilotBody(InStream& in, int32_t version, TPilot& p) {
  in.ReadString(p.name);
  in.ReadString(p.bidNote1);
  in.ReadString(p.bidNote2);
  in.ReadString(p.notes);
  p.empNumber = in.ReadRawInt32();
  p.reservedD = in.ReadWord();
  for (int i = 0; i < TPilot::kSlots; ++i) {
    p.dayAssign[i] = in.ReadWord();
    p.dayOffRequest[i] = static_cast<int8_t>(in.ReadByte());
    p.dayLocked[i] = in.ReadByte();
    in.ReadString(p.dayCode[i]);
    in.ReadString(p.dayCompanyCode[i]);
    in.ReadString(p.prevDayCode[i]);
    int32_t details[2 * TPilot::kDetails];
    in.ReadWords(details, 2 * TPilot::kDetails);
    for (int j = 0; j < TPilot::kDetails; ++j) {
      p.prevDay[i][j] = details[2 * j];
      p.dayDetail[i][j] = details[2 * j + 1];
    }
  }
  in.ReadString(p.bidText);
  in.ReadString(p.bidSummary);
  in.ReadString(p.quals);
  const auto words = TwentyWords(p);
  // A version-1 body holds only the first ten words, creditCarriedIn through ageMedFlags. Because
  // the buffer starts zero-filled, trn and the words after it read as 0 instead of keeping their
  // earlier values.
  const std::size_t stored = version >= 2 ? words.size() : kTwentyWordsV1;
  int32_t values[std::tuple_size_v<decltype(words)>] = {};
  in.ReadWords(values, stored);
  for (std::size_t i = 0; i < words.size(); ++i) *words[i] = values[i];
  p.bidReserveOrLOA = in.ReadByte();
  p.creditHours = static_cast<int8_t>(in.ReadByte());
  p.creditMinutes = static_cast<int8_t>(in.ReadByte());
  p.draftCredit = in.ReadWord();
  p.reservedA = in.ReadWord();
  p.extraCredit = in.ReadWord();

  // Items of later versions; an older body leaves them at their reset values.
  p.timeBank = 0;
  p.trainingAtHome = 0;
  p.outsideWindow = 0;
  p.last89HardText.clear();
  // timeBank, trainingAtHome and outsideWindow came in together with version 2, in that order.
  if (version >= 2) {
    p.timeBank = in.ReadWord();
    p.trainingAtHome = in.ReadWord();
    p.outsideWindow = static_cast<uint8_t>(in.ReadFlagWord());
  }
  if (version >= 3) in.ReadString(p.last89HardText);

  // The hour byte holds the low 8 bits of the hours: with a non-negative minute byte a negative hour byte
  // is a credit of 128 hours or more, not a negative one.
  const int32_t hours =
      (p.creditHours < 0 && p.creditMinutes >= 0) ? static_cast<uint8_t>(p.creditHours) : p.creditHours;
  // Example: hour byte 0xC8 (-56 as int8) with minute byte 30 reads as 200 hours, so blockCredit
  // is 12030. With minute byte -15 the hour stays -56, so blockCredit is -3360 - 15 = -3375.
  p.blockCredit = hours * 60 + p.creditMinutes;
}

}  // namespace

void WritePair(OutStream& out, const TPair& pair) {
  // WriteFrame receives the class name and the current version, and the body goes through the
  // callback.
  out.WriteFrame(kPairClassName, kPairClassVersion, [&pair](OutStream& o) { WritePairBody(o, pair); });
}

bool ReadPair(InStream& in, TPair& pair) {
  // ReadFrame is given the expected class name and passes the version it found to the body reader,
  // which uses it to choose items; ReadPair returns what ReadFrame returns.
  return in.ReadFrame(kPairClassName,
                      [&pair](InStream& i, int32_t version) { ReadPairBody(i, version, pair); });
}

void WritePilot(OutStream& out, const TPilot& employee) {
  out.WriteFrame(kPilotClassName, kPilotClassVersion,
                 [&employee](OutStream& o) { WritePilotBody(o, employee); });
}

bool ReadPilot(InStream& in, TPilot& employee) {
  return in.ReadFrame(kPilotClassName,
                      [&employee](InStream& i, int32_t version) { ReadPilotBody(i, version, employee); });
}

// With no frame and no version, every file holds exactly these items in this order, and
// ReadAbsence must match it one for one.
void WriteAbsence(OutStream& out, const TAbsence& a) {
  out.WriteString(a.code);
  out.WriteString(a.companyCode);
  out.WriteString(a.caption);
  out.WriteWord(a.startTime);
  out.WriteWord(a.endTime);
  out.WriteWord(a.credit);
  out.WriteWord(a.hardTime);
  out.WriteFlagWord(a.containsDuty != 0);
  out.WriteFlagWord(a.carsDuty != 0);
  out.WriteFlagWord(a.includeCredit != 0);
  out.WriteFlagWord(a.showInToolbox != 0);
}

void ReadAbsence(InStream& in, TAbsence& a) {
  in.ReadString(a.code);
  in.ReadString(a.companyCode);
  in.ReadString(a.caption);
  a.startTime = in.ReadWord();
  a.endTime = in.ReadWord();
  a.credit = in.ReadWord();
  a.hardTime = in.ReadWord();
  a.containsDuty = static_cast<uint8_t>(in.ReadFlagWord());
  a.carsDuty = static_cast<uint8_t>(in.ReadFlagWord());
  a.includeCredit = static_cast<uint8_t>(in.ReadFlagWord());
  a.showInToolbox = static_cast<uint8_t>(in.ReadFlagWord());
}

}  // namespace qm

// How the records of a schedule file are written on and read from the stream: each record's class name,
// class version, the items of its body in stored order and the readers of its older versions.
//
// A pairing and an employee go inside an object frame ("TPair" version 5, "TPilot" version 3); a reader
// of an older version leaves the items that version lacks at their reset values and the items never
// stored (the computed ones) as the record held them. An assignment code definition is stored bare,
// without a frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/stream.h"
#include "model/absence.h"
#include "model/employee.h"
#include "model/pairing.h"

namespace qm {

inline constexpr std::string_view kPairClassName = "TPair";
inline constexpr int32_t kPairClassVersion = 5;
inline constexpr std::string_view kPilotClassName = "TPilot";
inline constexpr int32_t kPilotClassVersion = 3;

// onTime, offTime, credit (W), length (B), tafb, number (W), valid (flag word), daysOfOp without the
// crew-complement mark, the duty days' startTime, dutyTime, dayCredit and hardTime interleaved,
// listingText, layovers (S), fatUnits (W), prefix (S), created (raw day number), position (S); from
// version 2 excludedCredit, 3 restAfter, 4 detailText, 5 dayProperty.
void WritePair(OutStream& out, const TPair& pair);
// Reads a framed pairing of any version 1..5 into `pair`; returns the stream's Good().
bool ReadPair(InStream& in, TPair& pair);

// name, bidNote1, bidNote2, notes (S), empNumber (raw), reservedD (W); per day slot dayAssign (W),
// dayOffRequest, dayLocked (B), dayCode, dayCompanyCode, prevDayCode (S) and prevDay / dayDetail
// interleaved (W); bidText, bidSummary, quals (S), the twenty-word block (ten words in version 1),
// bidReserveOrLOA, creditHours, creditMinutes (B), draftCredit, reservedA, extraCredit (W); from version
// 2 timeBank, trainingAtHome (W), outsideWindow (flag word); from version 3 last89HardText (S).
void WritePilot(OutStream& out, const TPilot& employee);
// Reads a framed employee of any version 1..3 into `employee`, and sets blockCredit from the two stored
// bytes (an hour byte above 127 with a non-negative minute byte is taken as 128..255 hours). Returns the
// stream's Good().
bool ReadPilot(InStream& in, TPilot& employee);

// code, companyCode, caption (S), startTime, endTime, credit, hardTime (W), containsDuty, carsDuty,
// includeCredit, showInToolbox (flag words); no frame.
void WriteAbsence(OutStream& out, const TAbsence& absence);
void ReadAbsence(InStream& in, TAbsence& absence);

}  // namespace qm

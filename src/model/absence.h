// Assignment codes: TAbsence, one definition of an other assignment (vacation, training, reserve, leave...)
// that an employee's day can hold instead of a pairing, the built-in default code table that stands in
// when the schedule holds no definitions, the reserve-code rules and the mapping of a definition into an
// employee's day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct TPilot;

struct TAbsence {
  std::string code;         // shown on the grid and the toolbox button, two or three characters
  std::string companyCode;  // the company crew system's code, two characters
  std::string caption;
  int32_t startTime = 0;  // default start of work, minutes after midnight
  int32_t endTime = 0;    // default end of work
  int32_t credit = 0;
  int32_t hardTime = 0;
  uint8_t containsDuty = 0;
  uint8_t carsDuty = 0;
  uint8_t includeCredit = 1;  // 0 = the credit is excluded from the block
  uint8_t showInToolbox = 1;

  // Back to the reset values above.
  void Clear() { *this = TAbsence{}; }

  // endTime - startTime, plus 1440 when negative.
  int32_t WorkDuration() const;

  bool operator==(const TAbsence&) const = default;
};

// Which reserve-code rule applies.
enum class ReserveRule {
  Definition,         // a loaded definition, or the pilot part of the absence import
  ToolboxDefaultRow,  // a default row shown in the toolbox window
  ImportDefaultRow,   // a default row in the absence import of a cabin-crew schedule
};

// Whether a code is a reserve code (derived from its company code, never stored). crewType is the
// schedule's: 0 captains, 1 first officers, 2 flight attendants and pursers.
bool IsReserveCode(std::string_view code, std::string_view companyCode, int crewType, ReserveRule rule);

// The default code table.
constexpr int kDefaultRowCount = 117;
constexpr int kDefaultToolboxRows = 89;  // the toolbox window considers rows 0..88 only

// Crew kind of a default row or definition: 'C' cabin crew, 'P' pilots.
struct DefaultCodeRow {
  TAbsence absence;
  char crewKind = 'P';
  bool hasToolboxButton = false;  // column 71 is not blank
};

// The text line of default row i (0..116), or empty text outside that range.
std::string_view DefaultRowText(int i);
// Default row i read by its columns; a row outside 0..116 gives a reset TAbsence with crew kind ' '.
DefaultCodeRow DefaultRow(int i);
// The crew kind whose rows and definitions a schedule of crewType uses: 'C' for 2, else 'P'.
char CrewKindOf(int crewType);

// Puts a definition on day d of an employee: dayDetail[d] = start, duration, credit, hard time, reserve,
// containsDuty, 1 - includeCredit, carsDuty (8 and 9 zero); dayCode and dayCompanyCode. dayAssign is the
// caller's business. Returns false, changing nothing, when d is outside the day arrays.
bool PutAbsenceOnDay(TPilot& employee, int d, const TAbsence& definition, bool reserve);

}  // namespace qm

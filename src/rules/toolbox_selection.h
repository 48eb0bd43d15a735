// What the toolbox window offers and what its selection holds: the twelve requested-day-off marks and one
// code button per shown definition (or per default-table row of the schedule's crew kind when the schedule
// holds no definitions). The block window's PutCode puts the selection on a day (assignment_engine.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/absence.h"

namespace qm {

class Schedule;

// The toolbox selection: a code (value = its credit, 0 or more) or a requested-day-off mark (value = minus
// the request number).
struct ToolboxSelection {
  std::string code;  // the button's label
  std::string description;
  std::string companyCode;
  int32_t value = -1;
  int32_t startTime = 0;
  int32_t hoursAtWork = 0;
  int32_t hardTime = 0;
  uint8_t reserve = 0;
  uint8_t containsDuty = 0;
  uint8_t excludeCredit = 0;
  uint8_t carsDuty = 0;

  bool IsRequestMark() const { return value < 0; }
};

constexpr int kRequestMarks = 12;

// Request mark n (1..12): "X1".."X9", "XA", "XP", "XM" with their descriptions ("X1 First Request" ...
// "XM Off in the Middle of Day"), value -n. The selection after a rebuild is mark 1.
ToolboxSelection RequestMarkSelection(int n);

// Whether a company code is shown on its button instead of the code: "RA", "RB", "RC", "RE" on cabin-crew
// schedules; those and "RK", "AT", "ET", "CF", "FB", "FE", "OR" on the others.
bool IsLabelCode(std::string_view companyCode, int crewType);

// The button of a loaded definition: label (company code for a label code, else the code), caption,
// company code, credit, start, hours at work, hard time, the definition reserve rule, contains duty,
// exclude credit (includeCredit 0), CARS duty.
ToolboxSelection SelectionFromDefinition(const TAbsence& definition, int crewType);

// The button of a default-table row: its code, caption as written, company code, credit, start, hours at
// work, hard time 0, the toolbox default-row reserve rule and the flags of its columns.
ToolboxSelection SelectionFromDefaultRow(const DefaultCodeRow& row, int crewType);

// Every button of the toolbox in order: the twelve request marks, then the shown definitions, or when the
// schedule holds none, the default rows 0..88 of its crew kind that have a company code.
std::vector<ToolboxSelection> ToolboxButtons(const Schedule& doc);

// The first button whose label is `label`, as a click on it would select it.
std::optional<ToolboxSelection> FindToolboxButton(const Schedule& doc, std::string_view label);

}  // namespace qm

#include "schedule_json.h"

#include <algorithm>

#include "model/undo_text.h"

namespace qm::cli {

namespace {

using nlohmann::json;

json Text(std::string_view s) {
  return Latin1ToUtf8(s);
}

template <std::size_t N>
json Texts(const std::array<std::string, N>& texts) {
  json a = json::array();
  for (const std::string& s : texts) a.push_back(Text(s));
  return a;
}

json DayDateJson(const DayDate& d) {
  return json::array({d.day, d.month, d.year});
}

json DateJson(Date date) {
  return DayDateJson(DayDateOf(date));
}

}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string_view KindName(ScheduleFileKind kind) {
  switch (kind) {
    case ScheduleFileKind::Schedule:
      return "schedule";
    case ScheduleFileKind::ViewerPreBuild:
      return "viewer pre-build";
    case ScheduleFileKind::ViewerPreSked:
      return "viewer pre-schedule";
    case ScheduleFileKind::ViewerFinal:
      return "viewer final";
  }
  return "schedule";
}

json PairingToJson(const TPair& p) {
  return json{
      {"onTime", p.onTime},
      {"offTime", p.offTime},
      {"credit", p.credit},
      {"length", p.length},
      {"adjLength", p.adjLength},
      {"tafb", p.tafb},
      {"number", p.number},
      {"position", Text(p.position)},
      {"daysOfOp", p.daysOfOp},
      {"excludedCredit", p.excludedCredit},
      {"dayProperty", p.dayProperty},
      {"startTime", p.startTime},
      {"startTimeAtBase", p.startTimeAtBase},
      {"onDutyBreak", p.onDutyBreak},
      {"dutyTime", p.dutyTime},
      {"hardTime", p.hardTime},
      {"dayCredit", p.dayCredit},
      {"fatUnits", p.fatUnits},
      {"restAfter", p.restAfter},
      {"spillsOvernight", p.spillsOvernight},
      {"usaSegments", p.usaSegments},
      {"filterMark", p.filterMark},
      {"valid", p.valid},
      {"creditClass", p.creditClass},
      {"validationMsg", Text(p.validationMsg)},
      {"listingText", Text(p.listingText)},
      {"detailText", Text(p.detailText)},
      {"layovers", Text(p.layovers)},
      {"prefix", Text(p.prefix)},
      {"created", DateJson(p.created)},
      {"name", Text(p.Name())},
  };
}

json EmployeeToJson(const TPilot& e) {
  return json{
      {"name", Text(e.name)},
      {"bidNote1", Text(e.bidNote1)},
      {"bidNote2", Text(e.bidNote2)},
      {"notes", Text(e.notes)},
      {"illegalities", Text(e.illegalities)},
      {"carsResults", Text(e.carsResults)},
      {"warnings", Text(e.warnings)},
      {"dayCode", Texts(e.dayCode)},
      {"dayCompanyCode", Texts(e.dayCompanyCode)},
      {"bidText", Text(e.bidText)},
      {"bidSummary", Text(e.bidSummary)},
      {"quals", Text(e.quals)},
      {"last89HardText", Text(e.last89HardText)},
      {"empNumber", e.empNumber},
      {"reservedD", e.reservedD},
      {"wholeMonthLeave", e.wholeMonthLeave},
      {"dayAssign", e.dayAssign},
      {"dayOffRequest", e.dayOffRequest},
      {"dayDetail", e.dayDetail},
      {"prevDay", e.prevDay},
      {"prevDayCode", Texts(e.prevDayCode)},
      {"dutyRecords", e.dutyRecords},
      {"dayLocked", e.dayLocked},
      {"dayIllegal", e.dayIllegal},
      {"dayWarn", e.dayWarn},
      {"last89Hard", e.last89Hard},
      {"filterMarks", e.filterMarks},
      {"draftCredit", e.draftCredit},
      {"reservedA", e.reservedA},
      {"extraCredit", e.extraCredit},
      {"timeBank", e.timeBank},
      {"timeBankCredit", e.timeBankCredit},
      {"albCredit", e.albCredit},
      {"trainingAtHome", e.trainingAtHome},
      {"outsideWindow", e.outsideWindow},
      {"creditCarriedIn", e.creditCarriedIn},
      {"legalForCheckin", e.legalForCheckin},
      {"fatigueUnitsIn", e.fatigueUnitsIn},
      {"reservedB", e.reservedB},
      {"blockComplete", e.blockComplete},
      {"minBlockOverride", e.minBlockOverride},
      {"maxBlockOverride", e.maxBlockOverride},
      {"minDaysOffOverride", e.minDaysOffOverride},
      {"specialQual", e.specialQual},
      {"ageMedFlags", e.ageMedFlags},
      {"trn", e.trn},
      {"noTZ", e.noTZ},
      {"noYCG", e.noYCG},
      {"reservedC", e.reservedC},
      {"bidReserveOrLOA", e.bidReserveOrLOA},
      {"belowLine", e.belowLine},
      {"creditHours", e.creditHours},
      {"creditMinutes", e.creditMinutes},
      {"clipSelected", e.clipSelected},
      {"frenchUpToDate", e.frenchUpToDate},
      {"exported", e.exported},
      {"blockCredit", e.blockCredit},
  };
}

json AbsenceToJson(const TAbsence& a) {
  return json{
      {"code", Text(a.code)},
      {"companyCode", Text(a.companyCode)},
      {"caption", Text(a.caption)},
      {"startTime", a.startTime},
      {"endTime", a.endTime},
      {"credit", a.credit},
      {"hardTime", a.hardTime},
      {"containsDuty", a.containsDuty},
      {"carsDuty", a.carsDuty},
      {"includeCredit", a.includeCredit},
      {"showInToolbox", a.showInToolbox},
  };
}

json ScheduleToJson(const Schedule& doc) {
  json j;
  // The month calendar.
  j["dayCount"] = doc.dayCount;
  j["firstWeekday"] = doc.firstWeekday;
  j["monthNumber"] = doc.monthNumber;
  j["yearNumber"] = doc.yearNumber;
  j["monthShort"] = Text(doc.monthShort);
  j["yearText"] = Text(doc.yearText);
  json dayDate = json::array();
  for (const DayDate& d : doc.dayDate) dayDate.push_back(DayDateJson(d));
  j["dayDate"] = dayDate;
  json prevDate = json::array();
  for (const DayDate& d : doc.prevDate) prevDate.push_back(DayDateJson(d));
  j["prevDate"] = prevDate;
  j["dayName"] = Texts(doc.dayName);
  j["weekend"] = doc.weekend;
  j["dstChangeMinute"] = doc.dstChangeMinute;
  j["dstShift"] = doc.dstShift;
  j["dstSpringDate"] = DateJson(doc.dstSpringDate);
  j["dstFallDate"] = DateJson(doc.dstFallDate);

  // Month, crew group and rules.
  j["crewType"] = doc.crewType;
  j["groupCode"] = Text(doc.groupCode);
  j["lastBasePairIndex"] = doc.lastBasePairIndex;
  j["blockAvg"] = doc.blockAvg;
  j["blockMax"] = doc.blockMax;
  j["blockMin"] = doc.blockMin;
  j["daysOffBlockHolder"] = doc.daysOffBlockHolder;
  j["daysOffReserve"] = doc.daysOffReserve;
  j["reducedMax"] = doc.reducedMax;
  j["reducedMin"] = doc.reducedMin;
  j["reducedMinDaysOff"] = doc.reducedMinDaysOff;
  j["checkPilotMax"] = doc.checkPilotMax;
  j["reservedWords"] = doc.reservedWords;

  // Texts and stored items nothing reads.
  j["pairFilters"] = Texts(doc.pairFilters);
  j["toolboxDate"] = Text(doc.toolboxDate);
  j["routeSummary"] = Text(doc.routeSummary);
  j["sharedNotes"] = Text(doc.sharedNotes);
  j["airportTable"] = Text(doc.airportTable);
  j["reservedFlags"] = doc.reservedFlags;
  j["reservedStrings"] = Texts(doc.reservedStrings);
  j["reservedWord"] = doc.reservedWord;
  j["reservedText1"] = Text(doc.reservedText1);
  j["reservedText2"] = Text(doc.reservedText2);
  j["reservedTail"] = Texts(doc.reservedTail);

  // State and view flags.
  j["showHeld"] = doc.showHeld;
  j["filterView"] = doc.filterView;
  j["blocksBuilt"] = doc.blocksBuilt;
  j["modified"] = doc.modified;
  j["neverSaved"] = doc.neverSaved;
  j["docState"] = doc.docState;
  j["viewKind"] = doc.viewKind;
  j["viewerExportKind"] = doc.viewerExportKind;
  j["fileName"] = Text(doc.fileName);
  j["pairWindowOpen"] = doc.pairWindowOpen;
  j["toolboxWindowOpen"] = doc.toolboxWindowOpen;
  j["bidsWindowOpen"] = doc.bidsWindowOpen;
  j["pairFilterOn"] = doc.pairFilterOn;
  j["netCoverage"] = doc.netCoverage;

  // Records.
  const int32_t lastPair = std::min<int32_t>(doc.lastPairIndex, Schedule::kMaxPairings - 1);
  const int32_t employees = std::clamp<int32_t>(doc.employeeCount, 0, Schedule::kMaxEmployees);
  const int32_t absences = std::clamp<int32_t>(doc.absenceCount, 0, Schedule::kMaxAbsences);
  j["lastPairIndex"] = doc.lastPairIndex;
  j["employeeCount"] = doc.employeeCount;
  j["absenceCount"] = doc.absenceCount;
  json pairings = json::array();
  for (int32_t p = 0; p <= lastPair; ++p) pairings.push_back(PairingToJson(doc.pairings[p]));
  j["pairings"] = pairings;
  json rows = json::array();
  for (int32_t e = 0; e < employees; ++e) rows.push_back(EmployeeToJson(doc.employees[e]));
  j["employees"] = rows;
  json defs = json::array();
  for (int32_t a = 0; a < absences; ++a) defs.push_back(AbsenceToJson(doc.absences[a]));
  j["absences"] = defs;
  j["undo"] = Text(UndoString(doc));
  return j;
}

json LoadResultToJson(const std::string& path, const LoadResult& load) {
  return json{
      {"path", Text(path)},
      {"kind", KindName(load.kind)},
      {"version", Text(load.version)},
      {"damaged", load.damaged},
      {"blocksBuilt", load.wasBuilt ? 1 : 0},
      {"pairWindowOpen", load.pairWindowOpen ? 1 : 0},
      {"toolboxWindowOpen", load.toolboxWindowOpen ? 1 : 0},
      {"bidsWindowOpen", load.bidsWindowOpen ? 1 : 0},
  };
}

}  // namespace qm::cli

#include "schedule_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <type_traits>
#include <vector>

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

namespace {

// The code point of the UTF-8 sequence at text[i], advancing i past it; -1 for a malformed sequence
// (overlong forms, surrogates and values above U+10FFFF included).
int32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  int32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return -1;
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return -1;
  return cp;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (NextCodePoint(text, i) < 0) return false;
  return true;
}

}  // namespace

std::optional<std::string> Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const int32_t cp = NextCodePoint(text, i);
    if (cp < 0 || cp > 0xFF) return std::nullopt;
    out.push_back(static_cast<char>(cp));
  }
  return out;
}

std::string TerminalText(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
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

namespace {

// JSON written as nlohmann's dump(1) prints a value: one space of indentation per level, one member or
// element per line, "{}" and "[]" for empty containers. The text collects in a buffer that goes to the
// stream whenever it holds a large piece, so memory stays small whatever the size of the document.
class JsonStream {
 public:
  explicit JsonStream(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // A member's name: plain ASCII, written as it stands.
  void Key(std::string_view key) {
    Separate();
    buffer_.push_back('"');
    buffer_.append(key);
    buffer_.append("\": ");
    afterKey_ = true;
  }
  void Bool(bool value) {
    Prefix();
    buffer_.append(value ? "true" : "false");
  }
  template <typename T>
  void Integer(T value) {
    Prefix();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    buffer_.append(digits, end);
  }
  // Stored bytes as a JSON string: each byte is the Unicode character of the same number (Latin-1),
  // written as UTF-8; quotes, backslashes and control characters escaped as nlohmann escapes them.
  void Latin1(std::string_view bytes) {
    Prefix();
    buffer_.push_back('"');
    std::size_t plain = 0;  // start of the run of bytes that go out unchanged
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') continue;
      buffer_.append(bytes.data() + plain, i - plain);
      plain = i + 1;
      AppendEscaped(b);
    }
    buffer_.append(bytes.data() + plain, bytes.size() - plain);
    buffer_.push_back('"');
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Ends the document with a line feed and hands everything to the stream.
  void Finish() {
    buffer_.push_back('\n');
    Flush();
  }

 private:
  static constexpr std::size_t kFlushAt = 256 * 1024;

  void AppendEscaped(unsigned char b) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (b) {
      case '"':
        buffer_.append("\\\"");
        return;
      case '\\':
        buffer_.append("\\\\");
        return;
      case '\b':
        buffer_.append("\\b");
        return;
      case '\f':
        buffer_.append("\\f");
        return;
      case '\n':
        buffer_.append("\\n");
        return;
      case '\r':
        buffer_.append("\\r");
        return;
      case '\t':
        buffer_.append("\\t");
        return;
      default:
        break;
    }
    if (b < 0x20) {
      const char escaped[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0x0F]};
      buffer_.append(escaped, sizeof escaped);
    } else {  // 0x80..0xFF: two bytes of UTF-8
      buffer_.push_back(static_cast<char>(0xC0 | (b >> 6)));
      buffer_.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  void Open(char bracket) {
    Prefix();
    buffer_.push_back(bracket);
    hasMembers_.push_back(0);
  }
  void Close(char bracket) {
    const bool any = hasMembers_.back() != 0;
    hasMembers_.pop_back();
    if (any) {
      buffer_.push_back('\n');
      buffer_.append(hasMembers_.size(), ' ');
    }
    buffer_.push_back(bracket);
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // Before a value: nothing after a member's name, the separator and indentation inside an array.
  void Prefix() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (!hasMembers_.empty()) {
      Separate();
    }
  }
  void Separate() {
    buffer_.append(hasMembers_.back() != 0 ? ",\n" : "\n");
    hasMembers_.back() = 1;
    buffer_.append(hasMembers_.size(), ' ');
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

  std::ostream& out_;
  std::string buffer_;
  std::vector<uint8_t> hasMembers_;  // per open container: whether a member or element was written
  bool afterKey_ = false;
};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// A field's value as ScheduleToJson converts it: numbers, flags, Latin-1 texts, dates as [day, month,
// year], arrays element by element.
template <typename T>
void Put(JsonStream& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(value);
  } else if constexpr (std::is_integral_v<T>) {
    w.Integer(value);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    w.Latin1(value);
  } else if constexpr (std::is_same_v<T, DayDate>) {
    w.BeginArray();
    w.Integer(value.day);
    w.Integer(value.month);
    w.Integer(value.year);
    w.EndArray();
  } else if constexpr (std::is_same_v<T, Date>) {
    Put(w, DayDateOf(value));
  } else {
    static_assert(IsStdArray<T>::value, "a field of a kind the dump does not write");
    w.BeginArray();
    for (const auto& element : value) Put(w, element);
    w.EndArray();
  }
}

// One member of a record's object: its name and how its value is written. A record's members go out in
// the byte order of their names, as a JSON object built from them would print them.
template <typename Record>
struct Member {
  std::string_view key;
  void (*write)(JsonStream&, const Record&);
};

template <typename Record>
std::vector<Member<Record>> InKeyOrder(std::vector<Member<Record>> members) {
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return members;
}

template <typename Record>
void PutObject(JsonStream& w, const Record& record, const std::vector<Member<Record>>& members) {
  w.BeginObject();
  for (const Member<Record>& m : members) {
    w.Key(m.key);
    m.write(w, record);
  }
  w.EndObject();
}

#define QM_MEMBER(Record, field)                                     \
  Member<Record> {                                                   \
#field, [](JsonStream & w, const Record& r) { Put(w, r.field); } \
  }

const std::vector<Member<TPair>>& PairingMembers() {
  static const std::vector<Member<TPair>> members = InKeyOrder<TPair>({
      QM_MEMBER(TPair, onTime),
      QM_MEMBER(TPair, offTime),
      QM_MEMBER(TPair, credit),
      QM_MEMBER(TPair, length),
      QM_MEMBER(TPair, adjLength),
      QM_MEMBER(TPair, tafb),
      QM_MEMBER(TPair, number),
      QM_MEMBER(TPair, position),
      QM_MEMBER(TPair, daysOfOp),
      QM_MEMBER(TPair, excludedCredit),
      QM_MEMBER(TPair, dayProperty),
      QM_MEMBER(TPair, startTime),
      QM_MEMBER(TPair, startTimeAtBase),
      QM_MEMBER(TPair, onDutyBreak),
      QM_MEMBER(TPair, dutyTime),
      QM_MEMBER(TPair, hardTime),
      QM_MEMBER(TPair, dayCredit),
      QM_MEMBER(TPair, fatUnits),
      QM_MEMBER(TPair, restAfter),
      QM_MEMBER(TPair, spillsOvernight),
      QM_MEMBER(TPair, usaSegments),
      QM_MEMBER(TPair, filterMark),
      QM_MEMBER(TPair, valid),
      QM_MEMBER(TPair, creditClass),
      QM_MEMBER(TPair, validationMsg),
      QM_MEMBER(TPair, listingText),
      QM_MEMBER(TPair, detailText),
      QM_MEMBER(TPair, layovers),
      QM_MEMBER(TPair, prefix),
      QM_MEMBER(TPair, created),
      Member<TPair>{"name", [](JsonStream& w, const TPair& p) { Put(w, p.Name()); }},
  });
  return members;
}

const std::vector<Member<TPilot>>& EmployeeMembers() {
  static const std::vector<Member<TPilot>> members = InKeyOrder<TPilot>({
      QM_MEMBER(TPilot, name),
      QM_MEMBER(TPilot, bidNote1),
      QM_MEMBER(TPilot, bidNote2),
      QM_MEMBER(TPilot, notes),
      QM_MEMBER(TPilot, illegalities),
      QM_MEMBER(TPilot, carsResults),
      QM_MEMBER(TPilot, warnings),
      QM_MEMBER(TPilot, dayCode),
      QM_MEMBER(TPilot, dayCompanyCode),
      QM_MEMBER(TPilot, bidText),
      QM_MEMBER(TPilot, bidSummary),
      QM_MEMBER(TPilot, quals),
      QM_MEMBER(TPilot, last89HardText),
      QM_MEMBER(TPilot, empNumber),
      QM_MEMBER(TPilot, reservedD),
      QM_MEMBER(TPilot, wholeMonthLeave),
      QM_MEMBER(TPilot, dayAssign),
      QM_MEMBER(TPilot, dayOffRequest),
      QM_MEMBER(TPilot, dayDetail),
      QM_MEMBER(TPilot, prevDay),
      QM_MEMBER(TPilot, prevDayCode),
      QM_MEMBER(TPilot, dutyRecords),
      QM_MEMBER(TPilot, dayLocked),
      QM_MEMBER(TPilot, dayIllegal),
      QM_MEMBER(TPilot, dayWarn),
      QM_MEMBER(TPilot, last89Hard),
      QM_MEMBER(TPilot, filterMarks),
      QM_MEMBER(TPilot, draftCredit),
      QM_MEMBER(TPilot, reservedA),
      QM_MEMBER(TPilot, extraCredit),
      QM_MEMBER(TPilot, timeBank),
      QM_MEMBER(TPilot, timeBankCredit),
      QM_MEMBER(TPilot, albCredit),
      QM_MEMBER(TPilot, trainingAtHome),
      QM_MEMBER(TPilot, outsideWindow),
      QM_MEMBER(TPilot, creditCarriedIn),
      QM_MEMBER(TPilot, legalForCheckin),
      QM_MEMBER(TPilot, fatigueUnitsIn),
      QM_MEMBER(TPilot, reservedB),
      QM_MEMBER(TPilot, blockComplete),
      QM_MEMBER(TPilot, minBlockOverride),
      QM_MEMBER(TPilot, maxBlockOverride),
      QM_MEMBER(TPilot, minDaysOffOverride),
      QM_MEMBER(TPilot, specialQual),
      QM_MEMBER(TPilot, ageMedFlags),
      QM_MEMBER(TPilot, trn),
      QM_MEMBER(TPilot, noTZ),
      QM_MEMBER(TPilot, noYCG),
      QM_MEMBER(TPilot, reservedC),
      QM_MEMBER(TPilot, bidReserveOrLOA),
      QM_MEMBER(TPilot, belowLine),
      QM_MEMBER(TPilot, creditHours),
      QM_MEMBER(TPilot, creditMinutes),
      QM_MEMBER(TPilot, clipSelected),
      QM_MEMBER(TPilot, frenchUpToDate),
      QM_MEMBER(TPilot, exported),
      QM_MEMBER(TPilot, blockCredit),
  });
  return members;
}

const std::vector<Member<TAbsence>>& AbsenceMembers() {
  static const std::vector<Member<TAbsence>> members = InKeyOrder<TAbsence>({
      QM_MEMBER(TAbsence, code),
      QM_MEMBER(TAbsence, companyCode),
      QM_MEMBER(TAbsence, caption),
      QM_MEMBER(TAbsence, startTime),
      QM_MEMBER(TAbsence, endTime),
      QM_MEMBER(TAbsence, credit),
      QM_MEMBER(TAbsence, hardTime),
      QM_MEMBER(TAbsence, containsDuty),
      QM_MEMBER(TAbsence, carsDuty),
      QM_MEMBER(TAbsence, includeCredit),
      QM_MEMBER(TAbsence, showInToolbox),
  });
  return members;
}

// What the top level of the dump is made of: the document and the file's facts from its load.
struct DumpSource {
  const Schedule& doc;
  const std::string& path;
  const LoadResult& load;
};

// The members of "file": the path and what the load found.
const std::vector<Member<DumpSource>>& FileMembers() {
  using Source = const DumpSource&;
  static const std::vector<Member<DumpSource>> members = InKeyOrder<DumpSource>({
      {"path", [](JsonStream& w, Source s) { Put(w, s.path); }},
      {"kind", [](JsonStream& w, Source s) { Put(w, KindName(s.load.kind)); }},
      {"version", [](JsonStream& w, Source s) { Put(w, s.load.version); }},
      {"damaged", [](JsonStream& w, Source s) { Put(w, s.load.damaged); }},
      {"blocksBuilt", [](JsonStream& w, Source s) { w.Integer(s.load.wasBuilt ? 1 : 0); }},
      {"pairWindowOpen", [](JsonStream& w, Source s) { w.Integer(s.load.pairWindowOpen ? 1 : 0); }},
      {"toolboxWindowOpen", [](JsonStream& w, Source s) { w.Integer(s.load.toolboxWindowOpen ? 1 : 0); }},
      {"bidsWindowOpen", [](JsonStream& w, Source s) { w.Integer(s.load.bidsWindowOpen ? 1 : 0); }},
  });
  return members;
}

#define QM_DOC_MEMBER(field)                                                 \
  Member<DumpSource> {                                                       \
#field, [](JsonStream & w, const DumpSource& s) { Put(w, s.doc.field); } \
  }

const std::vector<Member<DumpSource>>& DocumentMembers() {
  static const std::vector<Member<DumpSource>> members = InKeyOrder<DumpSource>({
      // The month calendar.
      QM_DOC_MEMBER(dayCount),
      QM_DOC_MEMBER(firstWeekday),
      QM_DOC_MEMBER(monthNumber),
      QM_DOC_MEMBER(yearNumber),
      QM_DOC_MEMBER(monthShort),
      QM_DOC_MEMBER(yearText),
      QM_DOC_MEMBER(dayDate),
      QM_DOC_MEMBER(prevDate),
      QM_DOC_MEMBER(dayName),
      QM_DOC_MEMBER(weekend),
      QM_DOC_MEMBER(dstChangeMinute),
      QM_DOC_MEMBER(dstShift),
      QM_DOC_MEMBER(dstSpringDate),
      QM_DOC_MEMBER(dstFallDate),
      // Month, crew group and rules.
      QM_DOC_MEMBER(crewType),
      QM_DOC_MEMBER(groupCode),
      QM_DOC_MEMBER(lastBasePairIndex),
      QM_DOC_MEMBER(blockAvg),
      QM_DOC_MEMBER(blockMax),
      QM_DOC_MEMBER(blockMin),
      QM_DOC_MEMBER(daysOffBlockHolder),
      QM_DOC_MEMBER(daysOffReserve),
      QM_DOC_MEMBER(reducedMax),
      QM_DOC_MEMBER(reducedMin),
      QM_DOC_MEMBER(reducedMinDaysOff),
      QM_DOC_MEMBER(checkPilotMax),
      QM_DOC_MEMBER(reservedWords),
      // Texts and stored items nothing reads.
      QM_DOC_MEMBER(pairFilters),
      QM_DOC_MEMBER(toolboxDate),
      QM_DOC_MEMBER(routeSummary),
      QM_DOC_MEMBER(sharedNotes),
      QM_DOC_MEMBER(airportTable),
      QM_DOC_MEMBER(reservedFlags),
      QM_DOC_MEMBER(reservedStrings),
      QM_DOC_MEMBER(reservedWord),
      QM_DOC_MEMBER(reservedText1),
      QM_DOC_MEMBER(reservedText2),
      QM_DOC_MEMBER(reservedTail),
      // State and view flags.
      QM_DOC_MEMBER(showHeld),
      QM_DOC_MEMBER(filterView),
      QM_DOC_MEMBER(blocksBuilt),
      QM_DOC_MEMBER(modified),
      QM_DOC_MEMBER(neverSaved),
      QM_DOC_MEMBER(docState),
      QM_DOC_MEMBER(viewKind),
      QM_DOC_MEMBER(viewerExportKind),
      QM_DOC_MEMBER(fileName),
      QM_DOC_MEMBER(pairWindowOpen),
      QM_DOC_MEMBER(toolboxWindowOpen),
      QM_DOC_MEMBER(bidsWindowOpen),
      QM_DOC_MEMBER(pairFilterOn),
      QM_DOC_MEMBER(netCoverage),
      // Records.
      QM_DOC_MEMBER(lastPairIndex),
      QM_DOC_MEMBER(employeeCount),
      QM_DOC_MEMBER(absenceCount),
      Member<DumpSource>{"pairings",
                         [](JsonStream& w, const DumpSource& s) {
                           const int32_t last =
                               std::min<int32_t>(s.doc.lastPairIndex, Schedule::kMaxPairings - 1);
                           w.BeginArray();
                           for (int32_t p = 0; p <= last; ++p)
                             PutObject(w, s.doc.pairings[p], PairingMembers());
                           w.EndArray();
                         }},
      Member<DumpSource>{"employees",
                         [](JsonStream& w, const DumpSource& s) {
                           const int32_t rows =
                               std::clamp<int32_t>(s.doc.employeeCount, 0, Schedule::kMaxEmployees);
                           w.BeginArray();
                           for (int32_t e = 0; e < rows; ++e)
                             PutObject(w, s.doc.employees[e], EmployeeMembers());
                           w.EndArray();
                         }},
      Member<DumpSource>{"absences",
                         [](JsonStream& w, const DumpSource& s) {
                           const int32_t defs =
                               std::clamp<int32_t>(s.doc.absenceCount, 0, Schedule::kMaxAbsences);
                           w.BeginArray();
                           for (int32_t a = 0; a < defs; ++a)
                             PutObject(w, s.doc.absences[a], AbsenceMembers());
                           w.EndArray();
                         }},
      Member<DumpSource>{"undo", [](JsonStream& w, const DumpSource& s) { Put(w, UndoString(s.doc)); }},
      Member<DumpSource>{"file", [](JsonStream& w, const DumpSource& s) { PutObject(w, s, FileMembers()); }},
  });
  return members;
}

#undef QM_DOC_MEMBER
#undef QM_MEMBER

}  // namespace

void WriteScheduleJson(std::ostream& out, const Schedule& doc, const std::string& path,
                       const LoadResult& load) {
  JsonStream w(out);
  PutObject(w, DumpSource{doc, path, load}, DocumentMembers());
  w.Finish();
}

}  // namespace qm::cli

#include "schedule_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/undo_text.h"

namespace qm::cli {

using nlohmann::json;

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

// The records of one kind in use, written as an array of their objects.
template <typename Record>
struct Records {
  const Record* first;
  int32_t count;
};

// The file's own facts from a load.
struct FileFacts {
  const std::string& path;
  const LoadResult& load;
};

// What the top level of the dump is made of: the document and the file's facts.
struct DumpSource {
  const Schedule& doc;
  FileFacts file;
};

// One member of an object: its name, how the streaming writer writes its value and the same value as a
// JSON value. Both come from one getter (Field), so that the two writers cannot drift apart.
template <typename Source>
struct Member {
  std::string_view key;
  void (*write)(JsonStream&, const Source&);
  json (*value)(const Source&);
};

// The members of each kind of object, in the byte order of their names (as a JSON object prints them).
const std::vector<Member<TPair>>& MembersOf(const TPair&);
const std::vector<Member<TPilot>>& MembersOf(const TPilot&);
const std::vector<Member<TAbsence>>& MembersOf(const TAbsence&);
const std::vector<Member<FileFacts>>& MembersOf(const FileFacts&);
const std::vector<Member<DumpSource>>& MembersOf(const DumpSource&);

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsRecords : std::false_type {};
template <typename Record>
struct IsRecords<Records<Record>> : std::true_type {};

template <typename Source>
void PutObject(JsonStream& w, const Source& source);
template <typename Source>
json ObjectJson(const Source& source);

// A value as the streaming writer writes it: numbers, flags, Latin-1 texts, dates as [day, month, year],
// arrays element by element, records and the file's facts as objects.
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
  } else if constexpr (IsRecords<T>::value) {
    w.BeginArray();
    for (int32_t i = 0; i < value.count; ++i) PutObject(w, value.first[i]);
    w.EndArray();
  } else if constexpr (std::is_same_v<T, FileFacts>) {
    PutObject(w, value);
  } else {
    static_assert(IsStdArray<T>::value, "a field of a kind the dump does not write");
    w.BeginArray();
    for (const auto& element : value) Put(w, element);
    w.EndArray();
  }
}

// The same value as a JSON value.
template <typename T>
json ToJson(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    return Latin1ToUtf8(value);
  } else if constexpr (std::is_same_v<T, DayDate>) {
    return json::array({value.day, value.month, value.year});
  } else if constexpr (std::is_same_v<T, Date>) {
    return ToJson(DayDateOf(value));
  } else if constexpr (IsRecords<T>::value) {
    json a = json::array();
    for (int32_t i = 0; i < value.count; ++i) a.push_back(ObjectJson(value.first[i]));
    return a;
  } else if constexpr (std::is_same_v<T, FileFacts>) {
    return ObjectJson(value);
  } else {
    static_assert(IsStdArray<T>::value, "a field of a kind the dump does not write");
    json a = json::array();
    for (const auto& element : value) a.push_back(ToJson(element));
    return a;
  }
}

template <typename Source>
void PutObject(JsonStream& w, const Source& source) {
  w.BeginObject();
  for (const Member<Source>& m : MembersOf(source)) {
    w.Key(m.key);
    m.write(w, source);
  }
  w.EndObject();
}

template <typename Source>
json ObjectJson(const Source& source) {
  json j = json::object();
  for (const Member<Source>& m : MembersOf(source)) j[std::string(m.key)] = m.value(source);
  return j;
}

// A member whose value `get` (a lambda without captures) reads from the source.
template <typename Source, typename Get>
Member<Source> Field(std::string_view key, Get) {
  return {key, [](JsonStream& w, const Source& s) { Put(w, Get{}(s)); },
          [](const Source& s) { return ToJson(Get{}(s)); }};
}

template <typename Source>
std::vector<Member<Source>> InKeyOrder(std::vector<Member<Source>> members) {
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return members;
}

// A stored or computed field of a record, under its own name.
#define QM_FIELD(Record, field) \
  Field<Record>(                \
      #field, [](const Record& r) -> const auto& { return r.field; })

const std::vector<Member<TPair>>& MembersOf(const TPair&) {
  static const std::vector<Member<TPair>> members = InKeyOrder<TPair>({
      QM_FIELD(TPair, onTime),
      QM_FIELD(TPair, offTime),
      QM_FIELD(TPair, credit),
      QM_FIELD(TPair, length),
      QM_FIELD(TPair, adjLength),
      QM_FIELD(TPair, tafb),
      QM_FIELD(TPair, number),
      QM_FIELD(TPair, position),
      QM_FIELD(TPair, daysOfOp),
      QM_FIELD(TPair, excludedCredit),
      QM_FIELD(TPair, dayProperty),
      QM_FIELD(TPair, startTime),
      QM_FIELD(TPair, startTimeAtBase),
      QM_FIELD(TPair, onDutyBreak),
      QM_FIELD(TPair, dutyTime),
      QM_FIELD(TPair, hardTime),
      QM_FIELD(TPair, dayCredit),
      QM_FIELD(TPair, fatUnits),
      QM_FIELD(TPair, restAfter),
      QM_FIELD(TPair, spillsOvernight),
      QM_FIELD(TPair, usaSegments),
      QM_FIELD(TPair, filterMark),
      QM_FIELD(TPair, valid),
      QM_FIELD(TPair, creditClass),
      QM_FIELD(TPair, validationMsg),
      QM_FIELD(TPair, listingText),
      QM_FIELD(TPair, detailText),
      QM_FIELD(TPair, layovers),
      QM_FIELD(TPair, prefix),
      QM_FIELD(TPair, created),
      Field<TPair>("name", [](const TPair& p) { return p.Name(); }),
  });
  return members;
}

const std::vector<Member<TPilot>>& MembersOf(const TPilot&) {
  static const std::vector<Member<TPilot>> members = InKeyOrder<TPilot>({
      QM_FIELD(TPilot, name),
      QM_FIELD(TPilot, bidNote1),
      QM_FIELD(TPilot, bidNote2),
      QM_FIELD(TPilot, notes),
      QM_FIELD(TPilot, illegalities),
      QM_FIELD(TPilot, carsResults),
      QM_FIELD(TPilot, warnings),
      QM_FIELD(TPilot, dayCode),
      QM_FIELD(TPilot, dayCompanyCode),
      QM_FIELD(TPilot, bidText),
      QM_FIELD(TPilot, bidSummary),
      QM_FIELD(TPilot, quals),
      QM_FIELD(TPilot, last89HardText),
      QM_FIELD(TPilot, empNumber),
      QM_FIELD(TPilot, reservedD),
      QM_FIELD(TPilot, wholeMonthLeave),
      QM_FIELD(TPilot, dayAssign),
      QM_FIELD(TPilot, dayOffRequest),
      QM_FIELD(TPilot, dayDetail),
      QM_FIELD(TPilot, prevDay),
      QM_FIELD(TPilot, prevDayCode),
      QM_FIELD(TPilot, dutyRecords),
      QM_FIELD(TPilot, dayLocked),
      QM_FIELD(TPilot, dayIllegal),
      QM_FIELD(TPilot, dayWarn),
      QM_FIELD(TPilot, last89Hard),
      QM_FIELD(TPilot, filterMarks),
      QM_FIELD(TPilot, draftCredit),
      QM_FIELD(TPilot, reservedA),
      QM_FIELD(TPilot, extraCredit),
      QM_FIELD(TPilot, timeBank),
      QM_FIELD(TPilot, timeBankCredit),
      QM_FIELD(TPilot, albCredit),
      QM_FIELD(TPilot, trainingAtHome),
      QM_FIELD(TPilot, outsideWindow),
      QM_FIELD(TPilot, creditCarriedIn),
      QM_FIELD(TPilot, legalForCheckin),
      QM_FIELD(TPilot, fatigueUnitsIn),
      QM_FIELD(TPilot, reservedB),
      QM_FIELD(TPilot, blockComplete),
      QM_FIELD(TPilot, minBlockOverride),
      QM_FIELD(TPilot, maxBlockOverride),
      QM_FIELD(TPilot, minDaysOffOverride),
      QM_FIELD(TPilot, specialQual),
      QM_FIELD(TPilot, ageMedFlags),
      QM_FIELD(TPilot, trn),
      QM_FIELD(TPilot, noTZ),
      QM_FIELD(TPilot, noYCG),
      QM_FIELD(TPilot, reservedC),
      QM_FIELD(TPilot, bidReserveOrLOA),
      QM_FIELD(TPilot, belowLine),
      QM_FIELD(TPilot, creditHours),
      QM_FIELD(TPilot, creditMinutes),
      QM_FIELD(TPilot, clipSelected),
      QM_FIELD(TPilot, frenchUpToDate),
      QM_FIELD(TPilot, exported),
      QM_FIELD(TPilot, blockCredit),
  });
  return members;
}

const std::vector<Member<TAbsence>>& MembersOf(const TAbsence&) {
  static const std::vector<Member<TAbsence>> members = InKeyOrder<TAbsence>({
      QM_FIELD(TAbsence, code),
      QM_FIELD(TAbsence, companyCode),
      QM_FIELD(TAbsence, caption),
      QM_FIELD(TAbsence, startTime),
      QM_FIELD(TAbsence, endTime),
      QM_FIELD(TAbsence, credit),
      QM_FIELD(TAbsence, hardTime),
      QM_FIELD(TAbsence, containsDuty),
      QM_FIELD(TAbsence, carsDuty),
      QM_FIELD(TAbsence, includeCredit),
      QM_FIELD(TAbsence, showInToolbox),
  });
  return members;
}

// The members of "file": the path and what the load found.
const std::vector<Member<FileFacts>>& MembersOf(const FileFacts&) {
  using Facts = const FileFacts&;
  static const std::vector<Member<FileFacts>> members = InKeyOrder<FileFacts>({
      Field<FileFacts>(
          "path", [](Facts f) -> const auto& { return f.path; }),
      Field<FileFacts>("kind", [](Facts f) { return KindName(f.load.kind); }),
      Field<FileFacts>(
          "version", [](Facts f) -> const auto& { return f.load.version; }),
      Field<FileFacts>("damaged", [](Facts f) { return f.load.damaged; }),
      Field<FileFacts>("blocksBuilt", [](Facts f) { return f.load.wasBuilt ? 1 : 0; }),
      Field<FileFacts>("pairWindowOpen", [](Facts f) { return f.load.pairWindowOpen ? 1 : 0; }),
      Field<FileFacts>("toolboxWindowOpen", [](Facts f) { return f.load.toolboxWindowOpen ? 1 : 0; }),
      Field<FileFacts>("bidsWindowOpen", [](Facts f) { return f.load.bidsWindowOpen ? 1 : 0; }),
  });
  return members;
}

// A field of the document, under its own name.
#define QM_DOC_FIELD(field) \
  Field<DumpSource>(        \
      #field, [](const DumpSource& s) -> const auto& { return s.doc.field; })

const std::vector<Member<DumpSource>>& MembersOf(const DumpSource&) {
  using Source = const DumpSource&;
  static const std::vector<Member<DumpSource>> members = InKeyOrder<DumpSource>({
      // The month calendar.
      QM_DOC_FIELD(dayCount),
      QM_DOC_FIELD(firstWeekday),
      QM_DOC_FIELD(monthNumber),
      QM_DOC_FIELD(yearNumber),
      QM_DOC_FIELD(monthShort),
      QM_DOC_FIELD(yearText),
      QM_DOC_FIELD(dayDate),
      QM_DOC_FIELD(prevDate),
      QM_DOC_FIELD(dayName),
      QM_DOC_FIELD(weekend),
      QM_DOC_FIELD(dstChangeMinute),
      QM_DOC_FIELD(dstShift),
      QM_DOC_FIELD(dstSpringDate),
      QM_DOC_FIELD(dstFallDate),
      // Month, crew group and rules.
      QM_DOC_FIELD(crewType),
      QM_DOC_FIELD(groupCode),
      QM_DOC_FIELD(lastBasePairIndex),
      QM_DOC_FIELD(blockAvg),
      QM_DOC_FIELD(blockMax),
      QM_DOC_FIELD(blockMin),
      QM_DOC_FIELD(daysOffBlockHolder),
      QM_DOC_FIELD(daysOffReserve),
      QM_DOC_FIELD(reducedMax),
      QM_DOC_FIELD(reducedMin),
      QM_DOC_FIELD(reducedMinDaysOff),
      QM_DOC_FIELD(checkPilotMax),
      QM_DOC_FIELD(reservedWords),
      // Texts and stored items nothing reads.
      QM_DOC_FIELD(pairFilters),
      QM_DOC_FIELD(toolboxDate),
      QM_DOC_FIELD(routeSummary),
      QM_DOC_FIELD(sharedNotes),
      QM_DOC_FIELD(airportTable),
      QM_DOC_FIELD(reservedFlags),
      QM_DOC_FIELD(reservedStrings),
      QM_DOC_FIELD(reservedWord),
      QM_DOC_FIELD(reservedText1),
      QM_DOC_FIELD(reservedText2),
      QM_DOC_FIELD(reservedTail),
      // State and view flags.
      QM_DOC_FIELD(showHeld),
      QM_DOC_FIELD(filterView),
      QM_DOC_FIELD(blocksBuilt),
      QM_DOC_FIELD(modified),
      QM_DOC_FIELD(neverSaved),
      QM_DOC_FIELD(docState),
      QM_DOC_FIELD(viewKind),
      QM_DOC_FIELD(viewerExportKind),
      QM_DOC_FIELD(fileName),
      QM_DOC_FIELD(pairWindowOpen),
      QM_DOC_FIELD(toolboxWindowOpen),
      QM_DOC_FIELD(bidsWindowOpen),
      QM_DOC_FIELD(pairFilterOn),
      QM_DOC_FIELD(netCoverage),
      // Records: the entries in use, counts from the file clamped to the arrays.
      QM_DOC_FIELD(lastPairIndex),
      QM_DOC_FIELD(employeeCount),
      QM_DOC_FIELD(absenceCount),
      Field<DumpSource>("pairings",
                        [](Source s) {
                          const int32_t last =
                              std::min<int32_t>(s.doc.lastPairIndex, Schedule::kMaxPairings - 1);
                          return Records<TPair>{s.doc.pairings.begin(), std::max<int32_t>(last + 1, 0)};
                        }),
      Field<DumpSource>("employees",
                        [](Source s) {
                          return Records<TPilot>{
                              s.doc.employees.begin(),
                              std::clamp<int32_t>(s.doc.employeeCount, 0, Schedule::kMaxEmployees)};
                        }),
      Field<DumpSource>("absences",
                        [](Source s) {
                          return Records<TAbsence>{
                              s.doc.absences.begin(),
                              std::clamp<int32_t>(s.doc.absenceCount, 0, Schedule::kMaxAbsences)};
                        }),
      Field<DumpSource>("undo", [](Source s) { return UndoString(s.doc); }),
      Field<DumpSource>("file", [](Source s) { return s.file; }),
  });
  return members;
}

#undef QM_DOC_FIELD
#undef QM_FIELD

}  // namespace

json ScheduleToJson(const Schedule& doc) {
  // The document alone: everything the dump holds but the file's facts.
  const std::string noPath;
  const LoadResult noLoad;
  json j = ObjectJson(DumpSource{doc, FileFacts{noPath, noLoad}});
  j.erase("file");
  return j;
}

json LoadResultToJson(const std::string& path, const LoadResult& load) {
  return ObjectJson(FileFacts{path, load});
}

json EmployeeFieldsToJson(const TPilot& employee, std::initializer_list<std::string_view> keys) {
  json j = json::object();
  const std::vector<Member<TPilot>>& members = MembersOf(employee);
  for (const std::string_view key : keys) {
    const auto m =
        std::find_if(members.begin(), members.end(), [key](const auto& x) { return x.key == key; });
    if (m == members.end()) throw std::invalid_argument("no employee field " + std::string(key));
    j[std::string(key)] = m->value(employee);
  }
  return j;
}

void WriteScheduleJson(std::ostream& out, const Schedule& doc, const std::string& path,
                       const LoadResult& load) {
  JsonStream w(out);
  PutObject(w, DumpSource{doc, FileFacts{path, load}});
  w.Finish();
}

}  // namespace qm::cli

#include "imports/toolbox_import.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "model/absence.h"
#include "model/time_values.h"

namespace qm {

namespace {

constexpr const char* kCaption = "Quillmarshal";
constexpr std::string_view kMagic = "QMToolBox";
constexpr int kDefinitionLines = 13;
constexpr int kAirportLines = 8;
constexpr int kAirportTableLines = 4;  // code, offset, transit time, daylight-saving flag

// The file's text, cut into lines and counts the way the loader reads it.
class ToolboxText {
 public:
  explicit ToolboxText(std::string text) : text_(std::move(text)) {}

  // The next line without its line end (a carriage return before the line feed is dropped); nothing when
  // the text has ended.
  std::optional<std::string_view> Line() {
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', pos_);
    std::size_t next = end == std::string::npos ? text_.size() : end + 1;
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = next;
    return line;
  }

  // A decimal count: blanks and line breaks are skipped, then an optional sign and digits are read and
  // the rest of that line is passed over. Nothing when the text ends first or no digit follows.
  std::optional<int64_t> Count() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return std::nullopt;
    int64_t value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (value < 1'000'000'000) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    Line();  // the rest of the count's line
    return negative ? -value : value;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

bool IsYes(std::string_view field) {
  return !field.empty() && field[0] == 'Y';
}

// One definition block; nothing when the text ends inside it.
std::optional<std::pair<std::string, TAbsence>> ReadDefinition(ToolboxText& text) {
  std::string_view lines[kDefinitionLines];
  for (auto& line : lines) {
    const auto l = text.Line();
    if (!l) return std::nullopt;
    line = *l;
  }
  TAbsence a;
  a.code = std::string(lines[0]);
  a.companyCode = std::string(lines[2]);
  a.caption = std::string(lines[3]);
  a.startTime = ParseTime(lines[4], true);
  a.endTime = ParseTime(lines[5], true);
  a.credit = ParseTime(lines[6], false);
  a.hardTime = ParseTime(lines[7], false);
  a.containsDuty = IsYes(lines[8]) ? 1 : 0;
  a.carsDuty = IsYes(lines[9]) ? 1 : 0;
  a.includeCredit = IsYes(lines[10]) ? 1 : 0;
  a.showInToolbox = IsYes(lines[11]) ? 1 : 0;
  return std::make_pair(std::string(lines[1]), std::move(a));
}

}  // namespace

ToolboxLoadResult LoadToolbox(Schedule& doc, const std::string& path, Ui& ui) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ui.Message("Unable to Open File " + path, kCaption, Ui::Icon::None);
    return ToolboxLoadResult::NotOpened;
  }
  ToolboxText text{std::string{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}}};
  doc.modified = 1;

  const auto magic = text.Line();
  if (!magic || *magic != kMagic) {
    ui.Message("Not a Valid ToolBox. Using default ToolBox. Import new ToolBox File.", kCaption,
               Ui::Icon::None);
    doc.absenceCount = 0;
    return ToolboxLoadResult::NotAToolbox;
  }

  const auto corrupt = [&] {
    ui.Message("Error Loading Absences. File may be Currupt", kCaption, Ui::Icon::None);
    doc.toolboxDate.clear();
    doc.absenceCount = 0;
    return ToolboxLoadResult::Corrupt;
  };

  const auto title = text.Line();
  const auto date = text.Line();
  if (!title || !date) return corrupt();
  doc.toolboxDate = std::string(*date);
  const auto n = text.Count();
  doc.absenceCount = 0;
  if (!n) return corrupt();
  if (*n <= 0) {
    ui.Message("No Absences to Load from File", kCaption, Ui::Icon::None);
    return ToolboxLoadResult::NoDefinitions;
  }
  if (!text.Line()) return corrupt();  // the unused line after the count

  const std::string_view kind = doc.crewType == kFlightAttendants ? "Cabin" : "Pilot";
  std::vector<TAbsence> kept;
  bool overflow = false;
  for (int64_t i = 0; i < *n; ++i) {
    auto definition = ReadDefinition(text);
    if (!definition) return corrupt();
    if (definition->first != kind) continue;
    if (kept.size() < static_cast<std::size_t>(Schedule::kMaxAbsences))
      kept.push_back(std::move(definition->second));
    else
      overflow = true;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) doc.absences[i] = kept[i];
  doc.absenceCount = static_cast<int32_t>(kept.size());
  if (overflow)
    ui.Message("The ToolBox File holds more than 300 definitions. Only the first 300 were loaded.", kCaption,
               Ui::Icon::Warning);

  const auto m = text.Count();
  if (!m || *m < 1) {
    ui.Message("No Airport Details to Load from File", kCaption, Ui::Icon::None);
    return ToolboxLoadResult::NoAirports;
  }
  if (!text.Line()) return corrupt();  // the unused line after the count
  std::string table;
  for (int64_t i = 0; i < *m; ++i) {
    for (int l = 0; l < kAirportLines; ++l) {
      const auto line = text.Line();
      if (!line) return corrupt();
      if (l < kAirportTableLines) {
        table += *line;
        table += ',';
      }
    }
  }
  doc.airportTable = std::move(table);
  return ToolboxLoadResult::Loaded;
}

}  // namespace qm

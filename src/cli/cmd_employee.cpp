// employee FILE --row R [--json] [--set FIELD=VALUE...]: what the Employee Info dialog shows; --set
// changes its entries and stores them as the dialog's OK does (with the same refusals and questions),
// then the block is checked again and the schedule written back.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <ostream>

#include "cli_support.h"
#include "commands.h"
#include "model/roster_editor.h"
#include "rules/employee_info.h"
#include "schedule_json.h"

namespace qm::cli {

namespace {

// An empty sets list makes the run read-only. Otherwise the --set entries are applied in the order
// given.
struct EmployeeArgs {
  std::string path;
  std::string outPath;
  RowOptions row;
  bool json = false;
  bool force = false;
  std::vector<std::string> sets;
};

// Maps the special qualification number to the dialog's label. Check B reads "No Fams" on cabin
// schedules, and any other value reads "None".
const char* QualName(int32_t q, bool cabin) {
  switch (q) {
    case kQualLtc:
      return "LTC";
    case kQualCheckB:
      return cabin ? "No Fams" : "Check B";
    case kQualChecker:
      return "Checker";
    case kQualLtcAndTp:
      return "LTC and TP";
    default:
      return "None";
  }
}

const char* YesNo(bool b) {
  return b ? "yes" : "no";
}

// Reads the dialog's entries and the record's message lists once, then prints them either as one
// JSON object or as the dialog's labelled text.
void PrintEmployee(Context& ctx, const Schedule& doc, int e, bool json) {
  const TPilot& p = doc.employees[e];
  const EmployeeInfoEntries in = EmployeeInfoOf(doc, e);
  const bool cabin = doc.crewType == kFlightAttendants;
  const std::vector<std::string> illegal = InfoMessages(p.illegalities, true);
  const std::vector<std::string> warn = InfoMessages(p.warnings, true);
  const std::vector<std::string> cars = InfoMessages(p.carsResults, false);
  if (json) {
    // The record's own fields as the dump writes them, then the dialog's entries.
    nlohmann::json out = EmployeeFieldsToJson(
        p, {"name", "empNumber", "outsideWindow", "bidReserveOrLOA", "notes", "ageMedFlags", "trn", "noTZ",
            "noYCG", "blockComplete", "minDaysOffOverride", "minBlockOverride", "maxBlockOverride"});
    out["row"] = e + 1;
    out["legalForCheckin"] = in.legalForCheckin;
    out["creditCarriedIn"] = in.creditCarriedIn;
    out["extraCredit"] = in.extraCredit;
    out["draftCredit"] = in.draftCredit;
    out["timeBank"] = in.timeBank;
    out["trainingAtHome"] = in.trainingAtHome;
    out["specialQual"] = in.specialQual;
    // JSON carries both the number and its label, so a reader need not repeat the cabin or pilot
    // naming.
    out["specialQualName"] = QualName(in.specialQual, cabin);
    out["minDaysOff"] = in.minDaysOff;
    out["minBlock"] = InfoTimeText(in.minBlock);
    out["maxBlock"] = InfoTimeText(in.maxBlock);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& m : illegal) list.push_back(Latin1ToUtf8(m));
    out["illegalities"] = list;
    list = nlohmann::json::array();
    for (const auto& m : warn) list.push_back(Latin1ToUtf8(m));
    out["warnings"] = list;
    list = nlohmann::json::array();
    for (const auto& m : cars) list.push_back(Latin1ToUtf8(m));
    out["carsResults"] = list;
    nlohmann::json history = nlohmann::json::array();
    // One entry per history slot from kInfoFirstSlot to kInfoLastSlot, with carsDuty written as 0
    // or 1.
    for (int s = kInfoFirstSlot; s <= kInfoLastSlot; ++s) {
      const HistoryEntries h = HistoryEntriesOf(p, s);
      history.push_back({{"slot", s},
                         {"date", HistorySlotDate(doc, s)},
                         {"code", Latin1ToUtf8(p.prevDayCode[static_cast<std::size_t>(s)])},
                         {"dutyStart", h.dutyStart},
                         {"dutyStartAtBase", h.dutyStartAtBase},
                         {"timeOnDuty", h.timeOnDuty},
                         {"hardTime", h.hardTime},
                         {"worked", h.worked},
                         {"carsDuty", h.carsDuty ? 1 : 0},
                         {"pairingStart", h.pairingStart},
                         {"pairingTafb", h.pairingTafb}});
    }
    out["history"] = history;
    ctx.out << out.dump(2) << "\n";
    return;
  }
  std::ostream& o = ctx.out;
  o << "Employee Info: " << EmployeeLabel(doc, e) << "\n";
  o << "Name: " << Latin1ToUtf8(p.name) << "\n";
  o << "Emp #: " << p.empNumber << "\n";
  o << "Day:Hr:Min Legal for Checkin at: " << in.legalForCheckin << "\n";
  o << "Credit In: " << in.creditCarriedIn << "\n";
  o << "Extra Credits: " << in.extraCredit << "\n";
  o << "Draft Credits: " << in.draftCredit << "\n";
  o << "Time Bank: " << in.timeBank << "\n";
  o << "Training at Home: " << in.trainingAtHome << "\n";
  o << "OutsideW: " << YesNo(in.outsideWindow) << "\n";
  o << "Bid Reserve or LOA: " << YesNo(in.bidReserveOrLOA) << "\n";
  o << "Special Qualifications: " << QualName(in.specialQual, cabin) << "\n";
  if (cabin) {
    // On cabin schedules the age65 entry is shown as the French language flag, as the dialog
    // labels it.
    o << "F/A Language: FR " << YesNo(in.age65) << ", Med " << YesNo(in.med) << "\n";
  } else {
    o << "Flags: 65+ " << YesNo(in.age65) << ", Med " << YesNo(in.med) << "\n";
  }
  o << "TRN: " << YesNo(in.trn) << ", No TZ: " << YesNo(in.noTZ) << ", No YCG: " << YesNo(in.noYCG) << "\n";
  o << "Blk Complete: " << YesNo(in.blockComplete) << "\n";
  o << "Min Days Off: " << in.minDaysOff << "\n";
  o << "Min Blk: " << InfoTimeText(in.minBlock) << "\n";
  o << "Max Blk: " << InfoTimeText(in.maxBlock) << "\n";
  o << "Quick Notes for this month: " << Latin1ToUtf8(p.notes) << "\n";
  const auto printList = [&o](const char* title, const std::vector<std::string>& list) {
    o << title << " (" << list.size() << ")\n";
    for (const auto& m : list) o << "  " << Latin1ToUtf8(m) << "\n";
  };
  printList("Illegalities", illegal);
  printList("Warnings", warn);
  printList("CARs 60/7 or 70/7 Rule Checking Results", cars);
  o << "Previous Month Data (slot date code: duty start, HB, time on duty, daily hard time, worked, CARS "
       "duty, "
       "pairing start, pairing TAFB)\n";
  for (int s = kInfoFirstSlot; s <= kInfoLastSlot; ++s) {
    const HistoryEntries h = HistoryEntriesOf(p, s);
    o << "  " << s << " " << HistorySlotDate(doc, s) << " "
      << Latin1ToUtf8(p.prevDayCode[static_cast<std::size_t>(s)]) << ": " << h.dutyStart << ", "
      << h.dutyStartAtBase << ", " << h.timeOnDuty << ", " << h.hardTime << ", " << h.worked << ", "
      << (h.carsDuty ? 1 : 0) << ", " << h.pairingStart << ", " << h.pairingTafb << "\n";
  }
}

// A whole number in [low, high], or nothing.
std::optional<int32_t> NumberIn(const std::string& text, int32_t low, int32_t high) {
  // Refuses any non-digit text before std::stoll sees it. The range is compared as a long long
  // before narrowing, so a large value is rejected rather than wrapped. For example, ("2", 0, 1)
  // gives nothing.
  if (!IsWholeNumber(text)) return std::nullopt;
  const long long v = std::stoll(text);
  if (v < low || v > high) return std::nullopt;
  return static_cast<int32_t>(v);
}

// A block limit as H:MM or minutes, within the scroll bar's range.
std::optional<int32_t> BlockLimit(const std::string& text) {
  // Text with a colon is read as a clock time with up to three hour digits. Text without a colon
  // is taken as a plain number. Both must fall within kBlockLow to kBlockHigh.
  if (text.find(':') != std::string::npos) {
    if (!IsClockText(text, 3)) return std::nullopt;
    const int32_t v = ParseTime(text, false);
    if (v < kBlockLow || v > kBlockHigh) return std::nullopt;
    return v;
  }
  return NumberIn(text, kBlockLow, kBlockHigh);
}

// The draft credit as the tool takes it: H:MM or HH:MM, whole hours, or decimal hours ("37.5"), at most
// five characters as the dialog's field.
bool IsDraftCreditText(std::string_view text) {
  // The five-character limit comes first. Then a colon means a clock time with up to two hour
  // digits, and anything else may hold only digits and at most one dot. "37.5", "37." and ".5"
  // pass; "1.2.3", "." and "123456" do not.
  if (text.empty() || text.size() > 5) return false;
  if (text.find(':') != std::string_view::npos) return IsClockText(text, 2);
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos && text.find('.', dot + 1) != std::string_view::npos) return false;
  if (text == ".") return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// "D:H:MM" or "D:HH:MM": the check-in day (one digit) and a time of day.
bool IsCheckinText(std::string_view text) {
  // Needs at least six characters: a digit, a colon, and a clock time with up to two hour digits.
  // "3:07:30" passes; "13:07:30" does not.
  return text.size() >= 6 && text[0] >= '0' && text[0] <= '9' && text[1] == ':' &&
         IsClockText(text.substr(2), 2);
}

// Serves as the --set help and is quoted again in the unknown-field error, so both list the same
// fields.
constexpr const char* kFieldsHelp =
    "FIELD=VALUE: name, empNumber, legalForCheckin (D:HH:MM), creditCarriedIn, extraCredit, draftCredit, "
    "timeBank, trainingAtHome (HH:MM; draftCredit also decimal hours), notes, outsideWindow, "
    "bidReserveOrLOA, trn, noTZ, noYCG, blockComplete, age65 (FR on cabin schedules), med (0 or 1), "
    "specialQual (0 None, 1 LTC, 2 Check B, 3 Checker, 4 LTC and TP), minDaysOff (8-30), minBlock, maxBlock "
    "(HH:MM), limits (default or reduced), slot (history slot 0-38; then dutyStart, dutyStartAtBase, "
    "timeOnDuty, hardTime, pairingStart, pairingTafb (HH:MM), worked (0, 1, 2 reserve), carsDuty)";

// Applies one --set to the entries as the dialog's control would take it; false with `error` set when
// the field or value is unusable.
bool SetEntry(const Schedule& doc, EmployeeInfoEntries& in, const std::string& field,
              const std::string& value, std::string& error) {
  // Texts: the name and the notes as the schedule holds them (Latin-1), counted in characters against the
  // dialog's fields; numbers and times in the tool's strict forms.
  struct TextField {
    // Each entry pairs a field name with the text member it fills, a validator and the accepted
    // form quoted in the error.
    const char* name;
    std::string EmployeeInfoEntries::*member;
    bool (*valid)(std::string_view);
    const char* form;
  };
  static const TextField kTexts[] = {
      {"empNumber", &EmployeeInfoEntries::empNumber, IsWholeNumber, "a whole number"},
      {"legalForCheckin", &EmployeeInfoEntries::legalForCheckin, IsCheckinText, "D:H:MM or D:HH:MM"},
      {"creditCarriedIn", &EmployeeInfoEntries::creditCarriedIn,
       [](std::string_view t) { return IsClockText(t, 2); }, "H:MM or HH:MM"},
      {"extraCredit", &EmployeeInfoEntries::extraCredit, [](std::string_view t) { return IsClockText(t, 2); },
       "H:MM or HH:MM"},
      {"draftCredit", &EmployeeInfoEntries::draftCredit, IsDraftCreditText,
       "H:MM, HH:MM, whole or decimal hours (at most 5 characters)"},
      {"timeBank", &EmployeeInfoEntries::timeBank, [](std::string_view t) { return IsClockText(t, 2); },
       "H:MM or HH:MM"},
      {"trainingAtHome", &EmployeeInfoEntries::trainingAtHome,
       [](std::string_view t) { return IsClockText(t, 2); }, "H:MM or HH:MM"}};
  for (const TextField& f : kTexts) {
    if (field == f.name) {
      // The comma expression stores the message and then returns false. A valid value is stored as
      // typed, not reformatted.
      if (!f.valid(value)) return error = field + " takes " + f.form + ", not \"" + value + "\"", false;
      in.*f.member = value;
      return true;
    }
  }
  // The name and the notes are converted to Latin-1 before counting. The limit is then counted in
  // characters, not UTF-8 bytes: "é" counts as one.
  if (field == "name" || field == "notes") {
    const std::optional<std::string> text = Utf8ToLatin1(value);
    if (!text)
      return error =
                 field + " \"" + value + "\" holds a character a schedule file cannot hold (Latin-1 only)",
             false;
    const std::size_t limit = field == "name" ? kRosterNameLimit : TPilot::kNotesLimit;
    if (text->size() > limit)
      return error = field + " takes at most " + std::to_string(limit) + " characters", false;
    (field == "name" ? in.name : in.notes) = *text;
    return true;
  }
  static const std::pair<const char*, bool EmployeeInfoEntries::*> kChecks[] = {
      {"outsideWindow", &EmployeeInfoEntries::outsideWindow},
      {"bidReserveOrLOA", &EmployeeInfoEntries::bidReserveOrLOA},
      {"trn", &EmployeeInfoEntries::trn},
      {"noTZ", &EmployeeInfoEntries::noTZ},
      {"noYCG", &EmployeeInfoEntries::noYCG},
      {"blockComplete", &EmployeeInfoEntries::blockComplete},
      {"age65", &EmployeeInfoEntries::age65},
      {"med", &EmployeeInfoEntries::med}};
  static const std::pair<const char*, std::string HistoryEntries::*> kHistory[] = {
      {"dutyStart", &HistoryEntries::dutyStart},       {"dutyStartAtBase", &HistoryEntries::dutyStartAtBase},
      {"timeOnDuty", &HistoryEntries::timeOnDuty},     {"hardTime", &HistoryEntries::hardTime},
      {"pairingStart", &HistoryEntries::pairingStart}, {"pairingTafb", &HistoryEntries::pairingTafb}};
  // Each flag takes exactly 0 or 1, so "yes" or "2" is refused.
  for (const auto& [name, member] : kChecks) {
    if (field == name) {
      std::optional<int32_t> v = NumberIn(value, 0, 1);
      if (!v) return error = field + " takes 0 or 1", false;
      in.*member = *v != 0;
      return true;
    }
  }
  for (const auto& [name, member] : kHistory) {
    if (field == name) {
      // Only pairingTafb allows three hour digits; the other history times allow two.
      const int hours = member == &HistoryEntries::pairingTafb ? 3 : 2;
      if (!IsClockText(value, hours))
        return error = field + (hours == 3 ? " takes H:MM to HHH:MM" : " takes H:MM or HH:MM") + ", not \"" +
                       value + "\"",
               false;
      in.history.*member = value;
      return true;
    }
  }
  if (field == "specialQual") {
    std::optional<int32_t> v = NumberIn(value, 0, 4);
    if (!v) return error = "specialQual takes 0..4", false;
    in.specialQual = *v;
    // The radio buttons other than "LTC and TP" set the block limits on pilot schedules.
    if (*v != kQualLtcAndTp && doc.crewType != kFlightAttendants)
      DefaultBlockLimits(doc, *v, in.minBlock, in.maxBlock);
    return true;
  }
  if (field == "minDaysOff") {
    std::optional<int32_t> v = NumberIn(value, kMinDaysOffLow, kMinDaysOffHigh);
    if (!v) return error = "minDaysOff takes 8..30", false;
    in.minDaysOff = *v;
    return true;
  }
  // Both limits share one parser and one range, and no check here compares minBlock with maxBlock.
  if (field == "minBlock" || field == "maxBlock") {
    std::optional<int32_t> v = BlockLimit(value);
    if (!v) return error = field + " takes 00:01..120:00", false;
    (field == "minBlock" ? in.minBlock : in.maxBlock) = *v;
    return true;
  }
  if (field == "limits") {
    if (value == "default") {
      // "default" uses the specialQual already in the entries, so a specialQual set earlier in the
      // same run counts.
      DefaultBlockLimits(doc, in.specialQual, in.minBlock, in.maxBlock);
      in.minDaysOff = doc.daysOffBlockHolder;
    } else if (value == "reduced") {
      in.maxBlock = doc.reducedMax;
      in.minBlock = doc.reducedMin;
      in.minDaysOff = doc.reducedMinDaysOff;
    } else {
      return error = "limits takes default or reduced", false;
    }
    return true;
  }
  // Takes 0, 1 or 2; the help text names 2 as reserve.
  if (field == "worked") {
    std::optional<int32_t> v = NumberIn(value, 0, 2);
    if (!v) return error = "worked takes 0, 1 or 2", false;
    in.history.worked = *v;
    return true;
  }
  if (field == "carsDuty") {
    std::optional<int32_t> v = NumberIn(value, 0, 1);
    if (!v) return error = "carsDuty takes 0 or 1", false;
    in.history.carsDuty = *v != 0;
    return true;
  }
  error = std::string("unknown field ") + field + " (" + kFieldsHelp + ")";
  return false;
}

void RunEmployee(Context& ctx, const EmployeeArgs& args) {
  CliUi ui = MakeUi(ctx);
  OpenedSchedule opened;
  // Any --set turns the run into a write, so the file is opened for writing only then.
  const bool writing = !args.sets.empty();
  const bool opened_ok = writing ? OpenScheduleForWriting(ctx, ui, args.path, args.outPath, opened)
                                 : OpenScheduleFile(ctx, ui, args.path, opened);
  if (!opened_ok) return;
  Schedule& doc = *opened.doc;
  std::string error;
  const std::optional<int32_t> row = ResolveRow(doc, args.row, error);
  if (!row) return UsageError(ctx, error);
  const int e = *row;
  // A negative employee number marks a pairing line. It is refused for showing and for changing
  // alike.
  if (doc.employees[e].empNumber < 0) return Fail(ctx, "row " + std::to_string(e + 1) + " is a pairing line");
  if (!writing) {
    PrintEmployee(ctx, doc, e, args.json);
    ctx.exitCode = kDone;
    return;
  }
  // The --set options in the order given, each as the dialog takes it: showing another history slot stores
  // the one shown first, as scrolling does (a refusal there stops with nothing written).
  EmployeeInfoEntries in = EmployeeInfoOf(doc, e);
  for (const std::string& set : args.sets) {
    // Splits at the first '=' only, so "notes=a=b" sets notes to "a=b".
    const std::size_t eq = set.find('=');
    if (eq == std::string::npos) return UsageError(ctx, "--set takes FIELD=VALUE, not " + set);
    const std::string field = set.substr(0, eq), value = set.substr(eq + 1);
    if (field == "slot") {
      const std::optional<int32_t> v = NumberIn(value, kInfoFirstSlot, kInfoLastSlot);
      if (!v) return UsageError(ctx, "slot takes 0..38, not \"" + value + "\"");
      // Before switching slots, the slot shown so far is stored into the record. A refusal ends
      // the run before anything is saved.
      if (!StoreHistoryEntries(doc.employees[e], in.historySlot, in.history, true, ui))
        return Fail(ctx,
                    "history slot " + std::to_string(in.historySlot) + " was not stored; nothing written");
      in.historySlot = *v;
      in.history = HistoryEntriesOf(doc.employees[e], *v);
      continue;
    }
    // A bad field or value is a usage error. History slots stored earlier in the loop are changed
    // only in memory and are not saved.
    if (!SetEntry(doc, in, field, value, error)) return UsageError(ctx, error);
  }
  opened.forceWrite = args.force;
  // May refuse, with the dialog's questions going to the CLI's Ui. A refusal leaves the file
  // unwritten.
  if (!ApplyEmployeeInfo(doc, e, in, ui)) return Fail(ctx, "the employee info was not stored");
  AfterEmployeeInfo(doc, e, ui);
  // The save happens before printing, so what is printed is what was stored. A failed save prints
  // nothing.
  if (!SaveScheduleFile(ctx, ui, opened, args.outPath)) return;
  PrintEmployee(ctx, doc, e, args.json);
  // Shown only as text, so --json output stays a single JSON document.
  if (!args.json) ctx.out << "Stored the employee info of " << EmployeeLabel(doc, e) << "\n";
  ctx.exitCode = kDone;
}

}  // namespace

void AddEmployeeCommand(CLI::App& app, Context& ctx) {
  auto args = std::make_shared<EmployeeArgs>();
  CLI::App* cmd = app.add_subcommand("employee", "Show or change what the Employee Info dialog shows");
  // Lets options this subcommand does not define fall through to the parent app, as CLI11's
  // fallthrough does.
  cmd->fallthrough();
  cmd->add_option("FILE", args->path, "The schedule file")->required();
  AddRowOptions(*cmd, args->row);
  cmd->add_flag("--json", args->json, "Print JSON");
  // Each --set takes one value, and TakeAll keeps every repeat in the order given.
  cmd->add_option("--set", args->sets, kFieldsHelp)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  AddOutputOption(*cmd, args->outPath);
  AddForceWriteOption(*cmd, args->force);
  cmd->callback([&ctx, args] { RunEmployee(ctx, *args); });
}

}  // namespace qm::cli

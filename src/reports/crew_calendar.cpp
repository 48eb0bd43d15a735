/*
 * Turns one employee's month into iCalendar text and writes one such file for each numbered
 * employee. CrewCalendar writes a header and a VTIMEZONE built from the base's zone, then walks
 * the days. A pairing index becomes a timed event lasting tafb minutes, a code day becomes a timed
 * or all-day event, and a day-off request becomes an all-day event. Names pass through TextValue
 * (Latin-1 to UTF-8 with escaping), every line passes through Line for folding, and LocalValue and
 * LocalEnd turn day-relative minutes into local date-times. WriteCrewCalendars names each file
 * with CrewCalendarFileName and stops at the first write failure.
 */
#include "reports/crew_calendar.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "reports/report_file.h"

namespace qm {

namespace {

constexpr const char* kEnd = "\r\n";

// Stored texts are Latin-1; calendars are UTF-8.
std::string Utf8(const std::string& latin1) {
  std::string out;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Latin-1 code points equal their byte values, so a byte of 0x80 or more becomes two bytes;
      // 0xE9 gives 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A TEXT value: backslash, semicolon and comma escaped, line breaks as "\n", other control characters
// dropped.
std::string TextValue(const std::string& latin1) {
  std::string out;
  const std::string text = Utf8(latin1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      // A CR directly followed by LF is skipped, so the pair yields a single "\n"; a lone CR also
      // becomes one.
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
    }
  }
  return out;
}

// One content line, folded so that no line is longer than 75 octets and no UTF-8 character is split.
std::string Line(const std::string& content) {
  std::string out;
  std::size_t start = 0;
  std::size_t limit = 75;
  // For example, 160 octets come out as 75 octets, then a space and 74, then a space and the last
  // 11. The cut moves back over continuation bytes (10xxxxxx) so that it always lands at the start
  // of a character.
  while (content.size() - start > limit) {
    std::size_t cut = start + limit;
    while (cut > start && (static_cast<unsigned char>(content[cut]) & 0xC0) == 0x80) --cut;
    out += content.substr(start, cut - start);
    out += kEnd;
    out += ' ';
    start = cut;
    limit = 74;  // the leading space counts
  }
  out += content.substr(start);
  out += kEnd;
  return out;
}

std::string DateValue(const DayDate& date) {
  return Format("%04d%02d%02d", date.year, date.month, date.day);
}

// A local moment `minutes` after midnight of day index d (may run into later days).
std::string LocalValue(const Schedule& doc, int d, int32_t minutes) {
  // Floor division sends minutes before midnight to the previous day. 1500 gives a shift of 1 and
  // 01:00 on the next day; -30 gives a shift of -1 and 23:30 on the day before.
  const int32_t dayShift =
      minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
  const int32_t inDay = minutes - dayShift * kMinutesPerDay;
  // The shifted day index may lie outside the month and is passed to DateOfDay as it is.
  const DayDate date = DayDateOf(DateOfDay(doc, d + dayShift));
  return DateValue(date) + Format("T%02d%02d00", inDay / 60, inDay % 60);
}

// The local end of work that starts at minute `start` of day d and lasts `elapsed` minutes: a
// daylight-saving change in between moves the clock by its shift.
int32_t LocalEnd(const Schedule& doc, int d, int32_t start, int32_t elapsed) {
  int32_t end = start + elapsed;
  // dstChangeMinute is compared with minutes counted from midnight of day index 0. The shift
  // applies only when the work starts before that minute and ends at or after it; with a shift of
  // 60, a 10:00 to 18:00 span then ends at 19:00.
  if (doc.dstShift != 0 && doc.dstChangeMinute > 0) {
    const int64_t from = static_cast<int64_t>(d) * kMinutesPerDay + start;
    const int64_t to = from + elapsed;
    if (from < doc.dstChangeMinute && to >= doc.dstChangeMinute) end += doc.dstShift;
  }
  return end;
}

std::string RequestName(int value) {
  static const char* const kNames[] = {"X1", "X2", "X3", "X4", "X5", "X6",  "X7",
                                       "X8", "X9", "XA", "XP", "XM", "RGD", "RPD"};
  // These are the same texts as RequestMarkText: 14 gives "RPD" and 25 gives "X6".
  if (value >= 1 && value <= 14) return kNames[value - 1];
  if (value >= 20 && value <= 51) return Format("X%d", value - 19);
  return {};
}

std::string Offset(int minutes) {
  const char sign = minutes < 0 ? '-' : '+';
  const int m = minutes < 0 ? -minutes : minutes;
  // For example, -300 gives "-0500" and 0 gives "+0000".
  return Format("%c%02d%02d", sign, m / 60, m % 60);
}

}  // namespace

BaseTimeZone TimeZoneOfBase(const std::string& base) {
  struct Entry {
    const char* base;
    BaseTimeZone zone;
  };
  static const Entry kZones[] = {
      {"YVR", {"America/Vancouver", -480, -420}}, {"YYC", {"America/Edmonton", -420, -360}},
      {"YEG", {"America/Edmonton", -420, -360}},  {"YWG", {"America/Winnipeg", -360, -300}},
      {"YYZ", {"America/Toronto", -300, -240}},   {"YOW", {"America/Toronto", -300, -240}},
      {"YUL", {"America/Toronto", -300, -240}},   {"YQB", {"America/Toronto", -300, -240}},
      {"YHZ", {"America/Halifax", -240, -180}},
  };
  for (const Entry& entry : kZones) {
    // The base must match exactly, including case; anything else falls through to the Eastern
    // default below.
    if (base == entry.base) return entry.zone;
  }
  return {"America/Toronto", -300, -240};
}

std::string CrewCalendarFileName(const Schedule& doc, int e) {
  const TPilot& emp = doc.employees[e];
  // For example, employee 123 named "AB C-D" gives "123_AB_C_D.ics"; bytes above 0x7F also become
  // '_'.
  std::string name = Format("%d_", emp.empNumber);
  for (char c : emp.name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    name += keep ? c : '_';
  }
  return name + ".ics";
}

std::string CrewCalendar(const Schedule& doc, int e, const std::string& stamp) {
  const TPilot& emp = doc.employees[e];
  const int days = std::clamp<int>(doc.dayCount, 0, kMaxMonthDays);
  const BaseTimeZone zone = TimeZoneOfBase(doc.Base());
  const std::string tz = std::string("TZID=") + zone.tzid;
  const std::string uidHead = Format("%d-", emp.empNumber);
  // uidHead and uidTail surround every UID, so the same employee, date and kind of event always
  // give the same UID. An empty groupCode takes a fixed domain part instead.
  const std::string uidTail =
      "@" + Utf8(doc.groupCode.empty() ? std::string("quillmarshal") : doc.groupCode) + ".quillmarshal";

  std::string cal;
  cal += Line("BEGIN:VCALENDAR");
  cal += Line("VERSION:2.0");
  cal += Line("PRODID:-//Quillmarshal//Crew Blocks " QM_VERSION "//EN");
  cal += Line("CALSCALE:GREGORIAN");
  cal += Line("X-WR-CALNAME:" + TextValue(emp.name + " " + doc.monthShort + " " + doc.yearText));
  cal += Line(std::string("X-WR-TIMEZONE:") + zone.tzid);
  cal += Line("BEGIN:VTIMEZONE");
  cal += Line(std::string("TZID:") + zone.tzid);
  cal += Line("BEGIN:DAYLIGHT");
  // The daylight part moves from the standard offset to the daylight offset, and the standard part
  // moves back.
  cal += Line("TZOFFSETFROM:" + Offset(zone.standardOffset));
  cal += Line("TZOFFSETTO:" + Offset(zone.daylightOffset));
  cal += Line("DTSTART:19700308T020000");
  cal += Line("RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU");
  cal += Line("END:DAYLIGHT");
  cal += Line("BEGIN:STANDARD");
  cal += Line("TZOFFSETFROM:" + Offset(zone.daylightOffset));
  cal += Line("TZOFFSETTO:" + Offset(zone.standardOffset));
  cal += Line("DTSTART:19701101T020000");
  cal += Line("RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU");
  cal += Line("END:STANDARD");
  cal += Line("END:VTIMEZONE");

  auto event = [&](const std::string& uid, const std::string& start, const std::string& end,
                   const std::string& summary, const std::string& description) {
    // Writes one VEVENT. start and end arrive as complete property lines, and an empty description
    // leaves the DESCRIPTION line out.
    cal += Line("BEGIN:VEVENT");
    cal += Line("UID:" + uid);
    cal += Line("DTSTAMP:" + stamp);
    cal += Line(start);
    cal += Line(end);
    cal += Line("SUMMARY:" + summary);
    if (!description.empty()) cal += Line("DESCRIPTION:" + description);
    cal += Line("TRANSP:OPAQUE");
    cal += Line("END:VEVENT");
  };

  for (int d = 0; d < days; ++d) {
    const std::string date = DateValue(doc.dayDate[d]);
    const int32_t a = emp.dayAssign[d];
    if (doc.IsPairingIndex(a)) {
      const TPair& pair = doc.pairings[a];
      const int32_t start = pair.onTime;
      // A tafb of 0 or less is taken as one minute, so the event is never empty.
      const int32_t end = LocalEnd(doc, d, start, std::max<int32_t>(pair.tafb, 1));
      std::string title = pair.Name();
      std::string stations;
      // The layover stations are read three characters at a time and joined by spaces after the
      // name; a trailing partial code is left out.
      for (std::size_t s = 0; s + 3 <= pair.layovers.size(); s += 3) {
        stations += (stations.empty() ? "" : " ") + pair.layovers.substr(s, 3);
      }
      if (!stations.empty()) title += " " + stations;
      event(uidHead + date + "-" + Utf8(pair.Name()) + uidTail,
            "DTSTART;" + tz + ":" + LocalValue(doc, d, start), "DTEND;" + tz + ":" + LocalValue(doc, d, end),
            TextValue(title), TextValue(pair.listingText));
    } else if (a == kDayCode) {
      const int32_t start = emp.dayDetail[d][kDetailStart];
      const int32_t duration = emp.dayDetail[d][kDetailDuration];
      const std::string description =
          emp.dayCompanyCode[d].empty() ? std::string() : TextValue("Company code " + emp.dayCompanyCode[d]);
      // A positive duration gives a timed event. Zero or less gives an all-day event whose DTEND
      // is the next day, because an all-day end is exclusive.
      if (duration > 0) {
        const int32_t end = LocalEnd(doc, d, start, duration);
        event(uidHead + date + "-CODE" + uidTail, "DTSTART;" + tz + ":" + LocalValue(doc, d, start),
              "DTEND;" + tz + ":" + LocalValue(doc, d, end), TextValue(emp.dayCode[d]), description);
      } else {
        // A code without hours at work (leave, vacation read from the absences extract) takes the day.
        event(uidHead + date + "-CODE" + uidTail, "DTSTART;VALUE=DATE:" + date,
              "DTEND;VALUE=DATE:" + DateValue(DayDateOf(DateOfDay(doc, d + 1))), TextValue(emp.dayCode[d]),
              description);
      }
    }
    // The request is checked on every day regardless of the assignment, so a day can carry both a
    // work event and a request event; their UIDs differ by the -REQUEST suffix.
    const std::string request = RequestName(emp.dayOffRequest[d]);
    if (!request.empty()) {
      event(uidHead + date + "-REQUEST" + uidTail, "DTSTART;VALUE=DATE:" + date,
            "DTEND;VALUE=DATE:" + DateValue(DayDateOf(DateOfDay(doc, d + 1))),
            TextValue("Day off request " + request), "");
    }
  }
  cal += Line("END:VCALENDAR");
  return cal;
}

bool WriteCrewCalendars(const Schedule& doc, const std::string& folder, const std::string& stamp, Ui& ui,
                        std::vector<std::string>& written) {
  std::error_code ec;
  // A failure here is not reported; it shows up as the first file's write failure.
  std::filesystem::create_directories(folder, ec);
  // IsEmployeeRow ends the loop at the first row that is not an employee.
  for (int e = 0; doc.IsEmployeeRow(e); ++e) {
    if (doc.employees[e].empNumber <= 0) continue;
    const std::string path = folder + "/" + CrewCalendarFileName(doc, e);
    // Each calendar is built in memory and written whole; the first failure ends the run without
    // trying the employees after it.
    if (WriteWholeFile(path, CrewCalendar(doc, e, stamp)) != WriteFailure::None) {
      ui.Message("Cant create calendar file " + path, "File Error", Ui::Icon::Stop);
      return false;
    }
    written.push_back(path);
  }
  return true;
}

}  // namespace qm

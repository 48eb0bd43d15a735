// Crew calendars: one iCalendar file (RFC 5545) per employee with the month's work, so crews can subscribe
// to their block in a calendar program instead of converting their roster by hand.
//
// Each pairing is an event from report to release in the base's local time (a VTIMEZONE with the North
// American daylight-saving rule that the schedule's calendar uses), titled with the pairing name and its
// layover stations and described by its listing text; each toolbox code is an event with its start and
// hours at work (an all-day event when it has none); each requested day off is an all-day event. UIDs are
// made from the group, the employee number, the date and what the event is, so a re-published month updates a
// subscribed calendar's events instead of duplicating them.
#pragma once

#include <string>
#include <vector>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The time zone of the crew base (the group code's first three letters): its TZID and its standard and
// daylight offsets from UTC in minutes. Unknown bases take Eastern time.
struct BaseTimeZone {
  const char* tzid;
  int standardOffset;
  int daylightOffset;
};
BaseTimeZone TimeZoneOfBase(const std::string& base);

// The calendar of employee e, lines ended by CR LF, folded at 75 octets, UTF-8. `stamp` is the DTSTAMP
// ("YYYYMMDDTHHMMSSZ").
std::string CrewCalendar(const Schedule& doc, int e, const std::string& stamp);

// The calendar file's name for employee e: the employee number and the name with every character other
// than letters and digits replaced by "_", ".ics".
std::string CrewCalendarFileName(const Schedule& doc, int e);

// Writes one calendar per employee with an employee number above 0 into `folder` (created when missing).
// A folder or file that cannot be written shows "Cant create calendar file %s" (caption "File Error",
// stop icon) and returns false; the files written so far are in `written`.
bool WriteCrewCalendars(const Schedule& doc, const std::string& folder, const std::string& stamp, Ui& ui,
                        std::vector<std::string>& written);

}  // namespace qm

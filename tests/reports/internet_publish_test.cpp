// The HTML page, the three CSV files and the crew calendars, on a week over the year's end and on a March
// with the spring daylight-saving change.
#include "reports/internet_publish.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <filesystem>

#include "reports/crew_calendar.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ReadAll;
using test::ScheduleBuilder;
using test::TempDir;

// 28 December 2026 .. 3 January 2027 (Monday to Sunday), the month of January 2027.
//   ANNE & CO 1001: TRN 20:00 for 6 hours on day 0, V0007 (two days, spills overnight, layover YVR) on
//                   day 3, SBY 22:00 for 3 hours on the last day; credit 10:00.
//   BEN 1002: VAC on day 1, V1234 (layovers YYZ YHZ) on the last day; credit 5:00.
//   CLEO 1003: nothing.
struct YearEnd {
  ScheduleBuilder b{kCaptains, Date::Make(28, 12, 2026), Date::Make(3, 1, 2027)};
  YearEnd() {
    Schedule& doc = b.doc();
    doc.groupCode = "YULE75CAV";
    const int p7 = b.AddPairing({.number = 7,
                                 .onTime = 1200,
                                 .tafb = 1800,
                                 .length = 2,
                                 .credit = 600,
                                 .days = {3},
                                 .listing = "V0007 YUL-YVR\nYVR-YUL",
                                 .spillsOvernight = 1});
    doc.pairings[p7].layovers = "YVR";
    const int p1234 = b.AddPairing({.number = 1234, .days = {6}});
    doc.pairings[p1234].layovers = "YYZYHZ";
    const int anne = b.AddEmployee("ANNE & CO", 1001);
    const int ben = b.AddEmployee("BEN", 1002);
    b.AddEmployee("CLEO", 1003);
    b.Code(anne, 0, {.code = "TRN", .companyCode = "TR", .start = 1200, .duration = 360});
    b.Hold(anne, p7, 3);
    b.Code(anne, 6, {.code = "SBY", .companyCode = "SB", .start = 1320, .duration = 180});
    b.Code(ben, 1, {.code = "VAC", .companyCode = "VC", .start = 0, .duration = 1440});
    b.Hold(ben, p1234, 6);
    doc.employees[ben].dayOffRequest[4] = 1;
    doc.employees[anne].SetBlockCredit(600);
    doc.employees[ben].SetBlockCredit(300);
  }
  Schedule& doc() { return b.doc(); }
};

const char* const kHtml =
    "<title>Jan 2027</title>\n"
    "<body bgcolor=\"#ffcc00\" text=\"#000000\" link=\"#008080\" vlink=\"#00aa00\">\n"
    "<B><font face=\"Courier\" size=2>\n"
    "<center>Crew Blocks for Jan 2027\n<br><br></center>\n"
    "<TABLE BORDER=1 CELLPADDING=2 CELLSPACING=1>\n<TR>\n"
    "<TH>Name</TH><TH>Emp Num</TH><TH>Block</TH><TH>MO 28</TH><TH>TU 29</TH><TH>WE 30</TH><TH>TH 31</TH>"
    "<TH>FR 01</TH><TH>SA 02</TH><TH>SU 03</TH>\n<TR>\n<B><font face=\"Arial\" size=1>\n"
    "<TR><TD>ANNE &amp; CO</TD><TD>1001</TD><TD>10:00</TD><TD>TRN</TD><TD>-></TD><TD>X</TD><TD>7</TD>"
    "<TD>YVR</TD><TD>X</TD><TD>SBY</TD><TD>-></TD></TR>\n"
    "<TR><TD>BEN</TD><TD>1002</TD><TD>05:00</TD><TD>X</TD><TD>VAC</TD><TD>X</TD><TD>X</TD><TD>X</TD><TD>X</"
    "TD>"
    "<TD>1234</TD><TD>YYZ</TD><TD>YHZ</TD></TR>\n"
    "<TR><TD>CLEO</TD><TD>1003</TD><TD>00:00</TD><TD>X</TD><TD>X</TD><TD>X</TD><TD>X</TD><TD>X</TD><TD>X</TD>"
    "<TD>X</TD></TR>\n";

const char* const kCsv =
    "Jan,2027\n"
    "ANNE & CO,1001,TRN,2026-12-28,0007,2026-12-31,SBY,2027-01-03\n"
    "BEN,1002,VAC,2026-12-29,1234,2027-01-03\n"
    "CLEO,1003\n";

const char* const kLayout =
    "Name,Emp Num,2026-12-28,2026-12-29,2026-12-30,2026-12-31,2027-01-01,2027-01-02,2027-01-03\n"
    "ANNE & CO,1001,TRN,,,V0007,,,SBY\n"
    "BEN,1002,,VAC,,,,,V1234\n"
    "CLEO,1003,,,,,,,\n"
    "\n";

const char* const kAbsences =
    "CNTL,20261228,20270103,PILOT,\n"
    "1001,TRN,20261228,2000,20261229,0200\n"
    "1001,SBY,20270103,2200,20270104,0100\n"
    "1002,VAC,20261229,0000,20261229,2400\n";

TEST(InternetPublish, FilesOfAWeekOverTheYearsEnd) {
  YearEnd m;
  EXPECT_EQ(PublishHtml(m.doc()), kHtml);
  EXPECT_EQ(PublishCsv(m.doc()), kCsv);
  EXPECT_EQ(PublishMonthLayoutCsv(m.doc()), kLayout);
  EXPECT_EQ(PublishPlannedAbsencesCsv(m.doc()), kAbsences);

  TempDir dir;
  m.doc().fileName = dir.File("JAN27.v2.qm2");
  FakeUi ui;
  PublishResult r = PublishForInternet(m.doc(), ui, {.calendars = true, .stamp = "20261201T120000Z"});
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ReadAll(dir.File("JAN27.v2.htm")), kHtml);
  EXPECT_EQ(ReadAll(dir.File("JAN27.v2.csv")), kCsv);
  EXPECT_EQ(ReadAll(dir.File("JAN27.v2_Month_Layout.csv")), kLayout);
  EXPECT_EQ(ReadAll(dir.File("JAN27.v2 CT Planned Absences.csv")), kAbsences);
  EXPECT_EQ(r.files.size(), 7u);
  EXPECT_TRUE(std::filesystem::exists(dir.File("JAN27.v2_ics/1001_ANNE___CO.ics")));
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{"HTML and Various CVS Files Saved to folder " + dir.Path().string()});
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
}

TEST(InternetPublish, RefusalsAndFailures) {
  YearEnd m;
  TempDir dir;
  {
    FakeUi ui;
    m.doc().fileName = dir.Path().string() + "/v1.0/NONAME";
    EXPECT_FALSE(PublishForInternet(m.doc(), ui, {}).done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"File Must be Named First, Select Save As"});
    EXPECT_EQ(ui.events[0].caption, "File Error");
  }
  {
    // The page cannot be written (a folder of its name is in the way): nothing else is written.
    std::filesystem::create_directory(dir.File("A.htm"));
    m.doc().fileName = dir.File("A.qm2");
    FakeUi ui;
    EXPECT_FALSE(PublishForInternet(m.doc(), ui, {}).done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Cant create file for Internet Publishing"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("A.csv")));
  }
  {
    std::filesystem::create_directory(dir.File("B_Month_Layout.csv"));
    m.doc().fileName = dir.File("B.qm2");
    FakeUi ui;
    PublishResult r = PublishForInternet(m.doc(), ui, {.calendars = false});
    EXPECT_FALSE(r.done);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Cant create CSV file"});
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.File("B.htm"), dir.File("B.csv")}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("B_ics")));
  }
}

// The first publish keeps a copy; the next writes, for each employee whose month changed since, what changed.
TEST(InternetPublish, WhatChangedSinceTheLastPublish) {
  YearEnd m;
  TempDir dir;
  m.doc().fileName = dir.File("JAN27.qm2");
  const PublishOptions options{.calendars = false, .changes = true, .stamp = {}};
  FakeUi ui;
  PublishResult r = PublishForInternet(m.doc(), ui, options);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.files.back(), dir.File("JAN27_last_publish.qm2"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("JAN27_changes")));

  // BEN gives V1234 on 3 January back to open time and gets a request mark on 2 January.
  TPilot& ben = m.doc().employees[1];
  ben.dayAssign[6] = kDayEmpty;
  m.doc().pairings[1].daysOfOp[6] = kPairOpen;
  ben.dayOffRequest[5] = 11;
  ben.SetBlockCredit(0);
  r = PublishForInternet(m.doc(), ui, options);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.files.size(), 6u);
  EXPECT_EQ(ReadAll(dir.File("JAN27_changes/1002_BEN.txt")),
            "What changed in your month, Jan 2027: BEN\n"
            "2027-01-02: request - -> XP\n"
            "2027-01-03: V1234 -> -\n"
            "Credit 5:00 -> 0:00\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("JAN27_changes/1001_ANNE___CO.txt")));
  // Published again without a change: no new texts.
  r = PublishForInternet(m.doc(), ui, options);
  EXPECT_EQ(r.files.size(), 5u);
}

// Parses a calendar with libical; returns the errors it reports (none expected) and fills the events.
struct Parsed {
  std::vector<std::string> errors;
  std::vector<std::string> summaries;
  std::vector<std::pair<time_t, time_t>> utc;  // start and end of each event, UTC
  std::vector<std::string> uids;
};

Parsed ParseCalendar(const std::string& text) {
  Parsed p;
  icalcomponent* cal = icalparser_parse_string(text.c_str());
  if (!cal) {
    p.errors.push_back("not parsed");
    return p;
  }
  icalrestriction_check(cal);
  auto collect = [&p](icalcomponent* c) {
    for (icalproperty* e = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); e;
         e = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
      p.errors.push_back(icalproperty_get_xlicerror(e));
    }
  };
  collect(cal);
  for (icalcomponent* c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
    collect(c);
  }
  for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
       ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
    p.summaries.push_back(icalcomponent_get_summary(ev));
    p.uids.push_back(icalcomponent_get_uid(ev));
    const icaltimetype start = icalcomponent_get_dtstart(ev);
    const icaltimetype end = icalcomponent_get_dtend(ev);
    p.utc.emplace_back(icaltime_as_timet_with_zone(start, start.zone),
                       icaltime_as_timet_with_zone(end, end.zone));
  }
  icalcomponent_free(cal);
  return p;
}

TEST(CrewCalendar, ParsesCleanlyWithOneEventPerPairingCodeAndRequest) {
  YearEnd m;
  const std::string anne = CrewCalendar(m.doc(), 0, "20261201T120000Z");
  const Parsed a = ParseCalendar(anne);
  EXPECT_TRUE(a.errors.empty()) << a.errors.front();
  EXPECT_EQ(a.summaries, (std::vector<std::string>{"TRN", "V0007 YVR", "SBY"}));
  EXPECT_EQ(a.uids[1], "1001-20261231-V0007@YULE75CAV.quillmarshal");
  // 20:00 EST on 31 December for 30 hours.
  EXPECT_EQ(a.utc[1].first, 1798765200);
  EXPECT_EQ(a.utc[1].second - a.utc[1].first, 30 * 3600);
  EXPECT_NE(anne.find("DESCRIPTION:V0007 YUL-YVR\\nYVR-YUL\r\n"), std::string::npos);
  // Lines end CR LF and none is longer than 75 octets.
  std::size_t from = 0;
  while (from < anne.size()) {
    const std::size_t end = anne.find("\r\n", from);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - from, 75u);
    from = end + 2;
  }

  // A leave day without hours at work is an all-day event, as is the requested day off.
  m.b.Code(1, 2, {.code = "LOA", .companyCode = "LA", .start = 0, .duration = 0});
  const Parsed b = ParseCalendar(CrewCalendar(m.doc(), 1, "20261201T120000Z"));
  EXPECT_TRUE(b.errors.empty());
  EXPECT_EQ(b.summaries, (std::vector<std::string>{"VAC", "LOA", "Day off request X1", "V1234 YYZ YHZ"}));
  EXPECT_EQ(b.utc[1].second - b.utc[1].first, 24 * 3600);
  EXPECT_NE(CrewCalendar(m.doc(), 1, "20261201T120000Z")
                .find("DTSTART;VALUE=DATE:20261230\r\nDTEND;VALUE=DATE:20261231\r\n"),
            std::string::npos);

  // The same month published again gives the same events.
  EXPECT_EQ(CrewCalendar(m.doc(), 0, "20261201T120000Z"), anne);
}

TEST(CrewCalendar, LocalTimesAcrossTheSpringChange) {
  // March 2026: clocks go forward at 02:00 on Sunday 8 March (day 7).
  ScheduleBuilder b(kCaptains, Date::Make(1, 3, 2026), Date::Make(31, 3, 2026));
  b.doc().groupCode = "YVRE75CAV";
  const int night = b.AddPairing({.number = 1, .onTime = 1380, .tafb = 300, .days = {6}});
  const int after = b.AddPairing({.number = 2, .onTime = 480, .tafb = 600, .days = {9}});
  const int before = b.AddPairing({.number = 3, .onTime = 480, .tafb = 600, .days = {2}});
  const int e = b.AddEmployee("DORA", 44);
  b.Hold(e, night, 6);
  b.Hold(e, after, 9);
  b.Hold(e, before, 2);
  const std::string text = CrewCalendar(b.doc(), e, "20260201T000000Z");
  const Parsed p = ParseCalendar(text);
  ASSERT_TRUE(p.errors.empty()) << p.errors.front();
  ASSERT_EQ(p.utc.size(), 3u);
  // Vancouver: 08:00 PST is 16:00 UTC before the change, 08:00 PDT is 15:00 UTC after it.
  EXPECT_EQ(p.utc[0].first, 1772496000 + 16 * 3600);  // 3 March
  EXPECT_EQ(p.utc[2].first, 1773100800 + 15 * 3600);  // 10 March
  // 23:00 on 7 March for five hours elapsed ends at 05:00 local (clocks went forward on the way).
  EXPECT_NE(text.find("DTEND;TZID=America/Vancouver:20260308T050000"), std::string::npos);
  EXPECT_EQ(p.utc[1].second - p.utc[1].first, 5 * 3600);
}

}  // namespace
}  // namespace qm

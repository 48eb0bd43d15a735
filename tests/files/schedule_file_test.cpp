// Schedule file: the layout item by item, the version gates, end markers, damaged and foreign files,
// counts beyond the capacities, and saves that fail or are interrupted.
#include "files/schedule_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "model/undo_text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/record_stream.h"
#include "support/fake_ui.h"
#include "support/sample_schedule.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// What a hand-made file holds; the writer below states the layout independently of the program's writer.
struct Layout {
  // Each field can be changed by a case to build a version-gated, truncated or over-capacity file.
  // The -1 defaults make the records written match the declared counts.
  std::string magic = "Quillmarshal";
  std::string version = "29";
  int32_t dayCount = 3;      // declared
  int32_t daysWritten = -1;  // records actually written (-1: as declared)
  int32_t employeeCount = 2;
  int32_t employeesWritten = -1;
  int32_t lastPairIndex = 1;
  int32_t pairingsWritten = -1;  // records written (-1: lastPairIndex + 1)
  int32_t absenceCount = 2;
  int32_t absencesWritten = -1;
  // A stored 0 here is read back as 5400, as CheckPilotMaxZeroReadsAs5400 shows.
  int32_t checkPilotMax = 5460;
  int32_t blocksBuilt = 1;
  // The special value "first" makes BuildFile repeat the file's whole first string instead.
  std::string endMarker = "EndOfFile";  // written when the version has a marker
};

// A negative written count means "write as many records as declared".
int32_t Written(int32_t written, int32_t declared) {
  return written >= 0 ? written : declared;
}

// Writes the items in file order, each behind the version gate that introduced it. Versions are
// compared as strings, so "22" passes the "21" gate but not the "22" gate, and "2" passes none of
// them.
std::string BuildFile(const Layout& l) {
  const std::string first = l.magic + l.version;
  // The comparison is strict: an item gated on "21" is present only in versions after "21".
  const auto after = [&](const char* gate) { return l.version > std::string(gate); };
  OutStream out;
  out.WriteString(first);
  out.WriteString("YULE75FOM");
  // These are eight header words, and dayCount is the third. The loader test reads 4440 as
  // blockMin and 11 as daysOffReserve.
  for (int32_t w : {1, 1, l.dayCount, 4700, 4860, 4440, 13, 11}) out.WriteWord(w);
  // Day record d holds March 2+d of 2009. For example, d=2 gives dayDate {4,3,2009}, as the first
  // test expects. Each record also holds two name letters, a zero byte and a flag that is set when
  // d%7 is 5.
  for (int d = 0; d < Written(l.daysWritten, l.dayCount); ++d) {
    out.WriteWord(2 + d);
    out.WriteWord(3);
    out.WriteWord(2009);
    out.WriteByte('M');
    out.WriteByte('O');
    out.WriteByte(0);
    out.WriteFlagWord(d % 7 == 5);
  }
  out.WriteWord(l.employeeCount);
  // The value is the last index, so lastPairIndex+1 pairing records follow it.
  out.WriteWord(l.lastPairIndex);
  for (int p = 0; p < Written(l.pairingsWritten, l.lastPairIndex + 1); ++p) {
    TPair pair;
    test::FillSamplePairing(pair, p);
    WritePair(out, pair);
  }
  auto employee = std::make_unique<TPilot>();
  for (int e = 0; e < Written(l.employeesWritten, l.employeeCount); ++e) {
    test::FillSampleEmployee(*employee, e);
    WritePilot(out, *employee);
  }
  // The four texts are stored interleaved, six bytes each. Round j writes the j-th byte of every
  // text, or 0 past its end, so "Mar", "2009", "abcde" and "xyz" read back whole.
  const char* texts[4] = {"Mar", "2009", "abcde", "xyz"};
  for (int j = 0; j < 6; ++j) {
    for (const char* t : texts)
      out.WriteByte(static_cast<uint8_t>(j < static_cast<int>(strlen(t)) ? t[j] : 0));
  }
  // These are 31 previous-month dates. For s<28 the date is the (s+1)-th of February, and after
  // that the (s-27)-th of March. So s=30 gives {3,3,2009}, which the first test checks as
  // prevDate[30].
  for (int s = 0; s < 31; ++s) {
    out.WriteWord(s < 28 ? 1 + s : s - 27);
    out.WriteWord(s < 28 ? 2 : 3);
    out.WriteWord(2009);
  }
  out.WriteWord(3);              // monthNumber
  out.WriteWord(l.blocksBuilt);  // blocksBuilt
  out.WriteFlagWord(false);      // showHeld
  out.WriteWord(77);             // reserved word
  out.WriteFlagWord(true);       // pairing window open
  out.WriteFlagWord(false);      // toolbox window open
  out.WriteByte(1);              // crewType
  out.WriteString("000101000400010000");
  // This word is lastBasePairIndex. Version "2" lacks it, and the loader then uses the last
  // pairing.
  if (after("2")) out.WriteWord(0);
  if (after("21")) {
    for (int f = 0; f < 10; ++f) out.WriteFlagWord(f % 3 == 0);
    for (const char* s : {"r one", "r two", "r three"}) out.WriteString(s);
    out.WriteFlagWord(true);  // filterView
  }
  if (after("22")) {
    for (int f = 0; f < 20; ++f) out.WriteString("filter " + std::to_string(f));
  }
  if (after("23")) out.WriteFlagWord(true);  // bids window open
  // Absences come only after "25", but the end marker below starts at "25" itself, because it uses
  // >= and not the strict gate.
  if (after("25")) {
    out.WriteWord(l.absenceCount);
    for (int a = 0; a < Written(l.absencesWritten, l.absenceCount); ++a)
      WriteAbsence(out, test::SampleAbsence(a));
  }
  if (after("26")) out.WriteString("Feb 15 2009");
  if (after("27")) {
    for (int32_t w : {2760, 2460, 20, l.checkPilotMax, 2, 3, 4, 5}) out.WriteWord(w);
    out.WriteString("YUL-YYZ 12");
  }
  if (after("28")) {
    out.WriteString("Shared\nnotes");
    out.WriteString("YUL 0:45\n");
    for (int t = 0; t < 19; ++t) out.WriteString("tail " + std::to_string(t));
  }
  // From "25" on the file ends with a marker. The value "first" repeats the file's whole first
  // string, as version "25" files expect.
  if (l.version >= "25") out.WriteString(l.endMarker == "first" ? first : l.endMarker);
  const std::vector<uint8_t>& bytes = out.Data();
  return std::string(bytes.begin(), bytes.end());
}

class ScheduleFileTest : public ::testing::Test {
 protected:
  ScheduleFileTest() : doc(std::make_unique<Schedule>()) {}

  // Writes `bytes` as a file and opens it as File Open does.
  LoadResult Open(const std::string& bytes, const std::string& name = "month.qm2") {
    const std::string path = dir.File(name);
    WriteAll(path, bytes);
    return OpenSchedule(*doc, path, ui);
  }

  TempDir dir;
  FakeUi ui;
  std::unique_ptr<Schedule> doc;
};

TEST_F(ScheduleFileTest, CurrentLayoutIsReadItemByItemAndWrittenBackByteForByte) {
  const std::string bytes = BuildFile(Layout{});
  const LoadResult r = Open(bytes);
  EXPECT_TRUE(ui.events.empty());
  ASSERT_TRUE(r.loaded);
  EXPECT_FALSE(r.damaged);
  EXPECT_EQ(r.version, "29");
  EXPECT_EQ(r.kind, ScheduleFileKind::Schedule);
  EXPECT_TRUE(r.wasBuilt);
  EXPECT_TRUE(r.pairWindowOpen);
  EXPECT_FALSE(r.toolboxWindowOpen);
  EXPECT_TRUE(r.bidsWindowOpen);

  EXPECT_EQ(doc->groupCode, "YULE75FOM");
  EXPECT_EQ(doc->dayCount, 3);
  EXPECT_EQ(doc->dayDate[2], (DayDate{4, 3, 2009}));
  EXPECT_EQ(doc->dayName[1], "MO");
  // Index 3 is past the three declared days, yet it holds the next date.
  EXPECT_EQ(doc->dayDate[3], (DayDate{5, 3, 2009}));  // the calendar is extended past the month
  EXPECT_EQ(doc->blockMin, 4440);
  EXPECT_EQ(doc->daysOffReserve, 11);
  EXPECT_EQ(doc->lastPairIndex, 1);
  EXPECT_EQ(doc->pairings[1].number, 8102);
  EXPECT_EQ(doc->employeeCount, 2);
  EXPECT_EQ(doc->employees[1].name, "\xC9MILE 1");
  EXPECT_EQ(doc->monthShort, "Mar");
  EXPECT_EQ(doc->yearText, "2009");
  EXPECT_EQ(doc->yearNumber, 2009);
  EXPECT_EQ(doc->reservedText1, "abcde");
  EXPECT_EQ(doc->prevDate[30], (DayDate{3, 3, 2009}));
  EXPECT_EQ(doc->monthNumber, 3);
  // The file says 1, but the load leaves building to the caller and reports the flag in
  // r.wasBuilt. The two window flags are likewise reported in r rather than kept.
  EXPECT_EQ(doc->blocksBuilt, 0);  // the caller builds
  EXPECT_EQ(doc->showHeld, 0);
  EXPECT_EQ(doc->reservedWord, 77);
  EXPECT_EQ(doc->crewType, kFirstOfficers);
  EXPECT_EQ(UndoString(*doc), "000101000400010000");
  EXPECT_EQ(doc->lastBasePairIndex, 0);
  EXPECT_EQ(doc->reservedFlags[3], 1);
  EXPECT_EQ(doc->reservedStrings[2], "r three");
  EXPECT_EQ(doc->filterView, 0);  // always off after a load
  EXPECT_EQ(doc->pairFilters[19], "filter 19");
  EXPECT_EQ(doc->absenceCount, 2);
  EXPECT_EQ(doc->absences[1], test::SampleAbsence(1));
  EXPECT_EQ(doc->toolboxDate, "Feb 15 2009");
  EXPECT_EQ(doc->reducedMinDaysOff, 20);
  EXPECT_EQ(doc->checkPilotMax, 5460);
  EXPECT_EQ(doc->reservedWords[4], 5);
  EXPECT_EQ(doc->routeSummary, "YUL-YYZ 12");
  EXPECT_EQ(doc->sharedNotes, "Shared\nnotes");
  EXPECT_EQ(doc->airportTable, "YUL 0:45\n");
  EXPECT_EQ(doc->reservedTail[18], "tail 18");
  EXPECT_EQ(doc->modified, 0);
  EXPECT_EQ(doc->neverSaved, 0);
  EXPECT_EQ(doc->docState, kDocLoaded);

  // Written back with the state the file was read with, the bytes are the same (filterView is the one
  // item a load changes).
  doc->blocksBuilt = 1;
  doc->pairWindowOpen = 1;
  doc->bidsWindowOpen = 1;
  Layout unfiltered;
  std::string expected = BuildFile(unfiltered);
  const std::vector<uint8_t> again = EncodeSchedule(*doc, ScheduleFileKind::Schedule);
  // The hand-made file has filterView 1 where the program writes 0: compare around that word.
  ASSERT_EQ(again.size(), expected.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < again.size(); ++i) differing += static_cast<char>(again[i]) != expected[i];
  // A flag word that differs only in value changes one byte. Any shift or other mismatch would
  // count far more than one.
  EXPECT_EQ(differing, 1u);
}

TEST_F(ScheduleFileTest, SaveThenLoadReproducesEveryStoredItem) {
  test::FillSampleSchedule(*doc, 5, 4, 3);
  doc->blocksBuilt = 1;
  doc->toolboxWindowOpen = 1;
  LoadUndoString(*doc, "000101000400010000");
  const std::string path = dir.File("Mar 2009.qm2");
  doc->fileName = path;
  doc->modified = 1;
  // A successful save clears modified.
  ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, ui));
  EXPECT_EQ(doc->modified, 0);
  const std::string saved = ReadAll(path);
  const std::vector<uint8_t> encoded = EncodeSchedule(*doc, ScheduleFileKind::Schedule);
  EXPECT_EQ(saved, std::string(encoded.begin(), encoded.end()));
  EXPECT_EQ(saved.substr(0, 5), std::string("\x3A\x01\x01\x00\x00", 5));
  // At offset 5 comes the first string: a 4-byte length of 14 followed by "Quillmarshal29". The
  // file ends with the marker written the same way, 4 bytes of length plus 9 characters, which
  // makes 13.
  EXPECT_EQ(saved.substr(5, 18), std::string("\x0E\x00\x00\x00Quillmarshal29", 18));
  EXPECT_EQ(saved.substr(saved.size() - 13), std::string("\x09\x00\x00\x00"
                                                         "EndOfFile",
                                                         13));

  auto loaded = std::make_unique<Schedule>();
  const LoadResult r = OpenSchedule(*loaded, path, ui);
  ASSERT_TRUE(r.loaded);
  EXPECT_FALSE(r.damaged);
  EXPECT_TRUE(r.wasBuilt);
  EXPECT_TRUE(r.toolboxWindowOpen);
  // The loaded flags are set back so the re-encoding can be compared with the original byte for
  // byte.
  loaded->blocksBuilt = 1;
  loaded->toolboxWindowOpen = 1;
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(loaded->pairings[p], doc->pairings[p]) << "pairing " << p;
  }
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(loaded->employees[e], doc->employees[e]) << "employee " << e;
  }
  const std::vector<uint8_t> reencoded = EncodeSchedule(*loaded, ScheduleFileKind::Schedule);
  EXPECT_EQ(reencoded, encoded);
  EXPECT_TRUE(ui.events.size() == 0u);
}

// The file kind is decided only by the magic before the version. After loading, viewKind holds the
// kind's enum value.
TEST_F(ScheduleFileTest, ViewerKindsComeFromTheMagic) {
  const struct {
    ScheduleFileKind kind;
    const char* magic;
  } cases[] = {{ScheduleFileKind::Schedule, "Quillmarshal"},
               {ScheduleFileKind::ViewerPreBuild, "QMViewPrRost"},
               {ScheduleFileKind::ViewerPreSked, "QMViewPrSked"},
               {ScheduleFileKind::ViewerFinal, "QMView_Final"}};
  for (const auto& c : cases) {
    // The document is refilled for each case because the previous Open loaded into it.
    test::FillSampleSchedule(*doc, 1, 1, 0);
    const std::vector<uint8_t> bytes = EncodeSchedule(*doc, c.kind);
    EXPECT_EQ(std::string(bytes.begin() + 9, bytes.begin() + 23), std::string(c.magic) + "29");
    const LoadResult r = Open(std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(doc->viewKind, static_cast<int32_t>(c.kind)) << c.magic;
  }
  EXPECT_TRUE(ui.events.empty());
}

// The values set below stand for what a previous document left behind. The version "22" load must
// reset each of them, because the file has no such item.
TEST_F(ScheduleFileTest, OlderVersionsTakeTheDefaultsOfTheItemsTheyLack) {
  // What a previous document left behind must not leak into the file read next.
  doc->toolboxDate = "old";
  doc->sharedNotes = "old notes";
  doc->airportTable = "OLD 0:10\n";
  Layout l;
  l.version = "22";
  l.checkPilotMax = 0;
  const LoadResult r = Open(BuildFile(l));
  EXPECT_TRUE(ui.events.empty());
  ASSERT_TRUE(r.loaded);
  EXPECT_FALSE(r.damaged);
  EXPECT_EQ(doc->absenceCount, 0);
  EXPECT_EQ(doc->toolboxDate, "");
  EXPECT_EQ(doc->routeSummary, "");
  EXPECT_EQ(doc->sharedNotes, "");
  EXPECT_EQ(doc->airportTable, "");
  // Version "22" has no checkPilotMax item at all, so the default of 5400 is used.
  EXPECT_EQ(doc->checkPilotMax, 5400);
  EXPECT_EQ(doc->reducedMax, Schedule::kDefaultReducedMax);
  EXPECT_EQ(doc->pairFilters[0], "");
  EXPECT_EQ(doc->reservedStrings[0], "r one");  // present from "22" on
  EXPECT_FALSE(r.bidsWindowOpen);
  EXPECT_EQ(doc->employees[1].name, "\xC9MILE 1");

  // Version "2" has no lastBasePairIndex: it is the last pairing.
  l.version = "2";
  EXPECT_TRUE(Open(BuildFile(l)).loaded);
  EXPECT_EQ(doc->lastBasePairIndex, doc->lastPairIndex);
  EXPECT_EQ(doc->reservedFlags[0], 0);
  EXPECT_TRUE(ui.events.empty());
}

// Even in a current file, a stored 0 is replaced by 5400.
TEST_F(ScheduleFileTest, CheckPilotMaxZeroReadsAs5400) {
  Layout l;
  l.checkPilotMax = 0;
  Open(BuildFile(l));
  EXPECT_EQ(doc->checkPilotMax, 5400);
}

// The rules are: a version "25" file ends with its own first string, files from "26" on end with
// "EndOfFile", and versions below "25" have no marker. A wrong marker still loads, marks the file
// damaged and shows one message.
TEST_F(ScheduleFileTest, EndMarkerRules) {
  const struct {
    const char* version;
    const char* marker;  // "first": the file's whole first string
    bool damaged;
  } cases[] = {
      {"25", "first", false}, {"25", "EndOfFile", true},  {"26", "EndOfFile", false},
      {"26", "first", true},  {"29", "EndOfFile", false}, {"29", "EndOfFilf", true},
      {"24", "", false},  // no marker before "25"
  };
  for (const auto& c : cases) {
    FakeUi caseUi;
    Layout l;
    l.version = c.version;
    l.endMarker = c.marker;
    // Every case overwrites the same file and loads it into the same document.
    const std::string path = dir.File("v.qm2");
    WriteAll(path, BuildFile(l));
    const LoadResult r = OpenSchedule(*doc, path, caseUi);
    SCOPED_TRACE(std::string(c.version) + " " + c.marker);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.damaged, c.damaged);
    if (c.damaged) {
      ASSERT_EQ(caseUi.events.size(), 1u);
      EXPECT_EQ(caseUi.events[0].text,
                "This file may be currupt. No End Of File found. Consider loading Backup File");
      EXPECT_EQ(caseUi.events[0].caption, "Quillmarshal");
      // The data is kept.
      EXPECT_EQ(doc->employees[1].name, "\xC9MILE 1");
    } else {
      EXPECT_TRUE(caseUi.events.empty());
    }
  }
}

TEST_F(ScheduleFileTest, FileTruncatedInsideTheEmployeesLoadsTheRestEmptyAndSaysSo) {
  Layout l;
  l.employeeCount = 3;
  const std::string whole = BuildFile(l);
  const std::size_t second = whole.find("\xC9MILE 1");
  ASSERT_NE(second, std::string::npos);
  // The file is cut 200 bytes into the second employee record, found by its name, so the third
  // record is never reached.
  const LoadResult r = Open(whole.substr(0, second + 200));
  ASSERT_TRUE(r.loaded);
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(ui.Messages(),
            std::vector<std::string>{
                "This file may be currupt. No End Of File found. Consider loading Backup File"});
  // The count stays as declared. The unread records are left empty, and every item after them,
  // such as the shared notes, takes its default.
  EXPECT_EQ(doc->employeeCount, 3);
  EXPECT_EQ(doc->employees[0].name, "\xC9MILE 0");
  EXPECT_EQ(doc->employees[2].name, "");
  EXPECT_EQ(doc->employees[2].empNumber, 0);
  EXPECT_EQ(doc->sharedNotes, "");

  // An old version has no end marker, but a file that ends early is still damage.
  l.version = "24";
  const std::string old = BuildFile(l);
  FakeUi oldUi;
  const std::string path = dir.File("old.qm2");
  WriteAll(path, old.substr(0, old.find("\xC9MILE 1") + 200));
  EXPECT_TRUE(OpenSchedule(*doc, path, oldUi).damaged);
  EXPECT_EQ(oldUi.Messages().size(), 1u);
}

TEST_F(ScheduleFileTest, ForeignAndMissingFilesAreRefusedWithTheirNameAsText) {
  doc->groupCode = "untouched";
  // The cases are one wrong letter, a string too short, an empty string and the wrong case. Each
  // is refused before anything is stored, so groupCode keeps its value.
  for (const std::string first : {"QuillmarshaX29", "Quill", "", "quillmarshal29"}) {
    FakeUi caseUi;
    OutStream out;
    out.WriteString(first);
    out.WriteString("YULE75FOM");
    const std::string path = dir.File("foreign.qm2");
    WriteAll(path, std::string(out.Data().begin(), out.Data().end()));
    doc->fileName = path;
    // LoadSchedule reads the path from doc->fileName, while OpenSchedule takes it as an argument.
    const LoadResult r = LoadSchedule(*doc, caseUi);
    EXPECT_FALSE(r.loaded) << first;
    ASSERT_EQ(caseUi.events.size(), 1u);
    EXPECT_EQ(caseUi.events[0].text, path);
    EXPECT_EQ(caseUi.events[0].caption, "This is Not a Valid Quillmarshal 2 File.");
    EXPECT_EQ(doc->groupCode, "untouched");
  }
  doc->fileName = dir.File("missing.qm2");
  EXPECT_FALSE(LoadSchedule(*doc, ui).loaded);
  ASSERT_EQ(ui.events.size(), 1u);
  // For a missing file, the system's reason is appended to the path.
  EXPECT_EQ(ui.events[0].text, doc->fileName + ": No such file or directory");
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal - Cannot Open File");
}

// The capacities are 31 days, 3000 pairings, 1000 employees and 300 definitions. When every
// declared record is present, the reader passes over the extra records and stays in step to the
// end marker.
TEST_F(ScheduleFileTest, CountsBeyondTheCapacitiesAreDamageAndNeverOverrun) {
  struct Case {
    const char* name;
    Layout layout;
    const char* what;
    int capacity;
    bool endFound;  // the rest of the file is still read in step
  };
  Layout days;
  days.dayCount = 40;
  Layout pairings;
  // Index 3000 means 3001 pairings, one more than the capacity. That is why lastPairIndex must
  // come back at 2999 or less.
  pairings.lastPairIndex = 3000;  // 3001 pairings
  Layout employees;
  employees.employeeCount = 1001;
  Layout absences;
  absences.absenceCount = 301;
  Layout negative;
  // A negative count is reported as over capacity too, and the count must end at 0 or more.
  negative.employeeCount = -5;
  negative.employeesWritten = 0;
  Layout huge;
  // Only 2 records follow a count of two billion. The reader cannot stay in step, so it also
  // reports a missing end marker.
  huge.employeeCount = 2000000000;
  huge.employeesWritten = 2;
  const Case cases[] = {
      {"days", days, "days", 31, true},
      {"pairings", pairings, "pairings", 3000, true},
      {"employees", employees, "employees", 1000, true},
      {"definitions", absences, "definitions", 300, true},
      {"negative", negative, "employees", 1000, true},
      {"huge", huge, "employees", 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeUi caseUi;
    const std::string path = dir.File("big.qm2");
    WriteAll(path, BuildFile(c.layout));
    const LoadResult r = OpenSchedule(*doc, path, caseUi);
    EXPECT_TRUE(r.loaded);
    EXPECT_TRUE(r.damaged);
    std::vector<std::string> expected = {OverCapacityText(c.what, c.capacity)};
    if (!c.endFound)
      expected.push_back("This file may be currupt. No End Of File found. Consider loading Backup File");
    EXPECT_EQ(caseUi.Messages(), expected);
    EXPECT_LE(doc->dayCount, 31);
    EXPECT_GE(doc->employeeCount, 0);
    EXPECT_LE(doc->employeeCount, 1000);
    EXPECT_LE(doc->lastPairIndex, 2999);
    EXPECT_LE(doc->absenceCount, 300);
    if (c.endFound) {
      EXPECT_EQ(doc->sharedNotes, "Shared\nnotes");  // what follows is read in step
    }
  }
  EXPECT_EQ(
      OverCapacityText("employees", 1000),
      "This file may be currupt. It declares more employees than Quillmarshal can hold (1000). Consider "
      "loading Backup File");
}

// Limits the size of the files this process may write, so that a write fails part way through.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered, and the destructor puts the whole previous limit back. Scoping
  // the object therefore bounds the effect.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// The names are sorted, so the comparison does not depend on the directory's order.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ScheduleFileTest, FailedSavesLeaveThePreviousFileAndTheDocumentAsTheyWere) {
  test::FillSampleSchedule(*doc, 2, 3, 0);
  const std::string path = dir.File("keep.qm2");
  WriteAll(path, "previous contents");
  doc->modified = 1;

  // The folder is missing, so creating the file fails. The system's reason is added in
  // parentheses.
  EXPECT_FALSE(SaveSchedule(*doc, dir.File("no such folder/x.qm2"), ScheduleFileKind::Schedule, ui));
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(
      ui.events[0].text,
      "Unable to create file. File may be Read Only or In use by Another Application. Use Save As to Save as "
      "a new name (No such file or directory)");
  EXPECT_EQ(ui.events[0].caption, "File Error");
  EXPECT_EQ(ui.events[0].icon, Ui::Icon::Error);
  EXPECT_EQ(doc->modified, 1);

  // A write that fails part way, as on a full disk: the process may not write more than 4 KB to a file and
  // ignores the signal that would end it, so the write itself fails.
  FakeUi fullUi;
  bool saved = true;
  {
    // With SIGXFSZ ignored, a write over the limit returns EFBIG ("File too large") instead of
    // ending the test process. The limit's scope closes before any assertion runs.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    FileSizeLimit limit(4096);
    saved = SaveSchedule(*doc, path, ScheduleFileKind::Schedule, fullUi);
    signal(SIGXFSZ, oldHandler);
  }
  EXPECT_FALSE(saved);
  ASSERT_EQ(fullUi.events.size(), 1u);
  EXPECT_EQ(fullUi.events[0].text,
            "Error Saving File. Disk may be Full. Try Saving to Another Location  (File too large)");
  EXPECT_EQ(fullUi.events[0].caption, "File Error");
  // The old file stays as it was and the document stays unsaved, so the user can retry elsewhere.
  EXPECT_EQ(ReadAll(path), "previous contents");
  EXPECT_EQ(doc->modified, 1);
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"keep.qm2"});  // no temporary file left
}

// SIGKILL cannot be caught, so no cleanup of any kind runs after the write that crossed the limit.
void KillSelf(int) {
  raise(SIGKILL);
}

TEST_F(ScheduleFileTest, ProgramKilledInTheMiddleOfASaveLeavesThePreviousFile) {
  test::FillSampleSchedule(*doc, 2, 3, 0);
  const std::string path = dir.File("keep.qm2");
  WriteAll(path, "previous contents");

  // The fork confines the kill to the child, and the parent then inspects what the interrupted
  // save left.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past 4 KB the next write raises SIGXFSZ, whose handler kills the process with SIGKILL: the save is
    // stopped dead in the middle of writing.
    signal(SIGXFSZ, KillSelf);
    FileSizeLimit limit(4096);
    SilentUi silent;
    SaveSchedule(*doc, path, ScheduleFileKind::Schedule, silent);
    // This is reached only if the save never crossed the limit. _exit keeps the child from running
    // the test framework's exit handlers.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by SIGKILL proves the save really was stopped part way.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadAll(path), "previous contents");

  // The next save replaces the file whole, whatever the killed one left behind.
  ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, ui));
  const std::vector<uint8_t> encoded = EncodeSchedule(*doc, ScheduleFileKind::Schedule);
  EXPECT_EQ(ReadAll(path), std::string(encoded.begin(), encoded.end()));
}

// Read access for group and others is set so the test can see whether the save reproduces the mode
// or falls back to a default.
TEST_F(ScheduleFileTest, SaveKeepsThePermissionsOfTheFileItReplaces) {
  test::FillSampleSchedule(*doc, 1, 1, 0);
  const std::string path = dir.File("shared.qm2");
  WriteAll(path, "old");
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, ui));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

// Values no record holds load as damage and are put back in range; saving them again is safe.
TEST_F(ScheduleFileTest, ValuesOutOfRangeAreDamageAndClearedOnLoading) {
  test::FillSampleSchedule(*doc, 2, 3, 0);
  doc->pairings[0].number = 154743404;
  doc->pairings[1].daysOfOp[3] = INT32_MIN;
  doc->pairings[1].daysOfOp[4] = 7;
  doc->employees[0].dayAssign[2] = -9;
  doc->employees[1].dayAssign[5] = 5000;
  const std::string path = dir.File("odd.qm2");
  ASSERT_TRUE(SaveSchedule(*doc, path, ScheduleFileKind::Schedule, ui));
  auto loaded = std::make_unique<Schedule>();
  loaded->fileName = path;
  FakeUi loadUi;
  const LoadResult r = LoadSchedule(*loaded, loadUi);
  EXPECT_TRUE(r.loaded);
  EXPECT_TRUE(r.damaged);
  // The damage is reported with the same no-end-of-file text, and with no second message.
  EXPECT_EQ(loadUi.Messages(), (std::vector<std::string>{std::string(kNoEndOfFileText)}));
  EXPECT_EQ(loaded->pairings[0].number, 9999);
  EXPECT_EQ(loaded->pairings[1].daysOfOp[3], 0);
  EXPECT_EQ(loaded->pairings[1].daysOfOp[4], 0);
  EXPECT_EQ(loaded->employees[0].dayAssign[2], kDayEmpty);
  EXPECT_EQ(loaded->employees[1].dayAssign[5], kDayEmpty);
  EXPECT_EQ(loaded->pairings[2].number, doc->pairings[2].number);  // values in range stay
}

// A save keeps what the file was: a read-only file is refused even for root, the owner and group stay, hard
// links stay one file, a symbolic link is saved through to its target, and the hidden files a killed save
// left are cleared by the next save or open.
TEST_F(ScheduleFileTest, SaveKeepsWhatTheFileWas) {
  namespace fs = std::filesystem;
  test::FillSampleSchedule(*doc, 1, 1, 0);
  const std::vector<uint8_t> encoded = EncodeSchedule(*doc, ScheduleFileKind::Schedule);
  const std::string bytes(encoded.begin(), encoded.end());

  const std::string locked = dir.File("locked.qm2");
  WriteAll(locked, "old");
  // Only read permission is left, so the save must refuse. It reports the system's reason, and the
  // old contents stay.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
  FakeUi lockedUi;
  EXPECT_FALSE(SaveSchedule(*doc, locked, ScheduleFileKind::Schedule, lockedUi));
  ASSERT_EQ(lockedUi.events.size(), 1u);
  EXPECT_EQ(lockedUi.events[0].text, std::string(kCannotCreateText) + " (Permission denied)");
  EXPECT_EQ(ReadAll(locked), "old");

  const std::string owned = dir.File("owned.qm2");
  WriteAll(owned, "old");
  // The ids are changed only when running as root. Otherwise the check compares the process's own
  // ids before and after.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(owned.c_str(), 4321, 4322), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat(owned.c_str(), &before), 0);
  ASSERT_TRUE(SaveSchedule(*doc, owned, ScheduleFileKind::Schedule, ui));
  struct stat after {};
  ASSERT_EQ(stat(owned.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);

  const std::string linked = dir.File("linked.qm2");
  const std::string other = dir.File("other name.qm2");
  WriteAll(linked, "old contents, longer than nothing");
  // The second name shares the file, so it must see the new bytes, and the link count must stay at
  // 2.
  fs::create_hard_link(linked, other);
  ASSERT_TRUE(SaveSchedule(*doc, linked, ScheduleFileKind::Schedule, ui));
  EXPECT_EQ(ReadAll(other), bytes);
  EXPECT_EQ(fs::hard_link_count(linked), 2u);

  const std::string target = dir.File("target.qm2");
  const std::string link = dir.File("link.qm2");
  WriteAll(target, "old");
  // The link's target is relative, so it is resolved in the link's own folder. After the save the
  // link is still a link.
  fs::create_symlink("target.qm2", link);
  ASSERT_TRUE(SaveSchedule(*doc, link, ScheduleFileKind::Schedule, ui));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(target), bytes);

  // The two names differ only in what follows the target's name: the first is removed by the open
  // and by the save, and the second is kept.
  const std::string stale = dir.File(".target.qm2.Ab12Cd");
  const std::string unrelated = dir.File(".target.qm2.old");
  WriteAll(stale, "half a save");
  WriteAll(unrelated, "kept");
  doc->fileName = link;
  // Opening through the link clears the leftovers beside the target, the file the link leads to.
  EXPECT_TRUE(LoadSchedule(*doc, ui).loaded);
  EXPECT_FALSE(fs::exists(stale));
  WriteAll(stale, "half a save");
  ASSERT_TRUE(SaveSchedule(*doc, target, ScheduleFileKind::Schedule, ui));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_TRUE(ui.events.empty());
}

}  // namespace
}  // namespace qm

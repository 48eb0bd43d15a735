// The blocks and pairings printouts, measured on the PDF pages they make (text and word positions read
// back with poppler's pdftotext), the --print request and the printing, clipboard and mail commands.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <filesystem>

#include "app/context/command_table.h"
#include "app/grid/block_grid.h"
#include "app/output/print_commands.h"
#include "app/output/printouts.h"
#include "app_fixture.h"
#include "dialog_driver.h"
#include "files/schedule_file.h"
#include "reports/blocks_text.h"
#include "rules/open_time_board.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"
#include "support/temp_dir.h"

namespace qm::app::test {
namespace {

using qm::test::ScheduleBuilder;
using qm::test::TempDir;

struct Word {
  std::string text;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double Cx() const { return (x0 + x1) / 2; }
};

// Starts the program and waits up to 30 s. A timeout or a non-zero exit adds a failure, with
// stderr attached, but does not stop the test. Whatever reached stdout is still returned, so
// callers go on, perhaps with empty text.
std::string Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << " "
                                   << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

// The text of page `page` (all pages when 0), whitespace runs made one space.
std::string PdfText(const std::string& pdf, int page = 0) {
  QStringList args;
  // -f and -l limit pdftotext to the single page asked for; without them every page is written.
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << QString::fromStdString(pdf) << "-";
  QString text = QString::fromStdString(Run("pdftotext", args));
  // Collapsing whitespace lets tests search for phrases however pdftotext breaks lines or spaces
  // columns.
  return text.replace(QRegularExpression("\\s+"), " ").toStdString();
}

// pdftotext ends each page with a form feed, so the number of '\f' characters is the page count; a
// failed run yields an empty string and 0.
int PdfPages(const std::string& pdf) {
  const std::string text = Run("pdftotext", {QString::fromStdString(pdf), "-"});
  return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
}

// The words of page `page` with their boxes (points, y down).
std::vector<Word> PdfWords(const std::string& pdf, int page) {
  // With -bbox pdftotext writes an HTML page with one <word> element per word, carrying its box in
  // points.
  const QString html =
      QString::fromStdString(Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                               QString::number(page), QString::fromStdString(pdf), "-"}));
  // Static, so the pattern is compiled once. Groups 1 to 4 are xMin, yMin, xMax and yMax, and
  // group 5 is the word's text.
  static const QRegularExpression re(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  std::vector<Word> words;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    // The captures are stored in the order Word declares them: text, x0, y0, x1, y1.
    words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

// The first word `text` (and the n-th with n > 0); a missing word fails the test.
Word Find(const std::vector<Word>& words, const std::string& text, int n = 0) {
  // n counts down only on matching words, so n = 1 skips the first "****" and returns the second.
  for (const Word& w : words)
    if (w.text == text && n-- == 0) return w;
  // ADD_FAILURE does not abort, so a default Word at the origin comes back and the position checks
  // that use it fail too.
  ADD_FAILURE() << "no word " << text;
  return {};
}

bool Has(const std::vector<Word>& words, const std::string& text) {
  return std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
}

void WritePdf(const TBlocksOut& out, const std::string& path) {
  // Both overloads write a PDF file instead of printing. An ASSERT inside this void helper returns
  // only from the helper, and the calling test goes on.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  // Blocks are printed landscape and all pages are written, 1 to PageCount().
  printer.setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(PrintPages(out, printer, 1, out.PageCount()));
}

void WritePdf(const TPairsOut& out, const std::string& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  // The pairings printout is checked on one page and keeps the printer's default orientation.
  ASSERT_TRUE(PrintPages(out, printer, 1, 1));
}

std::string EmpName(int i) {
  char buf[16];
  // Employee indexes are 0-based, so 0 gives EMP01 and 27 gives EMP28; %02d pads to two digits.
  std::snprintf(buf, sizeof buf, "EMP%02d", i + 1);
  return buf;
}

// Captains in April 2026 with `employees` rows EMP01..; EMP01 holds V0101 on the 2nd; `open` copies of
// pairing 0202 are open on the 3rd.
void FillCaptains(ScheduleBuilder& b, int employees, int open) {
  // Day indexes are 0-based: day 1 is the 2nd and day 2 is the 3rd. Each open copy is a separate
  // pairing with the same number.
  const int p = b.AddPairing({.number = 101, .days = {1}});
  for (int i = 0; i < open; ++i) b.AddPairing({.number = 202, .days = {2}});
  for (int i = 0; i < employees; ++i) b.AddEmployee(EmpName(i), 1000 + i);
  // Employee 0 holds pairing p on day index 1, which the last check of the first test finds under
  // the "02" heading.
  b.Hold(0, p, 1);
}

// Every employee index in file order, so the blocks printout gets every row.
std::vector<int32_t> AllRows(const Schedule& doc) {
  std::vector<int32_t> rows;
  for (int e = 0; e < doc.employeeCount; ++e) rows.push_back(e);
  return rows;
}

TEST(BlocksPrintout, TwentyEightEmployeesAPageReservesAndOpenOnTheLastPage) {
  struct Case {
    int employees, open, pages;
  };
  // 29 employees give 28 + 1 rows, so two pages; 57 give three. 28 fill page 1 exactly, yet two
  // pages are expected: page 2 then holds only the RESERVES and OPEN rows.
  for (const Case c : {Case{29, 0, 2}, Case{57, 0, 3}, Case{28, 0, 2}, Case{25, 9, 2}, Case{20, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.employees << " employees, " << c.open << " open");
    ScheduleBuilder b;
    FillCaptains(b, c.employees, c.open);
    TempDir dir;
    const std::string pdf = dir.File("blocks.pdf");
    TBlocksOut out(b.doc(), TBlocksOut::PrintedEmployees(b.doc(), AllRows(b.doc())), false, "APR26.qm2");
    ASSERT_EQ(out.PageCount(), c.pages);
    WritePdf(out, pdf);
    ASSERT_EQ(PdfPages(pdf), c.pages);

    // Row positions are measured on page 1 and then expected on every page. For 29 employees,
    // pitch = (y of EMP28 - y of EMP01) / 27; for 20 it divides by 19.
    const std::vector<Word> first = PdfWords(pdf, 1);
    const double top = Find(first, "EMP01").y0;
    const int onFirst = std::min(c.employees, 28);
    const double pitch = (Find(first, EmpName(onFirst - 1)).y0 - top) / (onFirst - 1);
    // A pitch near zero would make every row-position check pass trivially.
    EXPECT_GT(pitch, 5.0);
    for (int page = 1; page <= c.pages; ++page) {
      const std::vector<Word> words = PdfWords(pdf, page);
      const std::string text = PdfText(pdf, page);
      // Every page repeats the heading with its own page number and the file name.
      EXPECT_NE(text.find("Quillmarshal Apr 2026 FINAL. Page " + std::to_string(page) + " APR26.qm2"),
                std::string::npos);
      int row = 0;
      for (int i = 0; i < c.employees; ++i) {
        // Employee i belongs on page i / 28 + 1, so EMP29 (i = 28) is on page 2.
        const bool here = i / 28 + 1 == page;
        EXPECT_EQ(Has(words, EmpName(i)), here) << EmpName(i) << " page " << page;
        if (here) {
          // row restarts at 0 on each page, so each page's first employee must sit at the same top
          // as EMP01 on page 1.
          EXPECT_NEAR(Find(words, EmpName(i)).y0, top + pitch * row++, 0.5) << EmpName(i);
        }
      }
      // RESERVES and OPEN appear only on the last page, on the two rows right after its last
      // employee.
      const bool last = page == c.pages;
      ASSERT_EQ(Has(words, "RESERVES"), last);
      ASSERT_EQ(Has(words, "OPEN"), last);
      if (last) {
        EXPECT_NEAR(Find(words, "RESERVES").y0, top + pitch * row, 0.5);
        EXPECT_NEAR(Find(words, "OPEN").y0, top + pitch * (row + 1), 0.5);
        // The open pairings of the 3rd one under the other in its column, a third of a row apart.
        const Word day3 = Find(words, "03");
        for (int i = 0; i < c.open; ++i) {
          const Word w = Find(words, "0202", i);
          EXPECT_NEAR(w.Cx(), day3.Cx(), 1.0);
          // With 9 open copies the last sits 8/3 of a pitch below OPEN.
          EXPECT_NEAR(w.y0, Find(words, "OPEN").y0 + pitch / 3 * i, 0.5);
        }
      }
    }
    // EMP01's pairing sits in the column of the 2nd, on its row.
    const Word held = Find(first, "0101");
    // "02" is the day heading of the 2nd; the held pairing is centred under it, on EMP01's row.
    EXPECT_NEAR(held.Cx(), Find(first, "02").Cx(), 1.0);
    EXPECT_NEAR(held.y0, top, 0.5);
  }
}

TEST(BlocksPrintout, CabinLeaveCodesPurserCarryInCreditsRequestsAndDraftHeading) {
  ScheduleBuilder b{kFlightAttendants};
  // The pairing is three days long from day index 4, in position PU.
  const int p = b.AddPairing({.number = 123, .length = 3, .days = {4}, .position = "PU"});
  b.doc().pairings[p].layovers = "YYZYVR";
  const int a = b.AddEmployee("ANNA", 1);
  const int z = b.AddEmployee("ZOE", 2);
  b.Hold(a, p, 4);
  // ANNA gets MED on day index 10 and VAU on 11, and ZOE gets a reserve code on 12, so the
  // RESERVES row has content.
  b.Code(a, 10, {.code = "MED"});
  b.Code(a, 11, {.code = "VAU"});
  b.Code(z, 12, {.code = "RES", .reserve = true});
  b.doc().employees[a].dayOffRequest[20] = 2;
  b.doc().employees[a].SetBlockCredit(600);
  b.doc().employees[a].creditCarriedIn = 90;
  b.doc().employees[z].legalForCheckin = 660 + 720;
  // Cabin crew print the rows on display, in display order.
  TBlocksOut out(b.doc(), TBlocksOut::PrintedEmployees(b.doc(), {z, a}), true, "CABIN.qm2");
  TempDir dir;
  const std::string plain = dir.File("plain.pdf"), xes = dir.File("xes.pdf");
  WritePdf(out, plain);
  // The same object is printed twice; only the X marks differ between the two PDFs.
  out.SetPrintXes(true);
  WritePdf(out, xes);

  const std::string text = PdfText(plain);
  EXPECT_NE(text.find("*** Apr 2026 DRAFT COPY *** Page 1 CABIN.qm2"), std::string::npos);
  const std::vector<Word> words = PdfWords(plain, 1);
  // Roster numbers on cabin schedules: ZOE is row 2 printed first.
  EXPECT_LT(Find(words, "ZOE").y0, Find(words, "ANNA").y0);
  EXPECT_NEAR(Find(words, "2").y0, Find(words, "ZOE").y0, 0.5);
  EXPECT_TRUE(Has(words, "0123"));
  EXPECT_TRUE(Has(words, "YZ"));
  EXPECT_TRUE(Has(words, "VR"));
  // MED must not be printed under its own name, while LOA must appear.
  EXPECT_TRUE(Has(words, "LOA"));
  EXPECT_FALSE(Has(words, "MED"));
  EXPECT_TRUE(Has(words, "CARRYIN"));
  // 10:00 less 2:50 for the VAU day; 1:30 carried in.
  EXPECT_NE(text.find("7:10 1:30"), std::string::npos);
  EXPECT_NE(text.find("RESERVES"), std::string::npos);
  // "X2" must be absent from the plain PDF and present once print-Xes is on.
  EXPECT_FALSE(Has(words, "X2"));
  EXPECT_TRUE(Has(PdfWords(xes, 1), "X2"));
}

TEST(PairingsPrintout, LegendAndTheBoardsPairingsWithStars) {
  ScheduleBuilder b;
  b.AddPairing({.number = 1234, .credit = 480, .days = {0}});
  const int p2 = b.AddPairing({.number = 123, .length = 2, .credit = 560, .days = {5}});
  b.doc().pairings[p2].layovers = "YVR";
  b.AddPairing({.number = 77, .onTime = 1200, .tafb = 900, .credit = 300, .days = {8}, .spillsOvernight = 1});
  b.doc().groupCode = "YULE75CAV";
  // The pairings printout draws from the open-time board, so the board must have rows before
  // printing.
  FillOpenTimeBoard(b.doc());
  ASSERT_GT(b.doc().openBoard.rowCount, 0);
  TempDir dir;
  const std::string pdf = dir.File("pairs.pdf");
  WritePdf(TPairsOut(b.doc(), "APR26.qm2"), pdf);
  ASSERT_EQ(PdfPages(pdf), 1);

  const std::string text = PdfText(pdf, 1);
  for (const char* line :
       {"Quillmarshal Visual Pairings. Apr 2026 Quick Reference Only. See Pairings", "File APR26.qm2 Page 1",
        "Pairings are sorted in order of length, followed by continious duties. Pairings are then sub sorted "
        "by "
        "checkin time, from early to late.",
        "Stars below the pairing number indicate credit hours per day. * 4-5 hrs/day ** 5-6 hrs/day *** 6-7 "
        "hrs/day **** 7 or more hrs/day."})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(text.find("Avg Pair Credit " + AveragePairingCreditText(b.doc()) + " per/day."),
            std::string::npos);
  EXPECT_EQ(AveragePairingCreditText(b.doc()), "5:35");  // (480 + 560 + 300) / (1 + 2 + 1)

  const std::vector<Word> words = PdfWords(pdf, 1);
  // Pairing numbers are padded to at least three digits here, so 77 prints as 077 while 123 and
  // 1234 print unchanged.
  const Word n1234 = Find(words, "1234"), n123 = Find(words, "123"), n77 = Find(words, "077");
  // Day index d prints under heading d + 1: index 0 under "01", 5 under "06", 8 under "09".
  EXPECT_NEAR(n1234.Cx(), Find(words, "01").Cx(), 1.0);
  EXPECT_NEAR(n123.Cx(), Find(words, "06").Cx(), 1.0);
  EXPECT_NEAR(n77.Cx(), Find(words, "09").Cx(), 1.0);
  // Stars a little under the number: 8:00 a day is class 3, 4:40 a day class 0.
  const Word stars = Find(words, "****", 1);  // the first is the legend's
  EXPECT_NEAR(stars.Cx(), n1234.Cx(), 1.0);
  EXPECT_GT(stars.y0, n1234.y0);
  EXPECT_TRUE(Has(words, "VR"));
  // The two-day pairing starts on the 6th; its layover text must begin no more than 8 points left
  // of the 7th's heading.
  EXPECT_GT(Find(words, "VR").x0, Find(words, "07").x0 - 8);
  // Pairing 77 on the 9th spills overnight, and a "--" mark is centred on the 10th's heading.
  EXPECT_NEAR(Find(words, "--").Cx(), Find(words, "10").Cx(), 1.0);
}

// Layovers print for every pairing of more than one day that does not spill overnight, also one released
// before 02:00 whose adjusted length is one day; a one-day pairing prints none.
TEST(PairingsPrintout, LayoversOfAPairingOfTwoDaysReleasedBeforeTwo) {
  ScheduleBuilder b;
  const int late =
      b.AddPairing({.number = 456, .onTime = 480, .tafb = 1440 + 1020, .length = 2, .days = {3}});
  b.doc().pairings[late].adjLength = 1;  // released at 01:00 on its second day
  b.doc().pairings[late].layovers = "YWG";
  // The one-day pairing is given layovers on purpose, so their absence shows the rule rather than
  // missing data.
  const int single = b.AddPairing({.number = 457, .days = {6}});
  b.doc().pairings[single].layovers = "YQB";
  b.doc().groupCode = "YULE75CAV";
  FillOpenTimeBoard(b.doc());
  TempDir dir;
  const std::string pdf = dir.File("pairs.pdf");
  WritePdf(TPairsOut(b.doc(), "APR26.qm2"), pdf);
  const std::vector<Word> words = PdfWords(pdf, 1);
  ASSERT_TRUE(Has(words, "WG"));
  // At x = (d + 1) x 30 + 5 for the first layover: the column of the 5th, 5 units in.
  EXPECT_GT(Find(words, "WG").x0, Find(words, "05").x0 - 8);
  EXPECT_FALSE(Has(words, "QB"));
}

TEST(PrintRequest, ParsedFromTheCommandLine) {
  struct Case {
    QStringList args;
    QString error;
  };
  QString error;
  // Without --print there is no request, so the program takes its normal path.
  EXPECT_FALSE(ParsePrintRequest({"quillmarshal", "APR26.qm2"}, error));
  const auto ok =
      ParsePrintRequest({"quillmarshal", "-o", "a.pdf", "--print", "pairings", "F.qm2", "--draft"}, error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ok->kind, "pairings");
  EXPECT_EQ(ok->file, "F.qm2");
  EXPECT_EQ(ok->output, "a.pdf");
  EXPECT_TRUE(ok->draft);
  // Only the error text is checked. It is cleared before each case, so a message left by an
  // earlier case cannot pass.
  for (const Case& c :
       {Case{{"q", "--print", "grid", "F", "-o", "a.pdf"}, "--print takes blocks or pairings"},
        Case{{"q", "--print", "blocks", "-o", "a.pdf"}, "--print needs a schedule file"},
        Case{{"q", "--print", "blocks", "F"}, "--print needs -o OUT.pdf"},
        Case{{"q", "--print", "blocks", "F", "G", "-o", "a"}, "unexpected argument G"}}) {
    error.clear();
    ParsePrintRequest(c.args, error);
    EXPECT_EQ(error, c.error);
  }
}

TEST(PrintRequest, PdfOfASavedScheduleWithoutAScreen) {
  TempDir dir;
  // The command-line print path reads QUILLMARSHAL_HOME, pointed at the temporary folder for this
  // test.
  qputenv("QUILLMARSHAL_HOME", QByteArray::fromStdString(dir.Path().string()));
  ScheduleBuilder b;
  FillCaptains(b, 29, 2);
  b.doc().groupCode = "YULE75CAV";
  qm::test::FakeUi ui;
  // never.qm2 is saved before blocksBuilt is set, so it has no built blocks; printing it later
  // must return 1.
  ASSERT_TRUE(SaveSchedule(b.doc(), dir.File("never.qm2"), ScheduleFileKind::Schedule, ui));
  b.doc().blocksBuilt = 1;
  ASSERT_TRUE(SaveSchedule(b.doc(), dir.File("APR26.qm2"), ScheduleFileKind::Schedule, ui));

  const QString out = QString::fromStdString(dir.File("out.pdf"));
  // The fields follow ParsePrintRequest's result: kind, file, output, draft. Exit code 0 means the
  // PDF was written.
  EXPECT_EQ(PrintToPdf({"blocks", QString::fromStdString(dir.File("APR26.qm2")), out, true}), 0);
  // 29 captains need two pages, and page 2 carries the draft heading.
  EXPECT_EQ(PdfPages(out.toStdString()), 2);
  EXPECT_NE(PdfText(out.toStdString(), 2).find("*** Apr 2026 DRAFT COPY *** Page 2 APR26.qm2"),
            std::string::npos);
  // The same out.pdf is overwritten by the pairings printout.
  EXPECT_EQ(PrintToPdf({"pairings", QString::fromStdString(dir.File("APR26.qm2")), out, false}), 0);
  EXPECT_EQ(PdfPages(out.toStdString()), 1);
  // The open pairing 202 stands as a word in the collapsed text.
  EXPECT_NE(PdfText(out.toStdString()).find(" 202 "), std::string::npos);

  EXPECT_EQ(PrintToPdf({"blocks", QString::fromStdString(dir.File("never.qm2")), out, false}), 1);
  // A file that does not exist also gives exit code 1.
  EXPECT_EQ(PrintToPdf({"blocks", QString::fromStdString(dir.File("none.qm2")), out, false}), 1);
  qunsetenv("QUILLMARSHAL_HOME");
}

// The commands on a schedule in the block window.
class PrintCommandsTest : public AppTest {
 protected:
  void StartWithSchedule(int8_t crew = kCaptains) {
    Start();
    ScheduleBuilder b{crew};
    // Pairing 101 operates on day indexes 3 and 9; ALPHA holds the first and the second is left
    // open.
    const int p = b.AddPairing({.number = 101, .credit = 300, .days = {3, 9}});
    const int alpha = b.AddEmployee("ALPHA", 1001);
    b.AddEmployee("BRAVO", 1002);
    b.AddEmployee("CHARLIE", 1003);
    b.Hold(alpha, p, 3);
    b.doc().employees[alpha].dayOffRequest[5] = 1;
    // The edits after CopyMonth go to the window's copy of the schedule, and DocumentChanged
    // follows them.
    CopyMonth(b.doc(), {.groupCode = "YULE75CAV", .fileName = home.File("APR26.qm2")});
    Schedule& to = win->Document();
    to.blocksBuilt = 1;
    FillOpenTimeBoard(to);
    win->DocumentChanged();
  }
  // Found by object name among the window's children.
  PrintCommands* Commands() { return win->findChild<PrintCommands*>("PrintCommands"); }
  // Prints into `pdf` instead of showing the print dialog; records the page count offered.
  void PrintInto(const std::string& pdf) {
    // pdf is captured by value, so the chooser outlives PrintInto. Returning true accepts the
    // dialog, and the page count offered is kept in offered.
    Commands()->SetPrintChooser([this, pdf](QPrinter& printer, int pages) {
      offered = pages;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      return true;
    });
  }
  int offered = 0;
};

TEST_F(PrintCommandsTest, EnabledOnceBlocksAreBuilt) {
  Start();
  // Before a schedule is open the print and copy commands are disabled, while print setup stays
  // enabled.
  for (int id : {cmd::kPrintBlocks, cmd::kPrintPairings, cmd::kCopyBlocks})
    EXPECT_FALSE(win->Commands().IsEnabled(id));
  EXPECT_TRUE(win->Commands().IsEnabled(cmd::kPrintSetup));
  SetState(true, false, true, false);
  for (int id : {cmd::kPrintBlocks, cmd::kPrintPairings, cmd::kCopyBlocks, cmd::kBlocksToClipboard})
    EXPECT_TRUE(win->Commands().IsEnabled(id)) << id;
}

TEST_F(PrintCommandsTest, PrintBlocksAsksDraftAndReadsPrintXes) {
  StartWithSchedule();
  const std::string pdf = home.File("blocks.pdf");
  PrintInto(pdf);
  // With PrintXes set to "1" in the preferences the printout carries X marks, so X1 must appear.
  win->Preferences().WriteString("QM", "PrintXes", "1");
  // Yes to the draft question gives the DRAFT heading.
  ui.Answer(Ui::Answer::Yes);
  ASSERT_TRUE(win->Commands().Execute(cmd::kPrintBlocks));
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{"Is this a DRAFT Printout"});
  EXPECT_EQ(ui.events.back().caption, "Quillmarshal - Print Blocks");
  // Three employees fit on one page, so one page is offered.
  EXPECT_EQ(offered, 1);
  const std::vector<Word> words = PdfWords(pdf, 1);
  EXPECT_TRUE(Has(words, "DRAFT"));
  EXPECT_TRUE(Has(words, "X1"));
  EXPECT_TRUE(Has(words, "CHARLIE"));

  // Cabin crew: the other question, and only the rows on display.
  StartWithSchedule(kFlightAttendants);
  PrintInto(pdf);
  // Only row 2 (CHARLIE) is on display, so ALPHA must not be printed.
  win->Grid().SetDisplayOrder({2});
  // No to the draft question gives FINAL.
  ui.Answer(Ui::Answer::No);
  ASSERT_TRUE(win->Commands().Execute(cmd::kPrintBlocks));
  EXPECT_EQ(ui.events.back().text, "Is this a DRAFT Printout of the Currently Displayed Blocks");
  EXPECT_EQ(ui.events.back().caption, "Print ONLY Displayed Blocks");
  const std::vector<Word> cabin = PdfWords(pdf, 1);
  EXPECT_TRUE(Has(cabin, "FINAL."));
  EXPECT_TRUE(Has(cabin, "CHARLIE"));
  EXPECT_FALSE(Has(cabin, "ALPHA"));

  // The chooser set above is still in place, so the pairings printout overwrites the same PDF.
  ASSERT_TRUE(win->Commands().Execute(cmd::kPrintPairings));
  EXPECT_NE(PdfText(pdf).find("Quillmarshal Visual Pairings."), std::string::npos);
}

TEST_F(PrintCommandsTest, CopyBlocksWithTheChooserAndCrewLines) {
  StartWithSchedule();
  // ClipXes set to "1" in the preferences before the dialog opens.
  win->Preferences().WriteString("CLIPBOARD", "ClipXes", "1");
  WhenShown("Dialog_22", [](QWidget* dialog) {
    auto* list = Control<QListWidget>(dialog, 101);
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(Control<QCheckBox>(dialog, 102)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, 103)->isChecked());
    // Rows 0 and 2 are chosen, which the clipSelected marks then show. Box 103 is checked, which
    // shows up as ClipPairs = "1".
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    Control<QCheckBox>(dialog, 103)->setChecked(true);
    Click(dialog, 1);
  });
  ASSERT_TRUE(win->Commands().Execute(cmd::kCopyBlocks));
  Schedule& doc = win->Document();
  EXPECT_EQ(doc.employees[0].clipSelected, 1);
  EXPECT_EQ(doc.employees[1].clipSelected, 0);
  EXPECT_EQ(doc.employees[2].clipSelected, 1);
  EXPECT_EQ(win->Preferences().ReadString("CLIPBOARD", "ClipPairs", ""), "1");
  // The clipboard holds the selected-blocks text with both options true.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), SelectedBlocksText(doc, true, true));

  // Nothing chosen: nothing happens.
  QApplication::clipboard()->setText("kept");
  // Accepting the dialog with no row chosen leaves the clipboard and the earlier marks as they
  // were.
  WhenShown("Dialog_22", [](QWidget* dialog) { Click(dialog, 1); });
  ASSERT_TRUE(win->Commands().Execute(cmd::kCopyBlocks));
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  EXPECT_EQ(doc.employees[0].clipSelected, 1);

  ASSERT_TRUE(win->Commands().Execute(cmd::kBlocksToClipboard));
  EXPECT_EQ(ui.Messages().back(), kCrewLinesCopied);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // The crew lines go to the clipboard as plain text and as HTML in Courier New.
  EXPECT_EQ(data->text().toStdString(), CrewLinesText(doc, "APR26"));
  EXPECT_TRUE(data->html().contains("Courier New"));
}

TEST_F(PrintCommandsTest, MailSavesWarnsAndAttachesTheScheduleFile) {
  StartWithSchedule();
  std::vector<std::string> mailed;
  // The mailer is replaced, so no mail program starts; it records the paths it is given.
  Commands()->SetMailer([&mailed](const std::string& path) {
    mailed.push_back(path);
    return true;
  });
  // Modified but already saved once, so Mail saves under the existing name.
  win->Document().modified = 1;
  win->Document().neverSaved = 0;
  ui.Answer(Ui::Answer::No);
  Commands()->Mail();
  // Even when the personal-data warning is declined, the file has been saved, modified is cleared
  // and nothing is mailed.
  EXPECT_TRUE(std::filesystem::exists(home.File("APR26.qm2")));
  EXPECT_EQ(win->Document().modified, 0);
  EXPECT_EQ(
      ui.Questions().back(),
      "This email file will include all personal data.\n Use Export feature for Saving without personal "
      "data.\n Do you want to Continue?");
  EXPECT_TRUE(mailed.empty());
  ui.Answer(Ui::Answer::Yes);
  Commands()->Mail();
  // After Yes the saved schedule file is handed to the mailer.
  EXPECT_EQ(mailed, std::vector<std::string>{home.File("APR26.qm2")});
}

}  // namespace
}  // namespace qm::app::test

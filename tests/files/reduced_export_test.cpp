// Viewer and company files: names, blanked personal data, and the document left whole in memory.
#include "files/reduced_export.h"

#include <gtest/gtest.h>

#include "model/undo_text.h"

#include <filesystem>
#include <memory>

#include "support/fake_ui.h"
#include "support/sample_schedule.h"
#include "support/temp_dir.h"

namespace qm {
namespace {

using test::FakeUi;
using test::TempDir;

// A viewer target goes into a Viewer subfolder beside the month file, with a prefix chosen by the
// number (1, 2 and 3 give PreBuild_, Presked_ and Final_) and the extension replaced by .qmv, or
// added when there is none, as "plain" shows. A company target keeps the name and extension
// unchanged in a Company subfolder.
TEST(ReducedFileNames, TargetsAndQuestions) {
  EXPECT_EQ(ReducedFileTarget("/m/Jan 2009.qm2", ReducedFile::Viewer, 1), "/m/Viewer/PreBuild_Jan 2009.qmv");
  EXPECT_EQ(ReducedFileTarget("/m/Jan 2009.qm2", ReducedFile::Viewer, 2), "/m/Viewer/Presked_Jan 2009.qmv");
  EXPECT_EQ(ReducedFileTarget("/m/Jan 2009.qm2", ReducedFile::Viewer, 3), "/m/Viewer/Final_Jan 2009.qmv");
  EXPECT_EQ(ReducedFileTarget("/m/plain", ReducedFile::Viewer, 1), "/m/Viewer/PreBuild_plain.qmv");
  EXPECT_EQ(ReducedFileTarget("/m/Jan.QM2", ReducedFile::Company, 1), "/m/Company/Jan.QM2");

  EXPECT_EQ(
      ReducedFileQuestion(ReducedFile::Viewer, "/m/Viewer/Final_Jan.qmv"),
      "Viewer File Saved as /m/Viewer/Final_Jan.qmv without personal data.\nDo you want to e-mail the qmv "
      "file now.");
  // The question shows the company extension in lower case: "Jan.QM2" goes in and "Jan.qm2" comes
  // out.
  EXPECT_EQ(
      ReducedFileQuestion(ReducedFile::Company, "/m/Company/Jan.QM2"),
      "File Saved as /m/Company/Jan.qm2 without personal data.\nDo you want to e-mail the qm2 file now.");
}

class ReducedExportTest : public ::testing::Test {
 protected:
  // The file name puts the month in the temporary folder so the export can create its subfolders
  // there. The modified flag and the undo text are set so the tests can see which of them the
  // export leaves and which it clears.
  ReducedExportTest() : doc(std::make_unique<Schedule>()) {
    test::FillSampleSchedule(*doc, 3, 3, 1);
    doc->fileName = dir.File("Jan.qm2");
    doc->modified = 1;
    LoadUndoString(*doc, "000101000400010000");
  }

  // The reduced file read into a document of its own.
  std::unique_ptr<Schedule> ReadBack(const std::string& path, LoadResult* result = nullptr) {
    // The read-back uses its own quiet FakeUi, so the fixture's ui keeps only the export's
    // dialogs.
    auto other = std::make_unique<Schedule>();
    FakeUi quiet;
    const LoadResult r = OpenSchedule(*other, path, quiet);
    EXPECT_TRUE(r.loaded);
    EXPECT_FALSE(r.damaged);
    if (result) *result = r;
    return other;
  }

  TempDir dir;
  FakeUi ui;
  std::unique_ptr<Schedule> doc;
};

TEST_F(ReducedExportTest, ViewerFileHasNoPersonalDataButTheDocumentKeepsIt) {
  // The queued Yes is the answer to the e-mail question, and it is what makes mailRequested true
  // below.
  ui.Answer(Ui::Answer::Yes);
  const ReducedExportResult r =
      ExportReducedFile(*doc, ReducedFile::Viewer, ui, [] { return kViewerPreSked; });
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.target, dir.File("Viewer/Presked_Jan.qmv"));
  EXPECT_TRUE(r.mailRequested);
  EXPECT_TRUE(r.reloaded);
  EXPECT_EQ(doc->viewerExportKind, kViewerPreSked);
  // Only one dialog appears: the question. The ordinary save that comes before it raises nothing
  // when it succeeds.
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].kind, "ask");
  EXPECT_EQ(ui.events[0].text, ReducedFileQuestion(ReducedFile::Viewer, r.target));
  EXPECT_EQ(ui.events[0].caption, "Quillmarshal");
  EXPECT_EQ(ui.events[0].buttons, Ui::Buttons::YesNo);

  // In memory: everything is back.
  const TPilot& kept = doc->employees[1];
  EXPECT_EQ(kept.notes, "Quick note\nfor 1");
  EXPECT_EQ(kept.bidNote1, "514-555-0101");
  EXPECT_EQ(kept.bidText, "81018102TEXTYYZ");
  EXPECT_EQ(kept.bidSummary, "Bid summary 1");
  EXPECT_EQ(kept.dayLocked[1], 1);
  EXPECT_EQ(doc->sharedNotes, "Shared\nnotes \xE0 tous");
  // The blanked fields, the day locks and the undo text are all restored in memory after the
  // reduced file is written. Modified is 0 because the ordinary save ran first.
  EXPECT_EQ(UndoString(*doc), "000101000400010000");
  EXPECT_EQ(doc->modified, 0);
  EXPECT_EQ(doc->viewKind, 0);
  // The ordinary file was saved first, with everything.
  EXPECT_EQ(ReadBack(doc->fileName)->employees[1].notes, "Quick note\nfor 1");

  // The viewer file: blank personal fields; locks and requests cleared inside the month only.
  LoadResult loaded;
  const auto viewer = ReadBack(r.target, &loaded);
  EXPECT_EQ(loaded.kind, ScheduleFileKind::ViewerPreSked);
  EXPECT_EQ(viewer->viewKind, 2);
  // The magic and version sit at bytes 9 to 22: after the 5 leading bytes comes a 4-byte length
  // and then the 14 characters.
  EXPECT_EQ(test::ReadAll(r.target).substr(9, 14), "QMViewPrSked29");
  for (int e = 0; e < 3; ++e) {
    const TPilot& p = viewer->employees[e];
    EXPECT_EQ(p.bidNote1, "");
    EXPECT_EQ(p.bidNote2, "");
    EXPECT_EQ(p.notes, "");
    EXPECT_EQ(p.bidText, "");
    EXPECT_EQ(p.bidSummary, "");
    EXPECT_EQ(p.name, doc->employees[e].name);
    // Locks and requests are cleared only for days 0 to dayCount-1. The entry at dayCount+1 lies
    // past the month and must match the document.
    for (int d = 0; d < doc->dayCount; ++d) {
      EXPECT_EQ(p.dayLocked[d], 0);
      EXPECT_EQ(p.dayOffRequest[d], 0);
    }
    EXPECT_EQ(p.dayLocked[doc->dayCount + 1], doc->employees[e].dayLocked[doc->dayCount + 1]);
  }
  EXPECT_EQ(viewer->sharedNotes, "");
  // The viewer file does not carry the document's undo text.
  EXPECT_EQ(UndoString(*viewer), "0000");
}

TEST_F(ReducedExportTest, CompanyFileKeepsSharedNotesAndClearsTheDaysAfterTheMonth) {
  // A company export asks for no kind, so no chooser is passed.
  const ReducedExportResult r = ExportReducedFile(*doc, ReducedFile::Company, ui, nullptr);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.target, dir.File("Company/Jan.qm2"));
  // No Yes was queued on ui, so no mail is requested even though the question was asked.
  EXPECT_FALSE(r.mailRequested);
  EXPECT_EQ(ui.Questions(), std::vector<std::string>{ReducedFileQuestion(ReducedFile::Company, r.target)});
  const auto company = ReadBack(r.target);
  EXPECT_EQ(company->viewKind, 0);
  EXPECT_EQ(company->sharedNotes, "Shared\nnotes \xE0 tous");
  // Unlike the viewer file, the company file clears locks over dayCount+31 days, so the days after
  // the month are cleared as well.
  for (int d = 0; d < doc->dayCount + 31; ++d) EXPECT_EQ(company->employees[0].dayLocked[d], 0) << d;
  EXPECT_EQ(company->employees[0].notes, "");
  EXPECT_EQ(doc->employees[0].notes, "Quick note\nfor 0");
}

TEST_F(ReducedExportTest, RefusedOrCancelledExportsWriteNothing) {
  // A name without a folder is refused with a File Error before anything is saved.
  doc->fileName = "Jan.qm2";  // no folder: never saved under a full name
  ExportReducedFile(*doc, ReducedFile::Company, ui, nullptr);
  ASSERT_EQ(ui.events.size(), 1u);
  EXPECT_EQ(ui.events[0].text, "File Must be Named First, Select Save As");
  EXPECT_EQ(ui.events[0].caption, "File Error");

  doc->fileName = dir.File("Jan.qm2");
  // The chooser returns 0, which cancels the export: not even the ordinary file is written, and no
  // dialog is added to the one above.
  EXPECT_FALSE(ExportReducedFile(*doc, ReducedFile::Viewer, ui, [] { return 0; }).written);
  EXPECT_FALSE(std::filesystem::exists(doc->fileName));
  EXPECT_EQ(ui.events.size(), 1u);

  // The ordinary file cannot be saved: the export stops before blanking anything.
  doc->fileName = dir.File("missing folder/Jan.qm2");
  FakeUi failUi;
  const ReducedExportResult r = ExportReducedFile(*doc, ReducedFile::Company, failUi, nullptr);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(failUi.events.size(), 1u);  // the save's message, no question
  // The blanking never ran, so the notes are intact and modified is still 1.
  EXPECT_EQ(doc->employees[0].notes, "Quick note\nfor 0");
  EXPECT_EQ(doc->modified, 1);
}

}  // namespace
}  // namespace qm

/*
 * Tests the code that records a schedule in the desktop's recently-used XBEL list. FileUri turns a
 * path into a percent-escaped file URI. WithRecentUse takes the list's text and one XdgRecentUse
 * and returns the new text, or nothing when that text cannot be edited. NoteXdgRecentFile reads,
 * updates and writes the list on disk. The expected texts are built from kHead, kOther and
 * OurEntry, so the tests fix the exact layout down to indentation and attribute order, and they
 * show that other programs' entries come through unchanged.
 */
#include "files/xdg_recent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

// The head written for a new list. The two name spaces are needed: a list that lacks them is left
// alone.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n";

// Another program's entry, as a file chooser leaves it.
const char kOther[] =
    "  <bookmark href=\"file:///home/u/notes.txt\" added=\"2026-01-02T03:04:05Z\" "
    "modified=\"2026-01-02T03:04:05Z\" "
    "visited=\"2026-01-02T03:04:05Z\">\n"
    "    <info>\n"
    "      <metadata owner=\"http://freedesktop.org\">\n"
    "        <mime:mime-type type=\"text/plain\"/>\n"
    "        <bookmark:applications>\n"
    "          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
    "modified=\"2026-01-02T03:04:05Z\" "
    "count=\"3\"/>\n"
    "        </bookmark:applications>\n"
    "      </metadata>\n"
    "    </info>\n"
    "  </bookmark>\n";

XdgRecentUse Use(const std::string& stamp) {
  // In order: URI, MIME type, application name, exec line and the time stamp used for this use.
  return {"file:///home/u/April%202027.qm2", "application/x-quillmarshal-schedule", "Quillmarshal",
          "'quillmarshal %u'", stamp};
}

std::string OurEntry(const std::string& added, const std::string& stamp, int count,
                     const std::string& others = "") {
  // added is set once, when the entry is made; the stamp goes into modified, visited and our
  // application's modified. Other applications' lines come before ours, and the exec line's single
  // quotes are written as &apos;.
  return "  <bookmark href=\"file:///home/u/April%202027.qm2\" added=\"" + added + "\" modified=\"" + stamp +
         "\" visited=\"" + stamp +
         "\">\n"
         "    <info>\n"
         "      <metadata owner=\"http://freedesktop.org\">\n"
         "        <mime:mime-type type=\"application/x-quillmarshal-schedule\"/>\n"
         "        <bookmark:applications>\n" +
         others +
         "          <bookmark:application name=\"Quillmarshal\" exec=\"&apos;quillmarshal %u&apos;\" "
         "modified=\"" +
         stamp + "\" count=\"" + std::to_string(count) +
         "\"/>\n"
         "        </bookmark:applications>\n"
         "      </metadata>\n"
         "    </info>\n"
         "  </bookmark>\n";
}

TEST(XdgRecent, FileUriEscapesEveryByteButTheUnreservedOnes) {
  // Every byte but letters, digits, '-', '_', '.', '~' and the '/' separators becomes an
  // upper-case %XX; the non-ASCII byte E9 gives %E9.
  EXPECT_EQ(FileUri("/home/u/April 2027 DH8 Capt.qm2"), "file:///home/u/April%202027%20DH8%20Capt.qm2");
  EXPECT_EQ(FileUri("/tmp/a&b#c%d\xE9.qm2"), "file:///tmp/a%26b%23c%25d%E9.qm2");
  EXPECT_EQ(FileUri("/x/y-z_1.~"), "file:///x/y-z_1.~");
}

TEST(XdgRecent, ANewListHoldsOneEntry) {
  // Empty text counts as no list: the result is the head plus one entry with count 1 and added
  // equal to the stamp.
  const std::optional<std::string> text = WithRecentUse("", Use("2026-12-13T10:00:00Z"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            std::string(kHead) + OurEntry("2026-12-13T10:00:00Z", "2026-12-13T10:00:00Z", 1) + "</xbel>\n");
}

TEST(XdgRecent, AnotherProgramsEntriesStayAndOursIsAddedThenCounted) {
  const std::string before = std::string(kHead) + kOther + "</xbel>\n";
  const std::optional<std::string> first = WithRecentUse(before, Use("2026-12-13T10:00:00Z"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, std::string(kHead) + kOther +
                        OurEntry("2026-12-13T10:00:00Z", "2026-12-13T10:00:00Z", 1) + "</xbel>\n");
  // The same file used again, spelt with another escape: one entry, the count and times brought up.
  XdgRecentUse again = Use("2026-12-14T08:30:00Z");
  // %2e stands for '.', so URIs are compared unescaped; the entry keeps its first href and added
  // time while its count goes to 2.
  again.uri = "file:///home/u/April%202027%2eqm2";
  const std::optional<std::string> second = WithRecentUse(*first, again);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, std::string(kHead) + kOther +
                         OurEntry("2026-12-13T10:00:00Z", "2026-12-14T08:30:00Z", 2) + "</xbel>\n");
}

TEST(XdgRecent, AnEntryAnotherProgramMadeGetsOurApplicationBesideItsOwn) {
  const std::string gimp =
      "          <bookmark:application name=\"other\" exec=\"&apos;other %u&apos;\" "
      "modified=\"2026-01-02T03:04:05Z\" "
      "count=\"7\"/>\n";
  std::string theirs = OurEntry("2026-01-02T03:04:05Z", "2026-01-02T03:04:05Z", 1);
  const std::size_t ours = theirs.find("          <bookmark:application name=\"Quillmarshal\"");
  // Puts the other application's line in place of ours, so the entry for our file belongs to
  // another program alone.
  theirs.replace(ours, theirs.find('\n', ours) + 1 - ours, gimp);
  const std::optional<std::string> text =
      WithRecentUse(std::string(kHead) + theirs + "</xbel>\n", Use("2026-12-13T10:00:00Z"));
  ASSERT_TRUE(text);
  // Their line stays and ours follows it with count 1; added keeps its old time, and modified and
  // visited take the new stamp.
  EXPECT_EQ(*text, std::string(kHead) + OurEntry("2026-01-02T03:04:05Z", "2026-12-13T10:00:00Z", 1, gimp) +
                       "</xbel>\n");
}

TEST(XdgRecent, AFileThatIsNotAnEditableListIsLeftAlone) {
  // Text that is not a list, a list with no end, one without the name spaces, and one whose entry
  // for our file is not closed before the next one opens.
  const std::string cases[] = {
      "garbage",
      std::string(kHead) + kOther,          // cut short: no end
      "<xbel version=\"1.0\">\n</xbel>\n",  // no name spaces for the entry's elements
      std::string(kHead) + "  <bookmark href=\"file:///home/u/April%202027.qm2\" added=\"x\">\n" + kOther +
          "</xbel>\n",  // our entry never closes before the next one opens
  };
  for (const std::string& text : cases)
    EXPECT_FALSE(WithRecentUse(text, Use("2026-12-13T10:00:00Z"))) << text;
}

TEST(XdgRecent, NoteWritesTheListAndLeavesAnUnreadableOneAsItWas) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_xdg_recent_test";
  // A fixed folder under the system temp folder, cleared first so that the list and its "share"
  // folder do not yet exist.
  std::filesystem::remove_all(dir);
  const std::string list = (dir / "share" / "recently-used.xbel").string();
  ASSERT_TRUE(NoteXdgRecentFile("/home/u/April 2027.qm2", list));
  // The second note counts the same file again instead of adding a second entry.
  ASSERT_TRUE(NoteXdgRecentFile("/home/u/April 2027.qm2", list));
  std::ifstream in(list, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<bookmark href=\"file:///home/u/April%202027.qm2\""), std::string::npos);
  EXPECT_NE(text.find("count=\"2\"/>"), std::string::npos);
  // Searching for a second "<bookmark href=" after the first finds none, so the list holds one
  // entry.
  EXPECT_EQ(text.find("<bookmark href=", text.find("<bookmark href=") + 1), std::string::npos);

  { std::ofstream(list, std::ios::binary | std::ios::trunc) << "not a list"; }
  // A list that cannot be parsed makes the note fail, and the file keeps its old text.
  EXPECT_FALSE(NoteXdgRecentFile("/home/u/April 2027.qm2", list));
  std::ifstream again(list, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
            "not a list");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm

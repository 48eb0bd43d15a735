// Pairing filters: key words with and without "!", number sets with words, saved filters on employees,
// the remembered text filters, the INDOC1 test and the wizard's text.
#include <gtest/gtest.h>

#include "rules/pairing_filters.h"
#include "support/fake_ui.h"
#include "support/schedule_builder.h"

namespace qm {
namespace {

using test::FakeUi;
using test::ScheduleBuilder;

// Five pairings whose listings name their stations.
struct FilterFixture {
  explicit FilterFixture(int8_t crew = kFlightAttendants) : b(crew) {
    for (auto [number, listing] : std::vector<std::pair<int, std::string>>{{101, "YUL YVR YUL"},
                                                                           {102, "YUL YTZ YUL"},
                                                                           {103, "YUL ZRH YUL"},
                                                                           {104, "YUL LHR YUL"},
                                                                           {105, "YUL YVR YTZ"}}) {
      b.AddPairing({.number = number, .days = {1}, .listing = listing});
    }
    b.doc().pairings[b.AddCopy(1, "FA")].listingText = "YUL YTZ YUL";  // 102 again (index 5)
  }
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (int32_t p : FilteredPairings(b.doc())) out.push_back(b.doc().pairings[p].number);
    return out;
  }
  ScheduleBuilder b;
  FakeUi ui;
};

TEST(PairingFilters, KeyWordsWithAndWithoutExclusionsOnCabinSchedules) {
  struct Case {
    std::string text;
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"YVR;", {101, 105}},
      {"Z,!YTZ;", {103}},  // every Z except those that also hold YTZ
      {"YVR,LHR;", {101, 104, 105}},
      {"YVR,!YTZ,!LHR;", {101}},
      {"ABC,,XYZ;", {101, 102, 103, 104, 105, 102}},  // the empty word occurs in every text
      {"yvr;", {}},                                   // case-sensitive
      {"LHR;ZRH", {104}},                             // only up to the first ";"
  };
  for (const Case& c : cases) {
    FilterFixture f;
    std::string text = c.text;
    ASSERT_TRUE(ApplyCabinFilters(f.b.doc(), f.ui, text)) << c.text;
    EXPECT_EQ(f.Numbers(), c.kept) << c.text;
    EXPECT_EQ(f.b.doc().pairFilterOn, 1);
    EXPECT_TRUE(f.ui.Questions().empty());
  }
}

TEST(PairingFilters, PilotWordsSkipEmptyOnesAndDropTheLastCharacter) {
  TextFilterWords w = SplitPilotTextFilter("ABC,,!XYZ;");
  EXPECT_EQ(w.include, std::vector<std::string>{"ABC"});
  EXPECT_EQ(w.exclude, std::vector<std::string>{"XYZ"});
  TextFilterWords c = SplitCabinTextFilter("ABC,,!XYZ;");
  EXPECT_EQ(c.include, (std::vector<std::string>{"ABC", ""}));
  // At most 30 words of a kind on cabin schedules, 50 on pilot ones.
  std::string many;
  for (int i = 0; i < 60; ++i) many += "W" + std::to_string(i) + ",";
  many.back() = ';';
  EXPECT_EQ(SplitCabinTextFilter(many).include.size(), 30u);
  EXPECT_EQ(SplitPilotTextFilter(many).include.size(), 50u);
}

TEST(PairingFilters, NumberSetCombinesWithWordsAndSurvivesApply) {
  FilterFixture f;
  ToggleNumberMark(f.b.doc(), 104);  // hand-picked: stays whatever the words say
  ToggleNumberMark(f.b.doc(), 102);  // both copies
  std::string text = "YVR,!YTZ;";
  ASSERT_TRUE(ApplyCabinFilters(f.b.doc(), f.ui, text));
  EXPECT_EQ(f.Numbers(), (std::vector<int>{101, 102, 104, 102}));
  // A second apply with another text drops the old text marks, keeps the numbers.
  text = "ZRH;";
  ASSERT_TRUE(ApplyCabinFilters(f.b.doc(), f.ui, text));
  EXPECT_EQ(f.Numbers(), (std::vector<int>{102, 103, 104, 102}));
  // Toggling again clears a number; Invert flips every hand pick.
  ToggleNumberMark(f.b.doc(), 102);
  EXPECT_EQ(f.b.doc().pairings[1].filterMark, 0);
  InvertNumberMarks(f.b.doc());
  EXPECT_EQ(f.b.doc().pairings[3].filterMark, 0);  // 104 was at 1
  EXPECT_EQ(f.b.doc().pairings[2].filterMark, 1);  // 103 was at 2
}

TEST(PairingFilters, MissingSemicolonAsksAndNoCancelsTheApply) {
  FilterFixture f;
  f.b.doc().pairings[0].filterMark = 2;
  std::string text = "YVR";
  EXPECT_FALSE(ApplyCabinFilters(f.b.doc(), f.ui, text));
  EXPECT_EQ(
      f.ui.Questions(),
      std::vector<std::string>{"Text Filter List must end in semi-colon ;. Do you want to Add semi-colon"});
  EXPECT_EQ(f.b.doc().pairFilterOn, 0);
  EXPECT_TRUE(f.b.doc().pairFilters[0].empty());
  f.ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(ApplyCabinFilters(f.b.doc(), f.ui, text));
  EXPECT_EQ(text, "YVR;");
  EXPECT_EQ(f.Numbers(), (std::vector<int>{101, 105}));
  // Longer than the combo allows: cut to 99 characters.
  std::string longText(150, 'Q');
  f.ui.Answer(Ui::Answer::Yes);
  EXPECT_TRUE(ApplyCabinFilters(f.b.doc(), f.ui, longText));
  EXPECT_EQ(longText.size(), 100u);
  // Remove: every mark 0 and the filters off.
  RemovePairingFilters(f.b.doc(), f.ui);
  EXPECT_TRUE(f.Numbers().empty());
  EXPECT_EQ(f.b.doc().pairFilterOn, 0);
}

TEST(PairingFilters, RememberedFiltersMoveToTheTopAndKeepTwenty) {
  FilterFixture f;
  Schedule& doc = f.b.doc();
  for (int i = 0; i < 22; ++i) RememberTextFilter(doc, "F" + std::to_string(i) + ";");
  EXPECT_EQ(doc.pairFilters[0], "F21;");
  EXPECT_EQ(doc.pairFilters[19], "F2;");
  RememberTextFilter(doc, "F10;");
  EXPECT_EQ(doc.pairFilters[0], "F10;");
  EXPECT_EQ(doc.pairFilters[1], "F21;");
  EXPECT_EQ(doc.pairFilters[12], "F9;");  // F10's old place closed up
  EXPECT_EQ(doc.pairFilters[19], "F2;");
}

TEST(PairingFilters, SaveOnOneEmployeeAndRecallOnAnother) {
  FilterFixture f;
  Schedule& doc = f.b.doc();
  int a = f.b.AddEmployee("ALPHA"), c = f.b.AddEmployee("CHARLIE");
  ToggleNumberMark(doc, 102);
  ASSERT_TRUE(SaveCabinFilter(doc, a, "YVR,!YTZ;"));
  EXPECT_EQ(doc.employees[a].bidText, "01020102TEXTYVR,!YTZ;");  // once per copy
  // Recall from an employee without "TEXT" changes nothing.
  SavedFilter none = RecallCabinFilter(doc, c);
  EXPECT_FALSE(none.hasText);
  EXPECT_EQ(doc.pairings[1].filterMark, 1);
  // Recall elsewhere: the numbers become the only hand picks, the text comes back.
  InvertNumberMarks(doc);
  doc.employees[c].bidText = doc.employees[a].bidText;
  SavedFilter got = RecallCabinFilter(doc, c);
  EXPECT_TRUE(got.hasText);
  EXPECT_EQ(got.text, "YVR,!YTZ;");
  EXPECT_EQ(got.numbers, (std::vector<int32_t>{102, 102}));
  EXPECT_EQ(f.Numbers(), (std::vector<int>{102, 102}));
  // With nothing picked a cabin save still writes "TEXT"; a pilot one writes nothing.
  EXPECT_EQ(FormatSavedFilter({}, "", true), "TEXT");
  EXPECT_EQ(FormatSavedFilter({}, "", false), "");
  EXPECT_EQ(FormatSavedFilter({7}, "", false), "0007TEXT");
}

TEST(PairingFilters, PilotFilterAppliesNumbersWordsAndIndoc) {
  FilterFixture f(kCaptains);
  Schedule& doc = f.b.doc();
  int e = f.b.AddEmployee("BRAVO", 4242);
  // Pairing 104's detail text passes the INDOC1 test: lines starting "2" after the first two breaks, the
  // same three letters 29 after the first break and 44 after the second.
  std::string line1 = "2" + std::string(28, ' ') + "ABC";
  std::string line2 = "2" + std::string(43, ' ') + "ABC" + std::string(10, ' ');
  doc.pairings[3].detailText = "HEAD\n" + line1 + "\n" + line2 + "\n";
  EXPECT_TRUE(PassesIndoc1(doc.pairings[3].detailText));
  EXPECT_FALSE(PassesIndoc1("HEAD\n" + line1 + "\n" + line2.substr(0, 40)));
  doc.employees[e].bidText = "0103TEXTYVR,,!YTZ,Indoc1;";
  std::string name;
  ASSERT_TRUE(ApplyPilotFilter(doc, f.ui, 4242, name));
  EXPECT_EQ(name, "BRAVO");
  EXPECT_EQ(f.Numbers(), (std::vector<int>{101, 103, 104}));
  EXPECT_EQ(doc.pairFilterOn, 1);
  EXPECT_FALSE(ApplyPilotFilter(doc, f.ui, 9999, name));
  EXPECT_EQ(f.ui.Messages(), std::vector<std::string>{"Unable to Find Employee to Filter"});
}

TEST(PairingFilters, WizardJoinsTheFilledEdits) {
  bool missing = false;
  EXPECT_EQ(FilterWizardText({"YVR", "", "LHR", ""}, {"YTZ", "", "", ""}, missing), "YVR,LHR,!YTZ;");
  EXPECT_FALSE(missing);
  EXPECT_EQ(FilterWizardText({"", "", "", ""}, {"", "", "", ""}, missing), "");
  EXPECT_FALSE(missing);
  FilterWizardText({"", "", "", ""}, {"YTZ", "", "", ""}, missing);
  EXPECT_TRUE(missing);
}

}  // namespace
}  // namespace qm

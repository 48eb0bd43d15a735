/*
 * Runs each test with QUILLMARSHAL_HOME pointed at a temporary folder, restoring or unsetting the
 * earlier value in TearDown, and builds the block window and frame over the scripted Ui. Start
 * must come before SetState, CopyMonth, ShowMonth and LoadBuilt, which all reach the document
 * through win. Stop resets the frame and only clears win, never deleting it itself.
 */
#include "app_fixture.h"

#include <QApplication>

#include <cstdlib>

#include "app/build/build_commands.h"

namespace qm::app::test {

void AppTest::SetUp() {
  const char* old = std::getenv("QUILLMARSHAL_HOME");
  hadHome_ = old != nullptr;
  if (hadHome_) savedHome_ = old;
  setenv("QUILLMARSHAL_HOME", home.Path().c_str(), 1);
}

void AppTest::TearDown() {
  Stop();
  if (hadHome_) {
    setenv("QUILLMARSHAL_HOME", savedHome_.c_str(), 1);
  } else {
    unsetenv("QUILLMARSHAL_HOME");
  }
}

void AppTest::Start(const std::string& commandLine) {
  win = new TqmWin(&ui, IniPath());
  frame = std::make_unique<TMainDecFrameWin>(win);
  ASSERT_FALSE(win->Setup(commandLine).has_value());
}

void AppTest::SetState(bool open, bool neverSaved, bool built, bool modified) {
  Schedule& doc = win->Document();
  doc.docState = open ? kDocLoaded : kDocEmpty;
  doc.neverSaved = neverSaved ? 1 : 0;
  doc.blocksBuilt = built ? 1 : 0;
  doc.modified = modified ? 1 : 0;
  win->DocumentChanged();
}

void AppTest::CopyMonth(const Schedule& from, const MonthOptions& options) {
  Schedule& to = win->Document();
  // Assigning through MonthCalendar references copies only the calendar part of the schedule; the
  // other fields the test needs are copied one by one below.
  static_cast<MonthCalendar&>(to) = static_cast<const MonthCalendar&>(from);
  to.crewType = from.crewType;
  to.groupCode = options.groupCode.empty() ? from.groupCode : options.groupCode;
  to.docState = kDocLoaded;
  to.employeeCount = from.employeeCount;
  for (int e = 0; e < from.employeeCount; ++e) to.employees[e] = from.employees[e];
  to.lastPairIndex = from.lastPairIndex;
  to.lastBasePairIndex = from.lastBasePairIndex;
  // Pairings run to lastPairIndex inclusive, so lastPairIndex 4 copies slots 0 to 4, while
  // employees stop before employeeCount.
  for (int p = 0; p <= from.lastPairIndex; ++p) to.pairings[p] = from.pairings[p];
  if (!options.fileName.empty()) to.fileName = options.fileName;
}

void AppTest::ShowMonth(const MonthOptions& options) {
  frame->resize(options.size);
  frame->show();
  if (options.build) {
    ASSERT_EQ(win->Build().Build(true, true, options.showBids).outcome, BuildResult::Outcome::Built);
  }
  // Pending events are handled before the clear, so the Ui's event log starts empty for the test's
  // own steps.
  QApplication::processEvents();
  ui.events.clear();
}

void AppTest::LoadBuilt(const Schedule& from, const MonthOptions& options) {
  CopyMonth(from, options);
  ShowMonth(options);
}

void AppTest::Stop() {
  frame.reset();
  win = nullptr;
}

}  // namespace qm::app::test

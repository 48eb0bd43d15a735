// A block window and main frame over a preferences file and trace-log folder in a temporary folder, with
// the scripted Ui answering.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QSize>

#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

namespace qm::app::test {

// How a hand-built month goes into the window.
struct MonthOptions {
  std::string groupCode;  // replaces the month's own group code when given
  std::string fileName;   // the document's file name
  QSize size{1700, 900};  // the frame's size when shown
  bool build = true;      // Build Blocks once shown (pairing window and toolbox open)
  bool showBids = false;  // ... and the bids window
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string IniPath() const { return home.File("qmarsh.ini"); }
  std::string TracePath() const { return (home.Path() / "QMDebug" / "QMDebug.txt").string(); }
  // Builds the block window and frame and runs the setup with `commandLine`.
  void Start(const std::string& commandLine = "");
  // Destroys the frame and its block window (the end of the program).
  void Stop();
  // Sets the schedule document's state flags (open: docState 1, else 3) and updates menu and enabling.
  void SetState(bool open, bool neverSaved, bool built, bool modified);
  // Copies a hand-built month (calendar, crew type, group code, employees, pairings and the last base
  // pairing) into the window's document, which is then loaded. Start() first.
  void CopyMonth(const Schedule& from, const MonthOptions& options = {});
  // Shows the frame at the options' size and, as they say, runs Build Blocks; the Ui's events are cleared
  // afterwards.
  void ShowMonth(const MonthOptions& options = {});
  // CopyMonth and ShowMonth.
  void LoadBuilt(const Schedule& from, const MonthOptions& options = {});

  qm::test::TempDir home;
  qm::test::FakeUi ui;
  std::unique_ptr<TMainDecFrameWin> frame;
  TqmWin* win = nullptr;

 private:
  std::string savedHome_;
  bool hadHome_ = false;
};

}  // namespace qm::app::test

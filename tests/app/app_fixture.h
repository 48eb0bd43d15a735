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
  // Copies a hand-built month (calendar, crew, group, employees, pairings) into the window's document,
  // shows the frame at `size` and runs Build Blocks (pairing window and toolbox shown, bids window as
  // `showBids`); the Ui's events are cleared afterwards. Start() first.
  void LoadBuilt(const Schedule& from, bool showBids = false, QSize size = QSize(1700, 900));

  qm::test::TempDir home;
  qm::test::FakeUi ui;
  std::unique_ptr<TMainDecFrameWin> frame;
  TqmWin* win = nullptr;

 private:
  std::string savedHome_;
  bool hadHome_ = false;
};

}  // namespace qm::app::test

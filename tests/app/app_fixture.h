// A block window and main frame over a preferences file and trace-log folder in a temporary folder, with
// the scripted Ui answering.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main_frame.h"
#include "qm_win.h"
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

  qm::test::TempDir home;
  qm::test::FakeUi ui;
  std::unique_ptr<TMainDecFrameWin> frame;
  TqmWin* win = nullptr;

 private:
  std::string savedHome_;
  bool hadHome_ = false;
};

}  // namespace qm::app::test

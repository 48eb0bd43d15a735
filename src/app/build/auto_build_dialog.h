// Build, "Auto-Build Blocks...": the scheduler picks the employees to fill, the time for the search and
// whether bids count; the builder runs with a progress window that shows the measures as they improve
// and a Stop button that keeps the best so far; the proposal is then listed per employee (what would be
// added, credit before and after, bids met) and accepted for all, some or none. Accepted assignments go
// through the assignment engine and its undo list, as manual ones do.
#pragma once

#include <QDialog>

#include <vector>

#include "model/schedule.h"
#include "rules/auto_build.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTreeWidget;

namespace qm::app {

class AppContext;

// The employees to fill (every row that is not a pairing line, bidding reserve rows unselected), the
// search time in seconds, whether bids count (pilot schedules only) and the fatigue limit: no assignment
// whose duties reach that predicted KSS ("off" at 0).
class AutoBuildSetupDialog : public QDialog {
  Q_OBJECT
 public:
  AutoBuildSetupDialog(const Schedule& doc, QWidget* parent);
  AutoBuildOptions Options() const;

 private:
  QListWidget* rows_;
  QSpinBox* seconds_;
  QCheckBox* bids_;
  QDoubleSpinBox* fatigueLimit_;  // 0: off
};

// The measures of the best proposal so far, the search steps and a Stop button.
class AutoBuildProgressDialog : public QDialog {
  Q_OBJECT
 public:
  AutoBuildProgressDialog(double seconds, QWidget* parent);
  // Shows the progress and lets the screen and the Stop button work; false once Stop was pressed.
  bool Update(const AutoBuildProgress& progress);
  bool Stopped() const { return stopped_; }
  void reject() override;

 private:
  QLabel* phase_;
  QLabel* objectives_;
  QLabel* steps_;
  bool stopped_ = false;
};

// The proposal per employee, each employee and each assignment with a check box (all checked at first).
class AutoBuildReviewDialog : public QDialog {
  Q_OBJECT
 public:
  AutoBuildReviewDialog(const Schedule& doc, const AutoBuildResult& result, QWidget* parent);
  // The assignments to accept once the dialog was accepted: all ("Accept All") or the checked ones
  // ("Accept Checked"); none when it was rejected ("Accept None").
  std::vector<AutoBuildAssignment> Chosen() const;

 private:
  QTreeWidget* tree_;
  std::vector<AutoBuildAssignment> all_;
  bool acceptAll_ = false;
};

// Wires command "Auto-Build Blocks..." of `ctx` (enabled while blocks are built).
void InstallAutoBuildCommand(AppContext& ctx);
// The command: setup, build with progress, review, accept. Returns the assignments made.
std::vector<AutoBuildAssignment> RunAutoBuildCommand(AppContext& ctx);

}  // namespace qm::app

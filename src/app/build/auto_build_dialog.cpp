/*
 * Runs the auto-build command as three modal steps. A setup dialog turns the rows to fill, the
 * search time, whether bids count and a fatigue limit into AutoBuildOptions. A progress dialog
 * becomes the builder's progress callback: each callback repaints the measures, pumps events and
 * reports whether Stop was pressed. A review dialog then lists the proposal per employee with
 * check boxes. Only after the review does RunAutoBuildCommand pass the chosen assignments to
 * AcceptProposal and refresh coverage, the view and the figures.
 */
#include "app/build/auto_build_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/command_table.h"
#include "app/widgets/dialog_kit.h"
#include "rules/block_totals.h"

namespace qm::app {

namespace {

// Narrows the minute count to the int32_t that FormatTime takes and converts the result from
// Latin-1; the two flags are passed as they stand.
QString Hours(int64_t minutes) {
  return Latin1(FormatTime(static_cast<int32_t>(minutes), false, true));
}

// Renders one set of measures as four lines for both the progress and the review dialogs. Bid
// points are summed into a 64-bit total, so bidPoints {5, 3, 0} reads "8 over 3 bids". Credit and
// off-target values are minutes shown through Hours.
QString ObjectivesLines(const AutoBuildObjectives& o) {
  int64_t points = 0;
  for (int32_t p : o.bidPoints) points += p;
  return QString(
             "Open credit left: %1\nBid points (seniority order): %2 over %3 bids\n"
             "Blocks below minimum: %4   Off target: %5\nNew warnings: %6")
      .arg(Hours(o.openCredit))
      .arg(points)
      .arg(o.bidPoints.size())
      .arg(o.belowMinimum)
      .arg(Hours(o.offTarget))
      .arg(o.newWarnings);
}

}  // namespace

// Fills the list with employee rows, each keeping its zero-based index in UserRole, so Options
// returns indices whatever the display text. Several rows may be selected at once.
AutoBuildSetupDialog::AutoBuildSetupDialog(const Schedule& doc, QWidget* parent) : QDialog(parent) {
  setObjectName("AutoBuildSetup");
  setWindowTitle("Auto-Build Blocks");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Employees to fill (senior first):", this));
  rows_ = MakeList(this, "rows", {});
  rows_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows whose empNumber is -1 are skipped. Rows flagged bidReserveOrLOA start unselected and
  // every other row starts selected.
  for (int e = 0; e < doc.employeeCount; ++e) {
    const TPilot& emp = doc.employees[e];
    if (emp.empNumber == -1) continue;
    auto* item =
        new QListWidgetItem(QString("%1 %2").arg(e + 1, 3, 10, QChar('0')).arg(Latin1(emp.name)), rows_);
    item->setData(Qt::UserRole, e);
    item->setSelected(!emp.bidReserveOrLOA);
  }
  rows_->setMinimumHeight(260);
  layout->addWidget(rows_);
  auto* secondsRow = new QHBoxLayout;
  secondsRow->addWidget(new QLabel("Improvement search, seconds:", this));
  seconds_ = new QSpinBox(this);
  seconds_->setObjectName("seconds");
  // The search time runs from 0 to 600 seconds and defaults to 10. It goes to the builder as
  // options.seconds and is also shown by the progress dialog.
  seconds_->setRange(0, 600);
  seconds_->setValue(10);
  secondsRow->addWidget(seconds_);
  secondsRow->addStretch();
  layout->addLayout(secondsRow);
  // For flight-attendant schedules the box starts unchecked and stays disabled, so Options reports
  // useBids false there.
  bids_ = MakeCheckBox(this, "bids", "Bids count (seniority order)", doc.crewType != kFlightAttendants);
  bids_->setEnabled(doc.crewType != kFlightAttendants);
  layout->addWidget(bids_);
  auto* fatigueRow = new QHBoxLayout;
  fatigueRow->addWidget(new QLabel("No duty at or above predicted KSS:", this));
  fatigueLimit_ = new QDoubleSpinBox(this);
  fatigueLimit_->setObjectName("fatigueLimit");
  // The KSS limit runs from 0.0 to 9.0 in half steps. At the minimum 0.0, the default, the box
  // shows "off" instead of a number.
  fatigueLimit_->setRange(0.0, 9.0);
  fatigueLimit_->setDecimals(1);
  fatigueLimit_->setSingleStep(0.5);
  fatigueLimit_->setSpecialValueText("off");
  fatigueLimit_->setValue(0.0);
  fatigueRow->addWidget(fatigueLimit_);
  fatigueRow->addStretch();
  layout->addLayout(fatigueRow);
  layout->addWidget(new QLabel("Nothing changes until you accept the proposal.", this));
  layout->addLayout(OkCancelButtons(this));
}

// Returns the stored employee indices of the selected rows in list order, which is the order the
// list was filled in, plus the other settings. explainStops is always set.
AutoBuildOptions AutoBuildSetupDialog::Options() const {
  AutoBuildOptions options;
  for (int i = 0; i < rows_->count(); ++i)
    if (rows_->item(i)->isSelected()) options.rows.push_back(rows_->item(i)->data(Qt::UserRole).toInt());
  options.seconds = seconds_->value();
  options.useBids = bids_->isChecked();
  options.fatigueLimit = fatigueLimit_->value();
  options.explainStops = true;  // the review says which rules keep the open time
  return options;
}

// `seconds` only feeds the first text of the steps label, which Update then replaces with step
// counts.
AutoBuildProgressDialog::AutoBuildProgressDialog(double seconds, QWidget* parent) : QDialog(parent) {
  setObjectName("AutoBuildProgress");
  setWindowTitle("Auto-Build Blocks");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  phase_ = MakeStatic(this, "phase", "Building in roster order...");
  objectives_ = MakeStatic(this, "objectives", QString());
  steps_ = MakeStatic(this, "steps", QString("Search time: %1 s").arg(seconds));
  layout->addWidget(phase_);
  layout->addWidget(objectives_);
  layout->addWidget(steps_);
  auto* stop = new QPushButton("&Stop", this);
  stop->setObjectName("stop");
  // Stop only sets a flag. The builder sees it through Update's return value at its next progress
  // callback, not at once.
  connect(stop, &QPushButton::clicked, this, [this] { stopped_ = true; });
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(stop);
  layout->addLayout(row);
  setMinimumWidth(420);
}

// Called by the builder through options.progress. processEvents lets the window repaint and
// delivers the Stop click while the search runs on this same thread. Returning false asks the
// builder to end.
bool AutoBuildProgressDialog::Update(const AutoBuildProgress& progress) {
  phase_->setText(progress.constructing ? "Built in roster order; improving..." : "Improving...");
  objectives_->setText(ObjectivesLines(progress.best));
  steps_->setText(
      QString("Search steps: %1   improvements: %2").arg(progress.step).arg(progress.improvements));
  QApplication::processEvents();
  return !stopped_;
}

// Unlike the default reject, this does not close the modal window; RunAutoBuildCommand hides it
// after AutoBuild returns.
void AutoBuildProgressDialog::reject() {
  // Esc and the close box stop the search like the Stop button; the dialog closes when it has stopped.
  stopped_ = true;
}

// Copies every proposed assignment into all_ for Accept All, then builds the tree from the
// per-employee entries.
AutoBuildReviewDialog::AutoBuildReviewDialog(const Schedule& doc, const AutoBuildResult& result,
                                             QWidget* parent)
    : QDialog(parent), all_(result.assignments) {
  setObjectName("AutoBuildReview");
  setWindowTitle("Auto-Build Proposal");
  auto* layout = new QVBoxLayout(this);
  auto* measures = new QHBoxLayout;
  QLabel* before = MakeStatic(this, "before", "Now:\n" + ObjectivesLines(result.before));
  QLabel* after = MakeStatic(this, "after", "With the proposal:\n" + ObjectivesLines(result.after));
  measures->addWidget(before);
  measures->addWidget(after);
  layout->addLayout(measures);
  const AutoBuildRefusals& r = result.refusals;
  // The first number also adds otherQuestions, which is not listed on its own. For example,
  // reserve 2, French 1, short rest 0 and other 3 reads as 6 questions with 2, 1 and 0 shown.
  auto* refused =
      new QLabel(QString("Left out: %1 questions the engine asked were answered No (bidding reserve "
                         "%2, French %3, short rest %4); %5 assignments taken back for a new "
                         "exception, %6 for a block above its maximum.")
                     .arg(r.reserveQuestions + r.frenchQuestions + r.shortRestQuestions + r.otherQuestions)
                     .arg(r.reserveQuestions)
                     .arg(r.frenchQuestions)
                     .arg(r.shortRestQuestions)
                     .arg(r.exceptionsUndone)
                     .arg(r.aboveMaximumUndone),
                 this);
  refused->setWordWrap(true);
  layout->addWidget(refused);
  layout->addWidget(MakeStatic(this, "keptOpen", "Kept open most by: " + Latin1(StopsText(result.stops, 5)),
                               TextWrap::Words));

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("proposal");
  tree_->setColumnCount(4);
  tree_->setHeaderLabels({"Employee / pairing", "Credit before", "Credit after", "Bids met"});
  // Employees with no added assignments are left out, so each top-level row has at least one
  // child.
  for (const AutoBuildEmployee& e : result.employees) {
    if (e.added.empty()) continue;
    auto* top = new QTreeWidgetItem(tree_);
    top->setText(
        0,
        QString("%1 %2").arg(e.employee + 1, 3, 10, QChar('0')).arg(Latin1(doc.employees[e.employee].name)));
    top->setText(1, Hours(e.creditBefore));
    top->setText(2, Hours(e.creditAfter));
    // The bids column stays empty when the employee has no preferences; otherwise it reads, for
    // example, "2 -> 4 of 5".
    top->setText(3, e.preferences > 0
                        ? QString("%1 -> %2 of %3").arg(e.metBefore).arg(e.metAfter).arg(e.preferences)
                        : QString());
    // ItemIsAutoTristate ties the employee's box to its children: unchecking one child makes the
    // parent partly checked, and checking the parent checks all children. Chosen reads only the
    // children.
    top->setFlags(top->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    top->setCheckState(0, Qt::Checked);
    for (const AutoBuildAssignment& a : e.added) {
      auto* child = new QTreeWidgetItem(top);
      const Date date = DateOfDay(doc, a.day);
      child->setText(0, QString("%1 on %2 %3")
                            .arg(Latin1(doc.pairings[a.pairing].Name()))
                            .arg(date.Day(), 2, 10, QChar('0'))
                            .arg(Latin1(date.MonthName())));
      child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
      child->setCheckState(0, Qt::Checked);
      // Stores employee, pairing and day in this order, matching the brace initializer in Chosen
      // that rebuilds the assignment.
      child->setData(0, Qt::UserRole, QList<QVariant>{a.employee, a.pairing, a.day});
    }
  }
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->setMinimumSize(560, 360);
  layout->addWidget(tree_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* all = new QPushButton("Accept &All", this);
  all->setObjectName("acceptAll");
  auto* checked = new QPushButton("Accept &Checked", this);
  checked->setObjectName("acceptChecked");
  auto* none = new QPushButton("Accept &None", this);
  none->setObjectName("acceptNone");
  // The flag is set before accept, so Chosen returns all_ unchanged even if boxes were unchecked.
  connect(all, &QPushButton::clicked, this, [this] {
    acceptAll_ = true;
    accept();
  });
  connect(checked, &QPushButton::clicked, this, &QDialog::accept);
  // Rejecting makes Chosen return an empty list.
  connect(none, &QPushButton::clicked, this, &QDialog::reject);
  // With nothing proposed, only Accept None stays enabled.
  all->setEnabled(!all_.empty());
  checked->setEnabled(!all_.empty());
  buttons->addWidget(all);
  buttons->addWidget(checked);
  buttons->addWidget(none);
  layout->addLayout(buttons);
}

// Depends on the result of the finished exec, so call it only after exec has returned. Accept All
// gives all_; otherwise the checked children are returned in tree order, which follows
// result.employees and each employee's added list.
std::vector<AutoBuildAssignment> AutoBuildReviewDialog::Chosen() const {
  if (result() != QDialog::Accepted) return {};
  if (acceptAll_) return all_;
  std::vector<AutoBuildAssignment> chosen;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* top = tree_->topLevelItem(i);
    for (int k = 0; k < top->childCount(); ++k) {
      const QTreeWidgetItem* child = top->child(k);
      if (child->checkState(0) != Qt::Checked) continue;
      const QList<QVariant> v = child->data(0, Qt::UserRole).toList();
      chosen.push_back({v[0].toInt(), v[1].toInt(), v[2].toInt()});
    }
  }
  return chosen;
}

// Returns empty, and refreshes nothing, when there is no document, the setup is cancelled or
// nothing is chosen.
std::vector<AutoBuildAssignment> RunAutoBuildCommand(AppContext& ctx) {
  if (!ctx.HasDocument()) return {};
  Schedule& doc = ctx.Document();
  AutoBuildSetupDialog setup(doc, ctx.DialogParent());
  if (setup.exec() != QDialog::Accepted) return {};
  AutoBuildOptions options = setup.Options();
  AutoBuildProgressDialog progress(options.seconds, ctx.DialogParent());
  // The callback holds the progress dialog by reference; AutoBuild returns before `progress` goes
  // out of scope.
  options.progress = [&progress](const AutoBuildProgress& p) { return progress.Update(p); };
  // Showing the window and pumping events paints it before the builder starts; otherwise nothing
  // would appear until the first progress callback.
  progress.show();
  QApplication::processEvents();
  // AutoBuild runs on this thread, so the interface only responds inside Update's processEvents.
  const AutoBuildResult result = AutoBuild(doc, options);
  progress.hide();

  AutoBuildReviewDialog review(doc, result, ctx.DialogParent());
  review.exec();
  const std::vector<AutoBuildAssignment> chosen = review.Chosen();
  if (chosen.empty()) return {};
  Ui& ui = ctx.UiPort();
  // What this function returns is AcceptProposal's list of assignments done, not `chosen`.
  const std::vector<AutoBuildAssignment> done = AcceptProposal(doc, ui, chosen);
  // The header's coverage numbers follow the blocks that changed, as after clicks in the grid.
  ComputeNetCoverage(doc, ui);
  // These refreshes run only when something was chosen.
  ctx.RepaintView();
  ctx.RefreshFigures();
  ctx.DocumentChanged();
  return done;
}

// The command is enabled only while a document is open and blocksBuilt is nonzero. The handler
// discards the returned assignments.
void InstallAutoBuildCommand(AppContext& ctx) {
  ctx.Commands().SetHandler(
      cmd::kAutoBuild, [&ctx] { RunAutoBuildCommand(ctx); },
      [&ctx] { return ctx.HasDocument() && ctx.Document().blocksBuilt != 0; });
}

}  // namespace qm::app

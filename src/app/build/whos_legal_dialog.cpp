/*
 * Builds the who-is-legal dialog for one pairing occurrence and assigns the occurrence from it.
 * The constructor gets the caption and both employee lists from WhoIsLegal. It then fills the KSS
 * table from the legal list's own lines and the why-not table from WhyNotLegal. Each table item
 * stores what its selection handler needs: the legal-list index, or the joined finding sentences.
 * Assign passes the legal list's selection to AssignFromWhoIsLegal and closes the dialog only when
 * that returns true. ShowWhosLegal runs the dialog modally and reports whether it ended in an
 * assignment.
 */
#include "app/build/whos_legal_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "app/widgets/dialog_kit.h"
#include "rules/findings.h"
#include "rules/sleepiness.h"
#include "rules/who_is_legal.h"

namespace qm::app {

WhosLegalDialog::WhosLegalDialog(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), pairing_(pairing), day_(day) {
  setObjectName("DIALOG_32");
  // The lists are computed once, when the dialog is made, so they show the schedule as it was at
  // opening.
  const WhoIsLegalLists lists = WhoIsLegal(doc, pairing, day);
  setWindowTitle(Latin1(lists.caption));

  legal_ = MakeList(this, 102, lists.legal);
  bidders_ = MakeList(this, 103, lists.bidders);
  // One selectable row per list means selectedItems() in Assign holds at most one item.
  for (QListWidget* list : {legal_, bidders_}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(ColumnFont());
  }
  auto* assign = new QPushButton("Assign...", this);
  assign->setObjectName("1");
  assign->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  connect(assign, &QPushButton::clicked, this, &WhosLegalDialog::Assign);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Beside the legal list: the largest predicted KSS the pairing would bring each legal employee, sortable;
  // picking a row there picks the same employee in the legal list.
  kss_ = new QTreeWidget(this);
  kss_->setObjectName("legalKss");
  kss_->setColumnCount(2);
  kss_->setHeaderLabels({"Legal employee", "Largest KSS"});
  kss_->setRootIsDecorated(false);
  for (int i = 0; i < legal_->count(); ++i) {
    // The KSS rows are built from the legal list's texts, so both always hold the same employees
    // in the same count.
    const std::string line = Latin1Bytes(legal_->item(i)->text());
    // The number at the start of the line is 1-based; subtracting 1 gives the 0-based row that
    // OccurrenceKssIfAssigned takes, so a line starting with 7 gives row 6.
    const int row = GetInt(line, 0, 3) - 1;
    const std::optional<double> kss = OccurrenceKssIfAssigned(doc, row, pairing, day);
    auto* item = new QTreeWidgetItem(kss_);
    item->setText(0, legal_->item(i)->text());
    // A prediction of 6.8 shows as "6.80"; an employee with no prediction shows "-".
    item->setData(1, Qt::DisplayRole, kss ? QString::number(*kss, 'f', 2) : QString("-"));
    // The legal-list index is kept in the item, so it still points at the right employee after the
    // table is sorted.
    item->setData(1, Qt::UserRole, i);
  }
  // Sorting is switched on only after all rows are in, then set to column 1 descending so the
  // largest KSS comes first.
  kss_->setSortingEnabled(true);
  kss_->sortByColumn(1, Qt::DescendingOrder);
  kss_->resizeColumnToContents(0);
  connect(kss_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null item, sent when the current item goes away, leaves the legal list's selection as it
    // is.
    if (item != nullptr) legal_->setCurrentRow(item->data(1, Qt::UserRole).toInt());
  });

  auto* grid = new QGridLayout;
  grid->addWidget(MakeStatic(this, 104, "Who Is Legal"), 0, 0);
  grid->addWidget(MakeStatic(this, 105, "Who Bid this Pairing Number"), 0, 1);
  grid->addWidget(legal_, 1, 0);
  grid->addWidget(bidders_, 1, 1);
  // Why the others are not legal: the first finding in a column, all of them on selection.
  why_ = new QTreeWidget(this);
  why_->setObjectName("107");
  why_->setColumnCount(2);
  why_->setHeaderLabels({"Employee", "First finding"});
  why_->setRootIsDecorated(false);
  whyText_ = MakeStatic(this, 108, QString());
  whyText_->setWordWrap(true);
  whyText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  for (const NotLegalEmployee& n : WhyNotLegal(doc, pairing, day)) {
    auto* item = new QTreeWidgetItem(why_);
    item->setText(0, Latin1(n.line));
    // An employee with no findings gets an empty second column rather than a call on an empty
    // vector.
    item->setText(1, n.why.empty() ? QString() : Latin1(FindingShort(n.why.front())));
    QStringList sentences;
    for (const Finding& f : n.why) sentences << Latin1(FindingSentence(doc, n.employee, f));
    // The sentences are made once here and joined with newlines, so selecting a row only reads
    // them back.
    item->setData(0, Qt::UserRole, sentences.join("\n"));
  }
  why_->resizeColumnToContents(0);
  connect(why_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // No current item empties the text.
    whyText_->setText(item ? item->data(0, Qt::UserRole).toString() : QString());
  });
  grid->addWidget(MakeStatic(this, 106, "Why Not Legal"), 2, 0, 1, 2);
  grid->addWidget(why_, 3, 0, 1, 2);
  grid->addWidget(whyText_, 4, 0, 1, 2);

  grid->addWidget(new QLabel("Predicted sleepiness of the pairing", this), 5, 0);
  grid->addWidget(kss_, 6, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(assign);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(640, 760);
}

void WhosLegalDialog::Assign() {
  std::optional<std::string> line;
  const QList<QListWidgetItem*> selected = legal_->selectedItems();
  // The selected text is copied into `line` so that the string_view made from it stays valid for
  // the engine call.
  if (!selected.isEmpty()) line = Latin1Bytes(selected.front()->text());
  std::optional<std::string_view> view;
  if (line) view = *line;
  // With no selection, an empty optional goes to the engine. Only a true result accepts; otherwise
  // the dialog stays open for another choice.
  if (AssignFromWhoIsLegal(doc_, ui_, pairing_, day_, view)) accept();
}

bool ShowWhosLegal(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, QWidget* parent) {
  WhosLegalDialog dialog(doc, ui, pairing, day, parent);
  // exec blocks until Assign accepts or Cancel, or closing the window, rejects.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qm::app

/*
 * Builds the history dialog from the undo list's text, which is split at "+" into lines and shown
 * in a list. The list's delegate draws each line with fixed tab stops taken from sample widest
 * texts. The dialog's width comes from the widest line measured against those stops, with 420
 * pixels as the minimum.
 */
#include "app/edit/history_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"
#include "rules/undo_list.h"

namespace qm::app {

namespace {

// Draws an item's text with tab stops fitted to the widest text of each column (action, pairing number,
// date), so that the columns of every line line up like a list box with tab stops.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(const QFontMetrics& metrics, QObject* parent) : QStyledItemDelegate(parent) {
    // Each column is as wide as its widest sample plus a gap of "MM". For example, with samples of
    // 50, 40 and 70 pixels and a 20-pixel gap, the stops lie at 70, 130 and 220.
    const int gap = metrics.horizontalAdvance("MM");
    qreal x = 0;
    for (const char* widest : {"Remove", "00000", "00/00/0000"}) {
      x += metrics.horizontalAdvance(QString::fromLatin1(widest)) + gap;
      tabs_.append(x);
    }
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The text is cleared before the style draws the item, so the style paints only the
    // background, selection and focus. The text is drawn once, below, with the tab stops.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTabArray(tabs_);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    painter->setPen(
        item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(option.rect.adjusted(4, 0, -2, 0)), text, layout);
    painter->restore();
  }

  qreal TextWidth(const QFontMetrics& metrics, const QString& text) const {
    const QString last = text.section('\t', -1);
    // A line's width is the last stop, plus its last tab-separated piece, plus 8. A line without
    // tabs is measured as if it started at the last stop.
    return tabs_.last() + metrics.horizontalAdvance(last) + 8;
  }

 private:
  QList<qreal> tabs_;
};

}  // namespace

QStringList HistoryLines(std::string_view historyText) {
  QStringList lines;
  for (const QString& piece :
       QString::fromLatin1(historyText.data(), static_cast<qsizetype>(historyText.size())).split('+')) {
    // Empty pieces, from a leading, trailing or doubled "+", are dropped.
    if (!piece.isEmpty()) lines.append(piece);
  }
  return lines;
}

HistoryDialog::HistoryDialog(const Schedule& doc, QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_31");
  setWindowTitle("Pairing Transaction History. Use F1 to Undo these Items");

  list_ = MakeList(this, 101, {});
  auto* delegate = new TabStopDelegate(list_->fontMetrics(), list_);
  list_->setItemDelegate(delegate);
  const QStringList lines = HistoryLines(HistoryText(doc));
  list_->addItems(lines);
  qreal widest = 0;
  for (const QString& line : lines)
    widest = std::max(widest, delegate->TextWidth(list_->fontMetrics(), line));

  QPushButton* ok = MakeOkButton(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // The width is at least 420, else the widest line plus 60; the height is fixed at 360.
  resize(std::max(420, static_cast<int>(widest) + 60), 360);
}

void ShowHistory(const Schedule& doc, QWidget* parent) {
  HistoryDialog dialog(doc, parent);
  dialog.exec();
}

}  // namespace qm::app

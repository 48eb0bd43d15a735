/*
 * Implements the control makers that dialogs build from. Each maker creates the Qt widget under
 * its parent and names it through Named from the ControlName, which is a template id written as
 * digits or a word. It then applies the one setting its kind needs. Edits add a regular-expression
 * validator, a length cap, a mask or a fixed width. The button-row helpers build on MakeOkButton
 * and MakeButton, so OK keeps id 1 and Cancel id 2 in every row.
 */
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace qm::app {

QString Latin1(std::string_view bytes) {
  // Every byte maps to the character of the same value, so any byte string converts. The size is
  // passed explicitly, so embedded zero bytes are kept too.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Latin1Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

namespace {

template <typename Control>
Control* Named(Control* control, const ControlName& name) {
  // An empty name (kUnnamed) leaves the widget's object name as Qt created it rather than setting
  // an empty one.
  if (!name.Text().isEmpty()) control->setObjectName(name.Text());
  return control;
}

}  // namespace

QLabel* MakeStatic(QWidget* parent, ControlName name, const QString& text, TextWrap wrap) {
  auto* label = Named(new QLabel(text, parent), name);
  if (wrap == TextWrap::Words) label->setWordWrap(true);
  return label;
}

QPushButton* MakeButton(QWidget* parent, ControlName name, const QString& text) {
  auto* button = Named(new QPushButton(text, parent), name);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, ControlName name, const QString& text, bool checked) {
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setChecked(checked);
  return box;
}

QLineEdit* MakeEdit(QWidget* parent, ControlName name, int maxLength, const QString& pattern,
                    const QString& text) {
  auto* edit = Named(new QLineEdit(parent), name);
  // The validator is a child of the edit and is destroyed with it. An empty pattern installs no
  // validator at all, so any text is accepted.
  if (!pattern.isEmpty())
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  edit->setMaxLength(maxLength);
  if (!text.isEmpty()) edit->setText(text);
  return edit;
}

QLineEdit* MakeDigitsEdit(QWidget* parent, ControlName name, int digits) {
  // Example: digits 4 gives the pattern \d{0,4}. The edit then accepts "" up to "9999", and the
  // length cap stops a fifth character as well.
  return MakeEdit(parent, name, digits, QString("\\d{0,%1}").arg(digits));
}

QLineEdit* MakeCodeEdit(QWidget* parent, ControlName name, int length, const QString& pattern) {
  QLineEdit* edit = MakeEdit(parent, name, length, pattern);
  // The width is the advance of length + 1 'W' characters plus 12 pixels. For length 3 that is the
  // width of "WWWW" + 12.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(length + 1, 'W')) + 12);
  return edit;
}

QLineEdit* MakeMaskEdit(QWidget* parent, ControlName name, const QString& mask, const QString& text) {
  auto* edit = Named(new QLineEdit(parent), name);
  if (!mask.isEmpty()) edit->setInputMask(mask);
  edit->setText(text);  // a masked edit shows its picture's blanks for an empty text
  return edit;
}

QScrollBar* MakeScrollBar(QWidget* parent, ControlName name, int low, int high, int value) {
  auto* bar = Named(new QScrollBar(Qt::Horizontal, parent), name);
  bar->setRange(low, high);
  bar->setValue(value);
  return bar;
}

QListWidget* MakeList(QWidget* parent, ControlName name, const std::vector<std::string>& lines) {
  auto* list = Named(new QListWidget(parent), name);
  for (const std::string& line : lines) list->addItem(Latin1(line));
  return list;
}

QPlainTextEdit* MakeTextPane(QWidget* parent, ControlName name) {
  auto* pane = Named(new QPlainTextEdit(parent), name);
  pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return pane;
}

QPushButton* MakeOkButton(QDialog* dialog, OkButton okKind) {
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("1");
  // Default lets Enter press OK anywhere in the dialog. NotDefault also clears auto-default, so
  // even a focused OK leaves Enter to the control.
  if (okKind == OkButton::Default)
    ok->setDefault(true);
  else
    ok->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

QFont ColumnFont() {
  // The TypeWriter hint lets Qt fall back to another fixed-pitch family when Courier New is not
  // installed, keeping the columns aligned.
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::TypeWriter);
  return fixed;
}

QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton okKind) {
  QPushButton* ok = MakeOkButton(dialog, okKind);
  // MakeButton gives Cancel object name "2" and turns auto-default off, so Enter never presses
  // Cancel.
  QPushButton* cancel = MakeButton(dialog, 2, "Cancel");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  // The stretch in front pushes the buttons against the right edge.
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QHBoxLayout* OkButtonRow(QDialog* dialog) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  // OK is always the default here, so Enter closes the dialog with accept.
  row->addWidget(MakeOkButton(dialog, OkButton::Default));
  return row;
}

}  // namespace qm::app

// What every dialog and window of the program builds its controls from.
//
// Texts: the schedule's strings are Latin-1 bytes; Latin1 shows them and Latin1Bytes reads an edit back.
//
// Controls: each maker takes the parent, then the control's name, then what the control shows. The name is
// the control id of the dialog template (its object name, "101" for 101), or a word for controls the
// templates don't number; kUnnamed leaves the object name empty.
//
// Button rows: OK and Cancel at the foot of a dialog, as every dialog template of the program has them:
// right-aligned, OK with control id 1 and Cancel with id 2, closing the dialog with accept and reject.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QDialog;
class QFont;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace qm::app {

// Latin-1 bytes as text, and text as Latin-1 bytes (a character beyond Latin-1 reads as '?').
QString Latin1(std::string_view bytes);
std::string Latin1Bytes(const QString& text);

// A control's object name: a template's control id or a word.
class ControlName {
 public:
  ControlName(int id) : text_(QString::number(id)) {}                  // NOLINT(google-explicit-constructor)
  ControlName(const char* name) : text_(QString::fromLatin1(name)) {}  // NOLINT(google-explicit-constructor)
  const QString& Text() const { return text_; }

 private:
  QString text_;
};
inline constexpr const char* kUnnamed = "";

enum class TextWrap { None, Words };

// A static text.
QLabel* MakeStatic(QWidget* parent, ControlName name, const QString& text, TextWrap wrap = TextWrap::None);
// A push button that Enter never presses when it has the focus (that stays with the dialog's default).
QPushButton* MakeButton(QWidget* parent, ControlName name, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, ControlName name, const QString& text, bool checked);
// A line edit of at most `maxLength` characters that accepts only text matching `pattern` (any text when
// it is empty), showing `text`.
QLineEdit* MakeEdit(QWidget* parent, ControlName name, int maxLength, const QString& pattern = {},
                    const QString& text = {});
// A line edit of at most `digits` decimal digits.
QLineEdit* MakeDigitsEdit(QWidget* parent, ControlName name, int digits);
// A short code edit of at most `length` characters, as wide as one character more than that.
QLineEdit* MakeCodeEdit(QWidget* parent, ControlName name, int length, const QString& pattern = {});
// A line edit with the input mask `mask` ("00:00" for hours and minutes; none when empty), showing `text`.
QLineEdit* MakeMaskEdit(QWidget* parent, ControlName name, const QString& mask, const QString& text = {});
// A horizontal scroll bar over low..high at `value`.
QScrollBar* MakeScrollBar(QWidget* parent, ControlName name, int low, int high, int value);
// A list of Latin-1 lines.
QListWidget* MakeList(QWidget* parent, ControlName name, const std::vector<std::string>& lines);
// A multi-line plain text pane that wraps at its width.
QPlainTextEdit* MakeTextPane(QWidget* parent, ControlName name);
// The fixed-pitch font of lists whose lines are laid out in columns.
QFont ColumnFont();

enum class OkButton {
  Default,     // Enter presses OK
  NotDefault,  // Enter stays with the focused control (a multi-line edit needs it for its line breaks)
};

// The OK button (control id 1) of `dialog`, which accepts it; for rows that hold more than OK and Cancel.
QPushButton* MakeOkButton(QDialog* dialog, OkButton ok = OkButton::Default);
// Makes the OK and Cancel buttons on `dialog` and returns the row that holds them.
QHBoxLayout* OkCancelButtons(QDialog* dialog, OkButton ok = OkButton::Default);
// The OK button alone (a dialog that only shows something), right-aligned, Enter pressing it.
QHBoxLayout* OkButtonRow(QDialog* dialog);

}  // namespace qm::app

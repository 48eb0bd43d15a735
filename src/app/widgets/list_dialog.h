// The summary list dialog (template "DIALOG_33"): the imports' remarks, one line per sentence, in list box
// 101 with an OK button. The text is cut at every full stop; each piece before a full stop is one line,
// text after the last full stop is not shown. When it opens, the lines (each followed by a line feed) are
// put on the clipboard as plain text.
#pragma once

#include <QDialog>
#include <QStringList>

#include <string_view>

namespace qm::app {

// The lines the dialog shows for `text`.
QStringList ListDialogLines(std::string_view text);

class ListDialog : public QDialog {
  Q_OBJECT
 public:
  ListDialog(std::string_view text, std::string_view caption, QWidget* parent = nullptr);
};

}  // namespace qm::app

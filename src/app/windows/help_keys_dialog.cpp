#include "app/windows/help_keys_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "app/widgets/dialog_kit.h"

namespace qm::app {

namespace {
// What a title bar takes beside its caption: the icon and the close button, with their margins.
constexpr int kTitleBarButtons = 120;
}  // namespace

const QStringList& HelpKeysDialog::Lines() {
  static const QStringList lines = {
      "F1  Undo",
      "F2  Filter Blocks On/Off",
      "F3 / Tab  Filter Pairings On/Off",
      "F4  Show / Hide Pairing Window",
      "F5  Show / Hide Toolbox",
      "F6  Filter Pairings Window",
      "F8  Backup",
      "F9  Global Info",
      "Esc  Hold down to display All Credits",
      "Up / Down Arrow  Scroll Block Window",
      "=   Generate Pairing Report to Clipboard",
      "<-- View Last Month while Pressed",
      "Ctrl+Z  Undo",
      "Ctrl+O  Open",
      "Ctrl+S  Save",
      "Ctrl+Shift+S  Save As",
      "Ctrl+P  Print Blocks",
      "Ctrl+Q  Exit",
      "Ctrl+F  Search",
      "Ctrl++ / Ctrl+-  Larger / Smaller Grid Font",
      "Ctrl+0  Grid Font as Chosen",
  };
  return lines;
}

HelpKeysDialog::HelpKeysDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("DIALOG_38");
  setWindowTitle("Quillmarshal Keyboard Shortcuts");
  auto* layout = new QVBoxLayout(this);
  for (const QString& line : Lines()) layout->addWidget(new QLabel(line, this));
  layout->addLayout(OkButtonRow(this));
  // The lines are shorter than the caption: wide enough for the caption in a bold title font, with room
  // for the title bar's buttons.
  QFont title = font();
  title.setBold(true);
  setMinimumWidth(QFontMetrics(title).horizontalAdvance(windowTitle()) + kTitleBarButtons);
}

}  // namespace qm::app

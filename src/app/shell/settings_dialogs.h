// The dialogs that change the live settings, the grid font and the colour table: Preferences ("DIALOG_18",
// command 136), its font chooser (button 504) and Colors ("DIALOG_21", button 505).
//
// Preferences shows what the preferences file holds (not the live settings); OK writes each key and sets
// the live setting it feeds. Colors works on a copy of the colour table: Apply and Restore Defaults change
// the table at once, OK also writes it, Cancel leaves what was applied.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "files/preferences.h"

class QCheckBox;
class QFont;
class QLineEdit;
class QListWidget;

namespace qm::app {

class AppContext;
class BlockGrid;
class HelpWindow;
class TPairWin;

// What the settings dialogs change and repaint: the context's settings, colours and fonts, the grid and the
// pairing window; `help` gives the manual's window once it is made (nullptr before).
struct SettingsWindows {
  AppContext& ctx;
  BlockGrid& grid;
  TPairWin& pairs;
  std::function<HelpWindow*()> help;
};

// The system choosers, replaceable by tests.
struct SettingsChoosers {
  // The font dialog started on `current`; nullopt when cancelled.
  std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> font;
  // The colour dialog started on `current`; nullopt when cancelled.
  std::function<std::optional<Rgb>(Rgb current, QWidget* parent)> color;
};
SettingsChoosers& Choosers();

class PrefDialog : public QDialog {
  Q_OBJECT
 public:
  PrefDialog(const SettingsWindows& windows, QWidget* parent);

  // The check box or edit with control id `id` (500, 501, 515, 516, 502, 108, 503, 105, 106, 107; 101, 102).
  QCheckBox* Box(int id) const;
  QLineEdit* Edit(int id) const;

  // "Log Events to PATH" with the trace log's real path.
  static QString LogEventsText();

  void accept() override;

 private:
  void ChooseFont();
  void OpenColors();

  SettingsWindows win_;
};

class ColorDialog : public QDialog {
  Q_OBJECT
 public:
  ColorDialog(const SettingsWindows& windows, QWidget* parent);

  QListWidget* List() const { return list_; }
  const ColorTable& Copy() const { return copy_; }

  void ChangeColor();
  void ApplyColors();
  void RestoreDefaults();
  void accept() override;

 private:
  void ApplyToWindows();
  // Each list entry shows its colour of the copy.
  void ShowSwatches();

  SettingsWindows win_;
  ColorTable copy_;
  Rgb mark_;  // the sleepiness mark (the list's last entry)
  QListWidget* list_ = nullptr;
};

// Command 136: the Preferences dialog over the block window, then the repaints.
void RunPreferences(const SettingsWindows& windows);

// The grid font chosen in the font dialog as a stored description (weight 400 forced when `cabin`).
FontDescription DescriptionOf(const QFont& font, bool cabin);

}  // namespace qm::app

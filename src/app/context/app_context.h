// The context every window and command of the desktop program is made with, once, at start-up: the
// schedule document, the Ui port, the preferences file and the live settings read from it (on/off
// settings, colours, grid fonts, the sleepiness prediction), the command table, the block search's
// controls and the change notes (change_notes.h) that windows connect to themselves.
//
// It also holds the block view (the scroll area the grid paints in: dialogs are centred on it and made
// children of its window) and, once the frame takes the block window, what the rooms under the shell may
// do with the frame (frame_view.h). Everything else a window needs it is handed by whoever makes it.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include <memory>
#include <string>

#include "app/context/change_notes.h"
#include "app/context/command_table.h"
#include "app/context/search_controls.h"
#include "app/context/sleepiness_settings.h"
#include "files/preferences.h"
#include "files/profile_file.h"
#include "model/schedule.h"
#include "model/ui.h"

class QWidget;

namespace qm::app {

class FrameView;

class AppContext {
 public:
  // `view` is the block window; the preferences file is `preferencesPath`. The settings hold their
  // defaults until ReadSettings().
  AppContext(QAbstractScrollArea& view, Ui& ui, const std::string& preferencesPath);
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  Ui& UiPort() { return ui_; }
  ChangeNotes& Notes() { return notes_; }
  CommandTable& Commands() { return *commands_; }
  SearchControls& Search() { return search_; }

  // The block view and its main frame (nullptr until a frame takes the block window).
  QAbstractScrollArea& View() { return view_; }
  // The window dialogs are made children of (the main frame once there is one).
  QWidget* DialogParent() const;
  // Repaints the whole grid.
  void RepaintView();
  FrameView* Frame() const { return frame_; }
  void SetFrame(FrameView* frame) { frame_ = frame; }

  // Settings.
  ProfileFile& Preferences() { return prefs_; }
  const LiveSettings& Settings() const { return settings_; }
  LiveSettings& Settings() { return settings_; }
  const ColorTable& Colors() const { return colors_; }
  ColorTable& Colors() { return colors_; }
  SleepinessSettings& Sleepiness() { return sleepiness_; }
  const GridFonts& GridFontDescriptions() const { return gridFonts_; }
  const QFont& GridFont() const { return gridFont_; }
  const QFont& BoldGridFont() const { return boldGridFont_; }
  const QFont& ControlFont() const { return controlFont_; }
  // Reads colours, on/off settings, fonts and the sleepiness prediction from the preferences file.
  void ReadSettings();
  // Sets the grid fonts (the Font chooser) from a description; the bold one gets weight 700. The chosen
  // font is shown as chosen: the zoom goes back to 0.
  void SetGridFonts(const FontDescription& description);

  // The grid font's zoom: steps of kGridZoomPixels pixels above (or below) the preferences' font, kept
  // in the preferences file. SetGridZoom clamps to the range, shows the fonts at once and writes the step.
  static constexpr int kGridZoomPixels = 2;
  static constexpr int kMinGridZoom = -4;
  static constexpr int kMaxGridZoom = 10;
  int GridZoom() const { return gridZoom_; }
  void SetGridZoom(int step);

  // The schedule document, owned from setup to destruction (HasDocument() is false only before setup).
  bool HasDocument() const { return static_cast<bool>(doc_); }
  Schedule& Document() { return *doc_; }
  const Schedule& Document() const { return *doc_; }
  bool ScheduleOpen() const { return doc_ && doc_->docState != kDocEmpty; }
  void SetDocument(std::unique_ptr<Schedule> doc) { doc_ = std::move(doc); }
  EnablingState Enabling() const;

  // The document's state flags changed: the menu and the command enabling follow.
  void DocumentChanged() { emit notes_.stateChanged(); }
  // The tool bar's read-outs show the engine's kept figures now.
  void RefreshFigures() { emit notes_.figuresChanged(); }
  // When blocks are built: tells the windows the built view closes (they write what they remember and
  // hide) and marks the blocks not built.
  void CloseBuiltView();
  // The grid tried to assign the selected pairing.
  void NoteAssignment() { emit notes_.assignmentTried(); }

  // The roster index of the employee the Employee Info dialog edits while it is open; -1 otherwise.
  int infoRow = -1;

 private:
  // Makes the Qt grid fonts from the descriptions and the zoom.
  void MakeGridQFonts();

  QAbstractScrollArea& view_;
  Ui& ui_;
  FrameView* frame_ = nullptr;
  ChangeNotes notes_;
  ProfileFile prefs_;
  LiveSettings settings_;
  ColorTable colors_;
  SleepinessSettings sleepiness_;
  GridFonts gridFonts_;
  QFont gridFont_;
  QFont boldGridFont_;
  int gridZoom_ = 0;
  QFont controlFont_;
  SearchControls search_;
  CommandTable* commands_ = nullptr;
  std::unique_ptr<Schedule> doc_;
  bool mailPresent_ = false;  // the system mail service (xdg-email) is installed
};

}  // namespace qm::app

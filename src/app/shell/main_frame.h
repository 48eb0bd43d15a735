// The main frame `TMainDecFrameWin`: caption, icon "ICON_1", the menu of the document state ("MENU_3"
// without a schedule, "MENU_1" with one), the tool bar with its first gadgets (New, Open, Save, Save As,
// About, the month progress gauge and the time-bank static) and the status bar that shows the hint of the
// menu item or tool-bar button under the pointer. Its client is the block window `TqmWin`, which adds the
// remaining tool-bar gadgets at its setup.
#pragma once

#include <QMainWindow>

#include "app/context/command_table.h"
#include "app/context/frame_view.h"

class QMimeData;
class QToolBar;

namespace qm::app {

class FrameClient;
class MonthGauge;
class TimeBankStatic;

class TMainDecFrameWin : public QMainWindow, public FrameView {
  Q_OBJECT
 public:
  // Takes `client` as the central widget (and parent).
  explicit TMainDecFrameWin(FrameClient* client, QWidget* parent = nullptr);

  FrameClient* Client() const { return client_; }
  QToolBar* ToolBar() const { return toolBar_; }
  MonthGauge* Gauge() const { return gauge_; }
  TimeBankStatic* TimeBank() const { return timeBank_; }

  // "Quillmarshal" alone for an empty text, otherwise "Quillmarshal - <text>".
  void SetCaption(const QString& documentName) override;
  // Builds the menu bar of `kind` (with the recent-files list in the File menu).
  void ShowMenu(MenuKind kind);
  MenuKind CurrentMenu() const { return menuKind_; }

  // What the block window's rooms may do with the frame.
  void RefreshMenu() override { ShowMenu(menuKind_); }
  void ShowStatus(const QString& text) override;
  QProgressBar* MonthGaugeBar() const override;

  // The schedule file a drop holds: a single local ".qm2" file (any case); empty when the drop is refused.
  static QString DroppedSchedule(const QMimeData* data);

 signals:
  // The frame was moved or resized (the pairing window follows the grid's name column).
  void frameGeometryChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A schedule file dropped on the frame opens as File, Open would (through the client's schedule opener,
  // with its question for a modified schedule); anything else is refused.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  FrameClient* client_;
  QToolBar* toolBar_;
  MonthGauge* gauge_;
  TimeBankStatic* timeBank_;
  MenuKind menuKind_ = MenuKind::NoSchedule;
};

}  // namespace qm::app

// The pairing detail window `TPairTextWin`: a small floating window with the printable listing of one
// pairing on one day of operation and a caption that sums up its times. A right click opens the pairing
// properties dialog for that day (PairPropsDialog); a left click closes the window. At most one exists at a
// time: the editor commands (editor_commands.h) own it and replace it when another opens.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"
#include "rules/pairing_properties.h"

class QButtonGroup;
class QLineEdit;

namespace qm::app {

class AppContext;

// The window's frame rectangle (small caption included): 800 wide, lines x 16 + captionHeight + 41 high,
// its left edge 317 pixels left of the pointer and its middle at the pointer's height, moved inside the
// right and bottom edges of `blockRect` (the block window on the screen), then a left or top of 0 or less
// made 1.
QRect PairTextGeometry(int lines, int captionHeight, QPoint pointer, const QRect& blockRect);
// The number of lines of a listing: the line feeds after its first character.
int ListingLines(const std::string& text);

class TPairTextWin : public QWidget {
  Q_OBJECT
 public:
  // The window for pairing `pairing` on day index `day`, placed around the pointer `pointer` inside the
  // block window. It deletes itself when it closes.
  TPairTextWin(AppContext& ctx, int32_t pairing, int32_t day, QPoint pointer);

  int32_t Pairing() const { return pairing_; }
  int32_t Day() const { return day_; }
  const std::string& Text() const { return text_; }
  // The frame rectangle it was placed in.
  const QRect& FrameRect() const { return frame_; }
  // The colour the listing is drawn in for the day's pairing type.
  QColor TextColor() const;

  // The right click: the properties dialog for the window's pairing and day, then the block window is
  // repainted.
  void EditProperties();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  AppContext& ctx_;
  int32_t pairing_;
  int32_t day_;
  std::string text_;
  int lines_ = 0;
  int captionHeight_ = 0;
  QRect frame_;
};

// The pairing properties dialog (template DIALOG_51, "Set Pairing Properties") for one pairing and day
// of operation: OK (1), Cancel (2), group box 101 "Pairing Type for This Day of Ops" with the radio buttons
// 102 "Normal", 103 "Line Indoc", 104 "Line Check", 107 "Recurrent LCK", static 106 "Exclude Credit" and
// edit 105 (mask ##:##), enabled only where excluded credit may be entered.
class PairPropsDialog : public QDialog {
  Q_OBJECT
 public:
  PairPropsDialog(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, const QFont& editFont,
                  QWidget* parent = nullptr);

  // The type the radio buttons give: Line Check, Line Indoc, Recurrent LCK, else Normal.
  int32_t ChosenType() const;

 public slots:
  void accept() override;

 private:
  Schedule& doc_;
  Ui& ui_;
  int32_t pairing_;
  int32_t day_;
  PairPropsSetup setup_;
  QButtonGroup* types_ = nullptr;
  QLineEdit* excluded_ = nullptr;
};

}  // namespace qm::app

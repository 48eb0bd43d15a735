/*
 * Builds the floating pairing detail window and the pairing properties dialog. The window copies
 * the pairing's listing when it is constructed, sizes and places itself from the listing's line
 * count and the style's title-bar height, and paints the listing in a fixed-pitch font whose
 * colour follows the day's property. A right click runs the properties dialog modally. The dialog
 * takes its first state from SetUpPairProps and on OK passes the chosen type and the
 * excluded-credit text to ApplyPairProps, staying open while that returns false.
 */
#include "app/windows/pair_text_win.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/widgets/dialog_kit.h"

namespace qm::app {

namespace {

constexpr int kWidth = 800;
constexpr int kLineHeight = 16;

QFont ListingFont() {
  QFont font("CONSOLAS");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(kLineHeight);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

int ListingLines(const std::string& text) {
  int lines = 0;
  // Counting starts at index 1, so a line feed as the first character is not counted: "\nA\nB"
  // gives 1.
  for (std::size_t i = 1; i < text.size(); ++i) lines += text[i] == '\n' ? 1 : 0;
  return lines;
}

QRect PairTextGeometry(int lines, int captionHeight, QPoint pointer, const QRect& blockRect) {
  // Worked example: 10 lines with an 18-pixel caption give 10 x 16 + 18 + 41 = 219 pixels.
  const int height = lines * kLineHeight + captionHeight + 41;
  int left = pointer.x() - 317;
  int top = pointer.y() - height / 2;
  const int right = blockRect.x() + blockRect.width();
  const int bottom = blockRect.y() + blockRect.height();
  // The right and bottom limits are applied first and the left and top ones after, so when the
  // block is smaller than the window the top-left corner wins. With the pointer at x 1000 and the
  // block's right edge at 1200, left starts at 683, and 683 + 800 > 1200 moves it to 400.
  if (left + kWidth > right) left = right - kWidth;
  if (top + height > bottom) top = bottom - height;
  if (top <= 0) top = 1;
  if (left <= 0) left = 1;
  return {left, top, kWidth, height};
}

TPairTextWin::TPairTextWin(AppContext& ctx, int32_t pairing, int32_t day, QPoint pointer)
    : QWidget(&ctx.View(),
              Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      pairing_(pairing),
      day_(day) {
  setObjectName("TPairTextWin");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Pair");
  const Schedule& doc = ctx.Document();
  text_ = doc.pairings[pairing].listingText;
  lines_ = ListingLines(text_);
  // The style's title-bar height is added into the frame height here and subtracted again for the
  // client area below, so the client height comes to lines x 16 + 41.
  captionHeight_ = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QRect block(ctx.View().mapToGlobal(QPoint(0, 0)), ctx.View().size());
  frame_ = PairTextGeometry(lines_, captionHeight_, pointer, block);
  // The client area is the frame less its small caption.
  setFixedSize(kWidth, frame_.height() - captionHeight_);
  move(frame_.topLeft());
  setWindowTitle(Latin1(PairDetailCaption(doc, pairing)));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
}

QColor TPairTextWin::TextColor() const {
  // Read at paint time, so a property changed through the dialog shows at the next repaint; Normal
  // and any other value draw black.
  switch (ctx_.Document().pairings[pairing_].dayProperty[static_cast<std::size_t>(day_)]) {
    case kDayLineIndoc:
      return {0, 0, 255};
    case kDayLineCheck:
      return {255, 51, 153};
    case kDayRecurrentLck:
      return {128, 192, 96};
    default:
      return Qt::black;
  }
}

void TPairTextWin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setFont(ListingFont());
  painter.setPen(TextColor());
  const QFontMetrics metrics(painter.font());
  // Texts are placed by their top edge.
  const int ascent = metrics.ascent();
  // The hint's top sits 22 pixels above the bottom, in the room the extra 41 pixels leave under
  // the listing.
  painter.drawText(14, height() - 22 + ascent, Latin1(kPairDetailHint));
  int y = 0;
  std::size_t start = 0;
  // Each line loses a trailing carriage return and its first character before it is drawn. An
  // empty line draws nothing but still moves y down 16, so rows keep their place.
  while (start < text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string line = text_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) painter.drawText(1, y + ascent, Latin1(std::string_view(line).substr(1)));
    y += kLineHeight;
    start = end + 1;
  }
}

void TPairTextWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    close();
  } else if (event->button() == Qt::RightButton) {
    EditProperties();
  }
}

void TPairTextWin::EditProperties() {
  PairPropsDialog dialog(ctx_.Document(), ctx_.UiPort(), pairing_, day_, ctx_.ControlFont(),
                         ctx_.DialogParent());
  // The detail window shows the properties the dialog stored.
  if (dialog.exec() == QDialog::Accepted) update();
  ctx_.RepaintView();
}

PairPropsDialog::PairPropsDialog(Schedule& doc, Ui& ui, int32_t pairing, int32_t day, const QFont& editFont,
                                 QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), pairing_(pairing), day_(day) {
  setObjectName("DIALOG_51");
  setup_ = SetUpPairProps(doc, pairing, day);
  setWindowTitle(Latin1(setup_.caption));

  auto* group = new QGroupBox("Pairing Type for This Day of Ops", this);
  group->setObjectName("101");
  types_ = new QButtonGroup(this);
  auto* groupLayout = new QVBoxLayout(group);
  const std::pair<int, int32_t> radios[] = {
      {102, kDayNormal}, {103, kDayLineIndoc}, {104, kDayLineCheck}, {107, kDayRecurrentLck}};
  for (const auto& [id, type] : radios) {
    auto* radio = new QRadioButton(Latin1(PairTypeName(type)), group);
    radio->setObjectName(QString::number(id));
    // The day-type value is the button's id, so button(type) finds a radio by its type.
    types_->addButton(radio, type);
    groupLayout->addWidget(radio);
  }
  // A setup type outside the range from kDayNormal to kDayLineCheck checks the Recurrent LCK
  // button.
  const int32_t shown =
      setup_.type >= kDayNormal && setup_.type <= kDayLineCheck ? setup_.type : kDayRecurrentLck;
  types_->button(shown)->setChecked(true);

  QLabel* excludeLabel = MakeStatic(this, 106, "Exclude Credit");
  excluded_ = new QLineEdit(this);
  excluded_->setObjectName("105");
  excluded_->setFixedWidth(70);
  if (setup_.excludedAllowed) {
    // The mask asks for a digit in each of the four places around the colon.
    excluded_->setInputMask("00:00");
    excluded_->setFont(editFont);
    excluded_->setText(Latin1(setup_.excludedText));
  } else {
    // Disabled and empty: without the mask, not even its colon shows.
    excluded_->setEnabled(false);
  }

  auto* exclude = new QHBoxLayout;
  exclude->addWidget(excludeLabel);
  exclude->addWidget(excluded_);
  exclude->addStretch();
  QHBoxLayout* buttons = OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(exclude);
  layout->addLayout(buttons);
  setMinimumWidth(320);
  // Centred over the block window.
  if (parent != nullptr) {
    // adjustSize gives the dialog its laid-out size first, so rect().center() matches the size it
    // is shown at.
    adjustSize();
    move(parent->geometry().center() - rect().center());
  }
}

int32_t PairPropsDialog::ChosenType() const {
  // The first checked button of these three is returned; when none of them is checked the type is
  // Normal.
  for (int32_t type : {kDayLineCheck, kDayLineIndoc, kDayRecurrentLck}) {
    if (types_->button(type)->isChecked()) return type;
  }
  return kDayNormal;
}

void PairPropsDialog::accept() {
  // A false result returns without closing, so the user can correct the entry.
  if (!ApplyPairProps(doc_, ui_, pairing_, day_, setup_, ChosenType(), Latin1Bytes(excluded_->text()))) {
    return;
  }
  QDialog::accept();
}

}  // namespace qm::app

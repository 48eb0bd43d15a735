/*
 * Builds the shared application context and keeps the grid's Qt fonts in step with the preferences
 * and the zoom. The constructor sets default fonts and colours and checks whether xdg-email
 * exists. It also makes the command table with a callback into Enabling(), so each refresh reads
 * the current document state. ReadSettings and SetGridFonts replace the font descriptions, and
 * SetGridZoom changes only the zoom step. All three finish in MakeGridQFonts, which turns
 * descriptions and zoom into the QFonts the grid paints with; the last two also emit
 * gridFontsChanged.
 */
#include "app/context/app_context.h"

#include <QAbstractScrollArea>
#include <QStandardPaths>

#include <algorithm>

#include "app/context/grid_font.h"

namespace qm::app {

namespace {

// The smallest grid font the zoom makes, in pixels.
constexpr int kMinZoomedPixels = 6;

QFont ArialFont(int pixelHeight, QFont::Weight weight) {
  QFont f("Arial");
  f.setPixelSize(pixelHeight);
  f.setWeight(weight);
  return f;
}

}  // namespace

AppContext::AppContext(QAbstractScrollArea& view, Ui& ui, const std::string& preferencesPath)
    : view_(view),
      ui_(ui),
      prefs_(preferencesPath),
      colors_(ParseCustomColors(kDefaultCustomColors)),
      // Fonts before setup: the grid fonts Arial 14 (width 5) and the tool-bar control font.
      gridFont_(ArialFont(14, QFont::Normal)),
      boldGridFont_(gridFont_),
      controlFont_(ArialFont(15, QFont::Normal)),
      search_(&view, controlFont_),
      mailPresent_(!QStandardPaths::findExecutable("xdg-email").isEmpty()) {
  // The view is the table's QObject parent; the callback captures `this`, so it reads this
  // context's document on every refresh.
  commands_ = new CommandTable(&view, [this] { return Enabling(); });
}

QWidget* AppContext::DialogParent() const {
  return view_.window();
}

void AppContext::RepaintView() {
  view_.viewport()->update();
}

void AppContext::ReadSettings() {
  colors_ = ReadColorTable(prefs_);
  settings_ = ReadLiveSettings(prefs_);
  gridFonts_ = MakeGridFonts(ReadFontDescription(prefs_));
  // A stored zoom outside -4..10 is clamped on reading.
  gridZoom_ = std::clamp(ReadInt(prefs_, pref::kGridZoom), kMinGridZoom, kMaxGridZoom);
  MakeGridQFonts();
}

void AppContext::SetGridFonts(const FontDescription& description) {
  gridFonts_ = MakeGridFonts(description);
  // The zoom is written as 0 only when it was something else, so choosing a font at zoom 0 writes
  // nothing.
  if (gridZoom_ != 0) {
    gridZoom_ = 0;
    prefs_.WriteInt(pref::kGridZoom.section, pref::kGridZoom.name, 0);
  }
  MakeGridQFonts();
  emit notes_.gridFontsChanged();
}

void AppContext::SetGridZoom(int step) {
  step = std::clamp(step, kMinGridZoom, kMaxGridZoom);
  // An unchanged step, including one clamped back to the current edge, neither writes nor
  // notifies.
  if (step == gridZoom_) return;
  gridZoom_ = step;
  prefs_.WriteInt(pref::kGridZoom.section, pref::kGridZoom.name, step);
  MakeGridQFonts();
  emit notes_.gridFontsChanged();
  RepaintView();
}

void AppContext::MakeGridQFonts() {
  gridFont_ = ToQFont(gridFonts_.normal);
  boldGridFont_ = ToQFont(gridFonts_.bold);
  // At zoom 0 the fonts stay exactly as described.
  if (gridZoom_ == 0) return;
  for (QFont* f : {&gridFont_, &boldGridFont_}) {
    // A font of Qt's default size (no height in the description) has a point size instead of pixels.
    if (f->pixelSize() > 0) {
      // A 14-pixel font at zoom 3 becomes 14 + 3*2 = 20 pixels; a 12-pixel font at zoom -4 would
      // be 4 and is raised to the floor of 6.
      f->setPixelSize(std::max(kMinZoomedPixels, f->pixelSize() + gridZoom_ * kGridZoomPixels));
    } else {
      // 0.75 is 72 points over 96 pixels per inch, so each step adds 1.5 points and the floor is
      // 4.5 points.
      const qreal points = f->pointSizeF() + gridZoom_ * kGridZoomPixels * 0.75;
      f->setPointSizeF(std::max<qreal>(kMinZoomedPixels * 0.75, points));
    }
  }
}

EnablingState AppContext::Enabling() const {
  EnablingState s;
  s.open = ScheduleOpen();
  // ScheduleOpen already checks doc_, so the && keeps the dereference from running without a
  // document.
  s.saved = s.open && doc_->neverSaved == 0;
  s.blocksBuilt = doc_ && doc_->blocksBuilt != 0;
  s.mailPresent = mailPresent_;
  return s;
}

void AppContext::CloseBuiltView() {
  // Nothing happens without a document or built blocks, so a second call does no harm.
  if (!doc_ || doc_->blocksBuilt == 0) return;
  // The notice goes out while blocksBuilt is still set, so listeners see the built view as it was
  // while they write and hide.
  emit notes_.builtViewClosing();
  doc_->blocksBuilt = 0;
  // Refresh disables the commands whose rule is BlocksBuilt now that the flag is cleared.
  commands_->Refresh();
}

}  // namespace qm::app

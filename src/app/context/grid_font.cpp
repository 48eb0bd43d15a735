/*
 * Turns a font description from the preferences into a QFont in one pass, clamping the weight and
 * mapping the style flags.
 */
#include "app/context/grid_font.h"

#include <cstdlib>

namespace qm::app {

QFont ToQFont(const FontDescription& d) {
  QFont font(QString::fromLatin1(d.faceName));
  if (d.height != 0) font.setPixelSize(std::abs(d.height));
  // An out-of-range weight is clamped: 0 or -5 becomes 400, and 1200 becomes 1000.
  int weight = d.weight <= 0 ? 400 : (d.weight > 1000 ? 1000 : d.weight);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(d.italic != 0);
  font.setUnderline(d.underline != 0);
  font.setStrikeOut(d.strikeOut != 0);
  if (d.quality == kClearTypeQuality) font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace qm::app

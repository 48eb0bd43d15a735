// The system font descriptions of the preferences file turned into Qt fonts.
#pragma once

#include <QFont>

#include "files/preferences.h"

namespace qm::app {

// The face name (resolved by fontconfig: "Arial" is Liberation Sans), the height in pixels (a negative
// height is the character height, a positive one the cell height: both become the pixel size), weight,
// italic, underline and strike-out; clear-type quality asks for antialiasing. A zero height keeps Qt's
// default size. The description's width has no Qt counterpart and is kept by the caller.
QFont ToQFont(const FontDescription& description);

}  // namespace qm::app

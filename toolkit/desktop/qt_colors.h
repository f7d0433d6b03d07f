#pragma once
// Colours on the desktop: a TColor as a QColor, and the system colours taken
// from the application's palette.
#include <QColor>

#include "toolkit/core/colors.h"

namespace toolkit {

// The RGB colour a TColor stands for; system colours follow the application palette.
QColor toQColor(TColor c);

}  // namespace toolkit

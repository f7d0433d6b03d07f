#pragma once
#include <QImage>

namespace meansim {

// The window's logo: a 153 x 139 picture in the 16 colours of the standard
// palette (8-bit indexed, 16 entries), drawn here: bars of a sample-mean
// distribution under a bell curve, with the sign of the mean.
QImage makeLogo();

}  // namespace meansim

#pragma once
// The pictures on the Start and End buttons: a green check mark and an open
// door, each with its normal and greyed (disabled) image.
#include <QIcon>

namespace toolkit {

QIcon checkGlyph();
QIcon doorGlyph();

}  // namespace toolkit

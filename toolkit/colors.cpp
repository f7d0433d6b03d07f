/*
 * Converts a TColor to a QColor. System colours map to roles of the application palette, and all
 * other values unpack red, green and blue from their low three bytes.
 */
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

QColor toQColor(TColor c) {
  if (isSystemColor(c)) {
    const QPalette pal = QGuiApplication::palette();
    // Only the low byte selects the palette role; any index not listed falls back to Window.
    switch (c & 0xFF) {
      case 0x00: return pal.color(QPalette::Midlight);      // scroll bar track
      case 0x05: return pal.color(QPalette::Base);          // window background
      case 0x08: return pal.color(QPalette::Text);          // window text
      case 0x0F: return pal.color(QPalette::Button);        // button face
      case 0x18: return pal.color(QPalette::ToolTipBase);   // tooltip background
      default: return pal.color(QPalette::Window);
    }
  }
  // The low byte is red: 0x0000FF gives QColor(255, 0, 0).
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

TColor resolve(TColor c) {
  const QColor q = toQColor(c);
  return fromRgb(q.red(), q.green(), q.blue());
}

}  // namespace toolkit

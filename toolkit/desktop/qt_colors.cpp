#include "toolkit/desktop/qt_colors.h"

#include "toolkit/desktop/qt_canvas.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

namespace {
QColor systemQColor(TColor c) {
  const QPalette pal = QGuiApplication::palette();
  switch (c & 0xFF) {
    case 0x00: return pal.color(QPalette::Midlight);      // scroll bar track
    case 0x05: return pal.color(QPalette::Base);          // window background
    case 0x08: return pal.color(QPalette::Text);          // window text
    case 0x0F: return pal.color(QPalette::Button);        // button face
    case 0x18: return pal.color(QPalette::ToolTipBase);   // tooltip background
    default: return pal.color(QPalette::Window);
  }
}

TColor applicationPalette(TColor c) {
  const QColor q = systemQColor(c);
  return fromRgb(q.red(), q.green(), q.blue());
}

// On the desktop every surface resolves system colours through the
// application's palette, from before the first window is made.
// Text on every canvas, and the core's translations, are Qt's likewise.
[[maybe_unused]] const bool paletteInstalled =
    (setSystemColors(&applicationPalette), installQtPlatform(), true);
}  // namespace

QColor toQColor(TColor c) {
  if (isSystemColor(c)) return systemQColor(c);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace toolkit

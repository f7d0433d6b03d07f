/*
 * Connects the core canvas to Qt. A text renderer measures text with QFontMetrics and paints it
 * straight into a surface's pixel buffer. installQtPlatform registers that renderer and a
 * translator backed by QCoreApplication::translate. imageOf wraps a surface's shared pixels in a
 * QImage without copying them.
 */
#include "toolkit/desktop/qt_canvas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "toolkit/core/translate.h"

namespace toolkit {

namespace {
QFont qfontOf(const Font& f) {
  QFont q(QString::fromStdString(f.name));
  // A zero or negative pixel height is raised to 1.
  q.setPixelSize(std::max(1, f.pixelHeight));
  q.setBold(f.bold);
  return q;
}

QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtTextRenderer : public TextRenderer {
 public:
  Size extent(std::string_view text, const Font& font) const override {
    const QFontMetrics fm(qfontOf(font));
    return {fm.horizontalAdvance(qtext(text)), fm.height()};
  }
  void drawGlyphs(Surface& surface, int x, int y, std::string_view text,
                  const Font& font) const override {
    const QFont qf = qfontOf(font);
    const QFontMetrics fm(qf);
    // Wraps the surface's own buffer, four bytes per pixel per row, so the painter draws into the
    // surface itself.
    QImage target(reinterpret_cast<uchar*>(surface.writablePixels()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
    QPainter p(&target);
    p.setFont(qf);
    p.setPen(toQColor(font.color));
    // Qt places text by its baseline, so adding the ascent makes y the top of the text.
    p.drawText(QPoint(x, y + fm.ascent()), qtext(text));
  }
};
}  // namespace

void installQtPlatform() {
  // Static, so the pointer handed to setTextRenderer stays valid for the rest of the program.
  static const QtTextRenderer renderer;
  setTextRenderer(&renderer);
  setTranslator([](const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
  });
}

QImage imageOf(const Surface& surface) {
  if (surface.width() == 0 || surface.height() == 0) return QImage();
  // The image holds the pixels as they are now; the surface draws on a copy
  // from then on, for as long as the image lives.
  auto* held = new std::shared_ptr<const Surface::Pixels>(surface.share());
  // The heap-held shared pointer keeps the pixels alive; Qt's cleanup callback deletes it once the
  // last copy of the image is gone.
  return QImage(
      reinterpret_cast<const uchar*>((*held)->data()), surface.width(), surface.height(),
      surface.width() * 4, QImage::Format_RGB32,
      [](void* info) { delete static_cast<std::shared_ptr<const Surface::Pixels>*>(info); }, held);
}

}  // namespace toolkit

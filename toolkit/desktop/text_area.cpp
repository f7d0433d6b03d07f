#include "toolkit/desktop/text_area.h"

#include <QMimeData>

namespace toolkit {

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {}

bool TextArea::holdsData(const QMimeData* source) {
  return source != nullptr && !source->formats().isEmpty();
}

bool TextArea::canInsertFromMimeData(const QMimeData* source) const {
  return holdsData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextArea::insertFromMimeData(const QMimeData* source) {
  // Empty data inserts nothing; Qt's edit would read past its empty list of formats.
  if (!holdsData(source)) return;
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace toolkit

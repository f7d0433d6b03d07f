#pragma once
// Whether the controls of a window show their text whole, at any font and
// style: checked with the style's own label areas.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "toolkit/desktop/controls.h"

namespace testing_support {

// A radio button's label area (as the style draws it) holds its text; a push
// button holds its text and picture inside its frame.
inline bool textShownWhole(const QAbstractButton* b) {
  const QFontMetrics fm = b->fontMetrics();
  const int text = fm.size(Qt::TextShowMnemonic, b->text()).width();
  if (const auto* radio = qobject_cast<const QRadioButton*>(b)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect label =
        radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    return label.width() >= text && b->height() >= fm.height();
  }
  const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  return b->width() >= text + icon + 2 && b->height() >= fm.height();
}

// Doubles the pixel size of every font set on the window and its controls.
inline void doubleFonts(QWidget* window) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->testAttribute(Qt::WA_SetFont) || w->isWindow() != (w == window)) continue;
    QFont f = w->font();
    if (f.pixelSize() > 0) f.setPixelSize(2 * f.pixelSize());
    else f.setPointSizeF(2 * f.pointSizeF());
    w->setFont(f);
  }
}

// Every push button of the window and every item of its radio groups that
// show their items whole (an undersized group names them in its tooltip)
// shows its text whole; the failures by text.
inline QStringList textsCut(QWidget* window) {
  QStringList cut;
  for (const QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window && !textShownWhole(b)) cut << b->text();
  for (const toolkit::RadioGroup* g : window->findChildren<toolkit::RadioGroup*>()) {
    if (!g->toolTip().isEmpty()) continue;
    for (int i = 0; i < g->count(); ++i)
      if (!textShownWhole(g->item(i)) || !g->rect().contains(g->item(i)->geometry()))
        cut << g->caption() + u':' + g->item(i)->text();
  }
  return cut;
}

}  // namespace testing_support

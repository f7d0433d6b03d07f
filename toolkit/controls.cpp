/*
 * Small Qt helpers for hand-placed windows: a font builder, an Enter-key router, palette and
 * naming helpers, a double-bevel panel and a captioned radio group. EnterKeys filters key presses
 * on the window's widgets outside its text area and follows application focus changes to move the
 * default-button highlight. RadioGroup lays out its items whenever it is placed, resized or
 * changes font. After each layout or toggle, `describe` sets the tooltip, and `paintEvent` reads
 * that tooltip to decide whether the group draws the focus mark for its items.
 */
#include "controls.h"

#include <QEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace toolkit {

QFont face(const QString& name, int pixels, bool bold) {
  QFont f(name);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Only widgets that exist at construction get the filter; children created later are not filtered.
EnterKeys::EnterKeys(QWidget* window, QPushButton* defaultButton, QWidget* textArea)
    : QObject(window), window_(window), defaultButton_(defaultButton), textArea_(textArea) {
  // Menus (windows of their own) and the menu bar keep their own Enter.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && !qobject_cast<QMenuBar*>(w) &&
        (!textArea || (w != textArea && !textArea->isAncestorOf(w))))
      w->installEventFilter(this);
  // Focus changes come from the whole application, so only focus landing inside this window moves
  // the highlight.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && (now == window_ || window_->isAncestorOf(now))) showRing(now);
  });
  showRing(window->focusWidget());
}

// A focused button becomes the default. Inside the text area no button is marked. Anywhere else
// the window's default button is marked, so the highlight shows what Enter will press.
void EnterKeys::showRing(QWidget* focus) {
  QPushButton* pressed = qobject_cast<QPushButton*>(focus);
  const bool inTextArea =
      textArea_ && focus && (focus == textArea_ || textArea_->isAncestorOf(focus));
  if (!pressed && !inTextArea) pressed = defaultButton_;
  for (QPushButton* b : window_->findChildren<QPushButton*>()) b->setDefault(b == pressed);
}

// The keypad Enter carries KeypadModifier, which is masked out, while Shift+Enter or Ctrl+Enter
// pass through untouched. Widgets in the text area are never watched, so Enter there stays the
// text area's own.
bool EnterKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->click();
        return true;
      }
      if (defaultButton_) {
        defaultButton_->click();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

// Each name is read as Latin-1 text.
void nameObjects(std::initializer_list<std::pair<QObject*, const char*>> objects) {
  for (const auto& [object, name] : objects) object->setObjectName(QLatin1String(name));
}

// Without autoFillBackground the Window colour would not be painted behind the widget.
void setColours(QWidget* w, TColor background, TColor text) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, toQColor(background));
  pal.setColor(QPalette::WindowText, toQColor(text));
  pal.setColor(QPalette::ButtonText, toQColor(text));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- BevelPanel

void BevelPanel::paintEvent(QPaintEvent*) {
  // Two passes, each inset by one pixel, give a 2-pixel raised border.
  QPainter p(this);
  const QPalette& pal = palette();
  QRect r = rect();
  // Outer bevel, then inner bevel, both raised: light above and left, shadow below and right.
  for (int i = 0; i < 2; ++i) {
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                       int columns)
    : QWidget(parent), caption_(caption), columns_(columns) {
  // Each button is filtered so that the group sees its focus changes; a toggle refreshes the
  // tooltip's bracketed selection.
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    button->installEventFilter(this);
    connect(button, &QRadioButton::toggled, this, [this] { describe(); });
    items_ << button;
  }
}

// Returns -1 when no item is checked.
int RadioGroup::itemIndex() const {
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::setItemIndex(int index) { items_.at(index)->setChecked(true); }

void RadioGroup::place(int x, int y, int width, int height) {
  setGeometry(x, y, width, height);
  arrangeItems();
}

// Items fill columns top to bottom. With 5 items in 2 columns, rows is 3, so items 0–2 go in
// column 0 and 3–4 in column 1. With height 100 and a 16-pixel caption, usable is 80, rows are 26
// high, and the leftover 2 is split so that top is 18. Width 210 gives columns 100 wide at x 8 and
// 108.
void RadioGroup::arrangeItems() {
  if (items_.isEmpty()) return;
  const int captionHeight = fontMetrics().height();
  const int rows = static_cast<int>((items_.size() + columns_ - 1) / columns_);
  const int usable = std::max(0, height() - captionHeight - 4);
  const int rowHeight = std::max(1, usable / rows);
  const int top = captionHeight + 1 + (usable % rows) / 2;
  const int columnWidth = std::max(1, (width() - 10) / columns_);
  for (int i = 0; i < items_.size(); ++i)
    items_[i]->setGeometry(8 + (i / rows) * columnWidth, top + (i % rows) * rowHeight,
                           columnWidth, rowHeight);
  // describe runs after the geometry because it tests the items' new height.
  describe();
}

// A group whose rows are lower than a line of its text names its items in
// its tooltip, the selected one in brackets, so that they can be read by
// pointing at it.
void RadioGroup::describe() {
  if (items_.isEmpty()) return;
  // A group that is not undersized gets an empty tooltip, which clears any earlier one.
  const bool undersized = items_.first()->height() < fontMetrics().height();
  QString text;
  if (undersized) {
    QStringList names;
    for (const QRadioButton* b : items_)
      names << (b->isChecked() ? u'[' + b->text() + u']' : b->text());
    text = caption_ + QStringLiteral(": ") + names.join(u' ');
  }
  setToolTip(text);
  for (QRadioButton* b : items_) b->setToolTip(text);
  update();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) arrangeItems();
}

// The frame starts half a text line down, so its top line runs through the middle of the caption.
void RadioGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm = fontMetrics();
  const int frameTop = fm.height() / 2;
  const QPalette& pal = palette();
  // Etched frame: a dark line with a light one inside.
  const QRect outer(0, frameTop, width() - 1, height() - frameTop - 1);
  p.setPen(pal.color(QPalette::Dark));
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  p.setPen(pal.color(QPalette::Light));
  p.drawRect(outer.adjusted(1, 1, 0, 0));
  // The caption interrupts the top line; in a narrow group it moves left to fit.
  const int textWidth = fm.horizontalAdvance(caption_);
  // With width 60 and a caption 90 wide, x becomes 2. With width 200, x stays at 8.
  const int x = std::min(8, std::max(2, width() - 2 - textWidth));
  const QRect captionBox(x, 0, textWidth + 2, fm.height());
  p.fillRect(captionBox, pal.color(QPalette::Window));
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(captionBox.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
  // Items too low to show their own focus mark: the group shows it.
  const bool itemFocused = std::any_of(items_.begin(), items_.end(),
                                       [](const QRadioButton* b) { return b->hasFocus(); });
  // A non-empty tooltip is how describe marks the items as undersized.
  if (itemFocused && !toolTip().isEmpty()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(3, fm.height() + 1, width() - 6, height() - fm.height() - 4);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

// Focus is moved to the checked item and the original FocusIn is swallowed. The moved focus raises
// its own FocusIn on the checked item, which then passes on.
bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Tab enters the group on its selected item.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const int selected = itemIndex();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && selected >= 0 &&
        watched != items_[selected]) {
      items_[selected]->setFocus(reason);
      return true;
    }
  }
  // Repainting on every focus change keeps the group's focus mark in step with its items.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::eventFilter(watched, event);
}

}  // namespace toolkit

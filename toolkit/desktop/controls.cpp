#include "toolkit/desktop/controls.h"

#include <QEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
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

EnterKeys::EnterKeys(QWidget* window, QPushButton* defaultButton, QWidget* textArea)
    : QObject(window), window_(window), defaultButton_(defaultButton), textArea_(textArea) {
  // Menus (windows of their own) and the menu bar keep their own Enter.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && !qobject_cast<QMenuBar*>(w) &&
        (!textArea || (w != textArea && !textArea->isAncestorOf(w))))
      w->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && (now == window_ || window_->isAncestorOf(now))) showRing(now);
  });
  showRing(window->focusWidget());
}

void EnterKeys::showRing(QWidget* focus) {
  QPushButton* pressed = qobject_cast<QPushButton*>(focus);
  const bool inTextArea =
      textArea_ && focus && (focus == textArea_ || textArea_->isAncestorOf(focus));
  if (!pressed && !inTextArea) pressed = defaultButton_;
  for (QPushButton* b : window_->findChildren<QPushButton*>()) b->setDefault(b == pressed);
}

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

void nameObjects(std::initializer_list<std::pair<QObject*, const char*>> objects) {
  for (const auto& [object, name] : objects) object->setObjectName(QLatin1String(name));
}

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
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    button->installEventFilter(this);
    connect(button, &QRadioButton::toggled, this, [this] { describe(); });
    items_ << button;
  }
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < items_.size(); ++i)
    if (items_[i]->isChecked()) return i;
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  if (index >= 0) {
    items_.at(index)->setChecked(true);
    return;
  }
  // An exclusive radio button does not let itself be unchecked.
  for (QRadioButton* b : items_)
    if (b->isChecked()) {
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    }
}

void RadioGroup::place(int x, int y, int width, int height) {
  setGeometry(x, y, width, height);
  const int captionHeight = fontMetrics().height();
  // Roomy: rows at least a line of text high (an undersized group names its items in its tooltip).
  roomy_ = !items_.isEmpty() && (height - captionHeight - 4) / rows() >= captionHeight;
  arrangeItems();
}

int RadioGroup::rows() const {
  return static_cast<int>((items_.size() + columns_ - 1) / columns_);
}

int RadioGroup::wholeRowHeight() const {
  const int mark = items_.isEmpty()
                       ? 0
                       : style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr,
                                              items_.first());
  return std::max(fontMetrics().height(), mark);
}

void RadioGroup::arrangeItems() {
  if (items_.isEmpty()) return;
  const QFontMetrics fm = fontMetrics();
  const int captionHeight = fm.height();
  const int rows = this->rows();
  if (roomy_) {
    // Columns as wide as the widest item, rows as high as a whole item, and
    // the caption on the frame's top line.
    int itemWidth = 0;
    for (const QRadioButton* b : items_) itemWidth = std::max(itemWidth, textRoom(b).width());
    const int needWidth =
        std::max(10 + columns_ * itemWidth, fm.horizontalAdvance(caption_) + 12);
    const int needHeight = captionHeight + 4 + rows * wholeRowHeight();
    if (needWidth > width() || needHeight > height())
      resize(std::max(width(), needWidth), std::max(height(), needHeight));
  }
  const int usable = std::max(0, height() - captionHeight - 4);
  const int rowHeight = std::max(1, usable / rows);
  const int top = captionHeight + 1 + (usable % rows) / 2;
  const int columnWidth = std::max(1, (width() - 10) / columns_);
  for (int i = 0; i < items_.size(); ++i)
    items_[i]->setGeometry(8 + (i / rows) * columnWidth, top + (i % rows) * rowHeight,
                           columnWidth, rowHeight);
  describe();
}

// A group whose rows are lower than a line of its text names its items in
// its tooltip, the selected one in brackets, so that they can be read by
// pointing at it.
void RadioGroup::describe() {
  if (items_.isEmpty()) return;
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
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) arrangeItems();
}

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
  const int x = std::min(8, std::max(2, width() - 2 - textWidth));
  const QRect captionBox(x, 0, textWidth + 2, fm.height());
  p.fillRect(captionBox, pal.color(QPalette::Window));
  p.setPen(pal.color(QPalette::WindowText));
  p.drawText(captionBox.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
  // Items too low to show their own focus mark: the group shows it.
  const bool itemFocused = std::any_of(items_.begin(), items_.end(),
                                       [](const QRadioButton* b) { return b->hasFocus(); });
  if (itemFocused && !toolTip().isEmpty()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(3, fm.height() + 1, width() - 6, height() - fm.height() - 4);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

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
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------- TextFit

QSize textRoom(const QWidget* control) {
  const QStyle* style = control->style();
  const QFontMetrics fm = control->fontMetrics();
  if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
    // The round mark, the gap after it and the text.
    const int mark = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
    const int gap = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
    const QSize text = fm.size(Qt::TextShowMnemonic, radio->text());
    return {mark + gap + text.width() + 2, std::max(text.height(), mark)};
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    // The picture, the gap after it and the text inside the frame.
    const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
    int width = text.width(), height = text.height();
    if (!button->icon().isNull()) {
      width += button->iconSize().width() + 4;
      height = std::max(height, button->iconSize().height());
    }
    // Inside the frame, clear of its edge lines.
    const int frame =
        std::max(1, style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    return {width + 2 * frame, height + 2 * frame};
  }
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    if (label->textFormat() == Qt::RichText || label->text().isEmpty()) return {};
    // A line as high as its characters: a label may leave out the line's
    // spacing below them.
    const QSize text = fm.size(label->wordWrap() ? 0 : Qt::TextSingleLine, label->text());
    const int lines = std::max(1, text.height() / std::max(1, fm.lineSpacing()));
    const int height = std::min(text.height(), lines * QFontInfo(label->font()).pixelSize());
    const int frame = label->frameWidth();
    const int margin = label->margin();
    return {text.width() + 2 * (frame + margin), height + 2 * (frame + margin)};
  }
  return {};
}

namespace {

// Controls that the window places itself: push buttons and labels whose
// parent lays out nothing (a radio group's items, a status bar's line and
// the parts of compound controls are placed by their parents).
bool placedByWindow(const QWidget* w, const QWidget* window) {
  if (w->window() != window || w == window) return false;
  if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QLabel*>(w)) return false;
  const QWidget* parent = w->parentWidget();
  return parent && !parent->layout() &&
         (parent == window || parent->metaObject() == &QWidget::staticMetaObject ||
          parent->metaObject() == &QFrame::staticMetaObject);
}

}  // namespace

TextFit::TextFit(QWidget* window) : QObject(window), window_(window) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (placedByWindow(w, window)) w->installEventFilter(this);
  fitAll();
}

void TextFit::fitAll() {
  for (QWidget* w : window_->findChildren<QWidget*>())
    if (placedByWindow(w, window_)) fit(w);
}

void TextFit::fit(QWidget* control) {
  const QSize need = textRoom(control);
  const QRect now = control->geometry();
  if (need.width() <= now.width() && need.height() <= now.height()) return;
  QRect grown = now;
  // About the centre for a button and a centred label, to the right and down
  // for a label set at its left and top.
  const auto* label = qobject_cast<const QLabel*>(control);
  const Qt::Alignment align = label ? label->alignment() : Qt::AlignCenter;
  if (need.width() > now.width()) {
    const int extra = need.width() - now.width();
    grown.setWidth(need.width());
    if (!(align & (Qt::AlignLeft | Qt::AlignLeading))) grown.moveLeft(now.left() - extra / 2);
  }
  if (need.height() > now.height()) {
    const int extra = need.height() - now.height();
    grown.setHeight(need.height());
    if (!(align & Qt::AlignTop)) grown.moveTop(now.top() - extra / 2);
  }
  // Kept inside the parent where it was inside and fits there.
  const QWidget* parent = control->parentWidget();
  if (parent && parent->rect().contains(now) && grown.width() <= parent->width() &&
      grown.height() <= parent->height()) {
    if (grown.right() >= parent->width()) grown.moveRight(parent->width() - 1);
    if (grown.bottom() >= parent->height()) grown.moveBottom(parent->height() - 1);
    if (grown.left() < 0) grown.moveLeft(0);
    if (grown.top() < 0) grown.moveTop(0);
  }
  control->setGeometry(grown);
}

bool TextFit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    fit(static_cast<QWidget*>(watched));
  return QObject::eventFilter(watched, event);
}

}  // namespace toolkit

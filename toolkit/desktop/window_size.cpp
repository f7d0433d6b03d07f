/*
 * Enlarges a window whose controls sit at fixed pixel positions by a factor taken from
 * WindowSizes. The constructor records each control's 100 % geometry, button icon and font once,
 * and every later scaling works from those records rather than from current sizes, so scalings
 * never compound their rounding. apply picks the factor that fits the screen, scaleTo rebuilds
 * style, fonts, fixed content size, geometries and icons from the records, and keepOnScreen then
 * pulls the frame back onto the available area. choose and the Size menu store the percent in
 * QSettings and call apply, and a Show event makes apply run again.
 */
#include "toolkit/desktop/window_size.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "toolkit/desktop/controls.h"
#include "toolkit/desktop/paintbox.h"

namespace toolkit {

namespace {

const QString SizeKey = QStringLiteral("view/size");

// lround rounds halves away from zero: 13 at 1.25 is 16.25, giving 16, and 10 at 1.25 is 12.5,
// giving 13.
int scaled(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

// Position and size are rounded separately, so neighbours can overlap by a pixel: x 1 with width 1
// at 1.5 becomes x 2 with width 2, ending at 4, while a neighbour at x 2 starts at 3.
QRect scaled(const QRect& r, double factor) {
  return {scaled(r.x(), factor), scaled(r.y(), factor), scaled(r.width(), factor),
          scaled(r.height(), factor)};
}

// A pixel-sized font is kept at least 1 px, and a point-sized one is scaled without rounding. A
// font with neither size set comes back unchanged.
QFont scaled(QFont font, double factor) {
  if (font.pixelSize() > 0) font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
  else if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

// A button's picture as shown at 100 %, its pixels enlarged.
QIcon scaled(const QIcon& icon, QSize size, double factor) {
  QIcon out;
  const bool whole = factor == std::floor(factor);
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
    const QPixmap shown = icon.pixmap(size, mode);
    out.addPixmap(shown.scaled(scaled(shown.width(), factor), scaled(shown.height(), factor),
                               Qt::IgnoreAspectRatio,
                               whole ? Qt::FastTransformation : Qt::SmoothTransformation),
                  mode);
  }
  return out;
}

// The application's style with its marks, gaps and scroll bars scaled: a
// radio button's round mark, a check box's box, a scroll bar's breadth.
class ScaledStyle : public QProxyStyle {
 public:
  // The proxy is built from the application style's name, so it gets a base style instance of its
  // own instead of wrapping the shared one.
  ScaledStyle(double factor) : QProxyStyle(QApplication::style()->name()), factor_(factor) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // Only indicator sizes, label spacings and scroll-bar metrics are scaled. Every other metric
    // keeps its base value, because scaleTo already places each control at its scaled geometry.
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_RadioButtonLabelSpacing:
      case PM_CheckBoxLabelSpacing:
      case PM_ScrollBarExtent:
      case PM_ScrollBarSliderMin:
        return scaled(value, factor_);
      default:
        return value;
    }
  }

 private:
  double factor_;
};

// A widget that only holds controls placed at fixed positions.
bool plainContainer(const QWidget* w) {
  // Only a layout-free widget whose class is exactly QWidget or QFrame is descended into. Any
  // other control, including a subclass, is recorded, but its children are left to that control.
  return !w->layout() && (w->metaObject() == &QWidget::staticMetaObject ||
                          w->metaObject() == &QFrame::staticMetaObject);
}

int storedChoice() {
  // A stored value not in WindowSizes, including 0 from an unreadable entry, falls back to 100.
  const int p = QSettings().value(SizeKey, 100).toInt();
  return std::find(WindowSizes.begin(), WindowSizes.end(), p) != WindowSizes.end() ? p : 100;
}

}  // namespace

// Sizes are tried from the largest down, skipping those above the choice. For example, with chosen
// 150, needed 1000x700 and available 1400x900, 150 % gives 1500 wide and fails, while 125 % gives
// 1250x875 and returns 1.25.
double fittedFactor(int chosenPercent, QSize needed, QSize available, double devicePixelRatio) {
  for (auto it = WindowSizes.rbegin(); it != WindowSizes.rend(); ++it) {
    if (*it > chosenPercent) continue;
    const double f = *it / 100.0;
    if (scaled(needed.width(), f) <= available.width() &&
        scaled(needed.height(), f) <= available.height())
      return f;
  }
  // This is reached only when even 100 % does not fit. The empty check keeps the division below
  // from dividing by zero.
  if (devicePixelRatio <= 1 || needed.isEmpty()) return 1.0;
  const double fit = std::min(double(available.width()) / needed.width(),
                              double(available.height()) / needed.height());
  // Needed 1000x800 in 900x700 at ratio 2 gives fit 0.875, floored to 0.87 (flooring never
  // overshoots), and the clamp to the range 0.5 to 1 leaves 0.87.
  return std::clamp(std::floor(fit * 100) / 100, 1 / devicePixelRatio, 1.0);
}

WindowSize::WindowSize(QWidget* window, QWidget* content, QSize needed)
    : QObject(window), window_(window), content_(content), needed_(needed) {
  // A content widget of fixed size is remembered so that scaleTo can fix it again at each factor.
  if (content->minimumSize() == content->maximumSize()) fixedContent_ = content->minimumSize();
  // Without a given size, the size hint grown to the current size is used; a fixed-size window
  // uses its fixed size instead.
  if (needed_.isEmpty()) {
    const QSize hint = window->sizeHint();
    needed_ = hint.isValid() ? hint.expandedTo(window->size()) : window->size();
    if (window->minimumSize() == window->maximumSize()) needed_ = window->minimumSize();
  }
  // The controls as placed at 100 %, parents before their children.
  std::vector<QWidget*> parents{content};
  while (!parents.empty()) {
    QWidget* parent = parents.back();
    parents.pop_back();
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow()) continue;
      // The stack walk records each parent's entry before its children's. covers marks a control
      // that fills its parent exactly, so it is stretched to the parent's rect rather than scaled,
      // avoiding a rounding gap at the edge.
      placed_.push_back({w, w->geometry(), w->geometry() == parent->rect(), {}, {}});
      if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->icon().isNull()) {
        placed_.back().icon = button->icon();
        placed_.back().iconSize = button->iconSize();
      }
      if (plainContainer(w)) parents.push_back(w);
    }
  }
  // The fonts: those set on a control, and the menus' (a menu takes its
  // font from the application, not from the window).
  auto noteFont = [this](QWidget* w) {
    // A menu's font is recorded as not its own, so that at 100 % scaleTo resets it to a default
    // QFont instead of pinning the recorded copy.
    if (w->testAttribute(Qt::WA_SetFont)) fonts_.push_back({w, w->font(), true});
    else if (qobject_cast<QMenu*>(w)) fonts_.push_back({w, w->font(), false});
  };
  noteFont(window);
  for (QWidget* w : window->findChildren<QWidget*>()) noteFont(w);

  // Everything is recorded before the first apply, because scaleTo reads only the records.
  textFit_ = new TextFit(window);
  chosen_ = storedChoice();
  window->installEventFilter(this);
  apply();
}

QRect WindowSize::availableArea() const {
  const QScreen* screen = window_->screen();
  // Without a screen the rect is empty, which apply and keepOnScreen both treat as unknown.
  return screen ? screen->availableGeometry() : QRect();
}

QSize WindowSize::frameExtra() const {
  const QSize extra = window_->frameGeometry().size() - window_->geometry().size();
  // The expandedTo call keeps a negative difference from shrinking the needed size.
  return extra.expandedTo(QSize(0, 0));
}

void WindowSize::apply() {
  const QScreen* screen = window_->screen();
  const QRect available = availableArea();
  double f = 1.0;
  // Without a screen or its area, the chosen percent is used unchecked.
  if (screen && !available.isEmpty())
    f = fittedFactor(chosen_, needed_ + frameExtra(), available.size(), screen->devicePixelRatio());
  else
    f = chosen_ / 100.0;
  // An unchanged factor skips the rebuild, but keepOnScreen still runs.
  if (f != factor_) scaleTo(f);
  keepOnScreen();
}

void WindowSize::scaleTo(double f) {
  factor_ = f;
  // The controls' marks and scroll bars in a style of the factor.
  QStyle* old = style_;
  style_ = f == 1.0 ? nullptr : new ScaledStyle(f);
  if (style_) style_->setParent(window_);
  for (QWidget* w : window_->findChildren<QWidget*>())
    if (!w->isWindow() && (style_ || w->style() == old)) w->setStyle(style_);
  // The old style is deleted only after the widgets have been moved off it.
  delete old;
  for (const Fonted& entry : fonts_) {
    if (!entry.widget) continue;
    if (f == 1.0) entry.widget->setFont(entry.own ? entry.font : QFont());
    else entry.widget->setFont(scaled(entry.font, f));
  }
  if (fixedContent_.isValid()) content_->setFixedSize(scaled(fixedContent_.width(), f),
                                                     scaled(fixedContent_.height(), f));
  for (const Placed& entry : placed_) {
    QWidget* w = entry.widget;
    if (!w) continue;
    if (auto* box = qobject_cast<PaintBox*>(w)) box->setScale(f);
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !entry.icon.isNull()) {
      button->setIcon(f == 1.0 ? entry.icon : scaled(entry.icon, entry.iconSize, f));
      button->setIconSize(f == 1.0 ? entry.iconSize
                                   : QSize(scaled(entry.iconSize.width(), f),
                                           scaled(entry.iconSize.height(), f)));
    }
    // A covering control takes its parent's current rect, which is already final because parents
    // come first in placed_. A RadioGroup is positioned through its own place.
    const QRect r = entry.covers ? w->parentWidget()->rect() : scaled(entry.geometry, f);
    if (auto* group = qobject_cast<RadioGroup*>(w)) group->place(r.x(), r.y(), r.width(), r.height());
    else w->setGeometry(r);
  }
  // Text fitting runs only after every geometry and font is final.
  textFit_->fitAll();
  // A window around its client area takes the client's new size.
  if (content_ != window_ &&
      !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    window_->adjustSize();
  // The menu's check marks are synced here too, since apply can be reached without choose.
  if (group_)
    for (QAction* a : group_->actions()) a->setChecked(a->data().toInt() == chosen_);
}

void WindowSize::keepOnScreen() {
  if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect available = availableArea();
  const QRect frame = window_->frameGeometry();
  // A frame already inside the area, or too large for it, is left where it is.
  if (available.isEmpty() || available.contains(frame) || frame.width() > available.width() ||
      frame.height() > available.height())
    return;
  QPoint to = frame.topLeft();
  // With an area 1920 wide and a frame 600 wide at x 1500, the clamp gives x 1320, a move of 180
  // to the left.
  to.setX(std::clamp(to.x(), available.left(), available.right() + 1 - frame.width()));
  to.setY(std::clamp(to.y(), available.top(), available.bottom() + 1 - frame.height()));
  // The move is applied as a delta, because pos and the frame's top-left can differ by the
  // decoration.
  window_->move(window_->pos() + (to - frame.topLeft()));
}

bool WindowSize::eventFilter(QObject* watched, QEvent* event) {
  // Once shown, the window's frame counts too: it must fit with it.
  if (watched == window_ && event->type() == QEvent::Show)
    for (int ms : {0, 250}) QTimer::singleShot(ms, this, [this] { apply(); });
  return QObject::eventFilter(watched, event);
}

QMenu* WindowSize::addMenuTo(QMenu* menu, QAction* before) {
  menu_ = new QMenu(tr("Si&ze"), menu);
  menu_->setObjectName(QStringLiteral("sizeMenu"));
  group_ = new QActionGroup(menu_);
  // There is one label per WindowSizes entry, in the same order.
  const QString labels[] = {tr("&100 %"), tr("1&25 %"), tr("1&50 %"), tr("20&0 %")};
  for (std::size_t i = 0; i < WindowSizes.size(); ++i) {
    QAction* a = menu_->addAction(labels[i]);
    a->setCheckable(true);
    a->setData(WindowSizes[i]);
    a->setChecked(WindowSizes[i] == chosen_);
    group_->addAction(a);
    connect(a, &QAction::triggered, this, [this, p = WindowSizes[i]] { choose(p); });
  }
  menu->insertMenu(before, menu_);
  // The new menu gets a font record like the others; if the window is already scaled, the menu's
  // font is scaled at once.
  fonts_.push_back({menu_, menu_->font(), false});
  if (factor_ != 1.0) menu_->setFont(scaled(menu_->font(), factor_));
  return menu_;
}

QAction* WindowSize::sizeAction(int percent) const {
  if (!group_) return nullptr;
  for (QAction* a : group_->actions())
    if (a->data().toInt() == percent) return a;
  return nullptr;
}

void WindowSize::choose(int percent) {
  // A percent not offered is ignored. The choice is stored even when the fitted factor ends up
  // smaller.
  if (std::find(WindowSizes.begin(), WindowSizes.end(), percent) == WindowSizes.end()) return;
  chosen_ = percent;
  QSettings().setValue(SizeKey, percent);
  if (group_)
    for (QAction* a : group_->actions()) a->setChecked(a->data().toInt() == percent);
  apply();
}

}  // namespace toolkit

#pragma once
// The Size of a window for a projector: a window whose controls are placed
// at fixed pixel positions is shown enlarged by a factor, its controls'
// positions, sizes and fonts scaled and its canvases shown scaled, so that
// text and controls stay crisp. The chosen size is remembered (QSettings,
// key "view/size"); the window never grows beyond the screen's available
// area: the largest of the sizes up to the chosen one that fits is used. At
// 100 % nothing is changed.
#include <QObject>
#include <QPointer>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QStyle;
class QWidget;

namespace toolkit {

class TextFit;

// The sizes offered, in percent of the window's own size.
inline constexpr std::array<int, 4> WindowSizes{100, 125, 150, 200};

// The factor a window is shown at, for a chosen size in percent: the largest
// of the offered sizes up to the chosen one at which `needed` (the window's
// size at 100 %, its frame included) fits in `available`. Where not even
// 100 % fits, a screen whose device pixels are finer than its
// device-independent ones (`devicePixelRatio` above 1, as with Qt's own
// scaling) takes the window shrunk to fit, down to one device pixel for
// each of the window's pixels; on any other screen the window stays at 100 %.
double fittedFactor(int chosenPercent, QSize needed, QSize available, double devicePixelRatio);

class WindowSize : public QObject {
  Q_OBJECT
 public:
  // `window` with its controls placed at 100 %; `content` the widget whose
  // children they are (the window itself or its client area). `needed`: the
  // window's area that must be on the screen, at 100 % (empty: the window's
  // own size). Shows the window at the remembered size.
  WindowSize(QWidget* window, QWidget* content, QSize needed = {});

  // Adds the Size submenu to `menu` before `before` (at its end: none),
  // one checkable item per offered size.
  QMenu* addMenuTo(QMenu* menu, QAction* before = nullptr);
  QMenu* menu() const { return menu_; }
  QAction* sizeAction(int percent) const;

  // The size chosen (remembered), in percent, and the factor in use.
  int chosen() const { return chosen_; }
  double factor() const { return factor_; }
  // Chooses a size: remembered, and the window shown at it (as far as it fits).
  void choose(int percent);
  // The area the window may take: the available area of its screen.
  QRect availableArea() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();
  void scaleTo(double factor);
  // Moves a window that fits on its screen fully onto it.
  void keepOnScreen();
  QSize frameExtra() const;

  struct Placed {
    QPointer<QWidget> widget;
    QRect geometry;
    bool covers;  // the whole of its parent
    QIcon icon;   // a button's picture, and its size
    QSize iconSize;
  };
  struct Fonted {
    QPointer<QWidget> widget;
    QFont font;
    bool own;  // set on the widget, not taken from its parent
  };
  QWidget* window_;
  QWidget* content_;
  QSize needed_;
  QSize fixedContent_;  // the content's fixed size at 100 %, if it has one
  std::vector<Placed> placed_;
  std::vector<Fonted> fonts_;
  TextFit* textFit_;
  QStyle* style_ = nullptr;  // the controls' style at a factor other than 1
  int chosen_ = 100;
  double factor_ = 1.0;
  QMenu* menu_ = nullptr;
  QActionGroup* group_ = nullptr;
};

}  // namespace toolkit

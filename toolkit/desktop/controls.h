#pragma once
// Window controls that the platform's widget set has and Qt has not in the
// same form: a raised panel with two bevels and a captioned radio group laid
// out in columns, plus the font and colour settings every window uses.
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "toolkit/desktop/qt_colors.h"

class QPushButton;
class QRadioButton;

namespace toolkit {

// The two Japanese interface faces the windows are set in.
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// A font of `pixels` character height.
QFont face(const QString& name, int pixels, bool bold = false);

// Background (filled) and text colour of a control.
void setColours(QWidget* w, TColor background, TColor text);

// Names each object after its role, so that tests, accessibility tools and
// style sheets find a control by what it is.
void nameObjects(std::initializer_list<std::pair<QObject*, const char*>> objects);

// A raised panel with an outer and an inner bevel.
class BevelPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A framed caption over items laid out in columns (down the first column,
// then down the next), one of them always selected. The rows share the
// height below the caption; in a group too small for its items, each item
// shows only a sliver, and the tooltip names them all and the selected one.
// A group placed roomy enough to show its items whole keeps them whole at
// any font and style: where their text needs more room than it was placed
// with, it grows to the right and down. Tab enters the group on its
// selected item.
class RadioGroup : public QWidget {
  Q_OBJECT
 public:
  RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns);
  // Places the group in its parent and its items in it (also before it is shown).
  void place(int x, int y, int width, int height);
  // The selected item, -1 for none.
  int itemIndex() const;
  // Selects item `index`; -1 leaves no item selected.
  void setItemIndex(int index);
  QRadioButton* item(int index) const { return items_.at(index); }
  int count() const { return static_cast<int>(items_.size()); }
  const QString& caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrangeItems();
  void describe();
  int rows() const;
  // The height that shows a whole item: a line of text or the round mark.
  int wholeRowHeight() const;

  QString caption_;
  QList<QRadioButton*> items_;
  int columns_;
  bool roomy_ = false;  // placed to show its items whole
};

// The room a button's or a label's text and picture need inside it to be
// shown whole, frame and margins included.
QSize textRoom(const QWidget* control);

// Keeps every push button and label of `window` that no layout places at
// least as large as its text needs, now and whenever its font or style
// changes: a control too small grows about its centre (within its parent
// where it can); a large enough one keeps its geometry.
class TextFit : public QObject {
 public:
  explicit TextFit(QWidget* window);
  // Fits every control now.
  void fitAll();
  static void fit(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

// Enter in a window as the platform takes it: on a focused push button it
// presses that button; on any other control but `textArea` (where it breaks
// a line) it presses `defaultButton`, when the window has one. The default
// ring follows what Enter would press: the focused button, else the default
// button, and no button while the text area has the focus. Bind it once the
// window's controls are made.
class EnterKeys : public QObject {
 public:
  EnterKeys(QWidget* window, QPushButton* defaultButton = nullptr, QWidget* textArea = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showRing(QWidget* focus);

  QWidget* window_;
  QPushButton* defaultButton_;
  QWidget* textArea_;
};

}  // namespace toolkit

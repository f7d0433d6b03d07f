#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "toolkit/desktop/text_area.h"

using namespace toolkit;

namespace {

// The data a text area is handed as a middle-click paste or a drop: the
// window system's selection, which offscreen has none of.
class OpenTextArea : public TextArea {
 public:
  using TextArea::canInsertFromMimeData;
  using TextArea::insertFromMimeData;
};

// Clipboard contents, as a fresh X session and a copy leave them.
std::unique_ptr<QMimeData> noFormats() { return std::make_unique<QMimeData>(); }
std::unique_ptr<QMimeData> textOf(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

}  // namespace

// A paste of a clipboard that holds nothing (no data, or data without a single
// format, which ends a bare Qt text edit) leaves the text as it was; one that
// holds text inserts it, by each of the keys that paste.
TEST(TextArea, APasteTakesTextAndNothingElse) {
  struct Key { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; };
  const Key keys[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                      {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
  struct Content { const char* name; std::function<void()> set; QString after; };
  const Content contents[] = {
      {"data without formats",
       [] { QGuiApplication::clipboard()->setMimeData(noFormats().release()); }, "kept"},
      {"a cleared clipboard", [] { QGuiApplication::clipboard()->clear(); }, "kept"},
      {"text", [] { QGuiApplication::clipboard()->setMimeData(textOf("+pasted").release()); },
       "kept+pasted"},
  };
  TextArea area;
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  for (const Key& k : keys) {
    for (const Content& c : contents) {
      SCOPED_TRACE(std::string(k.name) + " with " + c.name);
      area.setPlainText(QStringLiteral("kept"));
      area.moveCursor(QTextCursor::End);
      area.setFocus();
      c.set();
      QTest::keyClick(&area, k.key, k.mods);
      EXPECT_EQ(area.toPlainText(), c.after);
      EXPECT_EQ(area.document()->isModified(), c.after != QStringLiteral("kept"));
    }
  }
  QGuiApplication::clipboard()->clear();
}

// A middle-click paste and a drop hand their data to the text area without
// asking the clipboard: no data and data without formats are refused there too.
TEST(TextArea, EmptyDataIsRefusedWhereverItComesFrom) {
  OpenTextArea area;
  area.setPlainText(QStringLiteral("kept"));
  const auto empty = noFormats();
  const auto text = textOf("+dropped");
  EXPECT_FALSE(TextArea::holdsData(nullptr));
  EXPECT_FALSE(TextArea::holdsData(empty.get()));
  EXPECT_TRUE(TextArea::holdsData(text.get()));
  EXPECT_FALSE(area.canInsertFromMimeData(nullptr));
  EXPECT_FALSE(area.canInsertFromMimeData(empty.get()));
  EXPECT_TRUE(area.canInsertFromMimeData(text.get()));
  area.moveCursor(QTextCursor::End);
  area.insertFromMimeData(nullptr);
  area.insertFromMimeData(empty.get());
  EXPECT_EQ(area.toPlainText(), QStringLiteral("kept"));
  area.insertFromMimeData(text.get());
  EXPECT_EQ(area.toPlainText(), QStringLiteral("kept+dropped"));
}

/*
 * Runs the toolkit's modal dialogs without a user through a DialogDriver: each then() hands it the
 * action to take on the next box that opens, and seen() gathers the text each box showed. The
 * blocking calls inputBox and askYesNoAt return only after that action has closed the box.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/dialog_driver.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/errors.h"

using namespace toolkit;

TEST(InputBox, ReturnsTypedTextOnOkAndDefaultOnCancelOrClose) {
  DialogDriver driver;
  QLineEdit* seenEdit = nullptr;
  int maxLength = 0;
  bool selected = false;
  // The edit's length limit and selection can be read only while the box is open, so the handler
  // records them before typing.
  driver.then([&](QWidget* d) {
    seenEdit = d->findChild<QLineEdit*>();
    maxLength = seenEdit->maxLength();
    selected = seenEdit->selectedText() == QStringLiteral("100");
    DialogDriver::type(QStringLiteral("42"))(d);
  });
  // The typed "42" replaces the default because the default arrives fully selected.
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("100")),
            QStringLiteral("42"));
  EXPECT_EQ(maxLength, 255);
  EXPECT_TRUE(selected);
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("50")),
            QStringLiteral("50"));
  driver.then(DialogDriver::closeBox());
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("y")),
            QStringLiteral("y"));
  // 300 sevens typed against the 255-character limit leave exactly 255.
  driver.then(DialogDriver::type(QString(300, u'7')));
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QString()).size(), 255);
  EXPECT_TRUE(driver.unexpected().isEmpty());
  // Four boxes opened, each showing the prompt "N:", and none of them went unhandled.
  EXPECT_EQ(driver.seen(), QStringList(4, QStringLiteral("N:")));
}

TEST(AskYesNo, EnterAnswersYesAndBoxStandsWhereAsked) {
  DialogDriver driver;
  QPoint where;
  driver.then([&](QWidget* d) {
    where = d->pos();
    DialogDriver::pressKey(Qt::Key_Return)(d);
  });
  // Return must answer yes, and the box must stand at the point passed to askYesNoAt.
  EXPECT_TRUE(askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400)));
  EXPECT_EQ(where, QPoint(650, 400));
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  EXPECT_FALSE(askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400)));
}

TEST(TopLevelHandler, ShowsTheFailureAndGoesOn) {
  DialogDriver driver;
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked,
                   [] { throw Error(QStringLiteral("ﾌｧｲﾙ x は開けません")); });
  button.show();
  // The Error thrown from the slot must be caught at the top level and shown in a box, which
  // Return closes; the button must still be visible afterwards.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(driver.seen(), QStringList{QStringLiteral("ﾌｧｲﾙ x は開けません")});
  EXPECT_TRUE(button.isVisible());
}

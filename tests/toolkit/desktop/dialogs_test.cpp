/*
 * These tests open modal boxes through DialogDriver. Each action queued with then() is run on the
 * dialog that the blocking call, such as inputBox, askYesNoAt or a handler-wrapped slot, has open.
 * Once the box is gone, the test checks the value returned and anything the action recorded. The
 * driver's seen() holds the text shown by each box, and unexpected() is checked to be empty.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/common/dialog_driver.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/dialogs.h"
#include "toolkit/desktop/error_messages.h"

using namespace toolkit;

TEST(InputBox, ReturnsTypedTextOnOkAndDefaultOnCancelOrClose) {
  DialogDriver driver;
  QLineEdit* seenEdit = nullptr;
  int maxLength = 0;
  bool selected = false;
  // The limit and the selection are read before typing, because typing changes the selection. A
  // default of "100" that is wholly selected is replaced, so typing "42" returns "42" and not
  // "10042".
  driver.then([&](QWidget* d) {
    seenEdit = d->findChild<QLineEdit*>();
    maxLength = seenEdit->maxLength();
    selected = seenEdit->selectedText() == QStringLiteral("100");
    DialogDriver::type(QStringLiteral("42"))(d);
  });
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("100")),
            QStringLiteral("42"));
  EXPECT_EQ(maxLength, 255);
  EXPECT_TRUE(selected);
  // Escape and closing the window (next step) both hand back the third argument unchanged.
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("50")),
            QStringLiteral("50"));
  driver.then(DialogDriver::closeBox());
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QStringLiteral("y")),
            QStringLiteral("y"));
  // 300 sevens are typed, but the 255-character limit keeps only 255 of them.
  driver.then(DialogDriver::type(QString(300, u'7')));
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("N:"), QString()).size(), 255);
  EXPECT_TRUE(driver.unexpected().isEmpty());
  // Four boxes were opened, and each showed the prompt "N:".
  EXPECT_EQ(driver.seen(), QStringList(4, QStringLiteral("N:")));
}

// OK is the default button, so Enter in the edit accepts; a click on Cancel
// drops whatever was typed and gives the default back.
TEST(InputBox, OkIsTheDefaultButtonAndCancelDropsTheTypedText) {
  DialogDriver driver;
  QString title;
  // The starting values are the opposite of what is expected, so both checks fail if the action
  // never runs.
  bool okIsDefault = false, cancelIsDefault = true;
  driver.then([&](QWidget* d) {
    title = d->windowTitle();
    auto* buttons = d->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_TRUE(ok && cancel);
    okIsDefault = ok->isDefault();
    cancelIsDefault = cancel->isDefault();
    auto* edit = d->findChild<QLineEdit*>();
    // The typed "no" is dropped on Cancel, so the default "y" is returned.
    QTest::keyClicks(edit, QStringLiteral("no"));
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  EXPECT_EQ(inputBox(QStringLiteral("Input"), QStringLiteral("Sure?"), QStringLiteral("y")),
            QStringLiteral("y"));
  EXPECT_EQ(title, QStringLiteral("Input"));
  EXPECT_TRUE(okIsDefault);
  EXPECT_FALSE(cancelIsDefault);
  EXPECT_EQ(driver.seen(), QStringList{QStringLiteral("Sure?")});
}

TEST(AskYesNo, EnterAnswersYesAndBoxStandsWhereAsked) {
  DialogDriver driver;
  QPoint where;
  driver.then([&](QWidget* d) {
    where = d->pos();
    DialogDriver::pressKey(Qt::Key_Return)(d);
  });
  EXPECT_TRUE(askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400)));
  EXPECT_EQ(where, QPoint(650, 400));
  driver.then(DialogDriver::pressKey(Qt::Key_Escape));
  EXPECT_FALSE(askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400)));
}

TEST(TopLevelHandler, ShowsTheFailureAndGoesOn) {
  DialogDriver driver;
  // Return dismisses the box that reports the thrown Error.
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  QPushButton button;
  // handler wraps the throwing lambda, so the Error's message is shown in a box instead of leaving
  // the slot. The button still being visible afterwards shows that the program carried on.
  QObject::connect(&button, &QPushButton::clicked,
                   handler([] { throw Error(QStringLiteral("ﾌｧｲﾙ x は開けません")); }));
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(driver.seen(), QStringList{QStringLiteral("ﾌｧｲﾙ x は開けません")});
  EXPECT_TRUE(button.isVisible());
}

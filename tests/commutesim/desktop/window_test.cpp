#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "commutesim/core/charts.h"
#include "commutesim/desktop/main_window.h"
#include "tests/common/dialog_driver.h"
#include "tests/common/run_menus.h"
#include "tests/common/run_script.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_control.h"

using namespace commutesim;
using namespace toolkit;

namespace {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }

  // Shows the window as the program does and waits until it has the focus.
  void showActive() {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  QStringList memo() const { return MainWindow::lines(form.log); }

  MainWindow form;
};

// An option's colour somewhere in column x between the top of a full block
// and the axis.
bool optionColourInColumn(const Canvas& c, int x) {
  for (int y = 130; y <= 330; ++y)
    for (TColor colour : OptionColours)
      if (c.pixel(x, y) == colour) return true;
  return false;
}

bool isCountLine(const QString& line) {
  if (!line.endsWith(u' ') || line.contains(QStringLiteral("  "))) return false;
  const QStringList numbers = line.trimmed().split(u' ');
  if (numbers.size() != 10) return false;
  int passengers = 0;
  for (int i = 0; i < 10; ++i) {
    bool ok = false;
    const int n = numbers[i].toInt(&ok);
    if (!ok || n < 0 || n > 100) return false;
    if (i < 5) passengers += n;
  }
  return passengers == 100;
}

}  // namespace

TEST_F(FormTest, ControlsStandAtTheirPlaces) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange"));
  EXPECT_EQ(form.size(), QSize(862, 407));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // fixed
  EXPECT_EQ(form.pos(), QPoint(85, 136));
  const struct {
    QWidget* widget;
    QRect geometry;
  } places[] = {
      {form.preferenceChart, {480, 48, 220, 350}},   {form.iterationLabel, {120, 360, 58, 13}},
      {form.roundLabel, {16, 360, 41, 13}},      {form.passengerChart, {248, 48, 220, 350}},
      {form.sidePanel, {720, 24, 121, 369}},    {form.ruleGroup, {48, 112, 41, 33}},
      {form.startButton, {744, 248, 75, 25}},    {form.endButton, {744, 288, 75, 24}},
      {form.iterationBox, {184, 360, 40, 20}},      {form.roundBox, {64, 360, 40, 20}},
      {form.log, {0, 46, 241, 283}},       {form.criticalLevelGroup, {729, 72, 100, 49}},
      {form.changeButton, {736, 344, 75, 25}},    {form.heading, {293, 2, 245, 31}},
  };
  for (const auto& p : places) EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->metaObject()->className();
  EXPECT_EQ(form.ruleGroup->parentWidget(), form.sidePanel);
  EXPECT_EQ(form.ruleGroup->mapTo(&form, QPoint(0, 0)), QPoint(768, 136));
  // The group and the buttons lie in front of the panel.
  const QObjectList& children = form.children();
  EXPECT_GT(children.indexOf(form.criticalLevelGroup), children.indexOf(form.sidePanel));
  EXPECT_GT(children.indexOf(form.startButton), children.indexOf(form.sidePanel));
}

TEST_F(FormTest, CaptionsFontsAndColours) {
  EXPECT_EQ(form.iterationLabel->text(), QStringLiteral("Iteration"));
  EXPECT_EQ(form.roundLabel->text(), QStringLiteral("Round"));
  EXPECT_EQ(form.startButton->text(), QStringLiteral("Start"));
  EXPECT_EQ(form.endButton->text(), QStringLiteral("End"));
  EXPECT_EQ(form.changeButton->text(), QStringLiteral("Change"));
  EXPECT_EQ(form.heading->text(), QStringLiteral("Commuters Adaptation"));
  EXPECT_FALSE(form.startButton->icon().isNull());
  EXPECT_FALSE(form.endButton->icon().isNull());
  // End is the default button, but the ring is on Start, which has the focus.
  EXPECT_TRUE(form.startButton->isDefault());
  EXPECT_FALSE(form.endButton->isDefault());
  EXPECT_TRUE(form.iterationBox->text().isEmpty());
  EXPECT_TRUE(form.roundBox->text().isEmpty());
  EXPECT_TRUE(form.log->toPlainText().isEmpty());
  EXPECT_EQ(form.log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(form.log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック"), gothic = QStringLiteral("ＭＳ ゴシック");
  const struct {
    QWidget* widget;
    QString face;
    int pixels;
    bool bold;
  } fonts[] = {
      {&form, pGothic, 12, false},        {form.log, pGothic, 12, false},
      {form.iterationLabel, pGothic, 13, true},   {form.roundLabel, pGothic, 13, true},
      {form.startButton, gothic, 13, true},   {form.endButton, gothic, 13, true},
      {form.changeButton, pGothic, 13, true},  {form.criticalLevelGroup, gothic, 13, true},
      {form.ruleGroup, gothic, 13, true}, {form.heading, QStringLiteral("Arial Black"), 19, true},
  };
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.widget->metaObject()->className());
    EXPECT_EQ(f.widget->font().family(), f.face);
    EXPECT_EQ(f.widget->font().pixelSize(), f.pixels);
    EXPECT_EQ(f.widget->font().bold(), f.bold);
  }

  const struct {
    QWidget* widget;
    TColor background, text;
  } colours[] = {
      {form.iterationLabel, clYellow, clNavy},        {form.roundLabel, clYellow, clNavy},
      {form.heading, clInfoBk, clNavy},   {form.sidePanel, clScrollBar, clWindowText},
      {form.ruleGroup, clBtnFace, clNavy},  {form.criticalLevelGroup, clBtnFace, clNavy},
  };
  for (const auto& c : colours) {
    SCOPED_TRACE(c.widget->metaObject()->className());
    EXPECT_TRUE(c.widget->autoFillBackground());
    EXPECT_EQ(c.widget->palette().color(QPalette::Window), toQColor(c.background));
    EXPECT_EQ(c.widget->palette().color(QPalette::WindowText), toQColor(c.text));
  }
  EXPECT_EQ(form.startButton->palette().color(QPalette::ButtonText), toQColor(clBlack));
  EXPECT_EQ(form.changeButton->palette().color(QPalette::ButtonText), toQColor(clBlack));
}

TEST_F(FormTest, ChoiceGroupsHoldTheirItemsAndDefaults) {
  const struct {
    RadioGroup* group;
    QString caption;
    QStringList items;
    int selected;
  } groups[] = {
      {form.criticalLevelGroup, QStringLiteral("X critical"), {"0.1", "0.2", "0.3", "0.4"}, 1},
      {form.ruleGroup, QStringLiteral("B rule"), {"0.0", "0.5", "1.0", "2.0", "3.0", "4.0"}, 2},
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g.caption.toStdString());
    EXPECT_EQ(g.group->caption(), g.caption);
    ASSERT_EQ(g.group->count(), g.items.size());
    for (int i = 0; i < g.group->count(); ++i) EXPECT_EQ(g.group->item(i)->text(), g.items[i]);
    EXPECT_EQ(g.group->itemIndex(), g.selected);
    // Two columns: the items run down the first column, then down the second.
    EXPECT_EQ(g.group->item(0)->x(), g.group->item(1)->x());
    EXPECT_LT(g.group->item(0)->x(), g.group->item(g.group->count() - 1)->x());
  }
  // X critical picks the level of the next run.
  for (int i = 0; i < 4; ++i) {
    QTest::mouseClick(form.criticalLevelGroup->item(i), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.criticalLevelGroup->itemIndex(), i);
    EXPECT_EQ(form.criticalLevel(), CriticalLevels[i]);
  }
  // B rule is read by nothing: choosing there leaves the level alone.
  form.ruleGroup->setItemIndex(5);
  EXPECT_EQ(form.criticalLevel(), CriticalLevels[3]);
  // Too small to show its items, B rule names them in its tooltip; X critical needs none.
  EXPECT_EQ(form.ruleGroup->toolTip(), QStringLiteral("B rule: 0.0 0.5 1.0 2.0 3.0 [4.0]"));
  form.ruleGroup->setItemIndex(2);
  EXPECT_EQ(form.ruleGroup->item(0)->toolTip(), QStringLiteral("B rule: 0.0 0.5 [1.0] 2.0 3.0 4.0"));
  EXPECT_TRUE(form.criticalLevelGroup->toolTip().isEmpty());
}

TEST_F(FormTest, OpensWithStartFocusedAndBothChartsFramed) {
  showActive();
  EXPECT_EQ(QApplication::focusWidget(), form.startButton);
  for (PaintBox* box : {form.preferenceChart, form.passengerChart}) {
    const Canvas& c = box->canvas();
    EXPECT_EQ(c.width(), 220);
    EXPECT_EQ(c.height(), 350);
    EXPECT_EQ(c.pixel(10, 200), clBlack);   // vertical axis
    EXPECT_EQ(c.pixel(100, 330), clBlack);  // horizontal axis
    EXPECT_EQ(c.pixel(100, 200), clWhite);
  }
}

// Start runs a whole run: the counter ends at 100, the memo gains 100 count
// lines and the end line below what it held, the charts gain their lines,
// and a second run appends 101 more lines.
TEST_F(FormTest, StartRunsAWholeRunAndAppendsToTheLog) {
  showActive();
  form.log->setPlainText(QStringLiteral("my note"));
  // A mark where no plotted line can pass: the run's set-up must clear it.
  form.passengerChart->canvas().pen.color = clRed;
  form.passengerChart->canvas().moveTo(100, 60);
  form.passengerChart->canvas().lineTo(120, 60);

  QTest::mouseClick(form.startButton, Qt::LeftButton);
  EXPECT_EQ(form.iterationBox->text(), QStringLiteral("100"));
  EXPECT_TRUE(form.roundBox->text().isEmpty());
  QStringList lines = memo();
  ASSERT_EQ(lines.size(), 1 + 101);
  EXPECT_EQ(lines[0], QStringLiteral("my note"));
  EXPECT_EQ(lines[1], QStringLiteral("0 0 100 0 0 0 0 100 0 0 "));
  for (int i = 1; i <= 100; ++i) EXPECT_TRUE(isCountLine(lines[i])) << i << ": " << lines[i].toStdString();
  EXPECT_EQ(lines[101], QStringLiteral("Normal End of Job"));

  for (PaintBox* box : {form.passengerChart, form.preferenceChart}) {
    const Canvas& c = box->canvas();
    EXPECT_EQ(c.pixel(10, 130), clLime);  // option 3 starts from a full block
    EXPECT_TRUE(optionColourInColumn(c, 30));
    EXPECT_TRUE(optionColourInColumn(c, 209));
    EXPECT_FALSE(optionColourInColumn(c, 210));
    // No line rises above a full block: the upper part of the axis stays free.
    for (int y = 35; y < 130; ++y)
      for (int x = 0; x < 220; ++x)
        for (TColor colour : OptionColours) ASSERT_NE(c.pixel(x, y), colour) << x << "," << y;
  }
  EXPECT_EQ(form.passengerChart->canvas().pixel(110, 60), clWhite);

  // The charts stay when the boxes are painted again.
  const QImage shown = form.preferenceChart->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(10, 130)), toQColor(clLime));
  form.preferenceChart->repaint();
  form.passengerChart->repaint();
  EXPECT_EQ(form.preferenceChart->grab().toImage().pixel(10, 130), shown.pixel(10, 130));
  EXPECT_EQ(QColor(form.passengerChart->grab().toImage().pixel(10, 130)), toQColor(clLime));

  QTest::mouseClick(form.startButton, Qt::LeftButton);
  lines = memo();
  ASSERT_EQ(lines.size(), 1 + 2 * 101);
  EXPECT_EQ(lines[101], QStringLiteral("Normal End of Job"));
  EXPECT_EQ(lines[102], QStringLiteral("0 0 100 0 0 0 0 100 0 0 "));
  EXPECT_EQ(lines[202], QStringLiteral("Normal End of Job"));
  EXPECT_EQ(form.iterationBox->text(), QStringLiteral("100"));
}

// A paste of a clipboard that holds nothing (a fresh X session where nothing
// was copied) leaves the log of a run as it is, by either key.
TEST_F(FormTest, APasteOfAnEmptyClipboardKeepsTheLog) {
  showActive();
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  const QStringList logged = memo();
  ASSERT_EQ(logged.size(), 101);
  form.log->moveCursor(QTextCursor::End);
  form.log->setFocus();
  for (auto [key, mods] : {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(form.windowHandle(), key, mods);
    EXPECT_EQ(memo(), logged) << key;
  }
  QGuiApplication::clipboard()->clear();
}

// A run paused at its first iteration and stepped once stops on Esc with
// two log lines and the counter at 2: no end line. The next Start runs whole.
TEST_F(FormTest, EscStopsARunWhereItIsWithoutTheEndLine) {
  showActive();
  QStringList counted;
  RunScript script;
  script.then([&] { QTest::keyClick(form.windowHandle(), Qt::Key_Pause); })
      .then([&] {
        counted << form.iterationBox->text();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange (paused)"));
        QTest::keyClick(form.windowHandle(), Qt::Key_Right, Qt::ControlModifier);
      })
      .then([&] {
        counted << form.iterationBox->text();
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
      });
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  EXPECT_EQ(counted, (QStringList{"1", "2"}));
  EXPECT_EQ(form.iterationBox->text(), QStringLiteral("2"));
  const QStringList lines = memo();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(isCountLine(lines[1]));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange"));

  QTest::mouseClick(form.startButton, Qt::LeftButton);
  EXPECT_EQ(memo().size(), 2 + 101);
  EXPECT_EQ(memo().last(), QStringLiteral("Normal End of Job"));
  EXPECT_EQ(form.windowMenu->menu()->actions().first(), form.runControls->pauseAction);
}

// Change asks until the answer does not begin with "n" or "N".
TEST_F(FormTest, ChangeAsksAgainOnNo) {
  const struct {
    std::vector<DialogDriver::Answer> answers;
  } cases[] = {
      {{DialogDriver::type("n"), DialogDriver::type("N"), DialogDriver::type("no"), DialogDriver::type("y")}},
      {{DialogDriver::type("x")}},
      {{DialogDriver::type("")}},
      {{DialogDriver::type("Nein"), DialogDriver::pressKey(Qt::Key_Escape)}},
      {{DialogDriver::closeBox()}},
      {{DialogDriver::pressKey(Qt::Key_Return)}},  // the default "y"
  };
  for (const auto& c : cases) {
    DialogDriver driver;
    for (const auto& answer : c.answers) {
      driver.then([answer](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Input"));
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("y"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("y"));
        EXPECT_EQ(edit->maxLength(), 255);
        answer(dialog);
      });
    }
    QTest::mouseClick(form.changeButton, Qt::LeftButton);
    EXPECT_EQ(driver.seen(), QStringList(static_cast<int>(c.answers.size()),
                                         QStringLiteral("Above Definitions Correct ? [y/n]: ")));
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u'|').toStdString();
    EXPECT_EQ(driver.pending(), 0u);
  }
  // Nothing on the window changed.
  EXPECT_TRUE(form.log->toPlainText().isEmpty());
  EXPECT_TRUE(form.iterationBox->text().isEmpty());
  EXPECT_EQ(form.criticalLevelGroup->itemIndex(), 1);
}

// Enter presses a focused button; in an edit box or a choice group it
// presses End, the default button, which closes the window; in the memo it
// breaks the line.
TEST(FormKeys, EnterPressesTheFocusedButtonOrEnd) {
  QApplication::setQuitOnLastWindowClosed(false);
  enum Outcome { Closes, Runs, AsksChange, BreaksLine };
  const struct {
    const char* name;
    QWidget* (*target)(MainWindow&);
    Outcome outcome;
  } cases[] = {
      {"iterationBox", [](MainWindow& f) -> QWidget* { return f.iterationBox; }, Closes},
      {"roundBox", [](MainWindow& f) -> QWidget* { return f.roundBox; }, Closes},
      {"X critical", [](MainWindow& f) -> QWidget* { return f.criticalLevelGroup->item(1); }, Closes},
      {"B rule", [](MainWindow& f) -> QWidget* { return f.ruleGroup->item(2); }, Closes},
      {"End", [](MainWindow& f) -> QWidget* { return f.endButton; }, Closes},
      {"Start", [](MainWindow& f) -> QWidget* { return f.startButton; }, Runs},
      {"Change", [](MainWindow& f) -> QWidget* { return f.changeButton; }, AsksChange},
      {"log", [](MainWindow& f) -> QWidget* { return f.log; }, BreaksLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* target = c.target(form);
    target->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), target);
    DialogDriver driver;
    if (c.outcome == AsksChange) driver.then(DialogDriver::pressKey(Qt::Key_Escape));
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(form.isVisible(), c.outcome != Closes);
    EXPECT_EQ(MainWindow::lines(form.log).size(),
              c.outcome == Runs ? 101 : c.outcome == BreaksLine ? 1 : 0);
    EXPECT_EQ(driver.seen().size(), c.outcome == AsksChange ? 1 : 0);
    if (c.outcome == BreaksLine) EXPECT_EQ(form.log->toPlainText(), QStringLiteral("\n"));
  }
}

TEST_F(FormTest, EndClosesTheWindow) {
  showActive();
  QTest::mouseClick(form.endButton, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

// Closing the window while a run is going ends the program at once: the run
// stops where it is and the event loop returns with status 0.
TEST(FormDeathTest, ClosingDuringARunEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindow form;
        form.show();
        QTimer::singleShot(0, &form, [&form] {
          QTimer::singleShot(0, &form, [&form] { form.close(); });
          QTest::mouseClick(form.startButton, Qt::LeftButton);
        });
        QTimer::singleShot(30000, [] { QCoreApplication::exit(3); });  // never hang
        const int status = QApplication::exec();
        const auto lines = MainWindow::lines(form.log).size();
        std::fprintf(stderr, "status %d, lines %d, visible %d\n", status, int(lines),
                     int(form.isVisible()));
        std::exit(status == 0 && lines >= 1 && lines < 101 && !form.isVisible() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "status 0");
}

// Tab runs from Start through the window and back; it enters a choice group
// on its selected item, and the memo does not keep it.
TEST_F(FormTest, TabVisitsEveryControlFromStart) {
  showActive();
  QWidget* const expected[] = {form.startButton,         form.ruleGroup->item(2), form.endButton,
                               form.iterationBox,           form.roundBox,                form.log,
                               form.criticalLevelGroup->item(1), form.changeButton,         form.startButton};
  for (QWidget* w : expected) {
    ASSERT_EQ(QApplication::focusWidget(), w) << w->metaObject()->className();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_TRUE(form.log->toPlainText().isEmpty());
  EXPECT_EQ(form.ruleGroup->itemIndex(), 2);
  EXPECT_EQ(form.criticalLevelGroup->itemIndex(), 1);
}

// ------------------------------------------------------ run control by mouse

// During a run and while it is paused, the right button on the window opens
// the context menu: Pause, Step, Faster and Stop act at once (the title names
// the speed beside the pause) and every other item is disabled until the run
// has ended. A new window starts at the normal speed.
TEST_F(FormTest, TheContextMenuActsByMouseDuringARunAndWhilePaused) {
  using namespace run_menus;
  showActive();
  QMenu* menu = form.windowMenu->menu();
  RunControls* rc = form.runControls;
  const QStringList enabledBefore = enabledItemsBesidesRunControl(menu);
  ASSERT_TRUE(enabledBefore.contains(QStringLiteral("Le&gend")));
  QStringList counted, titles, enabledDuring;
  RunScript script;
  script.then([&] { chooseFromContextMenu(form.passengerChart, menu, rc->pauseAction); })
      .then([&] {
        counted << form.iterationBox->text();
        titles << form.windowTitle();
        enabledDuring << enabledItemsBesidesRunControl(menu);
        chooseFromContextMenu(form.log, menu, rc->stepAction);
      })
      .then([&] {
        counted << form.iterationBox->text();
        chooseFromContextMenu(&form, menu, rc->fasterAction);
      })
      .then([&] {
        titles << form.windowTitle();
        enabledDuring << enabledItemsBesidesRunControl(menu);
        chooseFromContextMenu(form.preferenceChart, menu, rc->stopAction);
      });
  QTest::mouseClick(form.startButton, Qt::LeftButton);
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_EQ(counted, (QStringList{"1", "2"}));
  EXPECT_EQ(form.iterationBox->text(), QStringLiteral("2"));
  EXPECT_EQ(memo().size(), 2);  // stopped: no end line
  EXPECT_EQ(titles, (QStringList{"Generalized Exchange (paused)",
                                 "Generalized Exchange (2x, paused)"}));
  EXPECT_TRUE(enabledDuring.isEmpty()) << enabledDuring.join(u' ').toStdString();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange (2x)"));
  EXPECT_EQ(enabledItemsBesidesRunControl(menu), enabledBefore);

  MainWindow next;
  EXPECT_EQ(runSpeed(), Speed::Normal);
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Generalized Exchange"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Generalized Exchange"));
}

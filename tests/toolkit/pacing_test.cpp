#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "common/wait.h"
#include "toolkit/pacing.h"

using namespace toolkit;

// Input that reaches the window while a run pauses waits until the run ends,
// and then takes effect in the order it was made.
TEST(Pacing, InputDuringARunTakesEffectAfterIt) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QPushButton(QStringLiteral("first"), &window);
  auto* second = new QPushButton(QStringLiteral("second"), &window);
  auto* edit = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addWidget(edit);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QStringList clicks;
  QObject::connect(first, &QPushButton::clicked, [&] { clicks << "first"; });
  QObject::connect(second, &QPushButton::clicked, [&] { clicks << "second"; });
  QWindow* handle = window.windowHandle();
  auto clickAt = [handle](QWidget* w) {
    QTest::mouseClick(handle, Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
  };
  {
    RunScope run(&window);
    // The clicks come from the window system while the run's pause handles events.
    QTimer::singleShot(0, [&] {
      clickAt(second);
      clickAt(first);
      clickAt(edit);
      QTest::keyClick(handle, 'a');
      QTest::keyClick(handle, 'b');
    });
    pause(std::chrono::milliseconds(0));
    pause(std::chrono::milliseconds(0));
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(edit->text().isEmpty());
  }
  EXPECT_EVENTUALLY(edit->text() == QStringLiteral("ab"));
  EXPECT_EQ(clicks, (QStringList{"second", "first"}));
  // Outside a run, input is handled at once.
  clickAt(second);
  EXPECT_EQ(clicks.size(), 3);
}

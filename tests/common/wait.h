#pragma once
// Waiting for a condition inside a GoogleTest test: Qt's QTRY_ macros report
// to Qt's own test runner, which a GoogleTest program does not run, so their
// failures would pass unnoticed.
#include <QTest>
#include <gtest/gtest.h>

// Processes events until `cond` holds or `ms` milliseconds have passed; the
// test fails if it never held.
#define EXPECT_EVENTUALLY_MS(cond, ms) \
  EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); }, ms)) << "never true: " #cond
#define EXPECT_EVENTUALLY(cond) EXPECT_EVENTUALLY_MS(cond, 5000)
#define ASSERT_EVENTUALLY(cond) \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); }, 5000)) << "never true: " #cond

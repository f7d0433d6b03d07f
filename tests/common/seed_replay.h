#pragma once
// What every program's seeds must do, checked the same way in each: the
// seed of a batch row, given back as a master seed, makes that row again as
// run 1; and Run with seed... sits in one menu, right after Repeat run.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/core/batch.h"

namespace seed_replay {

// The rows of a batch of `runs` runs of `plan` from `master`, as fields.
inline std::vector<QStringList> batchRows(toolkit::BatchPlan plan, std::uint64_t master,
                                          int runs) {
  plan.masterSeed = master;
  plan.runs = runs;
  plan.jobs = 2;
  std::string text;
  EXPECT_EQ(toolkit::runBatch(plan, [&text](std::string_view part) {
              text += part;
              return true;
            }),
            0);
  std::vector<QStringList> rows;
  for (const QString& line : QString::fromStdString(text).split(u'\n', Qt::SkipEmptyParts).mid(1))
    rows.push_back(line.split(u','));
  return rows;
}

// `rows` are rows 1, 2, 3 of a batch (run number, seed, ...); `batchRows(master,
// runs)` makes the rows of another batch with the same settings.
template <class BatchRows>
void expectRowSeedsReplayTheirRows(const std::vector<QStringList>& rows, BatchRows batchRows) {
  for (int k = 2; k <= 3; ++k) {
    const auto again = batchRows(rows[std::size_t(k - 1)][1].toULongLong(), 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][0], QStringLiteral("1"));
    EXPECT_EQ(again[0].mid(1), rows[std::size_t(k - 1)].mid(1)) << "row " << k;
  }
}

// The window's Run with seed... action, after checking where its menu shows it.
inline QAction* runWithSeedAfterRepeat(const QObject& window, const QAction* repeat) {
  auto* runWithSeed = window.findChild<QAction*>(QStringLiteral("runWithSeed"));
  EXPECT_NE(runWithSeed, nullptr);
  if (!runWithSeed) return nullptr;
  int menus = 0;
  for (QObject* o : runWithSeed->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      ++menus;
      const QList<QAction*> items = menu->actions();
      EXPECT_EQ(items.indexOf(runWithSeed), items.indexOf(repeat) + 1);
    }
  EXPECT_EQ(menus, 1);
  return runWithSeed;
}

}  // namespace seed_replay

// What the window offers beyond its own controls, in its context menu and by
// shortcut: repeating a run, export, the charts' legend, capacity line and
// scales, and help. The charts' extras start off and are remembered.
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>

#include "commutesim/core/charts.h"
#include "commutesim/desktop/main_window.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/export.h"
#include "toolkit/desktop/help.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"
#include "toolkit/desktop/window_size.h"

using namespace toolkit;

namespace commutesim {

void MainWindow::buildExtras() {
  QMenu* menu = windowMenu->menu();
  runExport = new RunExport(
      this, {[this] { return lastRunSeed(); }, [this] { repeatRun(); },
             [this] { return widgetPicture(this); },
             {{tr("Save passe&ngers chart..."), QStringLiteral("passengers.png"),
               [this] { return imageOf(passengerChart->canvas()); }},
              {tr("Save preferences c&hart..."), QStringLiteral("preferences.png"),
               [this] { return imageOf(preferenceChart->canvas()); }}},
             [this] { return lastRunCsv(); }, QStringLiteral("commutesim")});
  menu->addSeparator();
  runExport->addRunItemsTo(menu);
  // Run with seed: the current settings on a typed seed.
  auto* runWithSeed = new RunWithSeed(
      this, [this] { return lastRunSeed(); }, [this](std::uint64_t seed) {
        runWith(criticalLevel(), UniformSource::forRun(seed), true);
      });
  runWithSeed->addTo(menu, runExport->repeatAction);
  menu->addSeparator();
  runExport->addExportItemsTo(menu);
  menu->addSeparator();
  auto option = [&](const QString& text, Qt::Key key, const QString& settingsKey) {
    return addViewOption(this, menu, text, QKeySequence(Qt::CTRL | key), settingsKey,
                         [this](bool) { redrawCharts(); });
  };
  legendAction = option(tr("Le&gend"), Qt::Key_L, QStringLiteral("view/legend"));
  capacityAction = option(tr("Capacit&y line"), Qt::Key_Y, QStringLiteral("view/capacity"));
  scalesAction = option(tr("S&cales"), Qt::Key_K, QStringLiteral("view/scales"));
  menu->addSeparator();
  QAction* beforeHelp = menu->actions().constLast();
  const HelpActions help =
      addHelpActions(this, menu, QStringLiteral("commutesim"),
                     tr("A hundred commuters learn which of five options to take."));
  helpAction = help.help;
  aboutAction = help.about;

  // Size, before help: made once every control and menu is there to be scaled.
  windowSize = new WindowSize(this, this);
  windowSize->addMenuTo(menu, beforeHelp);
}

void MainWindow::repeatRun() {
  const auto& last = runs_.last();
  auto source = runs_.sourceForRepeat();
  if (!last || !source) return;
  const double level = last->settings.criticalLevel;
  for (std::size_t i = 0; i < CriticalLevels.size(); ++i)
    if (CriticalLevels[i] == level) criticalLevelGroup->setItemIndex(static_cast<int>(i));
  runWith(level, *source, true);
}

QString MainWindow::lastRunCsv() const {
  if (!runs_.last()) return {};
  return QString::fromStdString(adaptationCsv(record_));
}

void MainWindow::drawChartExtras(double level) {
  if (scalesAction->isChecked())
    for (PaintBox* box : {passengerChart, preferenceChart}) drawScales(box->canvas());
  if (capacityAction->isChecked()) drawCapacityLine(passengerChart->canvas(), level);
  if (legendAction->isChecked())
    for (PaintBox* box : {passengerChart, preferenceChart}) drawLegend(box->canvas());
}

void MainWindow::redrawCharts() {
  if (runInProgress()) return;
  const bool ran = runs_.last().has_value();
  const double level = ran ? runs_.last()->settings.criticalLevel : criticalLevel();
  for (PaintBox* box : {preferenceChart, passengerChart}) clearChart(box->canvas());
  framePassengerChart(passengerChart->canvas(), width(), height());
  framePreferenceChart(preferenceChart->canvas(), width(), height());
  drawChartExtras(level);
  if (!ran) return;
  // The run's lines, block by block, as the run drew them.
  Counts previousChoices = StartingBlockSums, previousPreferences = StartingBlockSums;
  const auto& its = record_.iterations;
  for (std::size_t end = BlockLength; end <= its.size(); end += BlockLength) {
    Counts choices{}, preferences{};
    for (std::size_t i = end - BlockLength; i < end; ++i)
      for (int k = 0; k < OptionCount; ++k) {
        choices[k] += its[i].choices[k];
        preferences[k] += its[i].preferences[k];
      }
    plotSegments(passengerChart->canvas(), static_cast<int>(end), previousChoices, choices);
    plotSegments(preferenceChart->canvas(), static_cast<int>(end), previousPreferences,
                 preferences);
    previousChoices = choices;
    previousPreferences = preferences;
  }
}

}  // namespace commutesim

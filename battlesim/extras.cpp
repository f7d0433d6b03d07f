// What the window offers beyond its own buttons, in its context menu and by
// shortcut: repeating a battle, export, the theory and scales on the
// strength chart, the settings form and help. The chart's extras start off
// and are remembered between starts.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

#include "battlesim/data_export.h"
#include "battlesim/main_window.h"
#include "battlesim/settings_dialog.h"
#include "battlesim/theory.h"
#include "toolkit/application.h"
#include "toolkit/export.h"
#include "toolkit/help.h"
#include "toolkit/pacing.h"
#include "toolkit/paintbox.h"
#include "toolkit/run_control.h"
#include "toolkit/run_export.h"
#include "toolkit/run_with_seed.h"
#include "toolkit/window_size.h"

using namespace toolkit;

namespace battlesim {

namespace {
const QString TheoryKey = QStringLiteral("view/theory");
const QString ScalesKey = QStringLiteral("view/scales");
}  // namespace

void MainWindow::buildExtras() {
  QMenu* menu = windowMenu->menu();
  runExport = new RunExport(this, {[this] { return lastRunSeed(); }, [this] { repeatRun(); },
                                   [this] { return widgetPicture(this); }, {},
                                   [this] { return lastRunCsv(); }, QStringLiteral("battlesim")});
  runExport->hasData = [this] { return boardShowsLastRun_; };
  menu->addSeparator();
  runExport->addRunItemsTo(menu);
  // Run with seed: the current settings on a typed seed.
  auto* runWithSeed = new RunWithSeed(
      this, [this] { return lastRunSeed(); }, [this](std::uint64_t seed) {
        runWith(UniformSource::forRun(seed), true);
      });
  runWithSeed->addTo(menu, runExport->repeatAction);
  menu->addSeparator();
  runExport->addExportItemsTo(menu);
  menu->addSeparator();
  theoryAction = addViewOption(this, menu, tr("T&heory on the chart"),
                               QKeySequence(Qt::CTRL | Qt::Key_T), TheoryKey,
                               [this](bool) { redrawChart(); });
  scalesAction = addViewOption(this, menu, tr("S&cales on the chart"),
                               QKeySequence(Qt::CTRL | Qt::Key_K), ScalesKey,
                               [this](bool) { redrawChart(); });
  settingsAction = menu->addAction(tr("Setti&ngs..."));
  settingsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  connect(settingsAction, &QAction::triggered, this, handler([this] { editSettings(); }));
  menu->addSeparator();
  settingsAction->setShortcutContext(Qt::WindowShortcut);
  addAction(settingsAction);
  QAction* beforeHelp = menu->actions().constLast();
  const HelpActions help = addHelpActions(this, menu, QStringLiteral("battlesim"),
                                          tr("A two-sided shooting battle, round by round."));
  helpAction = help.help;
  aboutAction = help.about;

  // Size, before help. The board covers the window; what must stay on the
  // screen reaches the buttons and the strength chart's panel.
  QRect shown = startButton->geometry() | endButton->geometry() | changeButton->geometry();
  shown |= QRect(QPoint(0, 0), QPoint(ChartFrame.right + 20, ChartFrame.bottom + 25));
  windowSize = new WindowSize(this, this, QSize(shown.right() + 10, shown.bottom() + 10));
  windowSize->addMenuTo(menu, beforeHelp);
}

void MainWindow::editSettings() {
  SettingsDialog dialog(parameters_, this);
  if (dialog.exec() == QDialog::Accepted) parameters_ = dialog.parameters();
}

void MainWindow::repeatRun() {
  const auto& last = runs_.last();
  auto source = runs_.sourceForRepeat();
  if (!last || !source) return;
  parameters_ = last->settings.parameters;
  runWith(*source, true);
}

QString MainWindow::lastRunCsv() const {
  const auto& last = runs_.last();
  if (!last || !boardShowsLastRun_) return {};
  BattleRecord record;
  record.seed = last->seed;
  record.parameters = last->settings.parameters;
  record.strengths.push_back(last->settings.parameters.initialStrength);
  for (const auto& s : last->settings.strengthByRound) record.strengths.push_back(s);
  return battleCsv(record);
}

void MainWindow::drawChartExtras(std::uint64_t seed) {
  Canvas& canvas = board->canvas();
  if (scalesAction->isChecked()) drawChartScales(canvas);
  if (theoryAction->isChecked()) {
    drawSquareLaw(canvas, squareLaw(boardParameters_, 20));
    const Forecast forecast = forecastBattles(boardParameters_, seed);
    drawMeanStrengths(canvas, forecast.meanStrength);
    drawForecastText(canvas, forecast);
    drawTheoryLegend(canvas, {tr("Left"), tr("Right"), tr("this battle"),
                              tr("mean of %1 battles").arg(forecast.battles), tr("square law")});
  }
}

void MainWindow::redrawChart() {
  if (!boardDrawn_ || runInProgress()) return;
  Canvas& canvas = board->canvas();
  const KeepDrawingState keep(canvas);
  // The free area's forecast text and legend go with the theory, the panel's
  // widening with the scales.
  canvas.brush = {clNavy, BrushStyle::Solid};
  canvas.pen.color = clNavy;
  canvas.rectangle(600, 325, 850, 400);
  const QRect legend = TheoryLegendBox;
  canvas.rectangle(legend.left(), legend.top(), legend.right() + 1, legend.bottom() + 1);
  canvas.rectangle(ScalesPanelLeft, ChartFrame.top - 25, ChartFrame.left - 20, ChartFrame.bottom + 25);
  field_.drawChartPanel();
  drawChartExtras(boardSeed_);
  // The last battle's lines, unless the board was drawn afresh since.
  const auto& last = runs_.last();
  if (!last || !boardShowsLastRun_) return;
  const RunParameters& p = last->settings.parameters;
  PerSide<double> previous{{double(p.initialStrength[Left]), double(p.initialStrength[Right])}};
  const auto& rounds = last->settings.strengthByRound;
  for (std::size_t r = 0; r < rounds.size() && r < 20; ++r)
    for (int side = Left; side <= Right; ++side) {
      field_.drawChartSegment(side, chartPoint(int(r), previous[side]),
                              chartPoint(int(r) + 1, rounds[r][side]));
      previous[side] = rounds[r][side];
    }
}

void MainWindow::Hooks::drawBoard() {
  BattlefieldHooks::drawBoard();
  form_.boardDrawn_ = true;
  form_.boardParameters_ = form_.parameters_;
  form_.boardSeed_ = runSeed;
  form_.boardShowsLastRun_ = false;
  // The board's drawing state is what the final texts are written in.
  const KeepDrawingState keep(form_.board->canvas());
  form_.drawChartExtras(runSeed);
}

}  // namespace battlesim

// What the window offers beyond its own buttons, in its context menu and by
// shortcut: repeating a battle, export, the theory and scales on the
// strength chart, the settings form and help. The chart's extras start off
// and are remembered between starts.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <exception>
#include <system_error>
#include <thread>

#include "battlesim/core/data_export.h"
#include "battlesim/desktop/main_window.h"
#include "battlesim/desktop/settings_dialog.h"
#include "battlesim/core/theory.h"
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

namespace battlesim {

namespace {
const QString TheoryKey = QStringLiteral("view/theory");
const QString ScalesKey = QStringLiteral("view/scales");

// The forecast's shares side by side: the first on the calling thread, each
// other one on a thread of its own (or in turn where no thread can be had).
void runSharesSideBySide(const std::vector<Share>& shares) {
  std::vector<std::exception_ptr> failures(shares.size());
  const auto run = [&](std::size_t i) {
    try {
      shares[i]();
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> others;
  std::vector<std::size_t> inTurn;
  for (std::size_t i = 1; i < shares.size(); ++i) {
    try {
      others.emplace_back(run, i);
    } catch (const std::system_error&) {
      inTurn.push_back(i);
    }
  }
  run(0);
  for (std::size_t i : inTurn) run(i);
  for (std::thread& t : others) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}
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
  return QString::fromStdString(battleCsv(record));
}

void MainWindow::drawChartExtras(std::uint64_t seed) {
  Canvas& canvas = board->canvas();
  stopForecast();
  if (scalesAction->isChecked()) drawChartScales(canvas);
  if (theoryAction->isChecked()) {
    drawSquareLaw(canvas, squareLaw(boardParameters_, ChartRounds));
    startForecast(boardParameters_, seed);
  }
}

void MainWindow::startForecast(const RunParameters& parameters, std::uint64_t seed) {
  stopForecast();
  const auto sameAs = [&](const DrawnForecast& f) {
    return f.seed == seed && f.parameters.initialStrength == parameters.initialStrength &&
           f.parameters.hitProbability == parameters.hitProbability;
  };
  if (lastForecast_ && sameAs(*lastForecast_)) {
    drawForecast(lastForecast_->forecast);
    return;
  }
  const std::uint64_t request = ++forecastRequest_;
  auto stop = std::make_shared<std::atomic<bool>>(false);
  forecastStop_ = stop;
  forecastPending_ = true;
  // Fought off the user-interface thread, so that Start draws its board and
  // asks at once; the result comes back through the event loop.
  const auto fight = [this, parameters, seed, request, stop] {
    DrawnForecast result{parameters, seed,
                         forecastBattles(parameters, seed, 1000, 1000, ChartRounds,
                                         runSharesSideBySide, [stop] { return stop->load(); })};
    QMetaObject::invokeMethod(
        this, [this, request, result = std::move(result)] { forecastReady(request, result); },
        Qt::QueuedConnection);
  };
  try {
    forecastThread_ = std::thread([fight] {
      try {
        fight();
      } catch (const ForecastStopped&) {
      }
    });
  } catch (const std::system_error&) {
    fight();  // no thread to be had: fought here, drawn from the event loop all the same
  }
}

void MainWindow::stopForecast() {
  if (forecastStop_) forecastStop_->store(true);
  if (forecastThread_.joinable()) forecastThread_.join();
  forecastStop_.reset();
  forecastPending_ = false;
}

void MainWindow::forecastReady(std::uint64_t request, const DrawnForecast& result) {
  if (request != forecastRequest_ || !forecastPending_) return;  // the board has changed since
  forecastPending_ = false;
  if (forecastThread_.joinable()) forecastThread_.join();
  lastForecast_ = result;
  const KeepDrawingState keep(board->canvas());
  drawForecast(result.forecast);
  // The battle's own lines stay on top of the mean.
  drawShownBattleLines();
}

void MainWindow::drawForecast(const Forecast& forecast) {
  battlesim::drawForecast(board->canvas(), forecast);
}

void MainWindow::drawShownBattleLines() {
  const std::vector<PerSide<int>>* rounds = nullptr;
  PerSide<int> initial;
  if (hooks_.strengthByRound) {
    // The battle in progress, on the board drawn for it.
    rounds = hooks_.strengthByRound;
    initial = boardParameters_.initialStrength;
  } else if (runs_.last() && boardShowsLastRun_) {
    rounds = &runs_.last()->settings.strengthByRound;
    initial = runs_.last()->settings.parameters.initialStrength;
  }
  if (!rounds) return;
  const KeepDrawingState keep(board->canvas());
  PerSide<int> previous = initial;
  for (std::size_t r = 0; r < rounds->size() && r < std::size_t(ChartRounds); ++r)
    for (int side = Left; side <= Right; ++side) {
      field_.drawChartSegment(side, chartPointAt(int(r), previous[side]),
                              chartPointAt(int(r) + 1, (*rounds)[r][side]));
      previous[side] = (*rounds)[r][side];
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
  const Rect legend = TheoryLegendBox;
  canvas.rectangle(legend.left, legend.top, legend.left + legend.width, legend.top + legend.height);
  canvas.rectangle(ScalesPanelLeft, ChartFrame.top - 25, ChartFrame.left - 20, ChartFrame.bottom + 25);
  field_.drawChartPanel();
  drawChartExtras(boardSeed_);
  // The last battle's lines, unless the board was drawn afresh since.
  drawShownBattleLines();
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

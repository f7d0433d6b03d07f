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
  runExport->hasData = [this] { return session_.boardShowsLastRun(); };
  menu->addSeparator();
  runExport->addRunItemsTo(menu);
  // Run with seed: the current settings on a typed seed.
  auto* runWithSeed = new RunWithSeed(
      this, [this] { return lastRunSeed(); },
      [this](std::uint64_t seed) { runWith(RunStart::WithSeed, seed); });
  runWithSeed->addTo(menu, runExport->repeatAction);
  menu->addSeparator();
  runExport->addExportItemsTo(menu);
  menu->addSeparator();
  theoryAction = addViewOption(this, menu, tr("T&heory on the chart"),
                               QKeySequence(Qt::CTRL | Qt::Key_T), TheoryKey,
                               [this](bool on) { session_.setTheory(on); });
  scalesAction = addViewOption(this, menu, tr("S&cales on the chart"),
                               QKeySequence(Qt::CTRL | Qt::Key_K), ScalesKey,
                               [this](bool on) { session_.setScales(on); });
  // As the settings remember them; no board is drawn yet.
  session_.setTheory(theoryAction->isChecked());
  session_.setScales(scalesAction->isChecked());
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
  SettingsDialog dialog(session_.parameters(), this);
  if (dialog.exec() == QDialog::Accepted) session_.parameters() = dialog.parameters();
}

void MainWindow::repeatRun() { runWith(RunStart::Repeat); }

QString MainWindow::lastRunCsv() const { return QString::fromStdString(session_.lastRunCsv()); }

void MainWindow::fightForecast(const RunParameters& parameters, std::uint64_t seed,
                               std::uint64_t request) {
  stopForecast();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  forecastStop_ = stop;
  // Fought off the user-interface thread, so that Start draws its board and
  // asks at once; the result comes back through the event loop.
  const auto fight = [this, parameters, seed, request, stop] {
    Forecast result = forecastBattles(parameters, seed, 1000, 1000, ChartRounds,
                                      runSharesSideBySide, [stop] { return stop->load(); });
    QMetaObject::invokeMethod(
        this, [this, request, result = std::move(result)] { session_.forecastReady(request, result); },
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
}

}  // namespace battlesim

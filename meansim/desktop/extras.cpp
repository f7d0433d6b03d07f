// What the window offers beyond its own controls: repeating a run, export,
// the statistics line, the charts' scales, population shapes and editing,
// and help. All of it lives in menus after File; view options start off and
// are remembered between starts.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "meansim/core/chart_scales.h"
#include "meansim/desktop/chart_panels.h"
#include "meansim/core/charts.h"
#include "meansim/core/data_export.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/export.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/help.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/run_export.h"
#include "toolkit/desktop/run_with_seed.h"
#include "toolkit/desktop/window_size.h"

using namespace toolkit;

namespace meansim {

namespace {

const QString StatisticsKey = QStringLiteral("view/statistics");
const QString ScalesKey = QStringLiteral("view/scales");
const QString EditingKey = QStringLiteral("population/editing");

}  // namespace

void MainWindow::buildExtraMenus() {
  runExport = new RunExport(
      this, {[this] { return lastRunSeed(); }, [this] { repeatRun(); },
             [this] { return windowPicture(); },
             {{tr("Save po&pulation chart..."), QStringLiteral("population.png"),
               [this] { return imageOf(populationChart->canvas()); }},
              {tr("Save sa&mple chart..."), QStringLiteral("sample.png"),
               [this] { return imageOf(sampleChart->canvas()); }},
              {tr("Save dis&tribution chart..."), QStringLiteral("distribution.png"),
               [this] { return imageOf(distributionChart->canvas()); }}},
             [this] { return lastRunCsv(); },
             QStringLiteral("meansim")});
  runMenu->addSeparator();
  runExport->addRunItemsTo(runMenu);
  // Run with seed: the current settings on a typed seed.
  auto* runWithSeed = new RunWithSeed(
      this, [this] { return lastRunSeed(); }, [this](std::uint64_t seed) {
        runWith({sampleSizeGroup->itemIndex(), repetitionsGroup->itemIndex(), population_},
                UniformSource::forRun(seed), true);
      });
  runWithSeed->addTo(runMenu, runExport->repeatAction);
  exportMenu = menuBar()->addMenu(tr("E&xport"));
  runExport->addExportItemsTo(exportMenu);

  viewMenu = menuBar()->addMenu(tr("&View"));
  statisticsLine = new QLabel(this);
  statusBar()->addWidget(statisticsLine, 1);
  statusBar()->setSizeGripEnabled(false);
  statisticsAction = addViewOption(
      this, viewMenu, tr("&Statistics"), QKeySequence(Qt::CTRL | Qt::Key_T), StatisticsKey,
      [this](bool on) {
        statusBar()->setVisible(on);
        // The window takes the line's height, and gives it back.
        QTimer::singleShot(0, this, [this] { adjustSize(); });
        showStatistics();
      });
  statusBar()->setVisible(statisticsAction->isChecked());
  scalesAction = addViewOption(this, viewMenu, tr("S&cales"), QKeySequence(Qt::CTRL | Qt::Key_K),
                               ScalesKey, [this](bool) { redrawCharts(); });
  // A run held by Pause shows the figures of every sample drawn.
  connect(&runEvents(), &RunEvents::pausedChanged, this, [this](bool paused) {
    if (paused && activeRunWindow() == this) showStatistics();
  });

  populationMenu = menuBar()->addMenu(tr("&Population"));
  shapeGroup = new QActionGroup(this);
  for (const NamedPopulation& shape : namedPopulations()) {
    QAction* a = populationMenu->addAction(QCoreApplication::translate("meansim", shape.name));
    a->setCheckable(true);
    a->setData(QString::fromStdString(shape.key));
    shapeGroup->addAction(a);
    connect(a, &QAction::triggered, this,
            handler([this, p = shape.probabilities] { setPopulation(p); }));
  }
  populationMenu->addSeparator();
  editPopulationAction = addViewOption(
      this, populationMenu, tr("&Edit by dragging the bars"), QKeySequence(), EditingKey,
      [this](bool on) { populationChart->setCursor(on ? Qt::SizeVerCursor : Qt::ArrowCursor); });
  populationChart->installEventFilter(this);
  if (editPopulationAction->isChecked()) populationChart->setCursor(Qt::SizeVerCursor);
  // Every start draws from the specified population: a shape chosen or
  // dragged is not carried into the next start.
  setPopulation(PopulationTable);

  helpMenu = menuBar()->addMenu(tr("&Help"));
  const HelpActions help =
      addHelpActions(this, helpMenu, QStringLiteral("meansim"),
                     tr("The central limit theorem at work, sample by sample."));
  helpAction = help.help;
  aboutAction = help.about;

  // Size, last in View: made once every control and menu is there to be scaled.
  windowSize = new WindowSize(this, centralWidget());
  windowSize->addMenuTo(viewMenu);
}

void MainWindow::setPopulation(const Population& population) {
  const bool changed = population != population_;
  population_ = population;
  for (QAction* a : shapeGroup->actions()) {
    const auto& shapes = namedPopulations();
    const std::string key = a->data().toString().toStdString();
    const auto it = std::find_if(shapes.begin(), shapes.end(),
                                 [&](const NamedPopulation& s) { return s.key == key; });
    a->setChecked(it != shapes.end() && it->probabilities == population);
  }
  if (changed) {
    framePopulationChart(*populationChart, population_);
    if (scalesAction->isChecked()) drawBarScales(populationChart->canvas(), population_);
    clearSamplesShown();
  }
  showStatistics();
}

void MainWindow::clearSamplesShown() {
  // The last run stays for Repeat and Save data, whose file names its population.
  means_ = {};
  statisticsSampleSize_ = 0;
  shownClassCounts = {};
  shownSamples = 0;
  sampleShown_ = false;
  curveShown_ = false;
  samplesDrawnBox->clear();
  frameSampleChart(*sampleChart);
  drawDistributionPanel();
}

void MainWindow::repeatRun() {
  const auto& last = runs_.last();
  auto source = runs_.sourceForRepeat();
  if (!last || !source) return;
  const RunSettings settings = last->settings;
  sampleSizeGroup->setItemIndex(settings.sampleSizeItem);
  repetitionsGroup->setItemIndex(settings.repetitionItem);
  setPopulation(settings.population);
  runWith(settings, *source, true);
}

QString MainWindow::lastRunCsv() const {
  const auto& last = runs_.last();
  if (!last) return {};
  RunRecord record;
  record.seed = last->seed;
  record.sampleSize = SampleSizes.at(static_cast<std::size_t>(last->settings.sampleSizeItem));
  record.repetitions = RepetitionCounts.at(static_cast<std::size_t>(last->settings.repetitionItem));
  record.samplesDrawn = lastRunMeans_.samples;
  record.counts = lastRunMeans_.counts;
  record.population = last->settings.population;
  return QString::fromStdString(distributionCsv(record));
}

QImage MainWindow::windowPicture() {
  // The client area, and the statistics line under it while it shows.
  QRect area = centralWidget()->geometry();
  if (statusBar()->isVisible()) area = area.united(statusBar()->geometry());
  return widgetPicture(this, area);
}

void MainWindow::redrawCharts() {
  const bool scales = scalesAction->isChecked();
  framePopulationChart(*populationChart, population_);
  if (scales) drawBarScales(populationChart->canvas(), population_);
  frameSampleChart(*sampleChart);
  if (sampleShown_) {
    plotSample(sampleChart->canvas(), shownSample_);
    if (scales) drawBarScales(sampleChart->canvas(), shownSample_);
  }
  drawDistributionPanel();
}

void MainWindow::drawDistributionPanel() {
  frameDistributionChart(*distributionChart);
  if (shownSamples > 0)
    plotMeanDistribution(distributionChart->canvas(), shownClassCounts, shownSamples, curveMean_,
                         curveError_);
  else if (curveShown_)
    plotNormalCurve(distributionChart->canvas(), curveMean_, curveError_);
  if (scalesAction->isChecked()) drawDistributionScales(distributionChart->canvas());
}

void MainWindow::showStatistics() {
  if (!statisticsAction->isChecked()) return;
  const int n = statisticsSampleSize_ > 0
                    ? statisticsSampleSize_
                    : SampleSizes.at(static_cast<std::size_t>(sampleSizeGroup->itemIndex()));
  statisticsLine->setText(QString::fromStdString(statisticsText(population_, n, means_)));
}

bool MainWindow::editPopulation(QEvent* event) {
  if (!editPopulationAction->isChecked() || runInProgress()) return false;
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) return false;
  // The bar under the press is the one dragged until the button is let go.
  static int dragged = -1;
  const QPoint at = populationChart->canvasPoint(mouse->position());
  if (type == QEvent::MouseButtonPress) {
    dragged = (at.x() - 10) / 40;
    if (at.x() < 10 || dragged > 4) dragged = -1;
  }
  if (dragged < 0) return false;
  // A bar stands 400 pixels high per unit of probability, on the axis at row 210.
  Population p = withBar(population_, dragged, (210.0 - at.y()) / 400.0);
  framePopulationChart(*populationChart, p);  // drawn at once, even for the same shape
  if (scalesAction->isChecked()) drawBarScales(populationChart->canvas(), p);
  setPopulation(p);
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == populationChart && editPopulation(event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace meansim

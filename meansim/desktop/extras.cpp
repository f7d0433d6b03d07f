// What the window offers beyond its own controls: repeating a run, adding
// samples to the picture shown, export, the statistics line, the charts'
// scales, population shapes and editing, every sample size, and help. All
// of it lives in menus after File; view options start off and are
// remembered between starts.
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
        runWith(RunStart::WithSeed, seed);
      });
  runWithSeed->addTo(runMenu, runExport->repeatAction);
  // Add more samples, after Repeat and Run with seed: a run that adds its
  // samples to the picture shown.
  addSamplesAction = new QAction(this);
  addSamplesAction->setObjectName(QStringLiteral("addSamplesAction"));
  connect(addSamplesAction, &QAction::triggered, this, handler([this] { addSamples(); }));
  runMenu->insertAction(runExport->copySeedAction, addSamplesAction);
  connect(runMenu, &QMenu::aboutToShow, this, [this] { showAddSamples(); });
  connect(&runEvents(), &RunEvents::runEnded, this, [this] { showAddSamples(); }, Qt::QueuedConnection);
  for (int i = 0; i < repetitionsGroup->count(); ++i)
    connect(repetitionsGroup->item(i), &QRadioButton::toggled, this, [this] { showAddSamples(); });
  exportMenu = menuBar()->addMenu(tr("E&xport"));
  runExport->addExportItemsTo(exportMenu);

  viewMenu = menuBar()->addMenu(tr("&View"));
  statisticsLine = new QLabel(this);
  statusBar()->addWidget(statisticsLine, 1);
  statusBar()->setSizeGripEnabled(false);
  statisticsAction = addViewOption(
      this, viewMenu, tr("&Statistics"), QKeySequence(Qt::CTRL | Qt::Key_T), StatisticsKey,
      [this](bool on) {
        session_.setStatistics(on);
        statusBar()->setVisible(on);
        // The window takes the line's height, and gives it back.
        QTimer::singleShot(0, this, [this] { adjustSize(); });
        showStatistics();
      });
  statusBar()->setVisible(statisticsAction->isChecked());
  session_.setStatistics(statisticsAction->isChecked());
  scalesAction = addViewOption(this, viewMenu, tr("S&cales"), QKeySequence(Qt::CTRL | Qt::Key_K),
                               ScalesKey, [this](bool on) { session_.setScales(on); });
  // The charts are framed with the window, scales and all.
  session_.setScales(scalesAction->isChecked(), false);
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
  // Every sample size, from the smallest up: 1, 2 and 5 show the distribution
  // of the mean turning from the population's shape into the bell.
  populationMenu->addSeparator();
  sampleSizeMenu = populationMenu->addMenu(tr("Sa&mple size"));
  sampleSizeMenu->setObjectName(QStringLiteral("sampleSizeMenu"));
  sampleSizeActions = new QActionGroup(this);
  for (const int n : SampleSizesInOrder) {
    QAction* a = sampleSizeMenu->addAction(QString::number(n));
    a->setCheckable(true);
    a->setData(itemOf(SampleSizes, n));
    sampleSizeActions->addAction(a);
    connect(a, &QAction::triggered, this, handler([this, item = itemOf(SampleSizes, n)] {
      chooseSampleSize(item);
    }));
  }
  // Every start draws from the specified population: a shape chosen or
  // dragged is not carried into the next start.
  setPopulation(PopulationTable);
  showSampleSize();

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
  session_.setPopulation(population);
  showShape();
  showAddSamples();
}

void MainWindow::chooseSampleSize(int item) {
  session_.chooseSampleSize(item);
  if (sampleSizeGroup->itemIndex() != (item < SampleSizeGroupItems ? item : -1))
    sampleSizeGroup->setItemIndex(item < SampleSizeGroupItems ? item : -1);
  showSampleSize();
}

void MainWindow::showSampleSize() {
  for (QAction* a : sampleSizeActions->actions())
    a->setChecked(a->data().toInt() == session_.sampleSizeItem());
  showStatistics();
  showAddSamples();
}

void MainWindow::showAddSamples() {
  const int item = repetitionsGroup->itemIndex();
  addSamplesAction->setText(tr("&Add %1 more samples").arg(RepetitionCounts.at(static_cast<std::size_t>(item))));
  addSamplesAction->setEnabled(session_.canAddSamples());
}

void MainWindow::addSamples() {
  session_.chooseRepetitions(repetitionsGroup->itemIndex());
  if (!session_.canAddSamples()) return;
  runStoppable(this, [&] { session_.addSamples(); });
  showAddSamples();
}

void MainWindow::showShape() {
  const int shape = session_.populationShape();
  const auto& shapes = namedPopulations();
  for (QAction* a : shapeGroup->actions())
    a->setChecked(shape >= 0 && a->data().toString().toStdString() == shapes[static_cast<std::size_t>(shape)].key);
}

void MainWindow::repeatRun() {
  const auto& last = session_.runs().last();
  if (!last) return;
  const RunSettings settings = last->settings;
  chooseSampleSize(settings.sampleSizeItem);
  repetitionsGroup->setItemIndex(settings.repetitionItem);
  setPopulation(settings.population);
  runWith(RunStart::Repeat);
}

QString MainWindow::lastRunCsv() const { return QString::fromStdString(session_.lastRunCsv()); }

QImage MainWindow::windowPicture() {
  // The client area, and the statistics line under it while it shows.
  QRect area = centralWidget()->geometry();
  if (statusBar()->isVisible()) area = area.united(statusBar()->geometry());
  return widgetPicture(this, area);
}

void MainWindow::showStatistics() {
  if (!statisticsAction->isChecked()) return;
  statisticsLine->setText(QString::fromStdString(session_.statisticsLine()));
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
  const QPoint at = populationChart->canvasPoint(mouse->position());
  if (type == QEvent::MouseButtonPress) {
    draggedBar_ = (at.x() - 10) / 40;
    if (at.x() < 10 || draggedBar_ > 4) draggedBar_ = -1;
  }
  if (draggedBar_ < 0) return false;
  // A bar stands 400 pixels high per unit of probability, on the axis at row 210.
  session_.dragBar(draggedBar_, (210.0 - at.y()) / 400.0);
  showShape();
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == populationChart && editPopulation(event)) return true;
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace meansim

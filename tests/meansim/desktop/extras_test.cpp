// The window's extras: repeat by seed, export, statistics, scales, population
// shapes and editing, small sample sizes and added samples, help. Each test starts from settings of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "tests/common/dialog_driver.h"
#include "tests/common/run_menus.h"
#include "tests/common/run_script.h"
#include "tests/common/wait.h"
#include "meansim/core/batch.h"
#include "meansim/core/chart_scales.h"
#include "meansim/desktop/chart_panels.h"
#include "meansim/core/charts.h"
#include "meansim/core/population.h"
#include "meansim/desktop/main_window.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_export.h"

using namespace meansim;
using namespace toolkit;

namespace {

class MeansimExtras : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings().clear();
    open();
  }
  void TearDown() override {
    form.reset();
    QSettings().clear();
  }
  void open() {
    form = std::make_unique<MainWindow>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void start() { QTest::mouseClick(form->startButton, Qt::LeftButton); }
  // Triggers an action from the event loop, as a menu or a shortcut does.
  void trigger(QAction* action) {
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_EVENTUALLY_MS(driver.pending() == 0u, 10000);
    QCoreApplication::processEvents();
  }
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, form->populationChart->mapToGlobal(at), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(form->populationChart, &e);
  }
  QImage chart(PaintBox* box) { return imageOf(box->canvas()); }
  // The rows of the data file that Save data writes now, header first.
  QStringList savedData() {
    const QString path = dir.filePath(QStringLiteral("saved.csv"));
    QFile::remove(path);
    form->runExport->chooseSaveFile = [&](const QString&, const QString&, const QString&) {
      return path;
    };
    trigger(form->runExport->saveDataAction);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // Drags bar k (0..4) of the population chart to row y, with editing on.
  void dragBar(int k, int y) {
    if (!form->editPopulationAction->isChecked()) form->editPopulationAction->trigger();
    mouse(QEvent::MouseButtonPress, QPoint(30 + 40 * k, 200), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(30 + 40 * k, y), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(30 + 40 * k, y), Qt::NoButton);
  }

  std::unique_ptr<MainWindow> form;
  DialogDriver driver;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(MeansimExtras, ARunRepeatedByItsSeedDrawsTheSamePicturesWithItsSettings) {
  form->setRunSeeds(RunSeeds(2026));
  EXPECT_FALSE(form->runExport->repeatAction->isEnabled());
  EXPECT_FALSE(form->runExport->saveDataAction->isEnabled());
  form->sampleSizeGroup->item(0)->click();  // 100 samples of 10
  form->repetitionsGroup->item(0)->click();
  start();
  const QImage sample = chart(form->sampleChart), distribution = chart(form->distributionChart);
  const std::uint64_t seed = *form->lastRunSeed();
  EXPECT_EQ(seed, runSeed(2026, 1));
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->runExport->repeatAction->isEnabled());
  EXPECT_EQ(form->runExport->repeatAction->text(),
            QStringLiteral("&Repeat run (seed %1)").arg(seed));

  // Other choices, then Repeat: the last run's settings come back with its pictures.
  form->sampleSizeGroup->item(3)->click();
  form->repetitionsGroup->item(2)->click();
  start();
  EXPECT_NE(chart(form->distributionChart), distribution);
  trigger(form->runExport->repeatAction);  // repeats the run just made (100 x 1000)
  const std::uint64_t second = *form->lastRunSeed();
  EXPECT_EQ(second, runSeed(2026, 2));
  EXPECT_EQ(form->runs().runsBegun(), 2);  // a repeat takes no new number
  trigger(form->runExport->copySeedAction);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::number(second));

  // Back to the first run by its seed: the window's next run 3 is unaffected.
  form->setRunSeeds(RunSeeds(2026));
  auto fresh = std::make_unique<MainWindow>();
  fresh->setRunSeeds(RunSeeds(2026));
  fresh->sampleSizeGroup->item(0)->click();
  fresh->repetitionsGroup->item(0)->click();
  QTest::mouseClick(fresh->startButton, Qt::LeftButton);
  fresh->sampleSizeGroup->item(2)->click();
  trigger(fresh->runExport->repeatAction);
  EXPECT_EQ(fresh->sampleSizeGroup->itemIndex(), 0);
  EXPECT_EQ(fresh->repetitionsGroup->itemIndex(), 0);
  EXPECT_EQ(imageOf(fresh->sampleChart->canvas()), sample);
  EXPECT_EQ(imageOf(fresh->distributionChart->canvas()), distribution);
  EXPECT_EQ(fresh->notes->toPlainText(), QStringLiteral("Normal End of Job\nNormal End of Job\n"));
}

TEST_F(MeansimExtras, PicturesAndDataSavedThroughTheFileDialogReadBackAsShown) {
  start();  // 500 samples of 30
  const QString png = dir.filePath(QStringLiteral("window.png"));
  const QString distribution = dir.filePath(QStringLiteral("distribution.png"));
  const QString csv = dir.filePath(QStringLiteral("run.csv"));
  driver.then(DialogDriver::chooseFile(png));
  trigger(form->runExport->savePictureAction);
  driver.then(DialogDriver::chooseFile(distribution));
  trigger(form->runExport->chartActions[2]);
  driver.then(DialogDriver::chooseFile(csv));
  trigger(form->runExport->saveDataAction);
  EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(u'|').toStdString();

  QImage window(png);
  ASSERT_EQ(window.size(), QSize(916, 536));  // the client area, without the window frame
  const QImage chart = imageOf(form->distributionChart->canvas());
  EXPECT_EQ(QImage(distribution).convertToFormat(QImage::Format_RGB32),
            chart.convertToFormat(QImage::Format_RGB32));
  for (QPoint p : {QPoint(100, 329), QPoint(5, 5), QPoint(150, 300)})
    EXPECT_EQ(window.pixel(p + QPoint(270, 150)), chart.pixel(p)) << p.x() << "," << p.y();

  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 21);
  int total = 0;
  for (int i = 1; i <= 20; ++i) {
    const QStringList f = lines[i].split(u',');
    EXPECT_EQ(f[0], QString::number(*form->lastRunSeed()));
    EXPECT_EQ(f[1], QStringLiteral("30"));
    EXPECT_EQ(f[12].toInt(), form->shownClassCounts()[static_cast<std::size_t>(i - 1)]);
    total += f[12].toInt();
  }
  EXPECT_EQ(total, form->samplesDrawnBox->text().toInt());
}

TEST_F(MeansimExtras, AFailedExportShowsItsCauseAndLeavesTheOldFileWhole) {
  start();
  const QString existing = dir.filePath(QStringLiteral("kept.csv"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old\n");
  }
  // The answer the dialog would give: a file in a folder that is not there,
  // then the folder itself in place of a file.
  QStringList targets = {dir.filePath(QStringLiteral("missing/run.csv")), dir.path()};
  form->runExport->chooseSaveFile = [&](const QString&, const QString&, const QString&) {
    return targets.takeFirst();
  };
  for (int i = 0; i < 2; ++i) {
    driver.then(DialogDriver::pressKey(Qt::Key_Return));
    trigger(form->runExport->saveDataAction);
  }
  ASSERT_EQ(driver.seen().size(), 2);
  EXPECT_TRUE(driver.seen()[0].contains(QStringLiteral("missing/run.csv")));
  EXPECT_TRUE(driver.seen()[1].contains(dir.path()));
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old\n"));
}

TEST_F(MeansimExtras, StatisticsLineFollowsTheRunAndIsRemembered) {
  EXPECT_FALSE(form->statusBar()->isVisible());
  const int height = form->height();
  form->statisticsAction->trigger();
  EXPECT_TRUE(form->statusBar()->isVisible());
  EXPECT_EVENTUALLY(form->height() > height);
  EXPECT_EQ(form->statisticsLine->text(),
            QStringLiteral("Population: mean 37.50, SD 39.13    Standard error SD/√30 = 7.14"
                           "    Samples: 0"));
  form->sampleSizeGroup->item(3)->click();
  form->repetitionsGroup->item(0)->click();
  start();
  const QString text = form->statisticsLine->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "Population: mean 37.50, SD 39.13    Standard error SD/√100 = 3.91    Samples: 100    "
      "Sample means: mean ")))
      << text.toStdString();
  // The observed mean and spread of 100 means lie near the theory's.
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  const double observedMean = words[words.size() - 3].chopped(1).toDouble();
  const double observedSd = words.last().toDouble();
  EXPECT_NEAR(observedMean, 37.5, 2.0);
  EXPECT_NEAR(observedSd, 3.91, 1.5);
  form.reset();
  open();
  EXPECT_TRUE(form->statisticsAction->isChecked());
  EXPECT_TRUE(form->statusBar()->isVisible());
  // Off again: the window gives the line's height back.
  form->statisticsAction->trigger();
  EXPECT_EVENTUALLY(form->height() == height);
}

TEST_F(MeansimExtras, ScalesComeAndGoLeavingThePicturesAsTheyWere) {
  start();
  const QImage population = chart(form->populationChart), sample = chart(form->sampleChart),
               distribution = chart(form->distributionChart);
  form->scalesAction->trigger();
  EXPECT_NE(chart(form->populationChart), population);
  EXPECT_NE(chart(form->distributionChart), distribution);
  // The value under the first bar is written in the rows under the axis.
  bool inked = false;
  for (int x = 20; x < 40; ++x)
    for (int y = 211; y < 220; ++y) inked |= form->populationChart->canvas().pixel(x, y) != clWhite;
  EXPECT_TRUE(inked);
  form->scalesAction->trigger();
  EXPECT_EQ(chart(form->populationChart), population);
  EXPECT_EQ(chart(form->sampleChart), sample);
  EXPECT_EQ(chart(form->distributionChart), distribution);
}

TEST_F(MeansimExtras, ShapesAndDraggedBarsSetThePopulationThatRunsDrawFrom) {
  // Every option off: the charts are the plain frames.
  PaintBox plain;
  framePopulationChart(plain);
  EXPECT_EQ(chart(form->populationChart), imageOf(plain.canvas()));

  struct Case {
    int shape;
    double mean;
  };
  for (const Case c : {Case{1, 50.0}, Case{2, 50.0}, Case{3, 28.75}, Case{4, 50.0}}) {
    form->shapeGroup->actions()[c.shape]->trigger();
    EXPECT_EQ(form->population(), namedPopulations()[c.shape].probabilities);
    framePopulationChart(plain, form->population());
    EXPECT_EQ(chart(form->populationChart), imageOf(plain.canvas())) << c.shape;
    form->sampleSizeGroup->item(3)->click();  // 1000 samples of 100
    form->repetitionsGroup->item(2)->click();
    start();
    EXPECT_EQ(form->runs().last()->settings.population, form->population());
    double mean = 0;
    for (int k = 0; k < ClassCount; ++k)
      mean += form->shownClassCounts()[static_cast<std::size_t>(k)] * (5.0 * k + 2.5);
    EXPECT_NEAR(mean / 1000, c.mean, 1.5) << c.shape;
  }

  // Dragging the top of bar 5 to row 10 sets it to 0.5; the others keep their ratio.
  form->shapeGroup->actions()[0]->trigger();
  form->editPopulationAction->trigger();
  mouse(QEvent::MouseButtonPress, QPoint(190, 130), Qt::LeftButton);
  mouse(QEvent::MouseMove, QPoint(150, 10), Qt::LeftButton);  // still bar 5
  mouse(QEvent::MouseButtonRelease, QPoint(150, 10), Qt::NoButton);
  const Population expected = {0.25, 0.125, 0.0625, 0.0625, 0.5};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(form->population()[k], expected[k], 1e-12) << k;
  EXPECT_EQ(form->populationChart->canvas().pixel(190, 11), clGray);  // the bar reaches row 10
  for (QAction* a : form->shapeGroup->actions()) EXPECT_FALSE(a->isChecked());
  // The next start draws from the specified population again, as its chart
  // and the Population menu show; editing, a view option, stays on.
  form.reset();
  open();
  EXPECT_EQ(form->population(), PopulationTable);
  EXPECT_TRUE(form->shapeGroup->actions()[0]->isChecked());
  framePopulationChart(plain);
  EXPECT_EQ(chart(form->populationChart), imageOf(plain.canvas()));
  EXPECT_TRUE(form->editPopulationAction->isChecked());
  // Without editing a drag changes nothing.
  form->editPopulationAction->trigger();
  mouse(QEvent::MouseButtonPress, QPoint(30, 200), Qt::LeftButton);
  mouse(QEvent::MouseMove, QPoint(30, 20), Qt::LeftButton);
  EXPECT_EQ(form->population(), PopulationTable);
}

TEST_F(MeansimExtras, F1OpensThePageAboutTheSimulation) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_F1);
  QDialog* help = nullptr;
  EXPECT_EVENTUALLY((help = form->findChild<QDialog*>(QStringLiteral("helpDialog"))) != nullptr &&
                    help->isVisible());
  ASSERT_NE(help, nullptr);
  const QString page = help->findChild<QTextBrowser*>()->toPlainText();
  EXPECT_TRUE(page.contains(QStringLiteral("中心極限定理"))) << page.left(80).toStdString();
  help->close();
  // The About box names the program with its version, and the licence.
  driver.then(DialogDriver::pressKey(Qt::Key_Return));
  trigger(form->aboutAction);
  ASSERT_FALSE(driver.seen().isEmpty());
  const QString about = driver.seen().last();
  EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("meansim \\d+\\.\\d+\\.\\d+"))))
      << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral("MIT")));
}

// The locale decides the language of the program's own texts: English under
// en_US, the texts as written under ja_JP (and C, as every other test runs).
TEST_F(MeansimExtras, MessagesFollowTheLocale) {
  const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  auto openMissingUnder = [&](const char* locale) {
    qputenv("LC_ALL", "");
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", locale);
    resetInterfaceLanguage();
    installTranslations(*qApp, QStringLiteral("meansim"));
    driver.then(DialogDriver::chooseFile(missing)).then(DialogDriver::pressKey(Qt::Key_Return));
    trigger(form->openAction);
    return driver.seen().last();
  };
  EXPECT_EQ(openMissingUnder("en_US.UTF-8"), QStringLiteral("Cannot open the file %1.").arg(missing));
  EXPECT_EQ(MainWindow::pictureFilters().first(),
            QStringLiteral("All pictures (*.bmp;*.ico;*.emf;*.wmf)"));
  EXPECT_EQ(openMissingUnder("ja_JP.UTF-8"), QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(missing));
  EXPECT_EQ(MainWindow::pictureFilters().first(), QStringLiteral("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)"));
  qputenv("LC_ALL", saved[0]);
  qputenv("LC_MESSAGES", saved[1]);
  qputenv("LANG", saved[2]);
  // Back to the texts as written, as every other test sees them.
  setInterfaceLanguage(Language::Japanese);
  installTranslations(*qApp, qApp->applicationName());
}

namespace {
// The first `count` sample means of the run on `seed` with the window's
// starting choices (500 samples of 30), drawn again without a window.
std::vector<double> meansOfRun(std::uint64_t seed, int count) {
  struct Means : SamplingHooks {
    std::vector<double> means;
    void sampleMeanTaken(double mean) override { means.push_back(mean); }
  } hooks;
  UniformSource source = UniformSource::forRun(seed);
  SamplingRun<UniformSource> run(source, hooks);
  run.execute(1, 1);
  hooks.means.resize(static_cast<std::size_t>(count));
  return hooks.means;
}
}  // namespace

// Held by Pause, stepped sample by sample past a redraw of the distribution,
// then stopped between two redraws: at every hold and after the stop the
// counter and the statistics line give the same samples, and the data file
// holds every one of them in its class. Until the stop, the data is still
// the run before.
TEST_F(MeansimExtras, PausedAndStoppedTheCounterStatisticsAndDataCountTheSameSamples) {
  form->setRunSeeds(RunSeeds(818));
  form->statisticsAction->trigger();
  start();
  const QString before = form->lastRunCsv();
  QStringList counters, lines;
  auto hold = [&] {
    counters << form->samplesDrawnBox->text();
    lines << form->statisticsLine->text();
    EXPECT_EQ(form->lastRunCsv(), before);
  };
  RunScript script;
  script.then([&] { form->runControls->pauseAction->trigger(); });
  for (int i = 0; i < 24; ++i) script.then([&] {
    hold();
    form->runControls->stepAction->trigger();
  });
  script.then([&] {
    hold();
    form->runControls->stopAction->trigger();
  });
  start();
  ASSERT_EQ(script.pending(), 0u);
  const int drawn = form->samplesDrawnBox->text().toInt();
  ASSERT_EQ(counters.size(), 25);
  EXPECT_EQ(drawn, counters.first().toInt() + 24);
  EXPECT_NE(drawn % 20, 0);  // stopped between two drawings of the distribution
  EXPECT_LT(form->shownSamples(), drawn);

  const std::vector<double> means = meansOfRun(*form->lastRunSeed(), drawn);
  auto lineAfter = [&](int samples) {
    MeanMoments moments;
    for (int i = 0; i < samples; ++i) moments.add(means[static_cast<std::size_t>(i)]);
    return QString::fromStdString(statisticsText(form->population(), 30, moments));
  };
  for (int i = 0; i < counters.size(); ++i)
    EXPECT_EQ(lines[i], lineAfter(counters[i].toInt())) << "held at " << counters[i].toStdString();
  EXPECT_EQ(form->statisticsLine->text(), lineAfter(drawn));

  ClassCounts expected{};
  for (double m : means) ++expected[static_cast<std::size_t>(meanClass(m) - 1)];
  const QStringList rows = savedData();
  ASSERT_EQ(rows.size(), 1 + ClassCount);
  for (int c = 1; c <= ClassCount; ++c) {
    const QStringList f = rows[c].split(u',');
    EXPECT_EQ(f[3].toInt(), drawn) << c;  // samples_drawn
    EXPECT_EQ(f[12].toInt(), expected[static_cast<std::size_t>(c - 1)]) << c;
  }
}

// A new population, by a shape or by a dragged bar, clears the sample, the
// distribution, the counter and the sample means' figures of the old one;
// the last run stays what Save data writes, with its own population.
TEST_F(MeansimExtras, ANewPopulationClearsWhatBelongedToTheOldOne) {
  form->statisticsAction->trigger();
  PaintBox plainSample, plainDistribution;
  frameSampleChart(plainSample);
  frameDistributionChart(plainDistribution);
  struct Case {
    const char* how;
    std::function<void()> change;
  };
  const Case cases[] = {{"shape", [&] { form->shapeGroup->actions()[1]->trigger(); }},
                        {"drag", [&] { dragBar(2, 50); }}};
  for (const Case& c : cases) {
    const Population before = form->population();
    start();
    ASSERT_EQ(form->samplesDrawnBox->text(), QStringLiteral("500")) << c.how;
    EXPECT_NE(chart(form->distributionChart), imageOf(plainDistribution.canvas())) << c.how;
    c.change();
    ASSERT_NE(form->population(), before) << c.how;
    EXPECT_EQ(chart(form->sampleChart), imageOf(plainSample.canvas())) << c.how;
    EXPECT_EQ(chart(form->distributionChart), imageOf(plainDistribution.canvas())) << c.how;
    EXPECT_TRUE(form->samplesDrawnBox->text().isEmpty()) << c.how;
    EXPECT_EQ(form->statisticsLine->text().toStdString(), statisticsText(form->population(), 30, MeanMoments()))
        << c.how;
    const QStringList rows = savedData();
    ASSERT_EQ(rows.size(), 1 + ClassCount) << c.how;
    QStringList p;
    for (double q : before) p << QString::fromStdString(csvNumber(q));
    EXPECT_EQ(rows[1].section(u',', 3, 8), QStringLiteral("500,") + p.join(u',')) << c.how;
  }
}

// With the scales on, a run leaves the distribution chart as a fresh drawing
// of the same data would draw it (its labels drawn once, not once per
// redraw), with its vertical axis; so do the other two charts.
TEST_F(MeansimExtras, WithScalesOnARunLeavesTheChartsAsAFreshRedrawDrawsThem) {
  form->scalesAction->trigger();
  start();
  start();  // a second run over the first one's picture
  const QImage population = chart(form->populationChart), sample = chart(form->sampleChart),
               distribution = chart(form->distributionChart);
  for (int y = 11; y <= 330; ++y)
    EXPECT_EQ(form->distributionChart->canvas().pixel(10, y), clBlack) << y;
  form->scalesAction->trigger();
  form->scalesAction->trigger();
  EXPECT_EQ(chart(form->populationChart), population);
  EXPECT_EQ(chart(form->sampleChart), sample);
  EXPECT_EQ(chart(form->distributionChart), distribution);
}

// Four bars dragged to 0 leave a population of one value: every mean is 50,
// the standard error 0, and the chart shows them all in class 11 (columns
// 110 to 119) under its outline, with no curve along the edges.
TEST_F(MeansimExtras, APopulationOfOneValueShowsAllMeansInOneClass) {
  form->statisticsAction->trigger();
  for (int k : {0, 1, 3, 4}) dragBar(k, 215);
  ASSERT_EQ(form->population(), (Population{0, 0, 1, 0, 0}));
  form->sampleSizeGroup->item(0)->click();
  form->repetitionsGroup->item(0)->click();
  start();
  EXPECT_EQ(form->shownClassCounts()[10], 100);
  const Canvas& c = form->distributionChart->canvas();
  for (int x = 0; x < 220; ++x) EXPECT_EQ(c.pixel(x, 0) == clBlue, x >= 110 && x <= 120) << x;
  for (int y = 0; y < 330; ++y) EXPECT_NE(c.pixel(10, y), clBlue) << y;
  EXPECT_EQ(c.pixel(115, 200), clGray);
  EXPECT_TRUE(form->statisticsLine->text().contains(
      QStringLiteral("SD 0.00    Standard error SD/√10 = 0.00    Samples: 100    "
                     "Sample means: mean 50.00, SD 0.00")))
      << form->statisticsLine->text().toStdString();
}

// The statistics line and --batch give the same standard deviation of the
// sample means for the same run: the sample SD, dividing by R - 1. The run
// checked is one where dividing by R would show another figure.
TEST_F(MeansimExtras, TheStatisticsLineGivesTheBatchsSdOfTheSampleMeans) {
  form->statisticsAction->trigger();
  auto f = [](double v) { return QString::number(v, 'f', 2); };
  bool telling = false;
  for (int master = 1; master <= 20 && !telling; ++master) {
    form->setRunSeeds(RunSeeds(static_cast<std::uint64_t>(master)));
    start();
    const double sd = batchRun(BatchSettings{}, 1, *form->lastRunSeed()).measures[1];
    const QString line = form->statisticsLine->text();
    EXPECT_TRUE(line.endsWith(QStringLiteral(", SD ") + f(sd))) << line.toStdString();
    telling = f(sd * std::sqrt(499.0 / 500.0)) != f(sd);
  }
  EXPECT_TRUE(telling);
}

// The window's picture is what the window shows under its menu bar: the
// statistics line included while it is on.
TEST_F(MeansimExtras, TheWindowPictureHoldsTheStatisticsLineWhileItShows) {
  start();
  EXPECT_EQ(form->windowPicture().size(), QSize(916, 536));
  form->statisticsAction->trigger();
  QStatusBar* bar = form->statusBar();
  EXPECT_EVENTUALLY(bar->isVisible() && bar->geometry().top() >= form->centralWidget()->geometry().bottom());
  const QImage picture = form->windowPicture();
  const int top = bar->geometry().top() - form->centralWidget()->geometry().top();
  ASSERT_EQ(picture.size(), QSize(916, top + bar->height()));
  const QImage line = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(picture.copy(0, top, line.width(), line.height()), line);
  EXPECT_EQ(picture.copy(0, 0, 916, 536),
            form->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The Population menu's sample sizes and the Run menu's Add more samples,
// chosen with the mouse: samples of 1 draw one whole bar each and the
// population's own shape under a low, wide curve; the samples added go into
// the picture shown, which Repeat gives again whole.
TEST_F(MeansimExtras, SamplesOfOneAndSamplesAddedToThePictureFromTheMenus) {
  using namespace run_menus;
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QMenuBar* bar = form->menuBar();
  form->setRunSeeds(RunSeeds(2027));
  form->statisticsAction->trigger();
  auto sizeItem = [&](const QString& n) -> QAction* {
    for (QAction* a : form->sampleSizeMenu->actions())
      if (a->text() == n) return a;
    ADD_FAILURE() << "no sample size " << n.toStdString();
    return nullptr;
  };
  auto chooseSize = [&](const QString& n) {
    clickTitle(bar, form->populationMenu);
    clickItem(form->populationMenu, form->sampleSizeMenu->menuAction());
    EXPECT_EVENTUALLY(form->sampleSizeMenu->isVisible());
    clickItem(form->sampleSizeMenu, sizeItem(n));
    EXPECT_EVENTUALLY(!form->populationMenu->isVisible());
  };
  auto checkedSize = [&] {
    QStringList checked;
    for (QAction* a : form->sampleSizeMenu->actions())
      if (a->isChecked()) checked << a->text();
    return checked.join(u',');
  };
  QStringList sizes;
  for (QAction* a : form->sampleSizeMenu->actions()) sizes << a->text();
  EXPECT_EQ(sizes, (QStringList{"1", "2", "5", "10", "30", "50", "100"}));
  EXPECT_EQ(checkedSize(), QStringLiteral("30"));
  EXPECT_FALSE(form->addSamplesAction->isEnabled());

  // 1 from the menu: no item of the SampleSize group stays selected.
  chooseSize(QStringLiteral("1"));
  EXPECT_EQ(checkedSize(), QStringLiteral("1"));
  EXPECT_EQ(form->sampleSizeGroup->itemIndex(), -1);
  EXPECT_EQ(form->sampleSizeItem(), itemOf(SampleSizes, 1));
  form->repetitionsGroup->item(0)->click();
  EXPECT_EQ(form->addSamplesAction->text(), QStringLiteral("&Add 100 more samples"));
  EXPECT_FALSE(form->addSamplesAction->isEnabled());  // no picture yet
  start();
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("100"));
  EXPECT_TRUE(form->addSamplesAction->isEnabled());

  // The last sample: one value, one bar to the top.
  const QImage sample = chart(form->sampleChart);
  const QRgb grey = qRgb(0x80, 0x80, 0x80), blue = qRgb(0, 0, 0xFF);
  int whole = 0;
  for (int k = 0; k < 5; ++k) whole += sample.pixel(30 + 40 * k, 5) == grey;
  EXPECT_EQ(whole, 1);
  // The curve of sigma / sqrt(1): above the baseline from one end of the chart to the other.
  const QImage distribution = chart(form->distributionChart);
  const double sigma = populationSd(PopulationTable);
  for (const int x : {0, 20, 37, 60, 99}) {
    const int y = 330 - static_cast<int>(std::nearbyint(2000 * normalDensity(37.5, sigma, x)));
    EXPECT_LT(y, 330) << x;
    EXPECT_EQ(distribution.pixel(10 + 2 * x, y), blue) << x;
  }
  EXPECT_TRUE(form->statisticsLine->text().contains(QStringLiteral("SD/√1 = 39.13")))
      << form->statisticsLine->text().toStdString();

  // 500 more, from the Run menu: the counter, the statistics and the data
  // take the 600 samples of the picture.
  form->repetitionsGroup->item(1)->click();
  choose(bar, form->runMenu, form->addSamplesAction);
  EXPECT_EVENTUALLY(form->samplesDrawnBox->text() == QStringLiteral("600"));
  EXPECT_EQ(form->shownSamples(), 600);
  EXPECT_TRUE(form->statisticsLine->text().contains(QStringLiteral("600")))
      << form->statisticsLine->text().toStdString();
  const QStringList rows = savedData();
  ASSERT_EQ(rows.size(), 1 + ClassCount);
  EXPECT_EQ(rows[1].section(u',', 3, 3), QStringLiteral("600"));  // samples_drawn
  EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",%1:500").arg(runSeed(2027, 2)))) << rows[1].toStdString();
  EXPECT_EQ(form->notes->toPlainText(), QStringLiteral("Normal End of Job\nNormal End of Job\n"));
  const QImage pooled = chart(form->distributionChart);
  EXPECT_NE(pooled, distribution);

  // Another size chosen in the group: nothing to add to; 1 again from the menu.
  form->sampleSizeGroup->item(1)->click();
  EXPECT_EQ(checkedSize(), QStringLiteral("30"));
  EXPECT_FALSE(form->addSamplesAction->isEnabled());
  chooseSize(QStringLiteral("1"));
  EXPECT_TRUE(form->addSamplesAction->isEnabled());
  // 10 from the menu selects the group's item.
  chooseSize(QStringLiteral("10"));
  EXPECT_EQ(form->sampleSizeGroup->itemIndex(), 0);

  // Repeat: both runs again, the same picture and counter, samples of 1 in force.
  trigger(form->runExport->repeatAction);
  EXPECT_EQ(chart(form->distributionChart), pooled);
  EXPECT_EQ(form->samplesDrawnBox->text(), QStringLiteral("600"));
  EXPECT_EQ(checkedSize(), QStringLiteral("1"));
  EXPECT_EQ(form->sampleSizeGroup->itemIndex(), -1);
  EXPECT_EQ(form->runs().runsBegun(), 2);
  EXPECT_EQ(savedData(), rows);
}

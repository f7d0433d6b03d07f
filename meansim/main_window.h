#pragma once
// The window of the central-limit-theorem simulation.
#include <QMainWindow>

#include "meansim/sampling_run.h"
#include "toolkit/controls.h"
#include "toolkit/run_history.h"

class QAction;
class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace toolkit {
class ImageBox;
class PaintBox;
class RunControls;
}  // namespace toolkit

namespace meansim {

class MainWindow : public QMainWindow, private SamplingHooks {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The fixed notes file of Save, as the program holds it.
  static const QString notesFilePath;

  // Controls, by their names.
  // What the distribution panel shows: the class counts of its last drawing
  // and the number of samples they are shares of.
  ClassCounts shownClassCounts{};
  int shownSamples = 0;

  toolkit::PaintBox* populationChart;
  toolkit::ImageBox* logo;
  toolkit::PaintBox* sampleChart;
  toolkit::PaintBox* distributionChart;
  QFrame* buttonPanel;
  QPushButton* startButton;
  QPushButton* endButton;
  QLineEdit* samplesDrawnBox;
  QPlainTextEdit* notes;
  QLineEdit* spareBox;
  QCalendarWidget* calendar;
  QLabel* heading;
  QLabel* populationLabel;
  QLabel* sampleLabel;
  QLabel* distributionLabel;
  toolkit::RadioGroup* sampleSizeGroup;
  toolkit::RadioGroup* repetitionsGroup;
  QMenu* fileMenu;
  QAction* newAction;
  QAction* openAction;
  QAction* saveAction;
  QAction* saveAsAction;
  QAction* exitAction;
  QAction* loadPictureAction;
  // The Run menu, beside File: pause, step, stop and the speed of a run.
  QMenu* runMenu;
  toolkit::RunControls* runControls;

  // Handlers.
  void prepareWindow();
  void frameCharts();
  void startRun();
  void endProgram();
  void clearNotes();
  void openNotes();
  void saveNotes();
  void saveNotesAs();
  void exitProgram();
  void loadPicture();

  // What a run was started with, and the window's runs: where their seeds
  // come from, and the last one's seed and settings.
  struct RunSettings {
    int sampleSizeItem;
    int repetitionItem;
    Population population;
  };
  using Runs = toolkit::RunHistory<RunSettings>;
  void setRunSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastRunSeed() const {
    return runs_.last() ? std::optional(runs_.last()->seed) : std::nullopt;
  }

  // Appends a line the way the text area adds one: the line and a line
  // break on an empty text or after a final line break, else a line break
  // and the line.
  static void appendLine(QPlainTextEdit* memo, const QString& line);

  // The picture filter of Load Image, in order.
  static QStringList pictureFilters();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSamplesDrawn(int samplesDrawn) override;
  void drawSampleChart(const Frequencies& frequencies) override;
  void drawMeanDistribution(const ClassCounts& counts, int samplesDrawn, double mean,
                            double standardError) override;
  void drawNormalCurve(double mean, double standardError) override;
  void reportEnd() override;

  void buildControls(QWidget* client);
  void buildMenu();

  Runs runs_;
};

}  // namespace meansim

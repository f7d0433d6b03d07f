#pragma once
// The window of the central-limit-theorem simulation.
#include <QMainWindow>

#include "meansim/core/population.h"
#include "meansim/core/session.h"
#include "toolkit/desktop/controls.h"

class QAction;
class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class QActionGroup;
class QStatusBar;

namespace toolkit {
class ImageBox;
class PaintBox;
class RunControls;
class RunExport;
class WindowSize;
}  // namespace toolkit

namespace meansim {

class MainWindow : public QMainWindow, private SessionView {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The fixed notes file of Save, as the program holds it.
  static const QString notesFilePath;

  // Our own questions and warnings about the notes (%1: a file name as held).
  static QString saveChangesQuestion();
  static QString unreadableWarning();
  static QString overwriteUnreadableQuestion();

  // What the distribution panel shows: the class counts of its last drawing
  // and the number of samples they are shares of.
  const ClassCounts& shownClassCounts() const { return session_.shownClassCounts(); }
  int shownSamples() const { return session_.shownSamples(); }

  // Controls, by their names.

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
  // The Run menu, beside File: pause, step, stop and the speed of a run,
  // then repeating the last run and adding samples to the picture shown.
  QMenu* runMenu;
  toolkit::RunControls* runControls;
  QAction* addSamplesAction;
  // Export: pictures of the window and of each chart, the last run's data.
  QMenu* exportMenu;
  toolkit::RunExport* runExport;
  // View: the statistics line and the charts' scales, off at first.
  QMenu* viewMenu;
  QAction* statisticsAction;
  QAction* scalesAction;
  QLabel* statisticsLine;
  // View > Size: the whole window enlarged for a projector.
  toolkit::WindowSize* windowSize;
  // Population: named shapes, editing the bars by dragging, and every
  // sample size (those of the SampleSize group and smaller ones).
  QMenu* populationMenu;
  QActionGroup* shapeGroup;
  QAction* editPopulationAction;
  QMenu* sampleSizeMenu;
  QActionGroup* sampleSizeActions;
  // Help: the page about the simulation (F1) and the About box.
  QMenu* helpMenu;
  QAction* helpAction;
  QAction* aboutAction;

  // The population every run draws from, as the population chart shows it.
  const Population& population() const { return session_.population(); }
  void setPopulation(const Population& population);
  // Runs the last run again: its seed, sample size, repetitions and
  // population, with the runs that added their samples to it before.
  void repeatRun();
  // The sample size in force, by its item (those past the SampleSize
  // group's leave none of its items selected).
  int sampleSizeItem() const { return session_.sampleSizeItem(); }
  void chooseSampleSize(int item);
  // A run of the chosen repetitions that adds its samples to the picture shown.
  void addSamples();
  // The last run's data as a CSV file's text.
  QString lastRunCsv() const;
  // The window's content without its frame, as Save picture writes it.
  QImage windowPicture();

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

  // The window's runs: where their seeds come from, and the last one's seed
  // and settings (the session's).
  void setRunSeeds(const toolkit::RunSeeds& seeds) { session_.setSeeds(seeds); }
  const Session::Runs& runs() const { return session_.runs(); }
  std::optional<std::uint64_t> lastRunSeed() const { return session_.lastSeed(); }
  // The file the notes came from or were last saved to; the fixed notes file
  // when there is none (at start and after New).
  QString notesFile() const;
  // Whether the notes changed since the last New, Open or Save. A run's end
  // line is no change: it was not typed, and a run can be repeated.
  bool notesChanged() const;

  // Appends a line the way the text area adds one: the line and a line
  // break on an empty text or after a final line break, else a line break
  // and the line.
  static void appendLine(QPlainTextEdit* memo, const QString& line);

  // The picture filter of Load Image, in order.
  static QStringList pictureFilters();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // SessionView
  toolkit::Canvas& chartCanvas(Chart chart) override;
  void sizeChart(Chart chart, int width, int height) override;
  void showSamplesDrawn(int samplesDrawn) override;
  void sampleEnded(int samplesDrawn) override;
  void statisticsChanged() override { showStatistics(); }
  void reportEnd() override;

  void buildControls(QWidget* client);
  void buildMenu();
  void buildExtraMenus();
  // A run of the chosen settings (a repeat: of the last run's), its seed
  // taken as `start` says; a repeat or a typed seed takes no new run number.
  void runWith(toolkit::RunStart start, std::uint64_t seed = 0);
  // The population menu's check on the named shape the population is.
  void showShape();
  // The Population menu's check on the sample size in force.
  void showSampleSize();
  // Add more samples: its text for the chosen repetitions, and whether it acts.
  void showAddSamples();
  void showStatistics();
  // Drag on the population chart while its editing is on.
  bool editPopulation(QEvent* event);
  bool eventFilter(QObject* watched, QEvent* event) override;

  Session session_{*this};
  // The bar under the press that began a drag, until the button is let go (-1: none).
  int draggedBar_ = -1;
  // Writes the notes to a file; false when the user chose not to overwrite.
  bool saveNotesTo(const QString& heldName);
  // Before changed notes go (close, New, Open): asks whether to save them.
  // True to go on (unchanged notes, Yes with the notes saved, No); false
  // when the notes stay (Cancel, or no file took them).
  bool notesMayGo();
  // Yes to that question: the notes to their file, or else to a file chosen
  // in a Save As dialog after the error message.
  bool saveNotesBeforeTheyGo();

  QString notesFile_;
  // A file opened with bytes that no encoding read: the notes do not hold
  // all of it, so it is overwritten only when the user says so.
  QString unreadableFile_;
};

}  // namespace meansim

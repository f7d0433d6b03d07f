#pragma once
// The window of the commuter simulation: two chart boxes, the iteration
// log, the iteration counter, the "X critical" and "B rule" choices and the
// Start, End and Change buttons.
#include <QStringList>
#include <QWidget>

#include "commutesim/core/adaptation_run.h"
#include "commutesim/core/data_export.h"
#include "toolkit/desktop/controls.h"
#include "toolkit/core/run_history.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace toolkit {
class PaintBox;
class RunControls;
class RunExport;
class WindowMenu;
class WindowSize;
}  // namespace toolkit

namespace commutesim {

class MainWindow : public QWidget, private RunHooks {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The client area of an 878 x 446 window with a plain frame and title bar.
  static constexpr int ClientWidth = 862;
  static constexpr int ClientHeight = 407;
  static const QString ConfirmationPrompt;

  // Controls, by their names.
  toolkit::PaintBox* preferenceChart;
  QLabel* iterationLabel;
  QLabel* roundLabel;
  toolkit::PaintBox* passengerChart;
  toolkit::BevelPanel* sidePanel;
  toolkit::RadioGroup* ruleGroup;
  QPushButton* startButton;
  QPushButton* endButton;
  QLineEdit* iterationBox;
  QLineEdit* roundBox;
  QPlainTextEdit* log;
  toolkit::RadioGroup* criticalLevelGroup;
  QPushButton* changeButton;
  QLabel* heading;
  // The window's context menu and the run control in it (its shortcuts act without it).
  toolkit::WindowMenu* windowMenu;
  toolkit::RunControls* runControls;
  // Further items of the context menu: repeat and export, the charts'
  // legend, capacity line and scales (off at first, remembered), help.
  toolkit::RunExport* runExport;
  QAction* legendAction;
  QAction* capacityAction;
  QAction* scalesAction;
  QAction* helpAction;
  QAction* aboutAction;
  // Size in the context menu: the whole window enlarged for a projector.
  toolkit::WindowSize* windowSize;

  // Handlers.
  void prepareWindow();
  void frameCharts() override;
  void startRun();
  void endProgram();
  void confirmDefinitions();

  // The critical level selected in "X critical" now.
  double criticalLevel() const;

  // What a run was started with, and the window's runs: where their seeds
  // come from, and the last one's seed and settings.
  struct RunSettings {
    double criticalLevel;
  };
  using Runs = toolkit::RunHistory<RunSettings>;
  void setRunSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastRunSeed() const {
    return runs_.last() ? std::optional(runs_.last()->seed) : std::nullopt;
  }

  // Adds a line below the memo's text, as its line list does: on an empty
  // text or after a final line break the line and a break, else a break and
  // the line.
  // Runs the last run again: its seed and critical level.
  void repeatRun();
  // The last run's data as a CSV file's text.
  QString lastRunCsv() const;

  static void appendLine(QPlainTextEdit* memo, const QString& line);
  // The memo's lines as its line list counts them (a final break starts no line).
  static QStringList lines(const QPlainTextEdit* memo);


 private:
  void showIteration(int iteration) override;
  void plotBlock(const RunState& state) override;
  void logIteration(const Counts& choiceCounts, const Counts& preferenceCounts) override;
  void iterationDone() override;
  void logEnd() override;

  void buildControls();
  void buildExtras();
  void runWith(double level, toolkit::UniformSource source, bool repeat);
  // The extras switched on, over fresh frames, for a critical level.
  void drawChartExtras(double level);
  // Both charts again, with or without the extras, and the last run's lines.
  void redrawCharts();

  // The counts of every iteration of the run under way or last run.
  RunRecord record_;

  Runs runs_;
};

}  // namespace commutesim

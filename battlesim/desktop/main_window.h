#pragma once
// The window of the battle simulation: a maximised navy surface on which
// the battle is drawn, with Start, End and Change in its lower right.
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "battlesim/core/battle.h"
#include "battlesim/core/battlefield.h"
#include "battlesim/core/parameters.h"
#include "battlesim/desktop/sound.h"
#include "battlesim/core/theory.h"
#include "toolkit/core/random.h"
#include "toolkit/core/run_history.h"

class QAction;
class QPushButton;

namespace toolkit {
class PaintBox;
class RunControls;
class RunExport;
class WindowMenu;
class WindowSize;
}  // namespace toolkit

namespace battlesim {

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `soundFile` is the sound file the window prepares when it is created.
  explicit MainWindow(QWidget* parent = nullptr, const QString& soundFile = soundFilePath());
  ~MainWindow() override;

  // Controls, by their names. The canvas lies behind the buttons and covers
  // the whole client area.
  toolkit::PaintBox* board;
  QPushButton* startButton;
  QPushButton* endButton;
  QPushButton* changeButton;
  // The window's context menu and the run control in it (its shortcuts act without it).
  toolkit::WindowMenu* windowMenu;
  toolkit::RunControls* runControls;
  // Further items of the context menu: repeat and export, the chart's
  // theory and scales (off at first, remembered), the settings form, help.
  toolkit::RunExport* runExport;
  QAction* theoryAction;
  QAction* scalesAction;
  QAction* settingsAction;
  QAction* helpAction;
  QAction* aboutAction;
  // Size in the context menu: the whole window enlarged for a projector.
  toolkit::WindowSize* windowSize;

  // Handlers.
  void prepareWindow();
  void startRun();
  void changeParameters();

  void prepareSound();
  void setParameterDefaults();
  // The settings form: all five run parameters at once.
  void editSettings();
  // Fights the last battle again: its seed and its parameters.
  void repeatRun();
  // The last battle's data as a CSV file's text.
  QString lastRunCsv() const;

  // What a run was fought with and how it went, and the window's runs: where
  // their seeds come from, and the last one's seed and settings.
  struct RunSettings {
    RunParameters parameters;
    // Both strengths at the end of every round fought so far.
    std::vector<PerSide<int>> strengthByRound;
  };
  using Runs = toolkit::RunHistory<RunSettings>;
  void setRunSeeds(const toolkit::RunSeeds& seeds) { runs_.setSeeds(seeds); }
  const Runs& runs() const { return runs_; }
  std::optional<std::uint64_t> lastRunSeed() const {
    return runs_.last() ? std::optional(runs_.last()->seed) : std::nullopt;
  }

  const RunParameters& parameters() const { return parameters_; }
  RunParameters& parameters() { return parameters_; }
  Battlefield& battlefield() { return field_; }

  // Whether the chart's theory waits for its forecast: the battles are
  // fought on threads of their own, and the forecast is drawn once they end.
  bool forecastPending() const { return forecastPending_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Hooks : public BattlefieldHooks {
   public:
    Hooks(MainWindow& form) : BattlefieldHooks(form.field_), form_(form) {}
    void beep() override;
    bool confirmStart() override;
    void roundEnded(int round, const PerSide<int>& liveStrength) override;
    void drawShot(int side, int slot) override;
    std::vector<PerSide<int>>* strengthByRound = nullptr;
    bool confirmed = false;
    std::uint64_t runSeed = 0;

     void drawBoard() override;

   private:
    MainWindow& form_;
  };

  void buildExtras();
  void runWith(toolkit::UniformSource source, bool repeat);
  // The extras of a fresh board for the parameters and the run's seed.
  void drawChartExtras(std::uint64_t seed);
  // The strength chart again, with or without the extras, and the last
  // battle's lines on it.
  void redrawChart();
  // The forecast of the board's theory: started for the board's parameters
  // and seed (drawn at once when it is the one drawn last), stopped when the
  // board is drawn anew or the window goes; drawn over the chart when ready,
  // under the lines of the battle shown.
  struct DrawnForecast {
    RunParameters parameters;
    std::uint64_t seed;
    Forecast forecast;
  };
  void startForecast(const RunParameters& parameters, std::uint64_t seed);
  void stopForecast();
  void forecastReady(std::uint64_t request, const DrawnForecast& result);
  void drawForecast(const Forecast& forecast);
  // The lines of the battle on the board (the one in progress, or the last
  // one when the board shows it), over what the chart holds.
  void drawShownBattleLines();
  std::thread forecastThread_;
  std::shared_ptr<std::atomic<bool>> forecastStop_;
  std::uint64_t forecastRequest_ = 0;
  bool forecastPending_ = false;
  std::optional<DrawnForecast> lastForecast_;

  bool boardDrawn_ = false;
  // What the board was last drawn for, and whether it shows the last run: a
  // Start answered No leaves a fresh board, which shows no battle (and then
  // there is no data to save).
  RunParameters boardParameters_;
  std::uint64_t boardSeed_ = 0;
  bool boardShowsLastRun_ = false;

  QString soundFile_;
  RunParameters parameters_;
  Battlefield field_;
  Hooks hooks_;
  Runs runs_;
};

}  // namespace battlesim

#pragma once
// The window of the battle simulation: a maximised navy surface on which
// the battle is drawn, with Start, End and Change in its lower right.
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "battlesim/core/battlefield.h"
#include "battlesim/core/parameters.h"
#include "battlesim/core/session.h"
#include "battlesim/desktop/sound.h"
#include "toolkit/core/random.h"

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

class MainWindow : public QWidget, private SessionView {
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

  // All that the window knows apart from its widgets.
  Session& session() { return session_; }
  const Session& session() const { return session_; }
  using Runs = Session::Runs;
  void setRunSeeds(const toolkit::RunSeeds& seeds) { session_.setSeeds(seeds); }
  const Runs& runs() const { return session_.runs(); }
  std::optional<std::uint64_t> lastRunSeed() const { return session_.lastSeed(); }
  const RunParameters& parameters() const { return session_.parameters(); }
  RunParameters& parameters() { return session_.parameters(); }
  Battlefield& battlefield() { return session_.battlefield(); }

  // Whether the chart's theory waits for its forecast: the battles are
  // fought on threads of their own, and the forecast is drawn once they end.
  bool forecastPending() const { return session_.forecastPending(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // SessionView
  toolkit::Canvas& boardCanvas() override;
  toolkit::Size outerSize() override;
  void beep() override;
  void fightForecast(const RunParameters& parameters, std::uint64_t seed,
                     std::uint64_t request) override;
  void stopForecast() override;

  void buildExtras();
  // A battle of the session, run as a blocking run of the window: the
  // question answered at once, each step held for its pause.
  void runWith(toolkit::RunStart start, std::uint64_t seed = 0);
  std::thread forecastThread_;
  std::shared_ptr<std::atomic<bool>> forecastStop_;

  QString soundFile_;
  Session session_;
};

}  // namespace battlesim

#pragma once
// The window of the commuter simulation: two chart boxes, the iteration
// log, the iteration counter, the "X critical" and "B rule" choices and the
// Start, End and Change buttons.
#include <QStringList>
#include <QWidget>

#include "commutesim/core/session.h"
#include "toolkit/desktop/controls.h"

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

class MainWindow : public QWidget, private SessionView {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The client area of an 878 x 446 window with a plain frame and title bar.
  static constexpr int ClientWidth = WindowClientSize.width;
  static constexpr int ClientHeight = WindowClientSize.height;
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
  void frameCharts() { session_.frameCharts(); }
  void startRun();
  void endProgram();
  void confirmDefinitions();

  // The critical level of the next run, as "X critical" chose it.
  double criticalLevel() const { return session_.criticalLevel(); }

  // All the window knows apart from its widgets: the level, the view
  // options, the charts' content, the runs and their seeds, the log's lines.
  Session& session() { return session_; }
  const Session& session() const { return session_; }

  // Adds a line below the memo's text, as its line list does: on an empty
  // text or after a final line break the line and a break, else a break and
  // the line.
  static void appendLine(QPlainTextEdit* memo, const QString& line);
  // The memo's lines as its line list counts them (a final break starts no line).
  static QStringList lines(const QPlainTextEdit* memo);

 private:
  // SessionView
  toolkit::Canvas& chartCanvas(Chart chart) override;
  void sizeChart(Chart chart, int width, int height) override;
  toolkit::Size frameExtent() const override;
  void showIteration(int iteration) override;
  void appendLogLine(std::string_view line) override;
  void iterationEnded(int iteration) override;
  void levelChosen(int item) override;

  void buildControls();
  void buildExtras();
  // A run of the session that the user may stop.
  void runSession(toolkit::RunStart start, std::uint64_t seed = 0);
  // The view options as the menu's items have them.
  ViewOptions viewOptionsChosen() const;

  Session session_{*this};
};

}  // namespace commutesim

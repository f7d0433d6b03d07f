#pragma once
// The window of the commuter simulation: two chart boxes, the iteration
// log, the iteration counter, the "X critical" and "B rule" choices and the
// Start, End and Change buttons.
#include <QStringList>
#include <QWidget>

#include "commutesim/adaptation_run.h"
#include "toolkit/controls.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace toolkit {
class PaintBox;
}

namespace commutesim {

class TForm1 : public QWidget, private RunHooks {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The client area of an 878 x 446 window with a plain frame and title bar.
  static constexpr int ClientWidth = 862;
  static constexpr int ClientHeight = 407;
  static const QString ConfirmationPrompt;

  // Controls, by their names.
  toolkit::PaintBox* InfoBox;
  QLabel* Label3;
  QLabel* Label2;
  toolkit::PaintBox* ProcessBox;
  toolkit::BevelPanel* Panel1;
  toolkit::RadioGroup* RadioGroup2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPlainTextEdit* Memo1;
  toolkit::RadioGroup* RadioGroup1;
  QPushButton* Button1;
  QLabel* StaticText1;

  // Handlers.
  void FormCreate();
  void PaintB1() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void Button1Click();

  // The critical level selected in "X critical" now.
  double CriticalLevel() const;

  // Adds a line below the memo's text, as its line list does: on an empty
  // text or after a final line break the line and a break, else a break and
  // the line.
  static void appendLine(QPlainTextEdit* memo, const QString& line);
  // The memo's lines as its line list counts them (a final break starts no line).
  static QStringList lines(const QPlainTextEdit* memo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowIteration(int iteration) override;
  void PlotBlock(const RunState& state) override;
  void LogIteration(const Counts& choiceCounts, const Counts& preferenceCounts) override;
  void IterationDone() override;
  void LogEnd() override;

  void buildControls();
};

}  // namespace commutesim

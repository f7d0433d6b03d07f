#pragma once
// The window of the central-limit-theorem simulation.
#include <QMainWindow>

#include "meansim/sampling_run.h"
#include "toolkit/controls.h"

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
}  // namespace toolkit

namespace meansim {

class TForm1 : public QMainWindow, private SamplingHooks {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The fixed notes file of Save, as the program holds it.
  static const QString MemoFilePath;

  // Controls, by their names.
  // What the distribution panel shows: the class counts of its last drawing
  // and the number of samples they are shares of.
  ClassCounts ShownClassCounts{};
  int ShownSamples = 0;

  toolkit::PaintBox* PaintBox1;
  toolkit::ImageBox* Image1;
  toolkit::PaintBox* PaintBox2;
  toolkit::PaintBox* PaintBox3;
  QFrame* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QLineEdit* Edit1;
  QPlainTextEdit* Memo1;
  QLineEdit* Edit2;
  QCalendarWidget* Calendar1;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLabel* StaticText4;
  toolkit::RadioGroup* RadioGroup1;
  toolkit::RadioGroup* RadioGroup2;
  QMenu* File1;
  QAction* mnuNew;
  QAction* mnuOpen;
  QAction* mnuSave;
  QAction* mnuSaveAs;
  QAction* mnuExit;
  QAction* LoadImage1;

  // Handlers.
  void FormCreate();
  void PaintB2();
  void BitBtn1Click();
  void BitBtn2Click();
  void mnuClearClick();
  void mnuOpenClick();
  void mnuSaveClick();
  void mnuSaveAsClick();
  void mnuExitClick();
  void Open1Click();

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
};

}  // namespace meansim

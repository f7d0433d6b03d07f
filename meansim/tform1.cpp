/*
 * The window of the simulation: controls are placed at fixed pixel positions, and three paint
 * boxes show the population, one sample and the distribution of sample means. Start runs a
 * SamplingRun with the window as its hooks, and the run reports back through the private overrides
 * that fill the counter, draw the charts and append to the notes area. The File menu reads and
 * writes that notes text and loads a picture in place of the logo. The constructor builds controls
 * before the menu and the first drawing, because both use the widgets, and an event filter gives
 * Enter its button behaviour.
 */
#include "tform1.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <chrono>

#include "meansim/charts.h"
#include "meansim/logo.h"
#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/errors.h"
#include "toolkit/glyphs.h"
#include "toolkit/numeric.h"
#include "toolkit/pacing.h"
#include "toolkit/paintbox.h"
#include "toolkit/random.h"
#include "toolkit/textfile.h"

using namespace toolkit;

namespace meansim {

const QString TForm1::MemoFilePath = QStringLiteral("e:\\class\\St971Memo.txt");

namespace {

// A file chosen in a dialog of the window system's own look; empty when cancelled.
QString chooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QStringList& filters = {}) {
  QFileDialog dialog(parent);
  // The rest of this function reaches into the dialog's child model and grid layout, which only
  // the non-native dialog has.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Save As therefore writes over an existing file without asking.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // A label lists its patterns separated by ";", which the dialog would take
    // as one pattern: give its file list the separate patterns.
    auto* model = dialog.findChild<QFileSystemModel*>();
    // Takes the text inside the last parentheses of a label, so "(*.bmp;*.ico;*.emf;*.wmf)"
    // becomes four patterns. A label with no "(" yields the whole label minus its last character.
    auto apply = [model](const QString& filter) {
      if (!model) return;
      const qsizetype open = filter.lastIndexOf(u'(');
      const QString patterns = filter.mid(open + 1).chopped(1);
      model->setNameFilters(patterns.split(u';', Qt::SkipEmptyParts));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [apply](const QString& f) { QTimer::singleShot(0, [apply, f] { apply(f); }); });
    // Fires once exec() has started the dialog's event loop, applying the first filter on opening.
    QTimer::singleShot(0, &dialog, [apply, f = filters.first()] { apply(f); });
    // A preview of the picture under the cursor, beside the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* preview = new QLabel(&dialog);
      preview->setFixedSize(160, 160);
      preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      preview->setAlignment(Qt::AlignCenter);
      // Placed in a new column to the right of the existing grid, spanning rows 1 and 2.
      grid->addWidget(preview, 1, grid->columnCount(), 2, 1);
      QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        QImage img;
        try {
          // A file that fails to load leaves img null, which clears the preview instead of raising
          // an error.
          img = loadBitmapFile(path);
        } catch (const Error&) {
        }
        // Scaled to 156 so the picture fits inside the 160-pixel frame.
        preview->setPixmap(img.isNull() ? QPixmap()
                                        : QPixmap::fromImage(img.scaled(156, 156, Qt::KeepAspectRatio)));
      });
    }
  }
  // Cancelling, or accepting with nothing selected, returns an empty string, which every caller
  // treats as "do nothing".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(face(kPGothic, 12));
  auto* client = new QWidget(this);
  // The client area of a 932 x 595 window with its frame, title bar and menu.
  client->setFixedSize(916, 536);
  setCentralWidget(client);
  buildControls(client);
  buildMenu();
  FormCreate();
  move(74, 97);
  // The memo and its inner viewport are left out, so Enter there still inserts a line break.
  for (QWidget* w : client->findChildren<QWidget*>())
    if (w != Memo1 && !Memo1->isAncestorOf(w)) w->installEventFilter(this);
  // The tab order set in buildControls backs up this initial focus.
  BitBtn1->setFocus();
}

void TForm1::buildControls(QWidget* client) {
  PaintBox1 = new PaintBox(client);
  PaintBox1->setGeometry(10, 10, 220, 220);

  Image1 = new ImageBox(client);
  Image1->setGeometry(760, 0, 129, 121);
  Image1->setPicture(makeLogo());

  PaintBox2 = new PaintBox(client);
  PaintBox2->setGeometry(10, 270, 220, 220);
  PaintBox3 = new PaintBox(client);
  PaintBox3->setGeometry(270, 150, 220, 340);

  Panel1 = new QFrame(client);
  Panel1->setGeometry(757, 451, 129, 78);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  setColours(Panel1, clScrollBar, clWindowText);

  const QFont buttonFont = face(kGothic, 13, true);
  BitBtn1 = new QPushButton(checkGlyph(), QStringLiteral("Start"), client);
  BitBtn1->setGeometry(782, 462, 76, 25);
  BitBtn1->setFont(buttonFont);
  connect(BitBtn1, &QPushButton::clicked, this, handler([this] { BitBtn1Click(); }));
  BitBtn2 = new QPushButton(doorGlyph(), QStringLiteral("End"), client);
  BitBtn2->setGeometry(782, 494, 76, 25);
  BitBtn2->setFont(buttonFont);
  // The eventFilter relies on End being the default button.
  BitBtn2->setDefault(true);
  connect(BitBtn2, &QPushButton::clicked, this, handler([this] { BitBtn2Click(); }));

  Edit1 = new QLineEdit(client);
  Edit1->setGeometry(566, 464, 46, 20);

  Memo1 = new QPlainTextEdit(client);
  Memo1->setGeometry(520, 128, 369, 201);
  Memo1->setFont(face(kGothic, 16));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  {
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Text, toQColor(clNavy));
    Memo1->setPalette(pal);
  }

  Edit2 = new QLineEdit(client);
  Edit2->setGeometry(566, 490, 46, 20);

  Calendar1 = new QCalendarWidget(client);
  Calendar1->setGeometry(272, 40, 182, 100);
  Calendar1->setFirstDayOfWeek(Qt::Sunday);
  Calendar1->setNavigationBarVisible(false);
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  Calendar1->setFont(face(kPGothic, 9));
  Calendar1->setSelectedDate(QDate::currentDate());
  // Seven rows (day names and six weeks) must share the 100 pixels.
  if (auto* view = Calendar1->findChild<QTableView*>()) {
    // Lowering the minimum section size and stretching lets the rows be about 14 pixels each.
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setMinimumHeight(0);
    view->horizontalHeader()->setMinimumSectionSize(10);
  }
  // Read-only: whatever is clicked, today stays selected and its month shown.
  connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] {
    // Any click on another date is undone, so the calendar always shows today.
    if (Calendar1->selectedDate() != QDate::currentDate())
      Calendar1->setSelectedDate(QDate::currentDate());
  // Seven rows (day names and six weeks) must share the 100 pixels.
  if (auto* view = Calendar1->findChild<QTableView*>()) {
    view->verticalHeader()->setMinimumSectionSize(10);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setMinimumHeight(0);
    view->horizontalHeader()->setMinimumSectionSize(10);
  }
  });
  connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this] {
    const QDate today = QDate::currentDate();
    // Turning the page away, for example with the keyboard, snaps it back to today's month.
    if (Calendar1->yearShown() != today.year() || Calendar1->monthShown() != today.month())
      Calendar1->setCurrentPage(today.year(), today.month());
  });

  StaticText1 = new QLabel(QStringLiteral("Simulation of Central Limit Theorem"), client);
  StaticText1->setGeometry(286, 7, 380, 31);
  StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StaticText1->setFont(face(QStringLiteral("Arial Black"), 19));
  setColours(StaticText1, clScrollBar, clNavy);

  const QFont labelFont = face(QStringLiteral("Arial"), 13, true);
  auto label = [&](const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, client);
    l->setGeometry(x, y, w, h);
    l->setFont(labelFont);
    setColours(l, clWhite, clBlack);
    return l;
  };
  StaticText2 = label(QStringLiteral("Population"), 76, 235, 73, 20);
  StaticText3 = label(QStringLiteral("Sample"), 76, 491, 53, 20);
  StaticText4 = label(QStringLiteral("Distribution of Sample Mean"), 292, 491, 184, 20);

  RadioGroup1 = new RadioGroup(client, QStringLiteral("SampleSize"),
                               {QStringLiteral(" 10"), QStringLiteral(" 30"), QStringLiteral(" 50"),
                                QStringLiteral("100")},
                               2);
  RadioGroup1->setFont(labelFont);
  RadioGroup1->place(562, 342, 127, 67);
  // Item 1 selects " 30" as the initial sample size.
  RadioGroup1->setItemIndex(1);
  RadioGroup2 = new RadioGroup(client, QStringLiteral("# Repetition"),
                               {QStringLiteral(" 100"), QStringLiteral(" 500"),
                                QStringLiteral("1000"), QStringLiteral("2000")},
                               2);
  RadioGroup2->setFont(labelFont);
  RadioGroup2->place(704, 344, 129, 65);
  // Item 1 selects " 500" as the initial repetitions.
  RadioGroup2->setItemIndex(1);

  // Tab order: Start first, so that it has the focus when the window opens.
  setTabOrder(BitBtn1, BitBtn2);
}

void TForm1::buildMenu() {
  File1 = menuBar()->addMenu(QStringLiteral("&File"));
  mnuNew = File1->addAction(QStringLiteral("&New"), this, handler([this] { mnuClearClick(); }));
  mnuOpen = File1->addAction(QStringLiteral("&Open..."), this, handler([this] { mnuOpenClick(); }));
  mnuSave = File1->addAction(QStringLiteral("&Save"), this, handler([this] { mnuSaveClick(); }));
  mnuSaveAs = File1->addAction(QStringLiteral("Save &As..."), this, handler([this] { mnuSaveAsClick(); }));
  mnuExit = File1->addAction(QStringLiteral("E&xit"), this, handler([this] { mnuExitClick(); }));
  // Replaces the logo in Image1 with the chosen picture.
  LoadImage1 = File1->addAction(QStringLiteral("Load Image"), this, handler([this] { Open1Click(); }));
}

QStringList TForm1::pictureFilters() {
  // The first label's combined patterns are split on ";" by chooseFile for its file list.
  return {QStringLiteral("すべてのﾌｧｲﾙ (*.bmp;*.ico;*.emf;*.wmf)"),
          QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"), QStringLiteral("ｱｲｺﾝ (*.ico)"),
          QStringLiteral("ｴﾝﾊﾝｽ ﾒﾀﾌｧｲﾙ (*.emf)"), QStringLiteral("ﾒﾀﾌｧｲﾙ (*.wmf)")};
}

// Draws all three panels once, before any run.
void TForm1::FormCreate() { PaintB2(); }

void TForm1::PaintB2() {
  DrawPopulationPanel(*PaintBox1);
  DrawSamplePanel(*PaintBox2);
  DrawDistributionPanel(*PaintBox3);
}

void TForm1::BitBtn1Click() {
  RunScope scope(this);
  SamplingRun<UniformSource> run(programSource(), *this);
  // Passes the groups' item indexes (0 to 3), not the sample size or repetition count they
  // display.
  run.execute(RadioGroup1->itemIndex(), RadioGroup2->itemIndex());
}

void TForm1::BitBtn2Click() { close(); }

void TForm1::showSamplesDrawn(int samplesDrawn) {
  Edit1->setText(QString::number(samplesDrawn));
  // repaint() paints at once instead of scheduling a paint, so the counter keeps up with each
  // sample of the run.
  Edit1->repaint();
}

void TForm1::drawSampleChart(const Frequencies& frequencies) {
  DrawSampleChart(PaintBox2->canvas(), frequencies);
  // Each sample stays on the screen long enough to be seen.
  pause(std::chrono::milliseconds(2));
}

void TForm1::drawMeanDistribution(const ClassCounts& counts, int samplesDrawn, double mean,
                                  double standardError) {
  // Kept so the last drawing's counts and sample total can be read back later.
  ShownClassCounts = counts;
  ShownSamples = samplesDrawn;
  DrawMeanDistribution(PaintBox3->canvas(), counts, samplesDrawn, mean, standardError);
}

void TForm1::drawNormalCurve(double mean, double standardError) {
  DrawNormalCurve(PaintBox3->canvas(), mean, standardError);
}

void TForm1::reportEnd() { appendLine(Memo1, QStringLiteral("Normal End of Job")); }

void TForm1::appendLine(QPlainTextEdit* memo, const QString& line) {
  QTextCursor cursor(memo->document());
  cursor.movePosition(QTextCursor::End);
  const QString text = memo->toPlainText();
  // For example, "abc" becomes "abc\nEnd", while "abc\n" becomes "abc\nEnd\n".
  if (text.isEmpty() || text.endsWith(u'\n')) cursor.insertText(line + u'\n');
  else cursor.insertText(u'\n' + line);
  // Scrolls to the bottom so the appended line is visible.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void TForm1::mnuClearClick() { Memo1->clear(); }

void TForm1::mnuOpenClick() {
  const QString chosen = chooseFile(this, QFileDialog::AcceptOpen);
  if (chosen.isEmpty()) return;
  const QString name = cutString(chosen, 50);
  Memo1->setPlainText(readTextFile(name));
}

// Always writes to the fixed MemoFilePath, whatever file Open or Save As last used.
void TForm1::mnuSaveClick() { writeTextFile(MemoFilePath, Memo1->toPlainText()); }

void TForm1::mnuSaveAsClick() {
  const QString chosen = chooseFile(this, QFileDialog::AcceptSave);
  if (chosen.isEmpty()) return;
  writeTextFile(cutString(chosen, 50), Memo1->toPlainText());
}

void TForm1::mnuExitClick() { close(); }

void TForm1::Open1Click() {
  const QString chosen = chooseFile(this, QFileDialog::AcceptOpen, pictureFilters());
  if (chosen.isEmpty()) return;
  // loadBitmapFile can throw Error here; unlike the preview, this call does not catch it.
  Image1->setPicture(loadBitmapFile(cutString(chosen, 100)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter presses a focused push button; anywhere else but the memo it
      // presses End, the window's default button.
      if (auto* button = qobject_cast<QPushButton*>(watched)) button->click();
      else BitBtn2->click();
      // Returning true consumes the key, so the watched widget never sees it.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace meansim

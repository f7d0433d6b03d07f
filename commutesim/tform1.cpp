/*
 * Builds the commuter simulation window in code and serves as the hooks an adaptation run reports
 * through. buildControls creates and places the controls, and FormCreate then clears both chart
 * boxes and draws their frames, so it must come second. Start runs an AdaptationRun within the
 * click, passing the selected critical level and this form as its RunHooks. The private overrides
 * below show the iteration number, plot each block, log each iteration, pause after it and log the
 * end. An event filter on the widgets outside the memo turns Enter into a button press.
 */
#include "commutesim/tform1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <chrono>

#include "commutesim/charts.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/glyphs.h"
#include "toolkit/pacing.h"
#include "toolkit/paintbox.h"
#include "toolkit/random.h"

using namespace toolkit;

namespace commutesim {

// Shown by Change; an answer starting with n or N asks again.
const QString TForm1::ConfirmationPrompt = QStringLiteral("Above Definitions Correct ? [y/n]: ");

// ---------------------------------------------------------------- TForm1

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Generalized Exchange"));
  setFont(face(kPGothic, 12));
  // The size is fixed to the client-area constants, so the absolute geometry given in
  // buildControls is never stretched.
  setFixedSize(ClientWidth, ClientHeight);
  buildControls();
  // Must follow buildControls: PaintB1 draws into InfoBox and ProcessBox, which buildControls
  // creates.
  FormCreate();
  move(85, 136);
  // Enter outside the buttons and the memo presses End, the default button.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != Memo1 && !Memo1->isAncestorOf(w)) w->installEventFilter(this);
  // Start takes the focus first, so Enter at once presses Start rather than the default End.
  BitBtn1->setFocus();
}

void TForm1::buildControls() {
  InfoBox = new PaintBox(this);
  // Both chart boxes are ChartWidth by ChartHeight; ProcessBox sits at x 248 and InfoBox at x 480.
  InfoBox->setGeometry(480, 48, ChartWidth, ChartHeight);

  const QFont labelFont = face(kPGothic, 13, true);
  Label3 = new QLabel(QStringLiteral("Iteration"), this);
  Label3->setGeometry(120, 360, 58, 13);
  Label2 = new QLabel(QStringLiteral("Round"), this);
  Label2->setGeometry(16, 360, 41, 13);
  for (QLabel* l : {Label3, Label2}) {
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(labelFont);
    setColours(l, clYellow, clNavy);
  }

  ProcessBox = new PaintBox(this);
  ProcessBox->setGeometry(248, 48, ChartWidth, ChartHeight);

  Panel1 = new BevelPanel(this);
  Panel1->setGeometry(720, 24, 121, 369);
  setColours(Panel1, clScrollBar, clWindowText);

  RadioGroup2 = new RadioGroup(Panel1, QStringLiteral("B rule"),
                               {QStringLiteral("0.0"), QStringLiteral("0.5"), QStringLiteral("1.0"),
                                QStringLiteral("2.0"), QStringLiteral("3.0"), QStringLiteral("4.0")},
                               2);
  RadioGroup2->setFont(face(kGothic, 13, true));
  setColours(RadioGroup2, clBtnFace, clNavy);
  RadioGroup2->place(48, 112, 41, 33);
  // Index 2 is the third item, so "1.0" starts selected.
  RadioGroup2->setItemIndex(2);

  const QFont buttonFont = face(kGothic, 13, true);
  BitBtn1 = new QPushButton(checkGlyph(), QStringLiteral("Start"), this);
  BitBtn1->setGeometry(744, 248, 75, 25);
  BitBtn2 = new QPushButton(doorGlyph(), QStringLiteral("End"), this);
  BitBtn2->setGeometry(744, 288, 75, 24);
  // As the default button, End is also what eventFilter presses for Enter on anything but a push
  // button.
  BitBtn2->setDefault(true);
  for (QPushButton* b : {BitBtn1, BitBtn2}) {
    b->setFont(buttonFont);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, toQColor(clBlack));
    b->setPalette(pal);
  }
  connect(BitBtn1, &QPushButton::clicked, this, handler([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, handler([this] { BitBtn2Click(); }));

  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(184, 360, 40, 20);
  Edit2 = new QLineEdit(this);
  Edit2->setGeometry(64, 360, 40, 20);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(0, 46, 241, 283);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(true);  // Tab leaves the log; Enter still breaks a line

  RadioGroup1 = new RadioGroup(this, QStringLiteral("X critical"),
                               {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.3"),
                                QStringLiteral("0.4")},
                               2);
  RadioGroup1->setFont(face(kGothic, 13, true));
  setColours(RadioGroup1, clBtnFace, clNavy);
  RadioGroup1->place(729, 72, 100, 49);
  // Index 1 ("0.2") starts selected; CriticalLevel also uses index 1 for a negative index.
  RadioGroup1->setItemIndex(1);

  Button1 = new QPushButton(QStringLiteral("Change"), this);
  Button1->setGeometry(736, 344, 75, 25);
  Button1->setFont(face(kPGothic, 13, true));
  {
    QPalette pal = Button1->palette();
    pal.setColor(QPalette::ButtonText, toQColor(clBlack));
    Button1->setPalette(pal);
  }
  connect(Button1, &QPushButton::clicked, this, handler([this] { Button1Click(); }));

  StaticText1 = new QLabel(QStringLiteral("Commuters Adaptation"), this);
  StaticText1->setGeometry(293, 2, 245, 31);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont heading = face(QStringLiteral("Arial Black"), 19);
  heading.setWeight(QFont::Black);  // the face is a heavy one; its substitute gets its boldest
  StaticText1->setFont(heading);
  setColours(StaticText1, clInfoBk, clNavy);

  // Start first, so that it has the focus when the window opens.
  QWidget* order[] = {BitBtn1,      RadioGroup2->item(0), RadioGroup2->item(1), RadioGroup2->item(2),
                      RadioGroup2->item(3), RadioGroup2->item(4), RadioGroup2->item(5),
                      BitBtn2,      Edit1,  Edit2,  Memo1,
                      RadioGroup1->item(0), RadioGroup1->item(1), RadioGroup1->item(2),
                      RadioGroup1->item(3), Button1};
  // Each call links one widget to the next, so the 16 widgets give 15 calls and Tab follows the
  // array in order.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::FormCreate() { PaintB1(); }

void TForm1::PaintB1() {
  // Both boxes are resized and cleared before the frames are drawn, so redrawing starts from empty
  // charts.
  for (PaintBox* box : {InfoBox, ProcessBox}) {
    box->setBoxSize(ChartWidth, ChartHeight);
    ClearChart(box->canvas());
  }
  // The frame routines get the whole window's width and height, not the box size.
  ProcessFrame(ProcessBox->canvas(), width(), height());
  InfoFrame(InfoBox->canvas(), width(), height());
}

double TForm1::CriticalLevel() const {
  // A negative index is read as 1; at() throws if the index lies past the end of CriticalLevels.
  const int item = RadioGroup1->itemIndex();
  return CriticalLevels.at(static_cast<std::size_t>(item < 0 ? 1 : item));
}

void TForm1::BitBtn1Click() {
  // The run executes inside this click handler; the critical level is read once here and handed
  // over as a value.
  RunScope scope(this);
  AdaptationRun<UniformSource> run(programSource(), *this, CriticalLevel());
  run.execute();
}

void TForm1::BitBtn2Click() { close(); }

void TForm1::Button1Click() {
  QString answer;
  // Repeats while the answer starts with n or N; any other answer, an empty one included, ends the
  // loop.
  do {
    answer = inputBox(QStringLiteral("Input"), ConfirmationPrompt, QStringLiteral("y"), this);
  } while (answer.startsWith(u'n') || answer.startsWith(u'N'));
}

void TForm1::ShowIteration(int iteration) {
  Edit1->setText(QString::number(iteration));
  // repaint draws the number at once instead of queuing an update for the event loop.
  Edit1->repaint();
}

void TForm1::PlotBlock(const RunState& state) {
  // Choice sums go to ProcessBox and preference sums to InfoBox, each drawn from the previous
  // block's sums to this block's.
  PlotSegments(ProcessBox->canvas(), state.Iteration, state.PrevChoiceSums,
               state.BlockChoiceSums);
  PlotSegments(InfoBox->canvas(), state.Iteration, state.PrevPreferenceSums,
               state.BlockPreferenceSums);
}

void TForm1::LogIteration(const Counts& choiceCounts, const Counts& preferenceCounts) {
  // One memo line per iteration, built by LogLine from both count sets.
  appendLine(Memo1, LogLine(choiceCounts, preferenceCounts));
}

void TForm1::IterationDone() {
  // Each iteration stays on the screen long enough to be seen.
  pause(std::chrono::milliseconds(10));
}

void TForm1::LogEnd() { appendLine(Memo1, EndOfJobLine); }

void TForm1::appendLine(QPlainTextEdit* memo, const QString& line) {
  QTextCursor cursor(memo->document());
  // Example: text "a" gets "\nb", giving "a\nb"; text "a\n" gets "b\n", giving "a\nb\n"; both read
  // back as lines ["a", "b"].
  cursor.movePosition(QTextCursor::End);
  const QString text = memo->toPlainText();
  if (text.isEmpty() || text.endsWith(u'\n')) cursor.insertText(line + u'\n');
  else cursor.insertText(u'\n' + line);
  // Scrolling to the maximum keeps the newest line in view.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

QStringList TForm1::lines(const QPlainTextEdit* memo) {
  QString text = memo->toPlainText();
  if (text.isEmpty()) return {};
  // Dropping one final break stops it from adding an empty last line: "a\nb\n" gives ["a", "b"],
  // while "a\n\n" gives ["a", ""].
  if (text.endsWith(u'\n')) text.chop(1);
  return text.split(u'\n');
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Return or keypad Enter with no modifier is taken; Shift+Enter and the like pass through
    // unchanged.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      // Enter presses a focused push button; anywhere else but the memo it
      // presses End, the default button.
      if (auto* button = qobject_cast<QPushButton*>(watched)) button->click();
      else BitBtn2->click();
      // Returning true consumes the key, so the watched widget does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace commutesim

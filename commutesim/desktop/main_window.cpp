/*
 * Builds the simulation's window and acts as the session's view. The constructor creates the
 * fixed-size controls and the context menu with run control and extras, gives the session the
 * chosen view options, and frames the charts. Start hands a run to the session, which calls back
 * through the SessionView methods here to reach the chart canvases, the counter, the log and a 10
 * ms pause per iteration. appendLine and lines treat the log's text as a list of lines.
 */
#include "commutesim/desktop/main_window.h"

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

#include "commutesim/core/charts.h"
#include "toolkit/desktop/application.h"
#include "toolkit/desktop/controls.h"
#include "toolkit/desktop/dialogs.h"
#include "toolkit/desktop/glyphs.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/run_control.h"
#include "toolkit/desktop/text_area.h"

using namespace toolkit;

namespace commutesim {

const QString MainWindow::ConfirmationPrompt = QStringLiteral("Above Definitions Correct ? [y/n]: ");

// ---------------------------------------------------------------- MainWindow

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Generalized Exchange"));
  setFont(face(kPGothic, 12));
  setFixedSize(ClientWidth, ClientHeight);
  buildControls();
  windowMenu = new WindowMenu(this);
  runControls = new RunControls(this);
  // The run control goes into the menu before buildExtras adds repeat, export, the options and
  // help after it.
  runControls->addTo(windowMenu->menu());
  buildExtras();
  // Gives the session the options held by the menu actions, which buildExtras must already have
  // created.
  session_.setViewOptions(viewOptionsChosen());
  // Where the extras are, for a teacher who has not read the README.
  for (PaintBox* chart : {passengerChart, preferenceChart})
    chart->setToolTip(tr("Right-click for more: run control, export, legend, capacity line, "
                         "scales. F1: help."));
  // Names each control after its member.
  nameObjects({{preferenceChart, "preferenceChart"}, {passengerChart, "passengerChart"},
               {iterationLabel, "iterationLabel"}, {roundLabel, "roundLabel"},
               {sidePanel, "sidePanel"}, {ruleGroup, "ruleGroup"}, {startButton, "startButton"},
               {endButton, "endButton"}, {iterationBox, "iterationBox"}, {roundBox, "roundBox"},
               {log, "log"}, {criticalLevelGroup, "criticalLevelGroup"},
               {changeButton, "changeButton"}, {heading, "heading"}});
  // The charts are framed only after the session has the view options, so the first frames carry
  // the remembered extras.
  prepareWindow();
  move(85, 136);
  startButton->setFocus();
  // Enter outside the buttons and the log presses End, the default button.
  new EnterKeys(this, endButton, log);
}

void MainWindow::buildControls() {
  preferenceChart = new PaintBox(this);
  preferenceChart->setGeometry(480, 48, ChartWidth, ChartHeight);

  const QFont labelFont = face(kPGothic, 13, true);
  iterationLabel = new QLabel(QStringLiteral("Iteration"), this);
  iterationLabel->setGeometry(120, 360, 58, 13);
  roundLabel = new QLabel(QStringLiteral("Round"), this);
  roundLabel->setGeometry(16, 360, 41, 13);
  for (QLabel* l : {iterationLabel, roundLabel}) {
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(labelFont);
    setColours(l, clYellow, clNavy);
  }

  passengerChart = new PaintBox(this);
  passengerChart->setGeometry(248, 48, ChartWidth, ChartHeight);

  sidePanel = new BevelPanel(this);
  sidePanel->setGeometry(720, 24, 121, 369);
  setColours(sidePanel, clScrollBar, clWindowText);

  ruleGroup = new RadioGroup(sidePanel, QStringLiteral("B rule"),
                               {QStringLiteral("0.0"), QStringLiteral("0.5"), QStringLiteral("1.0"),
                                QStringLiteral("2.0"), QStringLiteral("3.0"), QStringLiteral("4.0")},
                               2);
  ruleGroup->setFont(face(kGothic, 13, true));
  setColours(ruleGroup, clBtnFace, clNavy);
  ruleGroup->place(48, 112, 41, 33);
  ruleGroup->setItemIndex(2);

  const QFont buttonFont = face(kGothic, 13, true);
  startButton = new QPushButton(checkGlyph(), QStringLiteral("Start"), this);
  startButton->setGeometry(744, 248, 75, 25);
  endButton = new QPushButton(doorGlyph(), QStringLiteral("End"), this);
  endButton->setGeometry(744, 288, 75, 24);
  endButton->setDefault(true);
  for (QPushButton* b : {startButton, endButton}) {
    b->setFont(buttonFont);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, toQColor(clBlack));
    b->setPalette(pal);
  }
  connect(startButton, &QPushButton::clicked, this, handler([this] { startRun(); }));
  connect(endButton, &QPushButton::clicked, this, handler([this] { endProgram(); }));

  iterationBox = new QLineEdit(this);
  iterationBox->setGeometry(184, 360, 40, 20);
  roundBox = new QLineEdit(this);
  roundBox->setGeometry(64, 360, 40, 20);

  log = new TextArea(this);
  log->setGeometry(0, 46, 241, 283);
  log->setLineWrapMode(QPlainTextEdit::NoWrap);
  log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log->setTabChangesFocus(true);  // Tab leaves the log; Enter still breaks a line

  criticalLevelGroup = new RadioGroup(this, QStringLiteral("X critical"),
                               {QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.3"),
                                QStringLiteral("0.4")},
                               2);
  criticalLevelGroup->setFont(face(kGothic, 13, true));
  setColours(criticalLevelGroup, clBtnFace, clNavy);
  criticalLevelGroup->place(729, 72, 100, 49);
  // The group starts on the session's level item, so the two agree before any toggle.
  criticalLevelGroup->setItemIndex(session_.levelItem());
  // The session takes the level chosen as it is chosen (during a run, after it).
  for (int i = 0; i < criticalLevelGroup->count(); ++i)
    connect(criticalLevelGroup->item(i), &QRadioButton::toggled, this, [this, i](bool on) {
      // Only the button turning on calls chooseLevel, so each change sets the level once;
      // chooseLevel does not call levelChosen, so this does not loop back to the group.
      if (on) session_.chooseLevel(i);
    });

  changeButton = new QPushButton(QStringLiteral("Change"), this);
  changeButton->setGeometry(736, 344, 75, 25);
  changeButton->setFont(face(kPGothic, 13, true));
  {
    QPalette pal = changeButton->palette();
    pal.setColor(QPalette::ButtonText, toQColor(clBlack));
    changeButton->setPalette(pal);
  }
  // Change only asks the confirmation question and sets nothing.
  connect(changeButton, &QPushButton::clicked, this, handler([this] { confirmDefinitions(); }));

  heading = new QLabel(QStringLiteral("Commuters Adaptation"), this);
  heading->setGeometry(293, 2, 245, 31);
  heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont headingFont = face(QStringLiteral("Arial Black"), 19);
  headingFont.setWeight(QFont::Black);  // the face is a heavy one; its substitute gets its boldest
  heading->setFont(headingFont);
  setColours(heading, clInfoBk, clNavy);

  // Start first, so that it has the focus when the window opens.
  QWidget* order[] = {startButton,      ruleGroup->item(0), ruleGroup->item(1), ruleGroup->item(2),
                      ruleGroup->item(3), ruleGroup->item(4), ruleGroup->item(5),
                      endButton,      iterationBox,  roundBox,  log,
                      criticalLevelGroup->item(0), criticalLevelGroup->item(1), criticalLevelGroup->item(2),
                      criticalLevelGroup->item(3), changeButton};
  // Each widget is chained after the one before it, giving Tab the order of the array.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::prepareWindow() { frameCharts(); }

void MainWindow::startRun() { runSession(RunStart::Next); }

void MainWindow::runSession(RunStart start, std::uint64_t seed) {
  // session_.run begins the run and steps it to its end inside runStoppable.
  runStoppable(this, [&] { session_.run(start, seed); });
}

void MainWindow::endProgram() { close(); }

void MainWindow::confirmDefinitions() {
  QString answer;
  // Asks again while the answer starts with n or N; any other answer, including an empty one, ends
  // the loop.
  do {
    answer = inputBox(QStringLiteral("Input"), ConfirmationPrompt, QStringLiteral("y"), this);
  } while (answer.startsWith(u'n') || answer.startsWith(u'N'));
}

// ---------------------------------------------------------------- SessionView

Canvas& MainWindow::chartCanvas(Chart chart) {
  // Any chart other than Passengers is the preference chart.
  return (chart == Chart::Passengers ? passengerChart : preferenceChart)->canvas();
}

void MainWindow::sizeChart(Chart chart, int width, int height) {
  (chart == Chart::Passengers ? passengerChart : preferenceChart)->setBoxSize(width, height);
}

// The frames run to the window's current size, so an enlarged window gives longer outlines, which
// the chart boxes cut off.
Size MainWindow::frameExtent() const { return {width(), height()}; }

void MainWindow::showIteration(int iteration) {
  // Shown with the iteration's drawing at the next screen update.
  iterationBox->setText(QString::number(iteration));
}

void MainWindow::appendLogLine(std::string_view line) {
  // The session's line is read as UTF-8 with its size given, so it needs no terminator.
  appendLine(log, QString::fromUtf8(line.data(), qsizetype(line.size())));
}

void MainWindow::iterationEnded(int /*iteration*/) {
  // An iteration is a step of 10 ms on the run clock.
  pause(std::chrono::milliseconds(10));
}

void MainWindow::levelChosen(int item) { criticalLevelGroup->setItemIndex(item); }

void MainWindow::appendLine(QPlainTextEdit* memo, const QString& line) {
  // For example, text "a\nb" gets "\nc" and becomes "a\nb\nc", while text "a\n" gets "c\n" and
  // becomes "a\nc\n".
  QTextCursor cursor(memo->document());
  cursor.movePosition(QTextCursor::End);
  const QString text = memo->toPlainText();
  if (text.isEmpty() || text.endsWith(u'\n')) cursor.insertText(line + u'\n');
  else cursor.insertText(u'\n' + line);
  // Scrolls to the bottom so the newest line stays in view.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

QStringList MainWindow::lines(const QPlainTextEdit* memo) {
  QString text = memo->toPlainText();
  // An empty text has no lines, not one empty line.
  if (text.isEmpty()) return {};
  // Only one final break is dropped: "a\nb\n" gives ["a", "b"], while "a\n\n" gives ["a", ""].
  if (text.endsWith(u'\n')) text.chop(1);
  return text.split(u'\n');
}

}  // namespace commutesim

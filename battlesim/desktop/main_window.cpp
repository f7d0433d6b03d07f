#include "battlesim/desktop/main_window.h"

#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <exception>

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/controls.h"
#include "toolkit/desktop/dialogs.h"
#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/glyphs.h"
#include "toolkit/desktop/pacing.h"
#include "toolkit/desktop/paintbox.h"
#include "toolkit/desktop/qt_canvas.h"
#include "toolkit/desktop/run_control.h"

using namespace toolkit;

namespace battlesim {

MainWindow::MainWindow(QWidget* parent, const QString& soundFile)
    : QWidget(parent),
      board(new PaintBox(this, clNavy)),
      soundFile_(soundFile),
      session_(*this) {
  setWindowTitle(QStringLiteral("Main Screen"));
  setFont(face(QStringLiteral("ＭＳ ゴシック"), 13));
  {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(clNavy));
    setPalette(pal);
    setAutoFillBackground(true);
  }
  // Restored: at (186, 86) with a client area of 645 x 448; shown maximised.
  move(186, 86);
  resize(645, 448);
  setWindowState(Qt::WindowMaximized);

  board->setBoxSize(width(), height());

  const QFont buttonFont = face(QStringLiteral("Times New Roman"), 19);
  startButton = new QPushButton(QStringLiteral("Start"), this);
  startButton->setGeometry(856, 529, 89, 33);
  startButton->setFont(buttonFont);
  connect(startButton, &QPushButton::clicked, this, handler([this] { startRun(); }));
  endButton = new QPushButton(doorGlyph(), tr("End(&C&ｼ)"), this);
  endButton->setGeometry(856, 610, 89, 32);
  endButton->setFont(buttonFont);
  connect(endButton, &QPushButton::clicked, this, &QWidget::close);
  changeButton = new QPushButton(QStringLiteral("Change"), this);
  changeButton->setGeometry(856, 571, 89, 32);
  changeButton->setFont(buttonFont);
  connect(changeButton, &QPushButton::clicked, this, handler([this] { changeParameters(); }));
  // Where the extras are, for a teacher who has not read the README.
  board->setToolTip(
      tr("Right-click for more: run control, export, theory, scales, settings. F1: help."));
  nameObjects({{board, "board"}, {startButton, "startButton"}, {endButton, "endButton"},
               {changeButton, "changeButton"}});
  windowMenu = new WindowMenu(this);
  runControls = new RunControls(this);
  runControls->addTo(windowMenu->menu());
  buildExtras();
  setTabOrder(startButton, endButton);
  setTabOrder(endButton, changeButton);
  startButton->setFocus();
  // Enter presses the focused button (the window has no default button).
  new EnterKeys(this);

  // A failure of the creation handler is reported as the top-level handler
  // reports one, and the window opens all the same.
  try {
    prepareWindow();
  } catch (const Error& e) {
    showErrorMessage(messageOf(e));
  }
}

MainWindow::~MainWindow() { stopForecast(); }

void MainWindow::prepareWindow() {
  // The parameters get their defaults even when the sound file fails; the
  // failure is reported once they have them.
  std::exception_ptr soundFailure;
  try {
    prepareSound();
  } catch (const Error&) {
    soundFailure = std::current_exception();
  }
  setParameterDefaults();
  if (soundFailure) std::rethrow_exception(soundFailure);
}

void MainWindow::prepareSound() { checkSoundFile(soundFile_); }

void MainWindow::setParameterDefaults() { session_.setParameterDefaults(); }

void MainWindow::startRun() { runWith(RunStart::Next); }

void MainWindow::runWith(RunStart start, std::uint64_t seed) {
  runStoppable(this, [&] {
    // However the battle ends (the user may stop it in a pause, or close the
    // window), it ends where it is; once confirmed, it is the last run.
    const auto stop = qScopeGuard([this] { session_.stop(); });
    if (!session_.start(start, seed)) return;
    const Question& question = session_.pendingQuestion();
    if (question.kind == Question::Kind::Start)
      session_.answer(askYesNoAt(QString::fromStdString(question.prompt), QPoint(650, 400), this));
    while (session_.step()) pause(session_.stepPause());
    session_.finish();
  });
}

void MainWindow::changeParameters() {
  session_.change(QLocale::system().decimalPoint().toStdString());
  for (;;) {
    const Question& question = session_.pendingQuestion();
    if (question.kind != Question::Kind::Input) return;
    session_.answer(inputBox(QStringLiteral("Input"), QString::fromStdString(question.prompt),
                             QString::fromStdString(question.defaultText), this)
                        .toStdString());
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  board->setShownSize(size());
}

Canvas& MainWindow::boardCanvas() { return board->canvas(); }

Size MainWindow::outerSize() {
  const QSize outer = frameGeometry().size();
  return Size{outer.width(), outer.height()};
}

void MainWindow::beep() { messageBeep(); }

}  // namespace battlesim

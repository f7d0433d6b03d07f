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
      field_(
          board->canvas(), parameters_,
          [this] {
            const QSize outer = frameGeometry().size();
            return Size{outer.width(), outer.height()};
          },
          [](std::chrono::milliseconds d) { pause(d); }),
      hooks_(*this) {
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

void MainWindow::setParameterDefaults() { parameters_.setParameterDefaults(); }

void MainWindow::startRun() { runWith(runs_.sourceForNextRun(), false); }

void MainWindow::runWith(UniformSource source, bool repeat) {
  RunSettings settings{parameters_, {}};
  hooks_.runSeed = source.currentSeed();
  field_.startBursts(hooks_.runSeed);
  hooks_.strengthByRound = &settings.strengthByRound;
  hooks_.confirmed = false;
  // A battle counts as a run once it is confirmed, however it ends: one
  // refused or not confirmed has drawn nothing.
  const auto record = qScopeGuard([&] {
    hooks_.strengthByRound = nullptr;
    if (!hooks_.confirmed) return;
    runs_.recordIfBegun(source, settings, repeat);
    boardShowsLastRun_ = true;
  });
  runStoppable(this, [&] {
    Battle<UniformSource> battle(source, parameters_, hooks_);
    try {
      battle.start();
    } catch (const NeitherSideCanHit&) {
      throw Error(neitherSideCanHitMessage());
    }
  });
}

void MainWindow::changeParameters() {
  changeSequence(
      parameters_,
      [this](const std::string& prompt, const std::string& defaultText) {
        return inputBox(QStringLiteral("Input"), QString::fromStdString(prompt),
                        QString::fromStdString(defaultText), this)
            .toStdString();
      },
      QLocale::system().decimalPoint().toStdString());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  board->setShownSize(size());
}

void MainWindow::Hooks::beep() { messageBeep(); }

void MainWindow::Hooks::roundEnded(int /*round*/, const PerSide<int>& liveStrength) {
  if (strengthByRound) strengthByRound->push_back(liveStrength);
}

void MainWindow::Hooks::drawShot(int side, int slot) {
  BattlefieldHooks::drawShot(side, slot);
  // A shot is a step of the run even when it has no pause of its own, so that
  // a battle where hardly anyone falls still shows, stops and pauses.
  if (!form_.parameters_.slowDown) pause(std::chrono::milliseconds(0));
}

bool MainWindow::Hooks::confirmStart() {
  confirmed = askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400), &form_);
  return confirmed;
}

}  // namespace battlesim

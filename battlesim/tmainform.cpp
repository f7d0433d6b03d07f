/*
 * The main window of the battle program. It paints a navy background, places Start, Change and End
 * buttons at fixed spots, and links Start to a battle over the stored run parameters and Change to
 * the question sequence shown in input boxes. field_ is built with the paint box canvas, the
 * parameters, a callback that returns the frame size, and the pacing pause. On creation it checks
 * the sound file and sets the parameter defaults; if either step fails, a message is shown and the
 * window opens anyway.
 */
#include "battlesim/tmainform.h"

#include <QPushButton>
#include <QResizeEvent>
#include <exception>

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/dialogs.h"
#include "toolkit/errors.h"
#include "toolkit/glyphs.h"
#include "toolkit/pacing.h"
#include "toolkit/paintbox.h"

using namespace toolkit;

namespace battlesim {

TMainForm::TMainForm(QWidget* parent, const QString& soundFile)
    : QWidget(parent),
      FormCanvas(new PaintBox(this, clNavy)),
      soundFile_(soundFile),
      field_(
          FormCanvas->canvas(), parameters_, [this] { return frameGeometry().size(); },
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

  // The paint box covers the whole window. resizeEvent repeats this step, so the box follows the
  // maximise and every later resize.
  FormCanvas->setBoxSize(width(), height());

  const QFont buttonFont = face(QStringLiteral("Times New Roman"), 19);
  Button1 = new QPushButton(QStringLiteral("Start"), this);
  Button1->setGeometry(856, 529, 89, 33);
  Button1->setFont(buttonFont);
  connect(Button1, &QPushButton::clicked, this, handler([this] { Button1Click(); }));
  BitBtn1 = new QPushButton(doorGlyph(), QStringLiteral("End(&C&ｼ)"), this);
  BitBtn1->setGeometry(856, 610, 89, 32);
  BitBtn1->setFont(buttonFont);
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
  Button2 = new QPushButton(QStringLiteral("Change"), this);
  Button2->setGeometry(856, 571, 89, 32);
  Button2->setFont(buttonFont);
  connect(Button2, &QPushButton::clicked, this, handler([this] { Button2Click(); }));
  // Tab order runs Start, End, Change, though on screen Change sits between Start and End.
  setTabOrder(Button1, BitBtn1);
  setTabOrder(BitBtn1, Button2);
  Button1->setFocus();

  // A failure of the creation handler is reported as the top-level handler
  // reports one, and the window opens all the same.
  try {
    FormCreate();
  } catch (const Error& e) {
    showErrorMessage(e.message());
  }
}

void TMainForm::FormCreate() {
  // The parameters get their defaults even when the sound file fails; the
  // failure is reported once they have them.
  std::exception_ptr soundFailure;
  // The sound failure is held back so the defaults are set first. It is rethrown afterwards and
  // caught by the constructor's handler.
  try {
    PrepareSound();
  } catch (const Error&) {
    soundFailure = std::current_exception();
  }
  SetParameterDefaults();
  if (soundFailure) std::rethrow_exception(soundFailure);
}

void TMainForm::PrepareSound() { checkSoundFile(soundFile_); }

void TMainForm::SetParameterDefaults() { parameters_.SetParameterDefaults(); }

void TMainForm::Button1Click() {
  RunScope scope(this);
  Battle<UniformSource> battle(programSource(), parameters_, hooks_);
  battle.Start();
}

void TMainForm::Button2Click() {
  // This lambda is the Ask of parameters.h. Each prompt and default text go to an input box titled
  // "Input", owned by this window.
  ChangeSequence(parameters_, [this](const QString& prompt, const QString& defaultText) {
    return inputBox(QStringLiteral("Input"), prompt, defaultText, this);
  });
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormCanvas->setBoxSize(width(), height());
}

void TMainForm::Hooks::beep() { messageBeep(); }

bool TMainForm::Hooks::confirmStart() {
  // Asked at the fixed screen point (650, 400), with this window as the box's parent.
  return askYesNoAt(QStringLiteral("Start this Run?"), QPoint(650, 400), &form_);
}

}  // namespace battlesim

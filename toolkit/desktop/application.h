#pragma once
// The application object of every program: the translations of the
// interface language (see language.h), substitutes for the Windows font faces, and the top-level error
// handler that shows a failure's text in a message box and goes on.
#include <QApplication>
#include <QString>

namespace toolkit {

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv, const QString& name);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of a failure in a modal message box (the top-level handler's box).
void showErrorMessage(const QString& text);

// Deals with the exception being handled (call it inside a catch block) as
// the top-level handler does: a failure's text in a message box, the end of
// the program when the window was closed during a run. Anything else is
// thrown on.
void reportCurrentFailure();

// Runs an event handler, reporting what it throws by reportCurrentFailure.
// Qt's own code between an event and its handler is built without exception
// support, so a failure that unwound through it would skip its clean-up
// (events and guards left behind); handlers bound with `handler` stop here.
template <class F>
void runHandler(F&& f) {
  try {
    f();
  } catch (...) {
    reportCurrentFailure();
  }
}

// A slot that runs f through runHandler:
//   connect(button, &QPushButton::clicked, this, handler([this] { startRun(); }));
template <class F>
auto handler(F f) {
  return [f = std::move(f)] { runHandler(f); };
}

// Registers substitutes for the Windows faces that are missing here.
void installFontSubstitutes();

// Loads Qt's own Japanese translation; returns whether it was found.
bool installJapaneseTranslation(QCoreApplication& app);

}  // namespace toolkit

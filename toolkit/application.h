#pragma once
// The application object of every program: Japanese texts in Qt's own
// dialogs, substitutes for the Windows font faces, and the top-level error
// handler that shows a failure's text in a message box and goes on.
#include <QApplication>
#include <QString>
#include <functional>

namespace toolkit {

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv, const QString& name);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of a failure in a modal message box (the top-level handler's box).
void showErrorMessage(const QString& text);

// Registers substitutes for the Windows faces that are missing here.
void installFontSubstitutes();

// Loads Qt's own Japanese translation; returns whether it was found.
bool installJapaneseTranslation(QCoreApplication& app);

}  // namespace toolkit

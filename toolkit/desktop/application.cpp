#include "toolkit/desktop/application.h"

#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/language.h"
#include "toolkit/desktop/pacing.h"

namespace toolkit {

void installFontSubstitutes() {
  static const struct { const char16_t* face; const char* substitute; } table[] = {
      {u"ＭＳ Ｐゴシック", "IPAPGothic"},
      {u"ＭＳ ゴシック", "IPAGothic"},
      {u"Times New Roman", "Liberation Serif"},
      {u"Arial", "Liberation Sans"},
      {u"Arial Black", "Liberation Sans"},
  };
  const QStringList families = QFontDatabase::families();
  for (const auto& entry : table) {
    const QString face = QString::fromUtf16(entry.face);
    if (!families.contains(face, Qt::CaseInsensitive))
      QFont::insertSubstitution(face, QString::fromLatin1(entry.substitute));
  }
}

bool installJapaneseTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

Application::Application(int& argc, char** argv, const QString& name) : QApplication(argc, argv) {
  setApplicationName(name);
  // Where QSettings keeps what the user chose (~/.config/<organisation>/<name>.conf).
  setOrganizationName(QStringLiteral("teaching-simulations"));
  // One look on every desktop, so that positions and colours are the same everywhere.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) setStyle(fusion);
  installFontSubstitutes();
  installTranslations(*this, name);
}

void showErrorMessage(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void reportCurrentFailure() {
  try {
    throw;
  } catch (const ProgramClosing&) {
    QCoreApplication::exit(0);
  } catch (const RunStopped&) {
    // The user stopped the run: it ends where it is.
  } catch (const Error& e) {
    showErrorMessage(messageOf(e));
  } catch (const std::exception& e) {
    showErrorMessage(QString::fromUtf8(e.what()));
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  // The last stop of a failure thrown by a handler not bound with `handler`.
  try {
    if (holdRunInput(receiver, event)) return true;
    const bool closingRunWindow = event->type() == QEvent::Close && receiver->isWidgetType() &&
                                  static_cast<QWidget*>(receiver)->isWindow() && runInProgress() &&
                                  static_cast<QWidget*>(receiver) == activeRunWindow();
    const bool handled = QApplication::notify(receiver, event);
    // The window may refuse to close (a question about unsaved data, answered
    // Cancel): then the run goes on.
    if (closingRunWindow && event->isAccepted()) requestEndOfProgram();
    return handled;
  } catch (...) {
    reportCurrentFailure();
    return true;
  }
}

}  // namespace toolkit

/*
 * Builds the help window, the About box and the two menu actions that open them. Help pages are
 * read from Qt resources under :/help and chosen by the interface language, falling back to
 * English. The About text is assembled from translated strings and the build's PROGRAM_VERSION.
 */
#include "toolkit/desktop/help.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "toolkit/desktop/application.h"
#include "toolkit/desktop/language.h"

#ifndef PROGRAM_VERSION
// A build that does not define PROGRAM_VERSION still compiles, and its About box shows "unknown".
#define PROGRAM_VERSION "unknown"
#endif

namespace toolkit {

QString helpPagePath(const QString& program, const QString& languageCode) {
  return QStringLiteral(":/help/%1/about.%2.html").arg(program, languageCode);
}

QDialog* makeHelpDialog(QWidget* parent, const QString& program) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("helpDialog"));
  dialog->setWindowTitle(QCoreApplication::translate("toolkit", "About this simulation"));
  auto* browser = new QTextBrowser(dialog);
  browser->setObjectName(QStringLiteral("helpPage"));
  // Links are followed inside the browser rather than handed to the system's browser.
  browser->setOpenExternalLinks(false);
  QString path = helpPagePath(program, languageCode());
  // A page missing in the interface language falls back to English. If that page is missing too,
  // the open below fails and the browser stays empty.
  if (!QFile::exists(path)) path = helpPagePath(program, QStringLiteral("en"));
  QFile page(path);
  if (page.open(QIODevice::ReadOnly)) browser->setHtml(QString::fromUtf8(page.readAll()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so rejected() closes the dialog. Under showHelp, closing
  // it also deletes it.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(browser);
  layout->addWidget(buttons);
  dialog->resize(640, 560);
  return dialog;
}

QDialog* showHelp(QWidget* parent, const QString& program) {
  QDialog* dialog = makeHelpDialog(parent, program);
  // Each call opens a new window that frees itself when closed, so repeated F1 presses do not leak
  // dialogs.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  return dialog;
}

void showAbout(QWidget* parent, const QString& program, const QString& summary) {
  QMessageBox::about(
      parent, QCoreApplication::translate("toolkit", "About %1").arg(program),
      QStringLiteral("<h3>%1 %2</h3><p>%3</p><p>%4</p><p>%5</p>")
          .arg(program, QStringLiteral(PROGRAM_VERSION), summary.toHtmlEscaped(),
               QCoreApplication::translate(
                   "toolkit", "One of three teaching simulations: meansim, battlesim and commutesim.")
                   .toHtmlEscaped(),
               QCoreApplication::translate("toolkit",
                                           "Free software under the MIT licence: use, copy, change "
                                           "and share it freely. It comes with no warranty.")
                   .toHtmlEscaped()));
}

HelpActions addHelpActions(QWidget* window, QMenu* menu, const QString& program,
                           const QString& summary) {
  HelpActions actions;
  actions.help = menu->addAction(QCoreApplication::translate("toolkit", "&About this simulation"));
  actions.help->setShortcut(QKeySequence(Qt::Key_F1));
  // Adding the action to the window as well, with window context, makes F1 work anywhere in the
  // window and not only through the menu.
  actions.help->setShortcutContext(Qt::WindowShortcut);
  window->addAction(actions.help);
  // The lambdas copy program and summary, so the actions do not depend on the caller's strings
  // staying alive.
  QObject::connect(actions.help, &QAction::triggered, window,
                   handler([window, program] { showHelp(window, program); }));
  actions.about = menu->addAction(QCoreApplication::translate("toolkit", "A&bout %1").arg(program));
  QObject::connect(actions.about, &QAction::triggered, window,
                   handler([window, program, summary] { showAbout(window, program, summary); }));
  return actions;
}

}  // namespace toolkit

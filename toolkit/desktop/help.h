#pragma once
// The help of a program: "About this simulation", a page for a teacher and
// a class in the interface language, and the usual About box.
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace toolkit {

// The help page of a program in a language: ":/help/<program>/about.<code>.html".
QString helpPagePath(const QString& program, const QString& languageCode);

// A dialog showing the program's help page in the interface language
// (English when there is none in it). The caller shows it.
QDialog* makeHelpDialog(QWidget* parent, const QString& program);

// Opens the help dialog, modeless, deleted when closed; returns it.
QDialog* showHelp(QWidget* parent, const QString& program);

// The About box: the program, what it shows, its version and licence.
void showAbout(QWidget* parent, const QString& program, const QString& summary);

// Adds "About this simulation" (F1, a shortcut of the window's) and "About
// <program>" to a menu of a window.
struct HelpActions {
  QAction* help;
  QAction* about;
};
HelpActions addHelpActions(QWidget* window, QMenu* menu, const QString& program,
                           const QString& summary);

}  // namespace toolkit

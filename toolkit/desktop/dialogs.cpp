/*
 * Thin wrappers over Qt's QInputDialog and QMessageBox. Each box is built on the stack, run
 * modally with exec(), and its answer is turned into a plain return value. Every question box
 * takes its title from the application name.
 */
#include "toolkit/desktop/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace toolkit {

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                 QWidget* parent) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(defaultText);
  // The dialog's own line edit is looked up among its children to cap the text at 255 characters.
  // The default is cut to the same length so the cap holds from the start, and it is selected so
  // that typing replaces it.
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    edit->setMaxLength(255);
    edit->setText(defaultText.left(255));
    edit->selectAll();
  }
  // Centred on the screen, as the window system places such boxes.
  dialog.adjustSize();
  // adjustSize() runs first so that width() and height() are final. For example, a 300x120 box on
  // a screen area centred at (960,520) moves to (810,460). Without a primary screen the box stays
  // where Qt puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
  // Cancel, Escape and the close box all end in something other than Accepted, which gives back
  // the caller's default unchanged.
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  return dialog.textValue();
}

bool askYesNoAt(const QString& text, QPoint screenPos, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::Yes);
  box.move(screenPos);
  // QMessageBox centres itself when shown; put it back where it was asked for.
  QTimer::singleShot(0, &box, [&box, screenPos] { box.move(screenPos); });
  return box.exec() == QMessageBox::Yes;
}

int askYesNoCancel(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Yes);
  // exec() returns the value of the standard button pressed, so callers compare the result with
  // QMessageBox::Yes, No or Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec();
}

bool askYesOrNo(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  // With No as the default, pressing Enter alone answers No.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void showWarning(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

void messageBeep() { QApplication::beep(); }

}  // namespace toolkit

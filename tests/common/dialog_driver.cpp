#include "tests/common/dialog_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

DialogDriver::DialogDriver() {
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &DialogDriver::poll);
  timer_.start();
}

DialogDriver::~DialogDriver() { timer_.stop(); }

DialogDriver& DialogDriver::then(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

QString DialogDriver::textOf(QWidget* dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->text();
  if (auto* input = qobject_cast<QInputDialog*>(dialog)) return input->labelText();
  if (auto* files = qobject_cast<QFileDialog*>(dialog)) return files->windowTitle();
  return dialog->windowTitle();
}

void DialogDriver::poll() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog || !dialog->isVisible() || dialog == last_) return;
  if (answers_.empty()) {
    // Give a slow test a moment to queue its answer before calling it unexpected.
    if (++idleTicks_ < 400) return;
    unexpected_ << textOf(dialog);
    last_ = dialog;
    QTest::keyClick(dialog, Qt::Key_Escape);
    return;
  }
  idleTicks_ = 0;
  last_ = dialog;
  seen_ << textOf(dialog);
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  answer(dialog);
}

DialogDriver::Answer DialogDriver::type(const QString& text) {
  return [text](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>();
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    else QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

DialogDriver::Answer DialogDriver::pressKey(int key) {
  return [key](QWidget* dialog) {
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
  };
}

DialogDriver::Answer DialogDriver::chooseFile(const QString& path) {
  return [path](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) edit = dialog->findChild<QLineEdit*>();
    if (!edit) return;
    // The user goes to the file's folder, when there is one, and types its name there.
    QString typed = path;
    const QFileInfo info(path);
    if (auto* files = qobject_cast<QFileDialog*>(dialog); files && info.absoluteDir().exists()) {
      files->setDirectory(info.absolutePath());
      typed = info.fileName();
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // The name completer's list takes Enter while it is open; a user closes it first.
    if (QCompleter* completer = edit->completer(); completer && completer->popup()->isVisible())
      QTest::keyClick(completer->popup(), Qt::Key_Escape);
    QPointer<QWidget> alive(dialog);
    QTest::keyClick(edit, Qt::Key_Return);
    // Enter in the name box does not always reach the dialog's default button
    // offscreen; the user then clicks Open (or Save).
    if (alive && alive->isVisible()) {
      if (auto* buttons = alive->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : buttons->buttons())
          if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            break;
          }
      }
    }
  };
}

DialogDriver::Answer DialogDriver::closeBox() {
  return [](QWidget* dialog) { dialog->close(); };
}

#include "dialog_driver.h"

#include <QApplication>
#include <QFileDialog>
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
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, path);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

DialogDriver::Answer DialogDriver::closeBox() {
  return [](QWidget* dialog) { dialog->close(); };
}

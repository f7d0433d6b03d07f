#pragma once
// Answers modal dialogs as a user would: each queued answer is applied to the
// next modal dialog that appears (message box, input box, file dialog). A
// dialog that appears when no answer is left is recorded and closed with
// Escape, so that a test fails instead of hanging.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

class DialogDriver : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(QWidget* dialog)>;

  DialogDriver();
  ~DialogDriver() override;

  DialogDriver& then(Answer answer);
  std::size_t pending() const { return answers_.size(); }

  // Texts of the dialogs met so far, in order (a message box's text, an
  // input box's prompt, a file dialog's title).
  const QStringList& seen() const { return seen_; }
  // Dialogs that came when no answer was queued.
  const QStringList& unexpected() const { return unexpected_; }

  // Common answers.
  static Answer type(const QString& text);  // replace the edit's text, press Enter
  static Answer pressKey(int key);          // Enter, Escape, ...
  static Answer chooseFile(const QString& path);  // file dialog: type the name, press Enter
  static Answer closeBox();                 // the title bar's close box

  static QString textOf(QWidget* dialog);

 private:
  void poll();

  QTimer timer_;
  std::deque<Answer> answers_;
  QPointer<QWidget> last_;
  QStringList seen_;
  QStringList unexpected_;
  int idleTicks_ = 0;
};

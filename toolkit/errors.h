#pragma once
// Failures travel as exceptions to the application's top-level handler,
// which shows their text in a message box.
#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace toolkit {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Thrown out of a pause when the window was closed during a run: the run
// stops where it is and the program ends.
class ProgramClosing {};

// The window system's own texts for the failures the programs report, in
// the interface language (translated at the moment they are needed).
namespace texts {
inline QString fileOpenError() { return QCoreApplication::translate("toolkit", "ﾌｧｲﾙ %1 は開けません"); }
inline QString fileCreateError() {
  return QCoreApplication::translate("toolkit", "ﾌｧｲﾙ %1 を作成できません");
}
inline QString memoTooLarge() {
  return QCoreApplication::translate("toolkit", "文字列の大きさが ﾒﾓ の制限を越えました");
}
inline QString invalidBitmap() {
  return QCoreApplication::translate("toolkit", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です");
}
inline QString streamReadError() {
  return QCoreApplication::translate("toolkit", "ｽﾄﾘｰﾑからの読み込みｴﾗｰ");
}
inline QString notInteger() { return QCoreApplication::translate("toolkit", "'%1' は整数ではありません"); }
inline QString notFloat() {
  return QCoreApplication::translate("toolkit", "'%1' は浮動小数点数ではありません");
}
// Our own: a notes file with a line longer than the text area takes.
inline QString lineTooLong() {
  return QCoreApplication::translate(
      "toolkit", "ファイル %1 には %2 文字を超える行があるため、メモに読み込めません");
}
inline QString unknownError() { return QCoreApplication::translate("toolkit", "原因不明のｴﾗｰ"); }
}  // namespace texts

}  // namespace toolkit

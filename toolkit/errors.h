#pragma once
// Failures travel as exceptions to the application's top-level handler,
// which shows their text in a message box.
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

// The window system's own texts for the failures the programs report.
namespace texts {
inline const QString fileOpenError = QStringLiteral("ﾌｧｲﾙ %1 は開けません");
inline const QString fileCreateError = QStringLiteral("ﾌｧｲﾙ %1 を作成できません");
inline const QString memoTooLarge = QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました");
inline const QString invalidBitmap = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です");
inline const QString streamReadError = QStringLiteral("ｽﾄﾘｰﾑからの読み込みｴﾗｰ");
inline const QString notInteger = QStringLiteral("'%1' は整数ではありません");
inline const QString notFloat = QStringLiteral("'%1' は浮動小数点数ではありません");
// Our own: a notes file with a line longer than the text area takes.
inline const QString lineTooLong =
    QStringLiteral("ファイル %1 には %2 文字を超える行があるため、メモに読み込めません");
inline const QString unknownError = QStringLiteral("原因不明のｴﾗｰ");
}  // namespace texts

}  // namespace toolkit

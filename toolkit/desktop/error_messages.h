#pragma once
// Errors on the desktop: the error class of the core (error.h) and the
// window system's own texts for the failures the programs report.
#include <QCoreApplication>
#include <QString>
#include <stdexcept>

#include "toolkit/core/error.h"

namespace toolkit {

// An error's message as the window shows it.
inline QString messageOf(const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e)) return QString::fromStdString(error->message());
  return QString::fromUtf8(e.what());
}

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
// Our own: a notes file with a line longer than the text area takes.
inline QString lineTooLong() {
  return QCoreApplication::translate(
      "toolkit", "ファイル %1 には %2 文字を超える行があるため、メモに読み込めません");
}
inline QString unknownError() { return QCoreApplication::translate("toolkit", "原因不明のｴﾗｰ"); }
}  // namespace texts

}  // namespace toolkit

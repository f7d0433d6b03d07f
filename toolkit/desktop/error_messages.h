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
// The notes file's and the bitmap file's own errors are the core's
// (toolkit/core/text_decoding.h, toolkit/core/bitmap_file.h).
inline QString unknownError() { return QCoreApplication::translate("toolkit", "原因不明のｴﾗｰ"); }
}  // namespace texts

}  // namespace toolkit

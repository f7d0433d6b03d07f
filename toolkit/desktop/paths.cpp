/*
 * Off Windows, a name with a drive letter is moved under /mnt with forward slashes; on Windows
 * every name passes unchanged.
 */
#include "toolkit/desktop/paths.h"

namespace toolkit {

QString localPath(const QString& name) {
#ifdef Q_OS_WIN
  return name;
#else
  QString path = name;
  // "E:x" becomes "/mnt/e/x"; "e:\a" becomes "/mnt/e\a" here and "/mnt/e/a" below.
  if (path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128) {
    path = QStringLiteral("/mnt/") + path[0].toLower() +
           (path.size() > 2 && path[2] != u'\\' && path[2] != u'/' ? QStringLiteral("/") : QString()) +
           path.mid(2);
  }
  if (path.contains(u'\\') && (name.size() >= 2 && name[1] == u':')) path.replace(u'\\', u'/');
  return path;
#endif
}

}  // namespace toolkit

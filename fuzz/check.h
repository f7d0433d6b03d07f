#pragma once
// Shared by the fuzz targets: a property check that stops the run with a
// message (libFuzzer then saves the input that broke it), and a scratch
// file for the functions that read or write files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

#include "toolkit/desktop/error_messages.h"

#define FUZZ_CHECK(condition, what)                                              \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

namespace fuzz {

// A folder of the process's own under TMPDIR. libFuzzer ends without running
// destructors, so it stays: scripts/fuzz gives each run a TMPDIR it removes.
inline const QDir& scratchFolder() {
  static QTemporaryDir dir;
  FUZZ_CHECK(dir.isValid(), "scratch folder");
  static const QDir folder(dir.path());
  return folder;
}

inline QString scratchPath(const char* name) {
  return scratchFolder().filePath(QString::fromLatin1(name));
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open scratch file");
  FUZZ_CHECK(file.write(bytes) == bytes.size(), "write scratch file");
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::ReadOnly), "read back scratch file");
  return file.readAll();
}

// Runs f; returns the text of the Error it threw, or a null string when it
// threw nothing. Any other exception escapes and ends the run as a crash.
inline QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const toolkit::Error& e) {
    FUZZ_CHECK(!messageOf(e).isNull(), "error without text");
    return messageOf(e);
  }
  return QString();
}

}  // namespace fuzz

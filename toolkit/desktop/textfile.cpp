#include "toolkit/desktop/textfile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/desktop/error_messages.h"
#include "toolkit/desktop/paths.h"

namespace toolkit {

QByteArray readAtMost(QIODevice& device, qint64 limit) {
  QByteArray bytes;
  char chunk[64 * 1024];
  while (bytes.size() <= limit) {
    const qint64 n = device.read(chunk, std::min<qint64>(sizeof chunk, limit + 1 - bytes.size()));
    if (n <= 0) break;
    bytes.append(chunk, n);
  }
  return bytes;
}

namespace {

std::u16string_view utf16Of(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}

QString qStringOf(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

}  // namespace

QString normalizeLineEnds(const QString& text) {
  return qStringOf(toolkit::normalizeLineEnds(utf16Of(text)));
}

// The converter at hand follows IBM's table, which swaps the control codes
// 0x1A, 0x1C and 0x7F; it marks a byte that it cannot read with SUB (or the
// replacement character), and keeps a character cut off at the end back
// unread. Control codes never belong to a double-byte character, so the
// bytes between them are converted piece by piece, each piece closed with a
// line feed that flushes a cut-off character, and the control codes are
// taken over as they are. Every SUB in a piece is then a byte that could not
// be read: it becomes the replacement character and is counted.
std::optional<ShiftJisReading> decodeShiftJis(std::string_view input) {
  QStringDecoder sjis("Shift_JIS", QStringDecoder::Flag::Stateless);
  if (!sjis.isValid()) return std::nullopt;
  const QByteArray bytes = QByteArray::fromRawData(input.data(), qsizetype(input.size()));
  qsizetype unreadable = 0;
  QString out;
  out.reserve(bytes.size());
  auto convert = [&](qsizetype from, qsizetype to) {
    if (from == to) return;
    sjis.resetState();
    QString piece = sjis(bytes.sliced(from, to - from) + '\n');
    piece.chop(1);
    for (QChar& c : piece) {
      if (c == QChar(0x1A) || c == QChar(0xFFFD)) {
        c = QChar(0xFFFD);
        ++unreadable;
      }
    }
    out += piece;
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (b == '\x1A' || b == '\x1C' || b == '\x7F') {
      convert(start, i);
      out += QChar(uchar(b));
      start = i + 1;
    }
  }
  convert(start, bytes.size());
  return ShiftJisReading{std::u16string(utf16Of(out)), size_t(unreadable)};
}

QString decodeText(const QByteArray& bytes, bool* clean) {
  DecodedText decoded = toolkit::decodeText(
      std::string_view(bytes.constData(), size_t(bytes.size())), decodeShiftJis);
  if (clean) *clean = decoded.clean;
  return qStringOf(decoded.text);
}

bool openRegularFile(QFile& file, const QString& path) {
  // Opened without waiting (a pipe would wait for a writer), then looked at.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

QString readTextFile(const QString& heldName, qint64 limit, bool* clean, qsizetype lineLimit) {
  const QString path = localPath(heldName);
  QFile file;
  if (!openRegularFile(file, path)) throw Error(texts::fileOpenError().arg(heldName));
  if (file.size() > limit) throw Error(notesTooLargeMessage());
  // Read up to one byte past the limit: a file that grows or reports no size
  // (a pipe, a device) is still held to the limit.
  const QByteArray bytes = readAtMost(file, limit);
  if (bytes.size() > limit) throw Error(notesTooLargeMessage());
  if (file.error() != QFileDevice::NoError) throw Error(texts::fileOpenError().arg(heldName));
  DecodedText decoded =
      readNotes(std::string_view(bytes.constData(), size_t(bytes.size())), decodeShiftJis,
                heldName.toStdString(), size_t(std::max<qint64>(limit, 0)),
                size_t(std::max<qsizetype>(lineLimit, 0)));
  if (clean) *clean = decoded.clean;
  return qStringOf(decoded.text);
}

QByteArray encodeText(const QString& text) {
  const std::string bytes = toolkit::encodeText(utf16Of(text));
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

namespace {

bool writeAll(QFileDevice& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
}

// Writes over an existing file in place, keeping the file itself and so its
// owner, group and mode. A backup copy (beside it, or in the temporary
// folder when its folder takes no new file) is copied back when the write
// fails; it is removed once the file is whole, old or new.
bool writeInPlace(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Opened for reading and writing, so that nothing is cut before the backup is
  // made, and unbuffered, so that a failed write leaves nothing pending.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
    return false;
  const QByteArray old = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  const QFileInfo info(path);
  const QString backupName = info.fileName() + QStringLiteral(".backup-XXXXXX");
  QTemporaryFile backup(info.absolutePath() + u'/' + backupName);
  if (!backup.open()) {
    backup.setFileTemplate(QDir::tempPath() + u'/' + backupName);
    if (!backup.open()) return false;
  }
  if (!writeAll(backup, old)) return false;
  backup.setAutoRemove(false);
  if (file.seek(0) && file.resize(0) && writeAll(file, bytes)) {
    backup.remove();
    return true;
  }
  // Put the old bytes back; the backup stays when even that fails.
  file.unsetError();
  if (file.seek(0) && file.resize(0) && writeAll(file, old)) backup.remove();
  return false;
}

}  // namespace

void writeTextFile(const QString& heldName, const QString& text) {
  const QString path = localPath(heldName);
  const QByteArray bytes = encodeText(text);
  const auto fail = [&] { throw Error(texts::fileCreateError().arg(heldName)); };
  const QFileInfo info(path);
  if (info.isDir()) fail();
  // The file that a save replaces: through a symbolic link, its target.
  struct stat old {};
  const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) fail();
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    bool keepsOwner = true;
    if (exists) {
      struct stat made {};
      keepsOwner = ::fstat(file.handle(), &made) == 0 &&
                   ((made.st_uid == old.st_uid && made.st_gid == old.st_gid) ||
                    ::fchown(file.handle(), old.st_uid, old.st_gid) == 0) &&
                   ::fchmod(file.handle(), old.st_mode & 07777) == 0;
    }
    if (keepsOwner) {
      if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        fail();
      }
      return;
    }
    file.cancelWriting();
  }
  // No new file can take the old one's place with its owner: write in place.
  if (!exists || !writeInPlace(path, bytes)) fail();
}

bool sameFile(const QString& heldName, const QString& otherHeldName) {
  const QFileInfo a(localPath(heldName)), b(localPath(otherHeldName));
  if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
  return a.absoluteFilePath() == b.absoluteFilePath();
}

}  // namespace toolkit

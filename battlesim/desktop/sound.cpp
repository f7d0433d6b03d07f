#include "battlesim/desktop/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>

#include "toolkit/desktop/error_messages.h"

namespace battlesim {

// Where the installation puts the data folder, seen from the folder of the
// binary; the build sets it from its install directories.
#ifndef BATTLESIM_DATA_FROM_BINARY
#define BATTLESIM_DATA_FROM_BINARY "../share/battlesim"
#endif

QString dataFolderOf(const QString& binaryFolder) {
  const QDir bin(binaryFolder);
  const QString installed =
      QDir::cleanPath(bin.absoluteFilePath(QStringLiteral(BATTLESIM_DATA_FROM_BINARY)));
  if (QFileInfo(installed).isDir()) return installed;
  return bin.absolutePath();
}

QString dataFolder() { return dataFolderOf(QCoreApplication::applicationDirPath()); }

QString soundFilePath() { return dataFolder() + QStringLiteral("/media/bang1.WAV"); }

namespace {

std::uint32_t le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
         std::uint32_t(u[3]) << 24;
}
std::uint16_t le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint16_t(u[0] | u[1] << 8);
}

// Whether the file holds a RIFF WAVE whose "fmt " chunk describes plain PCM
// in a form a wave device plays, followed by a "data" chunk that lies within
// the file. Only the chunk headers and the format are read.
bool playablePcmWave(QFile& file) {
  const qint64 size = file.size();
  const QByteArray head = file.read(12);
  if (head.size() < 12 || head.left(4) != "RIFF" || head.mid(8, 4) != "WAVE") return false;
  bool haveFormat = false;
  std::uint32_t blockAlign = 0;
  qint64 pos = 12;
  while (pos + 8 <= size) {
    if (!file.seek(pos)) return false;
    const QByteArray header = file.read(8);
    if (header.size() < 8) return false;
    const QByteArray id = header.left(4);
    const std::uint32_t length = le32(header.constData() + 4);
    const qint64 body = pos + 8;
    if (qint64(length) > size - body) return false;  // cut short
    if (id == "fmt ") {
      if (length < 16) return false;
      const QByteArray f = file.read(16);
      if (f.size() < 16) return false;
      const char* b = f.constData();
      const std::uint16_t format = le16(b);
      const std::uint16_t channels = le16(b + 2);
      const std::uint32_t rate = le32(b + 4);
      const std::uint32_t bytesPerSecond = le32(b + 8);
      blockAlign = le16(b + 12);
      const std::uint16_t bits = le16(b + 14);
      if (format != 1) return false;  // PCM only
      if (channels < 1 || channels > 8) return false;
      if (rate < 1000 || rate > 384000) return false;
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
      if (blockAlign != channels * (bits / 8)) return false;
      if (bytesPerSecond != rate * blockAlign) return false;
      haveFormat = true;
    } else if (id == "data") {
      return haveFormat && length > 0 && length % blockAlign == 0;
    }
    pos = body + length + (length & 1);  // chunks are padded to even length
  }
  return false;
}

}  // namespace

void checkSoundFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile()) throw toolkit::Error(soundTexts::naming(soundTexts::fileNotFound(), path));
  if (!file.open(QIODevice::ReadOnly)) throw toolkit::Error(toolkit::texts::unknownError());
  if (!playablePcmWave(file)) throw toolkit::Error(soundTexts::naming(soundTexts::cannotPlay(), path));
}

}  // namespace battlesim

/*
 * These tests build WAVE files byte by byte in a temporary folder and pass them to checkSoundFile.
 * The check helper turns a thrown toolkit::Error into its message text, and an accepted file into
 * an empty text. Plain PCM passes, and so does a file with an odd-sized chunk before the data.
 * Malformed files get the cannot-play text, and a missing path or a folder gets the file-not-found
 * text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "battlesim/desktop/sound.h"
#include "tests/battlesim/desktop/fixtures.h"
#include "toolkit/desktop/error_messages.h"

using namespace battlesim;

namespace {

// Writes the value low byte first, as RIFF requires. For example, le(0x0102, 2) gives the bytes
// 0x02 then 0x01.
QByteArray le(std::uint32_t v, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(char(v >> (8 * i) & 0xFF));
  return out;
}

// The size field counts only the body. A body of odd length, such as "abc" with size 3, is
// followed by one pad byte so the next chunk starts on an even offset.
QByteArray chunk(const char* id, const QByteArray& body) {
  QByteArray out = QByteArray(id, 4) + le(body.size(), 4) + body;
  if (body.size() % 2) out.append('\0');
  return out;
}

// Block align is the bytes per sample frame, and the byte rate is rate times align. For example, 2
// channels at 8 bits give align 2, and at 8000 Hz a byte rate of 16000.
QByteArray format(int tag, int channels, int rate, int bits) {
  const int align = channels * bits / 8;
  return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                           le(align, 2) + le(bits, 2));
}

// The RIFF size counts the four bytes of "WAVE" plus all the chunks after it.
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

// What checking the file gives: empty when it is accepted, else the error text.
QString check(const QString& path) {
  try {
    checkSoundFile(path);
    return {};
  } catch (const toolkit::Error& e) {
    return messageOf(e);
  }
}

}  // namespace

TEST(SoundFile, TheBuiltFileIsAPlayableWave) { EXPECT_EQ(check(QStringLiteral(BUILT_SOUND_FILE)), QString()); }

TEST(SoundFile, AcceptsPlainPcmAndReportsEverythingElse) {
  const QByteArray samples(400, '\x10');
  const QByteArray pcm16 = format(1, 1, 22050, 16);
  struct Case { const char* what; QByteArray bytes; QString error; };
  const Case cases[] = {
      {"16-bit mono", riff(pcm16 + chunk("data", samples)), {}},
      {"8-bit stereo after an odd-sized chunk",
       riff(format(1, 2, 8000, 8) + chunk("LIST", "abc") + chunk("data", samples)), {}},
      {"empty file", {}, soundTexts::cannotPlay()},
      {"not RIFF", "RIFX" + riff(pcm16 + chunk("data", samples)).mid(4), soundTexts::cannotPlay()},
      {"RIFF but not WAVE", "RIFF" + le(4, 4) + "AVI ", soundTexts::cannotPlay()},
      {"floating-point samples", riff(format(3, 1, 22050, 32) + chunk("data", samples)),
       soundTexts::cannotPlay()},
      {"12-bit samples", riff(format(1, 1, 22050, 12) + chunk("data", samples)),
       soundTexts::cannotPlay()},
      {"data before the format", riff(chunk("data", samples) + pcm16), soundTexts::cannotPlay()},
      {"no data", riff(pcm16), soundTexts::cannotPlay()},
      {"data cut short", riff(pcm16 + chunk("data", samples)).left(200), soundTexts::cannotPlay()},
      {"format chunk too short", riff(chunk("fmt ", le(1, 2) + le(1, 2)) + chunk("data", samples)),
       soundTexts::cannotPlay()},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses the same name, and Truncate clears what the previous case wrote.
    const QString path = dir.filePath(QStringLiteral("bang1.WAV"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    EXPECT_EQ(check(path), c.error);
  }
  EXPECT_EQ(check(dir.filePath(QStringLiteral("missing/bang1.WAV"))), soundTexts::fileNotFound());
  EXPECT_EQ(check(dir.path()), soundTexts::fileNotFound());  // a folder is no sound file
}

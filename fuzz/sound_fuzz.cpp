// The sound-file check: any file is found playable or refused with the
// multimedia system's "cannot play" text, and the verdict agrees with a
// reference reading of the RIFF WAVE layout over the bytes in memory.
#include <cstdint>

#include "battlesim/desktop/sound.h"
#include "fuzz/check.h"

namespace {

struct Chunk {
  QByteArray id;
  QByteArray body;
  bool whole;  // false: the chunk claims more bytes than the file has left
};

// The chunks after "RIFF" size "WAVE", in order, up to and including the
// first one that does not fit in the file.
QList<Chunk> chunks(const QByteArray& f) {
  QList<Chunk> list;
  qsizetype at = 12;
  while (f.size() - at >= 8) {
    const auto* h = reinterpret_cast<const uchar*>(f.constData() + at);
    const quint64 length = quint64(h[4]) | quint64(h[5]) << 8 | quint64(h[6]) << 16 | quint64(h[7]) << 24;
    if (length > quint64(f.size() - at - 8)) {
      list.append({f.mid(at, 4), {}, false});
      break;
    }
    list.append({f.mid(at, 4), f.mid(at + 8, qsizetype(length)), true});
    at += 8 + qsizetype(length) + qsizetype(length % 2);
  }
  return list;
}

unsigned field(const QByteArray& b, int at, int bytes) {
  unsigned v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = v << 8 | uchar(b[at + k]);
  return v;
}

// Playable: a "fmt " chunk of plain PCM that a wave device takes, then a
// non-empty "data" chunk of whole sample frames; a chunk cut short before
// the data, or data before the format, is not playable.
bool playable(const QByteArray& f) {
  if (f.size() < 12 || !f.startsWith("RIFF") || f.mid(8, 4) != "WAVE") return false;
  unsigned frame = 0;
  for (const Chunk& c : chunks(f)) {
    if (!c.whole) return false;
    if (c.id == "fmt ") {
      const QByteArray& b = c.body;
      if (b.size() < 16) return false;
      const unsigned format = field(b, 0, 2), channels = field(b, 2, 2), rate = field(b, 4, 4),
                     perSecond = field(b, 8, 4), align = field(b, 12, 2), bits = field(b, 14, 2);
      const bool ok = format == 1 && channels >= 1 && channels <= 8 && rate >= 1000 &&
                      rate <= 384000 && (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
                      align == channels * bits / 8 && perSecond == rate * align;
      if (!ok) return false;
      frame = align;
    } else if (c.id == "data") {
      return frame != 0 && !c.body.isEmpty() && c.body.size() % frame == 0;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = fuzz::scratchPath("bang1.WAV");
  fuzz::writeBytes(path, bytes);
  const QString error = fuzz::errorOf([&] { battlesim::checkSoundFile(path); });
  if (playable(bytes)) {
    FUZZ_CHECK(error.isNull(), "a playable file is refused");
  } else {
    FUZZ_CHECK(error == QStringLiteral("指定されたファイルは再生できません。ファイルが壊れているか、正しい形式ではありません。"),
               "an unplayable file is refused with the cannot-play text");
  }
  return 0;
}

// The notes file: any bytes on disk become text-area text or one of the two
// errors, never more than the limit; and text-area text written by a save
// reads back as the same text. The core's UTF-8 and UTF-16 read as Qt's
// own decoders do.
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>

#include "fuzz/check.h"
#include "toolkit/desktop/textfile.h"

namespace {

// Line ends as the notes file counts them: CR LF, LF CR, a lone CR or a lone
// LF is one. CR and LF are never part of a multi-byte character in UTF-8 or
// Shift-JIS, so the bytes can be counted before decoding.
qsizetype lineEnds(const QByteArray& bytes) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    ++count;
    if (i + 1 < bytes.size() && bytes[i + 1] == (c == '\r' ? '\n' : '\r')) ++i;
  }
  return count;
}

// The same bytes with every line end made one LF.
QByteArray withLfLineEnds(const QByteArray& bytes) {
  QByteArray out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += '\n';
    if (i + 1 < bytes.size() && bytes[i + 1] == (c == '\r' ? '\n' : '\r')) ++i;
  }
  return out;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool wellFormedUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const unsigned c = p[i];
    int extra;
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) { ++i; continue; }
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c == 0xE0) { extra = 2; lo = 0xA0; }
    else if (c >= 0xE1 && c <= 0xEC) extra = 2;
    else if (c == 0xED) { extra = 2; hi = 0x9F; }
    else if (c >= 0xEE && c <= 0xEF) extra = 2;
    else if (c == 0xF0) { extra = 3; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) extra = 3;
    else if (c == 0xF4) { extra = 3; hi = 0x8F; }
    else return false;
    if (i + extra >= n) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (int k = 2; k <= extra; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += extra + 1;
  }
  return true;
}

// Well-formed UTF-8 as text, every byte kept: a leading byte-order mark is
// part of the text like any other character.
QString utf8Text(const QByteArray& bytes) {
  // fromUtf8 drops a mark at the start only: decode behind a first character.
  return QString::fromUtf8('.' + bytes).mid(1);
}

// What a save must put on disk: UTF-8, CR LF for every line break, nothing else.
QByteArray savedBytes(const QString& text) {
  QByteArray out;
  for (const char c : text.toUtf8()) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What Qt's decoder of the encoding makes of the bytes, its byte-order mark
// kept: for UTF-16, with each surrogate that has no pair replaced, as it
// could not be saved.
QString qtReading(const QByteArray& bytes, QStringDecoder::Encoding encoding) {
  QStringDecoder decoder(encoding,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    else if (text[i].isSurrogate()) text[i] = QChar(0xFFFD);
  }
  return text;
}

// The core's reading is UTF-16's after its mark, else UTF-8's or Shift-JIS's.
void checkDecoders(const QByteArray& bytes) {
  bool clean = false;
  const QString text = toolkit::decodeText(bytes, &clean);
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    const bool little = bytes.startsWith("\xFF\xFE");
    FUZZ_CHECK(text == qtReading(bytes, little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE),
               "UTF-16 read as Qt reads it");
    return;
  }
  const std::optional<toolkit::ShiftJisReading> sjis =
      toolkit::decodeShiftJis(std::string_view(bytes.constData(), size_t(bytes.size())));
  const bool isShiftJis = sjis && text == QString(reinterpret_cast<const QChar*>(sjis->text.data()),
                                                  qsizetype(sjis->text.size()));
  FUZZ_CHECK(isShiftJis || text == qtReading(bytes, QStringDecoder::Utf8),
             "UTF-8 read as Qt reads it");
}

// Saves text and reads it back.
void checkRoundTrip(const QString& text) {
  const QString path = fuzz::scratchPath("saved.txt");
  FUZZ_CHECK(fuzz::errorOf([&] { toolkit::writeTextFile(path, text); }).isNull(), "save fails");
  FUZZ_CHECK(fuzz::readBytes(path) == savedBytes(text), "saved bytes");
  QString back;
  FUZZ_CHECK(fuzz::errorOf([&] { back = toolkit::readTextFile(path); }).isNull(),
             "reading a saved file fails");
  FUZZ_CHECK(back == text, "read(write(text)) == text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray content(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  // A limit within 8 bytes of the file's size, so that both sides are reached.
  const qint64 limit = std::max<qint64>(0, content.size() - 8 + data[0] % 17);

  checkDecoders(content);
  const QString path = fuzz::scratchPath("notes.txt");
  fuzz::writeBytes(path, content);
  QString text;
  bool clean = false;
  const QString error =
      fuzz::errorOf([&] { text = toolkit::readTextFile(path, limit, &clean); });
  if (content.size() > limit) {
    FUZZ_CHECK(error == QStringLiteral("文字列の大きさが ﾒﾓ の制限を越えました"),
               "a file past the limit is refused with the text-too-large error");
    return 0;
  }
  if (content.size() > toolkit::kTextAreaLineLimit &&
      error.endsWith(QStringLiteral("文字を超える行があるため、メモに読み込めません")))
    return 0;  // a line longer than the text area takes
  FUZZ_CHECK(error.isNull(), "a file within the limit is read");
  FUZZ_CHECK(!text.contains(u'\r'), "no CR in text-area text");
  // A byte-order mark FF FE or FE FF makes it UTF-16, whose line ends are
  // two bytes each: the byte count of line ends holds for the others.
  const bool utf16 = content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF");
  if (!utf16)
    FUZZ_CHECK(text.count(u'\n') == lineEnds(content), "one line break per line end");
  if (wellFormedUtf8(content)) {
    FUZZ_CHECK(text == utf8Text(withLfLineEnds(content)), "UTF-8 read as it is");
    FUZZ_CHECK(clean, "well-formed UTF-8 is read whole");
  }
  if (!clean) FUZZ_CHECK(text.contains(QChar(0xFFFD)), "unread bytes are shown as such");

  // What was read, saved, reads back the same.
  checkRoundTrip(text);
  // Any text a user could type (lines without CR) does too.
  QString typed = QString::fromUtf8(content);
  typed.remove(u'\r');
  if (data[0] & 0x80) typed.prepend(QChar(0xFEFF));
  checkRoundTrip(typed);
  return 0;
}

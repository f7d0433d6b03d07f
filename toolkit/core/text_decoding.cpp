/*
 * Turns notes-file bytes into UTF-16 text and back. decodeText picks the encoding: a UTF-16 mark
 * first, then a strict UTF-8 reading, then the Shift-JIS decoder passed in, comparing how many
 * bytes each gives up on. readNotes checks the byte size before decoding, then normalises line
 * ends and checks the longest line, so lines are measured with "\n" ends. encodeText puts CR
 * before each LF and writes UTF-8 through utf8Of, which rejoins surrogate pairs.
 */
#include "toolkit/core/text_decoding.h"

#include <algorithm>

#include "toolkit/core/error.h"
#include "toolkit/core/translate.h"

namespace toolkit {

namespace {

// U+FFFD, which stands in the text for each byte or unit that could not be read.
constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 after its mark (kept as U+FEFF). A surrogate without its pair and
// a last odd byte are bytes that could not be read.
DecodedText decodeUtf16(std::string_view bytes, bool littleEndian) {
  DecodedText out;
  out.text.reserve(bytes.size() / 2 + 1);
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned first = byte(i), second = byte(i + 1);
    // Each byte pair becomes one unit, the mark included; little endian takes the first byte as
    // the low one, so FF FE and FE FF both read as U+FEFF.
    out.text += static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
  }
  // Second pass, over units: a high surrogate followed directly by a low one is kept with it (the
  // ++i skips the low half), and any other surrogate is replaced.
  for (std::size_t i = 0; i < out.text.size(); ++i) {
    if (isHighSurrogate(out.text[i]) && i + 1 < out.text.size() &&
        isLowSurrogate(out.text[i + 1])) {
      ++i;
    } else if (isHighSurrogate(out.text[i]) || isLowSurrogate(out.text[i])) {
      out.text[i] = kReplacement;
      out.clean = false;
    }
  }
  // An odd count leaves one byte that the first loop never read; it shows as one replacement at
  // the end.
  if (bytes.size() % 2 != 0) {
    out.text += kReplacement;
    out.clean = false;
  }
  return out;
}

// Length of the well-formed UTF-8 sequence at `i` (no overlong form, no
// surrogate, nothing past U+10FFFF), or 0 when none starts there; `code`
// gets its character.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i, char32_t& code) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned c = at(i);
  if (c < 0x80) {
    code = c;
    return 1;
  }
  std::size_t extra;
  // lo and hi bound the second byte only: E0 needs A0..BF against overlong forms, ED 80..9F
  // against surrogates, F0 90..BF against overlong forms, and F4 80..8F to stay at or below
  // U+10FFFF; C0, C1 and F5 upwards never lead.
  unsigned lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) extra = 1;
  else if (c == 0xE0) extra = 2, lo = 0xA0;
  else if (c >= 0xE1 && c <= 0xEC) extra = 2;
  else if (c == 0xED) extra = 2, hi = 0x9F;
  else if (c >= 0xEE && c <= 0xEF) extra = 2;
  else if (c == 0xF0) extra = 3, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) extra = 3;
  else if (c == 0xF4) extra = 3, hi = 0x8F;
  else return 0;
  // The sequence's last byte is at i + extra, so it must lie before the end; a sequence cut off by
  // the end of the bytes is unreadable.
  if (i + extra >= bytes.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k <= extra; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes, and each extra byte adds 6:
  // E2 82 AC gives 0x2, then 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
  code = c & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) code = code << 6 | (at(i + k) & 0x3F);
  return extra + 1;
}

void appendCode(std::u16string& text, char32_t code) {
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
  } else {
    // Past the basic plane the code becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600,
    // giving D83D and DE00.
    code -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code >> 10));
    text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

// UTF-8, each byte outside a well-formed sequence read as U+FFFD.
// `unreadable` counts those bytes.
std::u16string decodeUtf8(std::string_view bytes, std::size_t& unreadable) {
  std::u16string text;
  text.reserve(bytes.size());
  unreadable = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code = 0;
    const std::size_t n = utf8Sequence(bytes, i, code);
    // Only the first byte of a failed sequence is given up, and reading restarts at the next one:
    // E2 82 41 gives two replacements, then 'A', with unreadable at 2.
    if (n == 0) {
      text += kReplacement;
      ++unreadable;
      ++i;
    } else {
      appendCode(text, code);
      i += n;
    }
  }
  return text;
}

bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Longest line in UTF-16 units, without its "\n"; the text after the last "\n" counts as a line,
// so a text with none is one line.
std::size_t longestLine(std::u16string_view text) {
  std::size_t longest = 0, start = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', start);
    longest = std::max(longest, (end == text.npos ? text.size() : end) - start);
    if (end == text.npos) return longest;
    start = end + 1;
  }
}

}  // namespace

DecodedText decodeText(std::string_view bytes, const ShiftJisDecoder& shiftJis) {
  // FF FE and FE FF begin no UTF-8 or Shift-JIS text: they mark UTF-16.
  const bool littleEndian = startsWith(bytes, "\xFF\xFE");
  if (littleEndian || startsWith(bytes, "\xFE\xFF")) return decodeUtf16(bytes, littleEndian);
  std::size_t utf8Lost = 0;
  DecodedText utf8{decodeUtf8(bytes, utf8Lost), true};
  // Valid UTF-8 wins outright, without trying Shift-JIS.
  if (utf8Lost == 0) return utf8;
  // With no decoder, or when the platform returns nothing, the UTF-8 reading stands.
  const std::optional<ShiftJisReading> sjis = shiftJis ? shiftJis(bytes) : std::nullopt;
  if (sjis && sjis->unreadable == 0) return {sjis->text, true};
  // Neither reads every byte (a stray byte, a file cut in the middle of a
  // character): take the reading that gives up on fewer bytes, so that old
  // notes with one bad byte still show their Japanese text.
  if (sjis && sjis->unreadable < utf8Lost) return {sjis->text, false};
  // On a tie UTF-8 is kept, because Shift-JIS must give up on strictly fewer bytes.
  utf8.clean = false;
  return utf8;
}

std::u16string normalizeLineEnds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A CR LF or LF CR pair is one line end, while CR CR or LF LF are two: "a\r\n\rb" becomes
    // "a\n\nb".
    if (c == u'\r' || c == u'\n') {
      const char16_t pair = c == u'\r' ? u'\n' : u'\r';
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

std::string notesTooLargeMessage() {
  return translate("toolkit", "文字列の大きさが ﾒﾓ の制限を越えました");
}

DecodedText readNotes(std::string_view bytes, const ShiftJisDecoder& shiftJis,
                      std::string_view heldName, std::size_t limit, std::size_t lineLimit) {
  // The limit applies to the raw bytes and is checked before any decoding.
  if (bytes.size() > limit) throw Error(notesTooLargeMessage());
  DecodedText decoded = decodeText(bytes, shiftJis);
  // Normalised before measuring, because longestLine splits only at "\n" and would otherwise count
  // lines ended by a lone CR as one.
  decoded.text = normalizeLineEnds(decoded.text);
  if (longestLine(decoded.text) > lineLimit)
    throw Error(formatText(
        translate("toolkit", "ファイル %1 には %2 文字を超える行があるため、メモに読み込めません"),
        {heldName, std::to_string(lineLimit)}));
  return decoded;
}

std::string utf8Of(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      // A valid pair rejoins into one code: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600, which is written as four bytes.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
      code = u'?';
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string encodeText(std::u16string_view text) {
  std::u16string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    // Text from normalizeLineEnds holds no CR, so each of its line ends becomes CR LF here.
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return utf8Of(crlf);
}

}  // namespace toolkit

// A page's files through the core's rules: a picture for the logo (the
// checks, the errors and the pixels the desktop gives) and a notes file (its
// encodings, line ends and limits), with the browser's Shift-JIS. Results
// stay in this module until the next call of the same kind; strings are
// UTF-8, and every text the page shows is the core's, translated by the
// translator the page has installed.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/bitmap_file.h"
#include "toolkit/core/error.h"
#include "toolkit/core/text_decoding.h"

// The browser's Shift-JIS: the UTF-16 text of the bytes into `out` (room for
// one unit a byte, which Shift-JIS never exceeds), its length returned, and
// in `unreadable` the replacement characters it holds (a Shift-JIS text has
// none of its own). -1 when the browser has no Shift-JIS decoder.
EM_JS(int, browserShiftJis, (const std::uint8_t* bytes, int size, char16_t* out, int* unreadable), {
  let decoder;
  try {
    decoder = new TextDecoder('shift_jis', {fatal: false});
  } catch (e) {
    return -1;
  }
  const text = decoder.decode(HEAPU8.slice(bytes, bytes + size));
  let lost = 0;
  for (let i = 0; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    if (c === 0xFFFD) ++lost;
    HEAPU16[(out >> 1) + i] = c;
  }
  HEAP32[unreadable >> 2] = lost;
  return text.length;
});

namespace {

std::optional<toolkit::ShiftJisReading> shiftJisInBrowser(std::string_view bytes) {
  toolkit::ShiftJisReading reading;
  reading.text.resize(bytes.size());
  int unreadable = 0;
  const int length =
      browserShiftJis(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                      static_cast<int>(bytes.size()), reading.text.data(), &unreadable);
  if (length < 0) return std::nullopt;
  reading.text.resize(static_cast<std::size_t>(length));
  reading.unreadable = static_cast<std::size_t>(unreadable);
  return reading;
}

std::string_view viewOf(const std::uint8_t* bytes, int size) {
  return {reinterpret_cast<const char*>(bytes), size > 0 ? static_cast<std::size_t>(size) : 0};
}

std::string bitmapError;
std::vector<std::uint8_t> bitmapRgba;
int bitmapWidth = 0, bitmapHeight = 0;

std::string notesName;
std::string notesText;
std::string notesError;
bool notesClean = true;
std::string encodedNotes;

}  // namespace

extern "C" {

// "" when the bytes give a picture (an empty file gives the empty picture),
// else the message the desktop shows for them.
EMSCRIPTEN_KEEPALIVE const char* shellBitmapError(const std::uint8_t* bytes, int size) {
  try {
    toolkit::decodeBitmap(viewOf(bytes, size));
    bitmapError.clear();
  } catch (const toolkit::Error& e) {
    bitmapError = e.message();
  }
  return bitmapError.c_str();
}

// The picture of the bytes as RGBA bytes for an ImageData, rows top first,
// shellBitmapWidth() x shellBitmapHeight() pixels (0 x 0 for an empty file
// or one that gives no picture).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* shellBitmapRgba(const std::uint8_t* bytes, int size) {
  bitmapRgba.clear();
  bitmapWidth = bitmapHeight = 0;
  try {
    const toolkit::Bitmap picture = toolkit::decodeBitmap(viewOf(bytes, size));
    bitmapRgba = picture.rgba();
    bitmapWidth = picture.width;
    bitmapHeight = picture.height;
  } catch (const toolkit::Error&) {
  }
  return bitmapRgba.data();
}
EMSCRIPTEN_KEEPALIVE int shellBitmapWidth() { return bitmapWidth; }
EMSCRIPTEN_KEEPALIVE int shellBitmapHeight() { return bitmapHeight; }
// The largest picture file taken: a larger one is refused, before it is read,
// with the invalid-bitmap message.
EMSCRIPTEN_KEEPALIVE double shellBitmapFileLimit() { return double(toolkit::kBitmapFileLimit); }
EMSCRIPTEN_KEEPALIVE const char* shellBitmapTooLargeError() {
  bitmapError = toolkit::invalidBitmapMessage();
  return bitmapError.c_str();
}

// The name the next notes file's messages show (the file's name as the
// page holds it).
EMSCRIPTEN_KEEPALIVE void shellSetNotesName(const char* name) { notesName = name ? name : ""; }

// A notes file's bytes as text-area text with "\n" line ends ("" when they
// are refused: see shellNotesError). The text is shellNotesSize() bytes of
// UTF-8 long; a NUL in it is a character of the file.
EMSCRIPTEN_KEEPALIVE const char* shellDecodeNotes(const std::uint8_t* bytes, int size) {
  notesText.clear();
  notesError.clear();
  notesClean = true;
  try {
    const toolkit::DecodedText decoded =
        toolkit::readNotes(viewOf(bytes, size), shiftJisInBrowser, notesName);
    notesText = toolkit::utf8Of(decoded.text);
    notesClean = decoded.clean;
  } catch (const toolkit::Error& e) {
    notesError = e.message();
  }
  return notesText.c_str();
}
EMSCRIPTEN_KEEPALIVE int shellNotesSize() { return static_cast<int>(notesText.size()); }
// 1 when every byte of the last notes file was read as a character.
EMSCRIPTEN_KEEPALIVE int shellNotesClean() { return notesClean ? 1 : 0; }
// "" or the message refusing the last notes file (too large, a line too long).
EMSCRIPTEN_KEEPALIVE const char* shellNotesError() { return notesError.c_str(); }
// The largest notes file taken, in bytes: the page may refuse a larger one
// before reading it, with shellNotesTooLargeError().
EMSCRIPTEN_KEEPALIVE double shellNotesFileLimit() { return double(toolkit::kNotesFileLimit); }
EMSCRIPTEN_KEEPALIVE const char* shellNotesTooLargeError() {
  notesError = toolkit::notesTooLargeMessage();
  return notesError.c_str();
}

// The bytes a save writes for text-area text given as `length` UTF-16 units:
// UTF-8 with CR LF line ends, shellEncodedSize() bytes long.
EMSCRIPTEN_KEEPALIVE const char* shellEncodeNotes(const char16_t* text, int length) {
  encodedNotes =
      toolkit::encodeText(std::u16string_view(text, length > 0 ? std::size_t(length) : 0));
  return encodedNotes.data();
}
EMSCRIPTEN_KEEPALIVE int shellEncodedSize() { return static_cast<int>(encodedNotes.size()); }

}  // extern "C"

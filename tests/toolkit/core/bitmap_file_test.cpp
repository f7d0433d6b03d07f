// Bitmap files decoded by the core: every kind of pixel data a picture
// control shows, and each refusal with its message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/core/bitmap_file.h"
#include "toolkit/core/error.h"

using namespace toolkit;

namespace {

// The message every refusal of a header field, mark or palette is expected to carry; errorOf
// compares it byte for byte with the caught Error's message.
const std::string kInvalid = "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です";
// The message expected when the bytes end before what the headers promise: a file shorter than its
// 14-byte header, rows one byte short, or a size no file could hold.
const std::string kStreamError = "ｽﾄﾘｰﾑからの読み込みｴﾗｰ";

// Writes v little-endian into two bytes that must already exist in b, since the string is indexed,
// not appended; only the low 16 bits survive, so put16(b, 26, 1) writes 01 00.
void put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = char(v), b[at + 1] = char(v >> 8);
}
// The same for four bytes: put32(b, 46, 2) writes 02 00 00 00.
void put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
}

// A bitmap file with an info header of `headerSize` bytes (40, or 108 with
// masks), a palette of `colours` (0xRRGGBB, written B G R 0) and the pixel
// data as given.
struct File {
  // Both are signed: a negative height gives the rows top down, as the "24-bit top down" case
  // shows.
  std::int32_t width = 1, height = 1;
  int bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;
  std::vector<std::uint32_t> colours;
  // Written at bytes 54 to 69 only when the info header is at least 108 bytes; after a 40-byte
  // header that place holds the palette or the pixels instead.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::string data;
  // Builds the two headers zero-filled, then appends the palette and the data. With a 40-byte
  // header and two colours the pixels start at 14 + 40 + 8 = 62, which goes at byte 10, and 62
  // plus the data's size goes at byte 2.
  std::string bytes() const {
    std::string b(14 + headerSize, '\0');
    b[0] = 'B', b[1] = 'M';
    const std::size_t offset = 14 + headerSize + 4 * colours.size();
    put32(b, 2, std::uint32_t(offset + data.size()));
    put32(b, 10, std::uint32_t(offset));
    put32(b, 14, headerSize);
    put32(b, 18, std::uint32_t(width));
    put32(b, 22, std::uint32_t(height));
    put16(b, 26, 1);
    put16(b, 28, std::uint32_t(bits));
    put32(b, 30, compression);
    put32(b, 46, std::uint32_t(colours.size()));
    if (headerSize >= 108)
      for (int i = 0; i < 4; ++i) put32(b, 54 + 4 * i, masks[i]);
    // Blue first: 0xFF0000 is written as 00 00 FF 00.
    for (std::uint32_t c : colours) b += {char(c), char(c >> 8), char(c >> 16), '\0'};
    return b + data;
  }
};

// Each value is cut to one byte, so 255 gives 0xFF.
std::string raw(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// The picture's colours, rows top first, as 0xAARRGGBB.
std::vector<std::uint32_t> pixelsOf(const Bitmap& b) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) out.push_back(b.pixel(x, y));
  return out;
}

// Any exception that is not an Error passes through and fails the test.
std::string errorOf(const std::string& bytes) {
  try {
    decodeBitmap(bytes);
    return "<no error>";
  } catch (const Error& e) {
    return e.message();
  }
}

}  // namespace

TEST(BitmapFile, EveryPixelFormatGivesItsColoursTopRowFirst) {
  constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, K = 0xFF000000,
                          W = 0xFFFFFFFF;
  const std::vector<std::uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF}, kw = {0, 0xFFFFFF},
                                    wk = {0xFFFFFF, 0};
  File v4;
  // Bit fields (compression 3) with an alpha mask give an Argb picture: the bytes 10 20 30 80 read
  // as 0x80302010, so alpha 0x80 and red 0x30, and the all-zero pixel stays fully transparent.
  v4.headerSize = 108, v4.bits = 32, v4.compression = 3, v4.width = 2;
  v4.masks[0] = 0xFF0000, v4.masks[1] = 0xFF00, v4.masks[2] = 0xFF, v4.masks[3] = 0xFF000000;
  v4.data = raw({0x10, 0x20, 0x30, 0x80, 0, 0, 0, 0});
  // Masks 5-6-5 after a 40-byte header, the pixels after them.
  const std::string masks565 = raw({0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
  using enum Bitmap::Kind;
  struct Case {
    const char* what;
    File file;
    int width, height;
    Bitmap::Kind kind;
    std::vector<std::uint32_t> pixels;
  };
  // The 16-bit case traced: bytes FF 7F are 0x7FFF, 31 in each 5-bit channel, and 31 << 3 = 0xF8
  // gives 0xFFF8F8F8; 00 7C is 0x7C00, red alone, so 0xFFF80000.
  const Case cases[] = {
      // Bottom-up: the file's first row is the picture's last.
      {"24-bit, rows padded", {1, 2, 24, 0, 40, {}, {}, raw({0, 0, 255, 0, 255, 0, 0, 0})},
       1, 2, Rgb, {B, R}},
      {"24-bit top down", {1, -2, 24, 0, 40, {}, {}, raw({0, 0, 255, 0, 255, 0, 0, 0})},
       1, 2, Rgb, {R, B}},
      {"32-bit: no alpha", {2, 1, 32, 0, 40, {}, {}, raw({255, 0, 0, 7, 0, 255, 0, 0})},
       2, 1, Rgb, {B, G}},
      {"16-bit: 5 bits a channel", {2, 1, 16, 0, 40, {}, {}, raw({0xFF, 0x7F, 0x00, 0x7C})},
       2, 1, Rgb, {0xFFF8F8F8, 0xFFF80000}},
      {"16-bit masks 5-6-5", {1, 1, 16, 3, 40, {}, {}, masks565 + raw({0xE0, 0x07, 0, 0})},
       1, 1, Rgb, {0xFF00FC00}},
      {"32-bit masks with alpha", v4, 2, 1, Argb, {0x80302010, 0x00000000}},
      {"1 bit, dark colour first", {3, 1, 1, 0, 40, kw, {}, raw({0xA0, 0, 0, 0})},
       3, 1, Mono, {W, K, W}},
      {"1 bit, light colour first", {3, 1, 1, 0, 40, wk, {}, raw({0xA0, 0, 0, 0})},
       3, 1, Mono, {K, W, K}},
      {"4 bits", {3, 1, 4, 0, 40, rgb, {}, raw({0x01, 0x20, 0, 0})}, 3, 1, Indexed, {R, G, B}},
      {"8 bits, an index past the palette is black", {3, 1, 8, 0, 40, rgb, {}, raw({2, 9, 0, 0})},
       3, 1, Indexed, {B, K, R}},
      // Runs: 2 x index 1, end of line; absolute 3 pixels (padded), end of picture.
      {"RLE8", {4, 2, 8, 1, 40, rgb, {}, raw({2, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 1})},
       4, 2, Indexed, {B, R, G, R, G, G, R, R}},
      // A delta moves 2 right and 1 up, then a run of 1 of index 2.
      {"RLE8 delta", {3, 2, 8, 1, 40, rgb, {}, raw({0, 2, 2, 1, 1, 2, 0, 1})},
       3, 2, Indexed, {R, R, B, R, R, R}},
      // A run of 2 alternating 1, 2; absolute 3 pixels 0, 1, 2.
      {"RLE4", {5, 1, 4, 2, 40, rgb, {}, raw({2, 0x12, 0, 3, 0x01, 0x20, 0, 1})},
       5, 1, Indexed, {G, B, R, G, B}},
  };
  // Size, kind and every pixel are checked for each case, so a row order or palette mistake shows
  // in pixelsOf.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bitmap b = decodeBitmap(c.file.bytes());
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(b.height, c.height);
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_EQ(pixelsOf(b), c.pixels);
  }
}

// The header is 12 bytes, so 14 + 12 = 26 bytes before the palette, and two 3-byte entries put the
// pixels at 32.
TEST(BitmapFile, OldHeaderPaletteOfThreeBytesAndTheRgbaOfAnImageData) {
  // 12-byte header: 16-bit width and height, palette entries B G R.
  std::string b = "BM" + std::string(24, '\0');
  put32(b, 10, 26 + 6);
  put32(b, 14, 12);
  // Width 2, height 1, one plane, 1 bit a pixel.
  put16(b, 18, 2), put16(b, 20, 1), put16(b, 22, 1), put16(b, 24, 1);
  // The pixel byte 0x40 is 0100 0000: the first pixel takes index 0 (0x302010), the second index 1
  // (white).
  b += raw({0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF}) + raw({0x40, 0, 0, 0});
  const Bitmap picture = decodeBitmap(b);
  ASSERT_EQ(picture.kind, Bitmap::Kind::Mono);
  EXPECT_EQ(pixelsOf(picture), (std::vector<std::uint32_t>{0xFF302010, 0xFFFFFFFF}));
  // rgba() gives R, G, B, A bytes for each pixel, top row first, so the blue byte 0x10 comes
  // third.
  EXPECT_EQ(picture.rgba(),
            (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Empty input gives an empty picture, not an error.
  EXPECT_TRUE(decodeBitmap("").isEmpty());
}

TEST(BitmapFile, RefusalsNameTheirError) {
  // The base file is valid: 2 by 2 at 24 bits, each row of 6 bytes padded to 8, so 16 data bytes,
  // and each case changes one thing.
  auto with = [](auto change) {
    File f{2, 2, 24, 0, 40, {}, {}, std::string(16, '\0')};
    change(f);
    return f.bytes();
  };
  std::string notBitmap = with([](File&) {});
  notBitmap[0] = 'I';
  std::string unknownHeader = with([](File&) {});
  // An info header size of 20, which the decoder does not accept.
  put32(unknownHeader, 14, 20);
  std::string twoPlanes = with([](File&) {});
  put16(twoPlanes, 26, 2);
  std::string paletteEndsFile = File{1, 1, 1, 0, 40, {0, 0xFFFFFF}, {}, ""}.bytes();
  // Byte 54 is where the palette begins after a 40-byte header, so the pixel data would overlap
  // it.
  put32(paletteEndsFile, 10, 54);  // the pixels said to lie in the palette
  struct Case {
    const char* what;
    std::string bytes;
    const std::string& error;
  };
  const Case cases[] = {
      {"shorter than a file header", "BM" + std::string(11, '\0'), kStreamError},
      {"no bitmap mark", notBitmap, kInvalid},
      {"no info header", "BM" + std::string(20, '\0'), kInvalid},
      {"an info header of no known size", unknownHeader, kInvalid},
      {"width 0", with([](File& f) { f.width = 0; }), kInvalid},
      {"negative width", with([](File& f) { f.width = -2; }), kInvalid},
      {"height 0", with([](File& f) { f.height = 0; }), kInvalid},
      {"2 bits a pixel", with([](File& f) { f.bits = 2; }), kInvalid},
      {"two planes", twoPlanes, kInvalid},
      {"JPEG inside", with([](File& f) { f.compression = 4; }), kInvalid},
      {"RLE8 at 24 bits", with([](File& f) { f.compression = 1; }), kInvalid},
      {"300 colours", with([](File& f) { f.bits = 8, f.colours.assign(300, 0); }), kInvalid},
      {"a palette that ends the file", paletteEndsFile, kInvalid},
      {"rows one byte short", with([](File& f) { f.data.pop_back(); }), kStreamError},
      {"pixels past any size", with([](File& f) { f.width = f.height = 0x7FFFFFFF; }),
       kStreamError},
      {"RLE8 claiming more than its bytes can give",
       with([](File& f) { f.bits = 8, f.compression = 1, f.width = f.height = 8000; }),
       kStreamError},
      {"RLE8 absolute run cut by the file's end",
       File{4, 1, 8, 1, 40, {0}, {}, raw({0, 4, 1, 1, 0})}.bytes(),
       kInvalid},
      {"past the pixel limit (8000 x 8000 in 1 MB of runs)",
       File{8000, 8000, 8, 1, 40, {0}, {}, std::string(1000000, '\0')}.bytes(), kInvalid},
  };
  // The two 8000-wide files differ only in height, so the pixel limit lies between 32,000,000 and
  // 64,000,000 pixels, whatever the runs hold.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error) << c.what;
  // 8000 x 4000 is within the limit: its runs are taken.
  EXPECT_EQ(errorOf(File{8000, 4000, 8, 1, 40, {0}, {}, std::string(1000000, '\0')}.bytes()),
            "<no error>");
}

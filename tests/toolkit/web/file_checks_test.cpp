// The page's file bindings under node: the desktop's messages and pixels,
// and notes read with the browser's own Shift-JIS.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

extern "C" {
// The bindings keep their results between calls. Width, height, notes size, the clean flag and the
// error are read by later calls, after the call that fills them, so each test depends on the order
// of its calls.
const char* shellBitmapError(const std::uint8_t* bytes, int size);
const std::uint8_t* shellBitmapRgba(const std::uint8_t* bytes, int size);
int shellBitmapWidth();
int shellBitmapHeight();
void shellSetNotesName(const char* name);
const char* shellDecodeNotes(const std::uint8_t* bytes, int size);
int shellNotesSize();
int shellNotesClean();
const char* shellNotesError();
const char* shellEncodeNotes(const char16_t* text, int length);
int shellEncodedSize();
}

namespace {

// Both helpers pass the string's bytes and length as they are, so embedded NUL bytes reach the
// bindings.
const std::uint8_t* bytesOf(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}
int sizeOf(const std::string& s) { return static_cast<int>(s.size()); }

// A 2 x 1 picture at 24 bits: blue, then red.
std::string twoPixels() {
  // The 54-byte header holds the BM signature, pixel data at offset 54, a 40-byte info header,
  // width 2, height 1, one plane and 24 bits per pixel.
  std::string b(54, '\0');
  b[0] = 'B', b[1] = 'M', b[10] = 54, b[14] = 40, b[18] = 2, b[22] = 1, b[26] = 1, b[28] = 24;
  // Pixels are stored blue, green, red: FF 00 00 is blue and 00 00 FF is red. The two zero bytes
  // pad the 6-byte row to a multiple of four.
  return b + std::string("\xFF\0\0\0\0\xFF\0\0", 8);
}

std::string notes(const std::string& bytes) {
  const char* text = shellDecodeNotes(bytesOf(bytes), sizeOf(bytes));
  // The decoded text may hold NUL bytes, so its length comes from shellNotesSize and not from a
  // terminator.
  return std::string(text, static_cast<std::size_t>(shellNotesSize()));
}

}  // namespace

TEST(PageFiles, APictureGivesItsPixelsOrTheDesktopsMessage) {
  const std::string picture = twoPixels();
  EXPECT_STREQ(shellBitmapError(bytesOf(picture), sizeOf(picture)), "");
  const std::uint8_t* rgba = shellBitmapRgba(bytesOf(picture), sizeOf(picture));
  ASSERT_EQ(shellBitmapWidth(), 2);
  ASSERT_EQ(shellBitmapHeight(), 1);
  // The output turns each pixel into red, green, blue, alpha with alpha FF: blue becomes 00 00 FF
  // FF and red becomes FF 00 00 FF.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rgba), 8),
            std::string("\0\0\xFF\xFF\xFF\0\0\xFF", 8));
  // Cutting at 60 bytes leaves 6 of the 8 pixel bytes, which gives the read message, and the
  // dimensions read afterwards drop to 0.
  const std::string cut = picture.substr(0, 60);
  EXPECT_STREQ(shellBitmapError(bytesOf(cut), sizeOf(cut)), "ｽﾄﾘｰﾑからの読み込みｴﾗｰ");
  shellBitmapRgba(bytesOf(cut), sizeOf(cut));
  EXPECT_EQ(shellBitmapWidth(), 0);
  // With a foreign signature in front, the size passed includes the six prefix bytes, and the
  // result is the other message.
  EXPECT_STREQ(shellBitmapError(bytesOf("GIF89a" + cut), sizeOf(cut) + 6), "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です");
  EXPECT_STREQ(shellBitmapError(nullptr, 0), "");  // an empty file: the empty picture
}

TEST(PageFiles, NotesAreReadWithTheBrowsersShiftJisAndTheirLimits) {
  shellSetNotesName("memo.txt");
  EXPECT_EQ(notes("\x93\xFA\x96\x7B\r\n\x82\xA0"), "日本\nあ");
  EXPECT_EQ(shellNotesClean(), 1);
  // A lone CR also becomes LF, and the embedded NUL passes through unchanged.
  EXPECT_EQ(notes(std::string("a\0b\rc", 5)), std::string("a\0b\nc", 5));
  // A stray byte: Shift-JIS still reads the rest.
  EXPECT_EQ(notes("\x93\xFA\x96\x7B\xFF"), "日本\xEF\xBF\xBD");
  EXPECT_EQ(shellNotesClean(), 0);
  EXPECT_STREQ(shellNotesError(), "");
  // A single line of 16384 + 1 characters breaks the line limit. The result is empty, and the
  // message names the file given to shellSetNotesName.
  EXPECT_EQ(notes(std::string(16 * 1024 + 1, 'x')), "");
  EXPECT_STREQ(shellNotesError(), "ファイル memo.txt には 16384 文字を超える行があるため、メモに読み込めません");
  // Newlines alone keep every line short, but 4 MiB + 1 of them break the overall size limit,
  // which has its own message.
  EXPECT_EQ(notes(std::string(4 * 1024 * 1024 + 1, '\n')), "");
  EXPECT_STREQ(shellNotesError(), "文字列の大きさが ﾒﾓ の制限を越えました");
  const std::u16string text = u"日\nb";
  const char* saved = shellEncodeNotes(text.data(), static_cast<int>(text.size()));
  // Encoding goes the other way, writing LF as CR LF; the length of the result comes from
  // shellEncodedSize.
  EXPECT_EQ(std::string(saved, static_cast<std::size_t>(shellEncodedSize())), "日\r\nb");
}
